#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that leaves the program, just as closing its window does.
class LaunchQuit : public LaunchIcon {
public:
    explicit LaunchQuit(LaunchScreen& screen) : LaunchIcon(screen, "LaunchQuit", "Quit") {}

    void Action() override;
};
