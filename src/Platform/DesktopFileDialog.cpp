/*
 * Opens Qt's file dialog over the program's window without waiting for it, and passes on the
 * chosen path, or an empty one after a cancel. The folder of the last choice is remembered between
 * calls, for as long as this object lives.
 */
#include "Platform/DesktopFileDialog.h"

#include "Platform/Clock.h"
#include "Platform/Host.h"
#include "Platform/Window.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {

QString FirstFolder() {
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

/// Cameras name their files in capitals, and some desktops match patterns by case.
QString NameFilter(const FileDialog::Request& request) {
    // With the name Photos and the patterns *.jpg and *.png this gives "Photos (*.jpg *.png *.JPG
    // *.PNG)".
    const QString patterns = request.patterns.join(' ');
    return QString("%1 (%2 %3)").arg(request.filterName, patterns, patterns.toUpper());
}

} // namespace

DesktopFileDialog::DesktopFileDialog(Host& host) : host(host), folder(FirstFolder()) {}

void DesktopFileDialog::ChooseFile(const Request& request, Answer answered) {
    // The window owns it until it closes.
    auto* dialog =
        new QFileDialog(&host.GetWindow().NativeWidget(), request.title, folder, NameFilter(request));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    QObject::connect(dialog, &QDialog::finished, dialog, [this, dialog, answered](int result) {
        const QString path = result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
        // A cancel leaves the folder as it was.
        if (!path.isEmpty())
            folder = QFileInfo(path).path();
        // Deleted later, since the dialog is still emitting the signal that runs this code.
        dialog->deleteLater();
        // Posted, so that the answer runs from the clock, after the dialog's own handling has
        // ended.
        host.GetClock().Post(host.Bind([answered, path] { answered(path); }));
    });
    dialog->open();
}
