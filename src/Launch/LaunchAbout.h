#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for the about and support pages.
class LaunchAbout : public LaunchIcon {
public:
    explicit LaunchAbout(LaunchScreen& screen) : LaunchIcon(screen, "LaunchAbout", "About / Support") {}

    void Action() override {}
    void AutoShowChangeLog() {}
    void AutoCheckForUpdate() {}
};
