/*
 * Starts a new scene or opens a demo, depending on how often the icon has been used. Either way
 * passes through ReplaceScene, which asks before an unsaved scene is discarded and leaves a named
 * one to LeaveScene. The work itself travels along as a callback and runs only once the way is
 * clear.
 */
#include "Launch/LaunchNew.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Launch/SceneActions.h"

namespace {

// The uses of the icon at which the two demo scenes are offered.
constexpr int simpleDemoUse = 1;
constexpr int advancedDemoUse = 3;

constexpr double offerButtonWidth = 140;

} // namespace

void LaunchNew::Action() {
    theDoc.Trace();
    // The count includes this use, so the first one gives 1. On a smartphone the third use starts
    // a plain new scene.
    const int use = CountUse(Pref::newSceneCount);
    if (use == simpleDemoUse) {
        OfferDemo(1, "We've prepared a demo scene to get you started quickly.");
    } else if (use == advancedDemoUse && !theDoc.screen->smartPhone) {
        OfferDemo(2,
                  "We've also prepared a more advanced demo scene to demonstrate Storyboard, Shot List and "
                  "Set Building features.");
    } else {
        ReplaceScene(Bind([this] { MakeNewScene(); }));
    }
}

void LaunchNew::OfferDemo(int number, const QString& pitch) {
    const bool withDemo = !theDoc.preferences->Get(Pref::seenDemo1);
    std::vector<ButtonSpec> buttons;
    if (withDemo)
        buttons.emplace_back("Demo Scene", offerButtonWidth);
    buttons.emplace_back("New Scene", offerButtonWidth);

    // The demo button, if present, is the first, so 0 means the demo only then; without it 0 is
    // New Scene. The values are copied because the answer may come after this method has returned.
    const auto answer = [this, number, withDemo](int button) {
        if (withDemo && button == 0)
            ReplaceScene(Bind([this, number] { OpenDemo(number); }));
        else
            ReplaceScene(Bind([this] { MakeNewScene(); }));
    };
    DialogAlert::Ask(theDoc, "Open Demo Scene",
                     pitch + "\rDo you want to open it?\r\r"
                             "(It can also be found in \"Factory Templates/Demo Scenes\" later).",
                     buttons, Bind(answer), AlertSize::Large);
}

void LaunchNew::ReplaceScene(const Callback<>& replace) {
    if (theDoc.preferences->CurrentFilename() != FileEssentials::defaultFilename)
        return SceneActions::LeaveScene(theDoc, replace);
    DialogAlert::Ask(
        theDoc, "Discard Current Scene?",
        "You're currently editing an unsaved scene. Do you want to discard it and make a new one?",
        {"OK", "Cancel"}, Bind([replace](int button) {
            // Cancel drops the callback, and the open scene stays as it is.
            if (button == 0)
                replace();
        }));
}

void LaunchNew::MakeNewScene() {
    theDoc.Trace();
    // The default document has to be in place before it is declared ready.
    theDoc.DefaultDocument();
    theDoc.SetDocumentReady(true);
    // Entering the editor then writes it, so that the next start finds this scene and not the one before.
    theDoc.SetEdited();
    theDoc.SetMajorMode(MajorMode::Editor);
}

void LaunchNew::OpenDemo(int number) {
    theDoc.Trace();
    theDoc.screen->RegisterShortDelay(Bind([this, number] {
        // LoadAsUnsavedScene is given no path, so the preferences must name the demo before it
        // runs.
        theDoc.preferences->SetDemoFilename(number);
        theDoc.preferences->SavePreferences();
        SceneActions::LoadAsUnsavedScene(theDoc);
    }));
}
