#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for tidying the scenes folder.
class LaunchOrganizeScenes : public LaunchIcon {
public:
    explicit LaunchOrganizeScenes(LaunchScreen& screen)
        : LaunchIcon(screen, "LaunchOrganizeScenes", "Organize Scenes") {}

    void Action() override {}
};
