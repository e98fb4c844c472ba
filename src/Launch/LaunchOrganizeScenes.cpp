#include "Launch/LaunchOrganizeScenes.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Launch/FileBrowser.h"
#include "Launch/LaunchScreen.h"
#include "Launch/SceneActions.h"

#include <QDir>

namespace {

constexpr double menuWidth = 250;

/// A folder that does not exist is not created.
bool EmptyFolder(const QString& path) {
    QDir folder(path);
    return !folder.exists() || (folder.removeRecursively() && QDir().mkdir(path));
}

} // namespace

void LaunchOrganizeScenes::Action() {
    theDoc.Trace();
    DialogBox* menu = OpenMenu("Organize Scenes", menuWidth);
    if (!menu)
        return;
    menu->AddRow("Organize Scenes...", Bind([this] { MenuOrganize(); }));
    menu->AddRow("Save As...", Bind([this] { MenuSaveAs(); }));
    menu->AddRow("Empty Trash...", Bind([this] { MenuEmptyTrash(); }));
    menu->Build();
}

void LaunchOrganizeScenes::MenuOrganize() {
    theDoc.Trace();
    if (!theDoc.preferences->IsDefaultFile())
        return SceneActions::LeaveScene(theDoc, Bind([this] { CloseSceneAndOrganize(); }));
    const auto answer = [this](int button) {
        if (button == 0)
            CloseSceneAndOrganize();
    };
    DialogAlert::Ask(theDoc, "Close Scene?",
                     "Your scene needs to be closed before you can Organize Scenes.\r\r"
                     "This will DISCARD your unsaved work.",
                     {"Continue", "Cancel"}, Bind(answer), AlertSize::Large);
}

void LaunchOrganizeScenes::CloseSceneAndOrganize() {
    // So that no file changes its name or its place under the editor.
    if (!theDoc.preferences->IsNoFile())
        theDoc.ForceClose();
    FileBrowser::Create(theDoc, {.title = "Organize Scenes...", .mode = BrowserMode::Organize});
}

void LaunchOrganizeScenes::MenuSaveAs() {
    // The scene is now a named one, whatever it was before: the row loses Save Scene and gains Resume
    // Editing.
    SceneActions::SaveAs(theDoc, Bind([this] {
                             theScreen.BuildScrollGroup();
                             theScreen.PositionForeground();
                             theScreen.PrintBottomText();
                         }));
}

void LaunchOrganizeScenes::MenuEmptyTrash() {
    DialogAlert::Ask(theDoc, "Empty Trash",
                     "Are you sure you want to empty the trash? This cannot be undone.", {"OK", "Cancel"},
                     Bind([this](int button) {
                         if (button == 0)
                             EmptyTrash();
                     }));
}

void LaunchOrganizeScenes::EmptyTrash() {
    theDoc.Trace();
    const bool trashEmptied = EmptyFolder(theDoc.files->trashDir);
    // A device gives its user no other way to get rid of old exports.
    const bool exportsEmptied = theDoc.desktopVersion || EmptyFolder(theDoc.files->exportFolder);
    if (!trashEmptied || !exportsEmptied)
        theDoc.QuickAlert("Empty Trash", "Some files could not be deleted.");
}
