/*
 * Guards the moments when one scene gives way to another: leaving a scene, adopting a loaded one
 * as the unsaved scene, and saving under a new name. Success is passed on through callbacks,
 * because a dialog, a load or the file browser may stand in between. The current filename, the
 * edited flag and the scene settings are shared with the document, so `SaveUnder` puts them back
 * when a save fails.
 */
#include "Launch/SceneActions.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogAlert.h"
#include "Launch/FileBrowser.h"
#include "Launch/LaunchScreen.h"

namespace {

constexpr auto notSavedTitle = "Scene Not Saved";

QString NotSavedText(const QString& path, const QString& reason) {
    return QString("\"%1\" could not be saved.\r\r%2").arg(FileEssentials::ExtractFilename(path), reason);
}

void AdoptLoadedScene(Document& theDoc, LoadResult result) {
    // The user declined the scene, or another load took over: there is nothing to adopt.
    if (result == LoadResult::Aborted)
        return;
    // A demo becomes the unsaved scene, and keeps its name for what is exported from it.
    if (theDoc.sceneSettings->demoScene)
        theDoc.sceneSettings->demoName =
            FileEssentials::ExtractFilename(theDoc.preferences->CurrentFilename());
    theDoc.preferences->SetDefaultFile();
    // Written at once, or the next start would bring back the unsaved scene that this one replaces.
    if (result == LoadResult::Loaded)
        theDoc.SetEdited();
    theDoc.SaveDocument();
    theDoc.bottomBar->ShowSaveStatus(true);
    // A hidden screen is left alone; it is brought up to date when it is shown again.
    if (theDoc.launchScreen->IsVisible())
        theDoc.launchScreen->Rebuild();
}

// Switches the document to the new path, tries to save, and switches back if that fails, so a
// failed attempt leaves the user on the old file with the old settings. Returns true only if the
// scene was written.
bool SaveUnder(Document& theDoc, const QString& path, Realm realm) {
    theDoc.Trace();
    Preferences& preferences = *theDoc.preferences;
    const QString oldPath = preferences.CurrentFilename();
    const Realm oldRealm = preferences.Get(Pref::currentFileRealm);
    const bool wasEdited = theDoc.GetEdited();
    const OpenMode oldMode = std::exchange(theDoc.sceneSettings->openMode, OpenMode::Normal);
    // The user's own copy of a demo is a scene like any other.
    const bool wasDemo = std::exchange(theDoc.sceneSettings->demoScene, false);

    preferences.SetCurrentFilename(path, realm);
    // Marks the scene as changed, so that the flag can serve as the test below: a save that went
    // through has cleared it.
    theDoc.SetEdited();
    const bool refused = !theDoc.SaveDocument();
    // The flag decides, not the return value. There are two ways to fail: `SaveDocument` returns
    // false, and its error is shown, or it returns true but leaves the flag set, and the message
    // says that saving is disabled.
    if (!theDoc.GetEdited())
        return true;

    preferences.SetCurrentFilename(oldPath, oldRealm);
    theDoc.SetEdited(wasEdited);
    theDoc.sceneSettings->openMode = oldMode;
    theDoc.sceneSettings->demoScene = wasDemo;
    const QString reason =
        refused ? theDoc.LastSaveError() : "Saving is disabled until the scene is reloaded.";
    theDoc.QuickAlert(notSavedTitle, NotSavedText(path, reason));
    return false;
}

} // namespace

// Runs `proceed` at once when the save succeeds. Otherwise the user decides: Discard, button 0,
// goes on without the changes, while Cancel stays in the scene and `proceed` is not called.
void SceneActions::LeaveScene(Document& theDoc, const Callback<>& proceed) {
    theDoc.Trace();
    if (theDoc.SavePrunedDocument())
        return proceed();
    const QString text = NotSavedText(theDoc.preferences->CurrentFilename(), theDoc.LastSaveError());
    DialogAlert::Ask(theDoc, notSavedTitle, text + "\r\rDo you want to discard your changes?",
                     {"Discard", "Cancel"}, theDoc.Bind([proceed](int button) {
                         if (button == 0)
                             proceed();
                     }));
}

void SceneActions::LoadAsUnsavedScene(Document& theDoc) {
    theDoc.LoadDocument(theDoc.Bind([&theDoc](LoadResult result) { AdoptLoadedScene(theDoc, result); }),
                        /*interactive=*/true);
}

void SceneActions::SaveAs(Document& theDoc, const Callback<>& saved) {
    const auto save = [&theDoc, saved](const QString& path, Realm realm) {
        // On failure `saved` is not called; `SaveUnder` has by then restored the old file and told
        // the user.
        if (SaveUnder(theDoc, path, realm))
            saved();
    };
    FileBrowser::Create(
        theDoc, {.title = "Save Scene As...", .mode = BrowserMode::Save, .callback = theDoc.Bind(save)});
}
