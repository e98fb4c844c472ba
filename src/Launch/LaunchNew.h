#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that starts a new scene.
class LaunchNew : public LaunchIcon {
public:
    explicit LaunchNew(LaunchScreen& screen) : LaunchIcon(screen, "LaunchNew", "New Scene") {}

    void Action() override {}
};
