#pragma once

#include "BottomBar/TimelineModeButton.h"

/// Plays the transition to the next step, or pauses it.
class TimelinePlayButton : public TimelineModeButton {
public:
    explicit TimelinePlayButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
