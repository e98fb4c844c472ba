#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that names the unsaved scene.
class LaunchSave : public LaunchIcon {
public:
    explicit LaunchSave(LaunchScreen& screen) : LaunchIcon(screen, "LaunchSave", "Save Scene") {}

    void Action() override {}
};
