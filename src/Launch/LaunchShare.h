#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for export and sync.
class LaunchShare : public LaunchIcon {
public:
    explicit LaunchShare(LaunchScreen& screen) : LaunchIcon(screen, "LaunchShare", "Share / Sync") {}

    void Action() override {}
};
