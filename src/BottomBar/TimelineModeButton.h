#pragma once

#include "BottomBar/BottomButton.h"
#include "Time/TimelineMode.h"

/// A toggle that is lit while the timeline is in its mode.
class TimelineModeButton : public BottomButton {
public:
    void UpdateMode();

protected:
    TimelineModeButton(BottomBar& theBar, const Look& look, TimelineMode mode);

    /// The very first press only shows a hint about the timeline.
    bool PreClickIntercept() override;

private:
    const TimelineMode mode;
};
