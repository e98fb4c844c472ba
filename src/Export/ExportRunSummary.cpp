// The end of an export: what the user is told, and where the files go.

#include "Export/ExportRun.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Export/MobileOutput.h"
#include "Platform/Host.h"

namespace {

constexpr auto summaryTitle = "Export Complete";
// Counts from 0 in the button list given to Ask: "OK" is 0 and "Show Folder" is 1.
constexpr int showFolderButton = 1;
constexpr double showFolderWidth = 150;
/// More would not fit on a phone.
constexpr qsizetype mostRemarksShown = 4;

} // namespace

// After a failed write the error box comes first, and closing it leads on to the summary or the
// sharing. Otherwise these follow at once.
void ExportRun::ExportComplete() {
    theDoc.Trace();
    const Callback<> deliver =
        Bind([this] { theDoc.desktopVersion ? ShowSummary() : PrepareMobileOutput(); });
    if (!anyWriteFailed)
        return deliver();
    // Only now, since the boxes of the later steps would have replaced it.
    theDoc.files->FileWriteError();
    // Relies on FileWriteError having put its box in currentDialog.
    theDoc.currentDialog->closeCallback = deliver;
}

QString ExportRun::Report() const {
    // Of six remarks, four are listed, followed by "... and 2 more."; a shorter list is taken
    // whole.
    QStringList lines = remarks.mid(0, mostRemarksShown);
    if (remarks.size() > mostRemarksShown)
        lines << QString("... and %1 more.").arg(remarks.size() - mostRemarksShown);
    // Zero takes the plural, "Exported 0 scenes".
    const QString count =
        QString(exportCount == 1 ? "Exported %1 scene" : "Exported %1 scenes").arg(exportCount);
    return lines.isEmpty() ? count : count + "\r\r" + lines.join(u'\r');
}

void ExportRun::ShowSummary() {
    const auto showFolder = Bind([this](int button) {
        if (button == showFolderButton && !theDoc.host.OpenUrl(QUrl::fromLocalFile(currentFolder)))
            DialogAlert::Inform(theDoc, "Show Folder",
                                "This computer has no program to show folders with. The exported files are "
                                "in:\r\r" +
                                    QDir::toNativeSeparators(currentFolder));
    });
    theDoc.screen->AutoCancelDialog();
    DialogAlert::Ask(theDoc, summaryTitle, Report(), {"OK", {"Show Folder", showFolderWidth}}, showFolder,
                     remarks.isEmpty() ? AlertSize::Normal : AlertSize::Large);
    // Does not wait for the user's answer, which goes to showFolder.
    returnToCaller();
}

void ExportRun::PrepareMobileOutput() {
    const ShareMethod method = options.exportPanel ? ShareMethod::Panel : ShareMethod::Mail;
    // Kept in a field because the alert below may be answered after this method has returned. The
    // caller's callback is handed over here, whereas ShowSummary calls it directly.
    mobileOutput = std::make_shared<MobileOutput>(theDoc, method, returnToCaller);
    if (remarks.isEmpty())
        return mobileOutput->ShareFolder(currentFolder);

    // Nobody should pass on an export without knowing what it lacks.
    theDoc.screen->AutoCancelDialog();
    DialogAlert::Ask(theDoc, summaryTitle, Report(), {"OK"},
                     Bind([this](int) { mobileOutput->ShareFolder(currentFolder); }), AlertSize::Large,
                     Modality::Modal);
}
