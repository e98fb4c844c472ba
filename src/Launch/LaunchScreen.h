#pragma once

#include "Launch/LaunchAbout.h"
#include "Launch/LaunchTutorialVideo.h"
#include "Platform/Display/Group.h"

class Document;

/// The home screen.
class LaunchScreen : public Group {
public:
    explicit LaunchScreen(Document&) {}

    void Init() {}
    void BuildForeground() {}
    void PositionForeground() {}
    void PositionEverything() {}
    void Start() {}
    void Suspend() { SetVisible(false); }
    void Resume() { SetVisible(true); }
    void Rebuild() {}
    void PrintBottomText() {}

    void PreferenceStoreResetAlert() {}
    void SyncDatabaseCorruptAlert() {}
    void AutoDeveloperAlert() {}

    std::shared_ptr<LaunchAbout> launchAbout = std::make_shared<LaunchAbout>();
    std::shared_ptr<LaunchTutorialVideo> launchTutorialVideo = std::make_shared<LaunchTutorialVideo>();
};
