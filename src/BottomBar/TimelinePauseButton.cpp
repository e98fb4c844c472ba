/*
 * Holds the timeline in `Pause`, or switches it off, and clears the selection either way.
 */
#include "BottomBar/TimelinePauseButton.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Time/TimeSlices.h"

TimelinePauseButton::TimelinePauseButton(BottomBar& theBar)
    : TimelineModeButton(theBar, {.icon = "TimelinePause", .onBackground = "ToolbarCellPause"},
                         TimelineMode::Pause) {}

void TimelinePauseButton::Action(bool force) {
    theDoc.Trace();
    // The condition is `IsLit() || force`, so a forced call pauses even when the button is unlit.
    theDoc.timeSlices->ChangeTimelineMode(IsLit() || force ? TimelineMode::Pause : TimelineMode::Off);
    theDoc.canvas->DeselectAll();
}
