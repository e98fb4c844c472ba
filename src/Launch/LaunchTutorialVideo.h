#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon for the tutorial pages of the web site. It stops pulsing once its menu has been seen.
class LaunchTutorialVideo : public LaunchIcon {
public:
    explicit LaunchTutorialVideo(LaunchScreen& screen)
        : LaunchIcon(screen, "LaunchTutorialVideo", "Online Tutorial Videos") {}

    void Action() override;
    /// Opens the page about the timeline.
    void MenuTimeline();

private:
    void OpenTutorial(const QString& anchor);
};
