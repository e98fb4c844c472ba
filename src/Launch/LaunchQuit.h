#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that leaves the program.
class LaunchQuit : public LaunchIcon {
public:
    explicit LaunchQuit(LaunchScreen& screen) : LaunchIcon(screen, "LaunchQuit", "Quit") {}

    void Action() override {}
};
