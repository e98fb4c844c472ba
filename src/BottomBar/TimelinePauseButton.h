#pragma once

#include "BottomBar/TimelineModeButton.h"

/// Shows the current step, or switches the timeline off.
class TimelinePauseButton : public TimelineModeButton {
public:
    explicit TimelinePauseButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
