/*
 * Lists the tutorials in a menu and opens the chosen one on the web site, by its anchor.
 */
#include "Launch/LaunchTutorialVideo.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogBox.h"

namespace {

constexpr double menuWidth = 250;

struct Tutorial {
    const char* title;
    const char* anchor;
};

// Has a name of its own because both the menu and `MenuTimeline` use it.
constexpr Tutorial timeline{"Timeline", "timeline"};
constexpr Tutorial tutorials[] = {
    {"Quick Start", "quickstart"},
    timeline,
    {"Shot List", "shotlist"},
    {"Viewfinder / Storyboards", "viewfinder"},
    {"Set / Lighting Designer", "setdesigner"},
    {"Pages, Templates etc.", "130update"},
};

} // namespace

void LaunchTutorialVideo::Action() {
    theDoc.Trace();
    DialogBox* box = OpenMenu("Tutorial Videos", menuWidth);
    if (!box)
        return;
    // Reached only when the menu really opened. The stored flag also moves the icon: the next time
    // the row is built, it stands behind the Share icon instead of ahead of New.
    pulsating = false;
    theDoc.preferences->Set(Pref::advertisedTutorials, true);
    theDoc.preferences->SavePreferences();

    // Captured by value, since the loop's reference is gone when a row is pressed.
    for (const Tutorial& tutorial : tutorials)
        box->AddRow(tutorial.title, Bind([this, tutorial] { OpenTutorial(tutorial.anchor); }));
    box->Build();
}

void LaunchTutorialVideo::MenuTimeline() {
    OpenTutorial(timeline.anchor);
}

void LaunchTutorialVideo::OpenTutorial(const QString& anchor) {
    WebLinks::OpenSitePage(theDoc, "/plotvane-videos.html?anchor=" + anchor);
}
