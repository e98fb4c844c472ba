#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that returns to the editor.
class LaunchResume : public LaunchIcon {
public:
    explicit LaunchResume(LaunchScreen& screen) : LaunchIcon(screen, "LaunchResume", "Resume Editing") {}

    void Action() override;
};
