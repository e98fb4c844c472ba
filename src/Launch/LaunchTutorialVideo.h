#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for the tutorial videos.
class LaunchTutorialVideo : public LaunchIcon {
public:
    explicit LaunchTutorialVideo(LaunchScreen& screen)
        : LaunchIcon(screen, "LaunchTutorialVideo", "Online Tutorial Videos") {}

    void Action() override {}
    void MenuTimeline() {}
};
