#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for the user's account.
class LaunchAccount : public LaunchIcon {
public:
    explicit LaunchAccount(LaunchScreen& screen) : LaunchIcon(screen, "LaunchAccount", "Account") {}

    void Action() override;
};
