#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for the device settings.
class LaunchSettings : public LaunchIcon {
public:
    explicit LaunchSettings(LaunchScreen& screen) : LaunchIcon(screen, "LaunchSettings", "Settings") {}

    void Action() override;

private:
    void MenuFullScreen(bool on);
};
