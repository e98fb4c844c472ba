/*
 * Lets the user pick a scene in the file browser and opens it for editing or as the base of a new
 * one. The place of the file decides: a factory file gives a new scene, one among the user's own
 * templates leads to a question, and others are edited. The paths meet in Open, which has the
 * present scene left before it loads the next.
 */
#include "Launch/LaunchOpen.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Launch/FileBrowser.h"
#include "Launch/SceneActions.h"

void LaunchOpen::Action() {
    theDoc.Trace();
    const bool unsaved = theDoc.preferences->CurrentFilename() == FileEssentials::defaultFilename;
    FileBrowser::Create(
        theDoc, {.title = "Open Scene...",
                 .mode = BrowserMode::Open,
                 .callback = Bind([this](const QString& path, Realm realm) { OpenCallback(path, realm); }),
                 .warningText = unsaved ? "You have unsaved work!" : ""});
}

void LaunchOpen::SystemBrowseCallback(const QString& absolutePath) {
    // An outside file skips the template question and is edited where it lies.
    Open(absolutePath, Realm::External, Purpose::EditFile);
}

void LaunchOpen::OpenCallback(const QString& path, Realm realm) {
    if (realm == Realm::Factory)
        Open(path, realm, Purpose::NewFromTemplate);
    else if (FileEssentials::ExtractTopLevelFolder(path) == FileEssentials::myTemplatesName)
        AskAboutTemplate(path);
    else
        Open(path, realm, Purpose::EditFile);
}

void LaunchOpen::AskAboutTemplate(const QString& path) {
    // Positions in the button list below. Edit Template, at 1, is what remains when neither
    // matches.
    constexpr int newScene = 0;
    constexpr int cancel = 2;
    const auto answer = [this, path](int button) {
        if (button != cancel)
            Open(path, Realm::Docs, button == newScene ? Purpose::NewFromTemplate : Purpose::EditFile);
    };
    DialogAlert::Ask(theDoc, "Open Template",
                     "Do you want to make a new scene based on the template,\ror edit the template itself?",
                     {{"New Scene", 130}, {"Edit Template", 150}, {"Cancel", 90}}, Bind(answer),
                     AlertSize::Large);
}

void LaunchOpen::Open(const QString& path, Realm realm, Purpose purpose) {
    theDoc.Trace();
    // Handed to LeaveScene as its callback, so the preferences still name the old scene while that
    // is being left. Set any earlier, the new name would stand for the old scene.
    const Callback<> load = Bind([this, path, realm, purpose] {
        theDoc.preferences->SetCurrentFilename(path, realm);
        if (purpose == Purpose::NewFromTemplate)
            SceneActions::LoadAsUnsavedScene(theDoc);
        else
            theDoc.LoadDocument({}, /*interactive=*/true);
    });
    theDoc.screen->RegisterShortDelay(Bind([this, load] { SceneActions::LeaveScene(theDoc, load); }));
}
