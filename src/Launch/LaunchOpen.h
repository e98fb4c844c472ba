#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that opens a scene.
class LaunchOpen : public LaunchIcon {
public:
    explicit LaunchOpen(LaunchScreen& screen) : LaunchIcon(screen, "LaunchOpen", "Open Scene") {}

    void Action() override {}
};
