/*
 * Lights the button by comparing the timeline's current mode with its own fixed one, so after an
 * update a mode set elsewhere shows too.
 */
#include "BottomBar/TimelineModeButton.h"

#include "Core/Document.h"
#include "Core/Warnings.h"
#include "Time/TimeSlices.h"

TimelineModeButton::TimelineModeButton(BottomBar& theBar, const Look& look, TimelineMode mode)
    : BottomButton(theBar, look), mode(mode) {}

void TimelineModeButton::UpdateMode() {
    SetToggleState(theDoc.timeSlices->GetTimelineMode() == mode);
}

bool TimelineModeButton::PreClickIntercept() {
    return theDoc.warnings->TimelineVideoWarning();
}
