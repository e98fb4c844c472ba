/*
 * Starts the animation towards the next step if there is one, and otherwise falls back without
 * playing.
 */
#include "BottomBar/TimelinePlayButton.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Time/TimeSlices.h"

TimelinePlayButton::TimelinePlayButton(BottomBar& theBar)
    : TimelineModeButton(theBar,
                         {.icon = "TimelinePlay", .iconScale = 0.6, .onBackground = "ToolbarCellPlay"},
                         TimelineMode::Play) {}

void TimelinePlayButton::Action(bool force) {
    theDoc.Trace();
    theDoc.canvas->DeselectAll();
    TimeSlices& timeline = *theDoc.timeSlices;
    // An unlit button pauses instead of switching the timeline off, so the current step stays
    // shown.
    if (!IsLit() && !force) {
        timeline.ChangeTimelineMode(TimelineMode::Pause);
        return;
    }
    // At the last step there is nothing to play: the button goes dark again and the timeline keeps
    // its mode.
    if (timeline.GetNextTimeNumberSequence(timeline.GetCurrentSequence()) == TimeSlices::noSequence) {
        SetToggleState(false);
        return;
    }
    timeline.ChangeTimelineMode(TimelineMode::Play);
    if (timeline.IsFastArrival())
        timeline.KillAllAnimation();
    timeline.StartAnimation();
}
