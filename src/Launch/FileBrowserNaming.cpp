/*
 * Runs the name field, which serves for a scene name or, for a while, for the name of a folder or
 * a renamed entry. StartNaming puts the field's text aside and ReturnLabelMode puts it back; in
 * between, labelMode decides what the accept and cancel icons do. Accepting a scene name closes
 * the box before the request is answered, whereas a folder or a rename leaves the browser open
 * unless it fails. If the box is closed in the middle of a naming, KeepNamingOnClose finishes it.
 */
#include "Launch/FileBrowser.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Toolbox/StringUtils.h"

#include <QDir>

namespace {

constexpr double toastWidth = 200;

bool IsReserved(const QString& name) {
    return name == FileEssentials::factoryTemplatesName || name == FileEssentials::myTemplatesName ||
           name == FileEssentials::importedName || name == FileEssentials::defaultCoreFilename ||
           name == FileEssentials::partnerScenesName;
}

/// These would stand for the folder shown, or for the one above it.
bool IsNoName(const QString& name) {
    return name.isEmpty() || name == "." || name == "..";
}

} // namespace

void FileBrowser::BuildHeader() {
    Group& area = box.GetHeaderGroup();
    header = area.Add<FileBrowserHeader>(box);
    area.SetHeight(header->Height());
    header->addFolder.Connect(Bind([this] { MakeFolder(); }));
    header->accept.Connect(Bind([this] { TapAcceptButton(); }));
    header->cancel.Connect(Bind([this] { TapDeleteButton(); }));
    box.closeCallback = Bind([this] { header->field.Hide(); });
    box.dismissCallback = Bind([this] { KeepNamingOnClose(); });
    // The field lies on the stage, not in the box, so it must be hidden and shown along with it.
    box.asideCallback = Bind([this](bool aside) {
        if (aside)
            header->field.Hide();
        else
            header->ShowTextArea();
    });
    AutoHeaderButtons();
}

void FileBrowser::AutoHeaderButtons() {
    const bool naming = labelMode != LabelMode::Normal;
    header->SetNaming(naming);
    header->EnableAddFolder(orgPhase == Phase::BrowsingSource);
    // Outside a naming, only Save mode lets the user type; in Organize mode the field is
    // read-only.
    header->EnableEntry(naming || request.mode == BrowserMode::Save);
}

void FileBrowser::MakeFolder() {
    theDoc.Trace();
    // A second tap during a naming would store the provisional name as the text to restore.
    if (labelMode == LabelMode::Normal)
        StartNaming(LabelMode::Folder, "Folder Name", FileBrowserHeader::Caret::SelectAll);
}

void FileBrowser::StartNaming(LabelMode use, const QString& text, FileBrowserHeader::Caret caret) {
    labelMode = use;
    // Must be read before SetText replaces it.
    labelSaveText = header->field.Text();
    namingStartText = text;
    header->field.SetText(text);
    // Makes the field editable before the delayed call selects its text.
    AutoHeaderButtons();
    theDoc.screen->RegisterShortDelay(Bind([this, caret] { header->ActivateLabel(caret); }));
}

void FileBrowser::ReturnLabelMode() {
    // Without a naming there is nothing to restore, and labelSaveText could be empty or left from
    // an earlier one. This lets callers use the method without checking the mode.
    if (std::exchange(labelMode, LabelMode::Normal) == LabelMode::Normal)
        return;
    header->field.SetText(labelSaveText);
    AutoHeaderButtons();
}

// Serves finished and cancelled namings alike. In Organize mode it also returns from any phase to
// browsing, which is why ChooseOrCancel can call it when nothing is being named.
void FileBrowser::EndNaming() {
    ReturnLabelMode();
    if (request.mode == BrowserMode::Organize)
        SetOrganizeMode(Phase::BrowsingSource);
    else
        ReloadDirectory();
}

