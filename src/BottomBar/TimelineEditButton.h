#pragma once

#include "BottomBar/TimelineModeButton.h"

/// Switches the editing of presence and facings on and off.
class TimelineEditButton : public TimelineModeButton {
public:
    explicit TimelineEditButton(BottomBar& theBar);

    void Action(bool force = false) override;
};
