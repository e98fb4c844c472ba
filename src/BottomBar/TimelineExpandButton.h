#pragma once

#include "BottomBar/BottomButton.h"

/// Expands the timeline strip over the button row, and collapses it again.
class TimelineExpandButton : public BottomButton {
public:
    explicit TimelineExpandButton(BottomBar& theBar);

    void Action(bool force = false) override;

private:
    void UpdateExpandButton();
};
