/*
 * Passes the files of an export folder to the share panel or to a mail. ShareFolder picks the
 * route by their number: none ends at once, one goes straight to ShareFile, and several pass
 * through ZipFiles and ZipManComplete first. Both routes meet in ShareFile, and ShareEnded then
 * shows any error and calls `done`.
 */
#include "Export/MobileOutput.h"

#include "Core/Document.h"
#include "Platform/Host.h"
#include "Platform/MailComposer.h"
#include "Platform/ShareSheet.h"
#include "Platform/ZipWriter.h"

namespace {

constexpr auto sharedType = "application/text";

} // namespace

MobileOutput::MobileOutput(Document& theDoc, ShareMethod method, Callback<> done)
    : theDoc(theDoc),
      method(method),
      done(std::move(done)),
      progressBox(theDoc, Bind([this] { CancelZip(); }), Bind([this] { zipWriter.reset(); })) {}

MobileOutput::~MobileOutput() = default;

void MobileOutput::ShareFolder(const QString& folder) {
    theDoc.Trace();
    QStringList files;
    // Takes hidden files too, but does not descend into subfolders.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        files << entry.filePath();

    if (files.isEmpty())
        done();
    else if (files.size() == 1)
        ShareFile(files.front());
    else
        ZipFiles(files, folder + ".zip");
}

void MobileOutput::ZipFiles(const QStringList& files, const QString& zipFile) {
    progressBox.Show("Zipping", QString("Compressing %1 exported files").arg(files.size()));
    zipWriter = std::make_unique<ZipWriter>(
        theDoc.host, files, zipFile, Bind([this](double fraction) { progressBox.SetProgress(fraction); }),
        Bind([this, zipFile](bool written) { ZipManComplete(written, zipFile); }));
}

// Dropping the writer is also what a displaced box does; only a cancel goes on to call `done`.
void MobileOutput::CancelZip() {
    zipWriter.reset();
    done();
}

void MobileOutput::ZipManComplete(bool written, const QString& zipFile) {
    theDoc.Trace();
    progressBox.Close();
    if (written)
        ShareFile(zipFile);
    else
        theDoc.QuickAlert("Zip Error", "There was an error zipping the files");
}

void MobileOutput::ShareFile(const QString& file) {
    theDoc.Trace();
    const DeviceServices& devices = theDoc.host.devices;
    const QString name = QFileInfo(file).fileName();
    const auto ended = Bind([this](const std::optional<QString>& error) { ShareEnded(error); });
    // A device without a mail service falls back to the panel, even if mail was asked for. One
    // that has the service but cannot compose gets an error instead.
    if (method == ShareMethod::Panel || !devices.mail)
        devices.share->Share({.path = file, .name = name, .mimeType = sharedType}, ended);
    else if (devices.mail->CanCompose())
        devices.mail->Compose({.subject = name, .attachments = {{file, sharedType, name}}}, ended);
    else
        ShareEnded("No mail account is set up on this device");
}

void MobileOutput::ShareEnded(const std::optional<QString>& error) {
    if (error)
        theDoc.QuickAlert("Error", "Sharing failed: " + *error);
    // Runs after an error as well, so the caller learns in either case that the sharing is over.
    done();
}