void FileBrowser::TapAcceptButton() {
    theDoc.Trace();
    const QString name = StringUtils::CleanFilename(header->field.Text());
    // Tested first, whatever the mode: a reserved name creates, renames and saves nothing. In
    // Normal mode the box stays open and the folder is listed again.
    if (IsReserved(name)) {
        EndNaming();
    } else if (labelMode == LabelMode::Normal) {
        // Comes before the test for an empty name because AcceptSceneName handles that itself,
        // with an alert after closing the box. During a naming, the browser stays and the field is
        // selected for another try.
        AcceptSceneName(name);
    } else if (IsNoName(name)) {
        theDoc.alertFlash->FlashText("Please enter a name", ToastStyle::Red, toastWidth, header->FieldTop());
        header->ActivateLabel(FileBrowserHeader::Caret::SelectAll);
    } else if (labelMode == LabelMode::Folder) {
        CreateFolder(name);
    } else {
        Rename(name);
    }
}

void FileBrowser::TapDeleteButton() {
    theDoc.Trace();
    // The first tap only abandons the naming; it takes another to close the box.
    if (labelMode != LabelMode::Normal)
        return EndNaming();
    box.SelfDestruct();
    theDoc.preferences->SavePreferences();
}

void FileBrowser::CreateFolder(const QString& name) {
    const QString path = AbsolutePathOf(name);
    // A folder that already exists counts as success. A file of that name does not: mkdir fails
    // and the failure is reported.
    if (QFileInfo(path).isDir() || QDir().mkdir(path))
        EndNaming();
    else
        ReportFailure("Folder Error", name, "could not be created.");
}

void FileBrowser::KeepNamingOnClose() {
    // The browser is gone: nothing is listed again, and only a failure speaks.
    const LabelMode use = std::exchange(labelMode, LabelMode::Normal);
    const QString name = StringUtils::CleanFilename(header->field.Text());
    // The raw text is compared, so an untouched "Folder Name" leaves no folder behind on closing,
    // although the accept icon would create one.
    if (use == LabelMode::Normal || header->field.Text() == namingStartText || IsReserved(name) ||
        IsNoName(name))
        return;
    theDoc.Trace();
    if (use == LabelMode::Folder) {
        const QString path = AbsolutePathOf(name);
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
            DialogAlert::Inform(theDoc, "Folder Error", QString("\"%1\" could not be created.").arg(name));
    } else if (const auto error = RenameChosen(name)) {
        DialogAlert::Inform(theDoc, "Rename Error",
                            QString("\"%1\" could not be renamed.\r\r%2")
                                .arg(FolderListing::Entry(selectedFiles.first()).BaseName(), *error));
    }
}

void FileBrowser::AcceptSceneName(const QString& name) {
    box.CloseAnswered();
    if (IsNoName(name)) {
        DialogAlert::Inform(theDoc, "No Scene Name Entered", "No scene name entered. Please try again.");
        return;
    }
    const QString filename = FileEssentials::RecombineName(name, request.fileTypes.first());
    const QString saveLocation = PathOf(filename);
    // The disk is checked with the absolute path, while the callback gets the one relative to its
    // realm.
    if (!QFileInfo::exists(AbsolutePathOf(filename))) {
        request.callback(saveLocation, Realm::Docs);
        return;
    }
    // The answer comes when the browser is long gone.
    DialogAlert::Ask(theDoc, "Overwrite Scene?",
                     QString("The scene \"%1\" already exists. Do you want to overwrite it?").arg(name),
                     {"OK", "Cancel"}, theDoc.Bind([callback = request.callback, saveLocation](int button) {
                         // Button 0 is "OK". On "Cancel" the callback is never called.
                         if (button == 0)
                             callback(saveLocation, Realm::Docs);
                     }));
}

void FileBrowser::ReportFailure(const QString& title, const QString& name, const QString& problem) {
    box.CloseAnswered();
    // Both arguments go into one arg call, so a "%2" inside the name is not taken for a
    // placeholder. The request is copied into the handler because this browser is closed by the
    // time "OK" is tapped.
    DialogAlert::Ask(theDoc, title, QString("\"%1\" %2").arg(name, problem), {"OK"},
                     theDoc.Bind([&doc = theDoc, again = request](int) { Create(doc, again); }));
}
