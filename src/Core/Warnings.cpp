/*
 * Shows the timeline hint once, guarded by a flag in the preferences, and handles the chosen
 * button later in a callback.
 */
#include "Core/Warnings.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"
#include "Dialog/DialogAlert.h"
#include "Launch/LaunchScreen.h"
#include "Launch/LaunchTutorialVideo.h"

bool Warnings::TimelineVideoWarning() {
    theDoc.Trace();
    Preferences& preferences = *theDoc.preferences;
    // A demo scene returns before the flag is set, so it does not use up the hint.
    if (preferences.Get(Pref::shownTimelineVideo) || theDoc.sceneSettings->demoScene)
        return false;

    // Stored before the dialog is answered, so the hint counts as shown whichever button is
    // pressed.
    preferences.Set(Pref::shownTimelineVideo, true);
    preferences.SavePreferences();
    DialogAlert::Ask(theDoc, "Timeline",
                     "It's highly recommended that you watch the quick online tutorial video before using "
                     "the timeline.",
                     {"I'm Fine", {"Watch Video", 140}},
                     Bind([this](int button) { TimelineVideoButton(button); }));
    return true;
}

void Warnings::TimelineVideoButton(int button) {
    theDoc.Trace();
    // Buttons count from 0 in the order given above, so 1 is "Watch Video".
    if (button == 1)
        theDoc.launchScreen->launchTutorialVideo->MenuTimeline();
}

void Warnings::ResetWarnings() {
    theDoc.Trace();
    Preferences& preferences = *theDoc.preferences;
    preferences.Set(Pref::shownTimelineVideo, false);
    preferences.Set(Pref::advertisedTutorials, false);
    preferences.Set(Pref::newSceneCount, 0);
    preferences.Set(Pref::saveAsCount, 0);
}
