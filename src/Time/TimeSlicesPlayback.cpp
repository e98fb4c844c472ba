/*
 * Switches the timeline's mode, moves between steps and runs the animations on the way.
 * StartAnimation plays at the step's own speeds, while GoToTime turns a transition that is under
 * way, starts a brief one to a neighbour or jumps. Both kinds of start pass through
 * StartTransition, and the transition reports back through SetPlayheadPosition,
 * PlayheadDoneAnimating and DoneAnimating. While the playhead travels, `currentSequence` is the
 * earlier of the two steps, even on the way back, and the saved progress counts from there.
 */
#include "Time/TimeSlices.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Time/Playhead.h"
#include "Time/TimeNumber.h"
#include "Time/TransitionPlanner.h"

#include <cmath>

void TimeSlices::ChangeTimelineMode(TimelineMode mode) {
    theDoc.Trace();
    SwitchMode(mode, true);
}

void TimeSlices::SwitchMode(TimelineMode mode, bool showObjects) {
    if (mode == timelineMode)
        return;
    // This and the next value compare the old mode with the new one, so they must be read before
    // ShowMode overwrites it.
    const bool wasActive = TimelineIsActive();
    const bool editingChanges = mode == TimelineMode::Edit || timelineMode == TimelineMode::Edit;
    ShowMode(mode);

    if (!TimelineIsActive())
        KillAllAnimation();
    if (wasActive != TimelineIsActive()) {
        theDoc.canvas->TimelineSwitched();
        if (showObjects)
            UpdateObjectVisibilities();
    }
    // A playhead caught between steps goes to the nearer end: back at 0.3 or 0.5, onward at 0.7.
    // After a switch to Off nothing is under way here, as KillAllAnimation has run.
    if (mode != TimelineMode::Play && IsUnderWay())
        ReCue(playheadProgressSave <= 0.5);
    // A render pass over the whole diagram costs as much as a frame may. Of what it renews, only a glow
    // can follow the mode: its colour marks editing, and its outline the look of its object. Every
    // other look that the mode changes is redrawn by its object (`TimelineSwitched`). A pass that is
    // asked for already is brought forward, as ever.
    ScreenInteraction& screen = *theDoc.screen;
    if (editingChanges || screen.IsScreenUpdateDue() || theDoc.canvas->AnyGlows())
        screen.ScheduleScreenUpdate();
}

void TimeSlices::ShowMode(TimelineMode mode) {
    timelineMode = mode;
    if (mode == TimelineMode::Edit)
        theDoc.canvas->DeselectAll();
    playheadGroup.UpdatePlayheadType(mode);
    theDoc.bottomBar->UpdateTimelineModeButtons();
}

void TimeSlices::AppDeactivate() {
    if (timelineMode == TimelineMode::Play)
        ChangeTimelineMode(TimelineMode::Off);
}

void TimeSlices::SetPlayheadPosition(int sequence, double progress) {
    playheadProgressSave = progress;
    if (sequence != noSequence)
        currentSequence = sequence;
    const Slice* current = SliceAt(currentSequence);
    if (!current)
        return;
    // The way leads to the next step, past any labels. With centres at 50 and 90, a progress of
    // 0.25 puts the playhead at 60. At the last step it stays on that step's centre.
    const Slice* next = SliceAt(GetNextTimeNumberSequence(currentSequence));
    const BottomBar& bar = *theDoc.bottomBar;
    playheadGroup.SetPosition(std::lerp(current->GetCenter(), (next ? next : current)->GetCenter(), progress),
                              bar.bottomBarHeight / 2 - bar.localScale);
}

void TimeSlices::GoToTime(int target, bool jump) {
    theDoc.Trace();
    // A jump shows the objects at the target below, and not at the current step first.
    if (timelineMode != TimelineMode::Edit)
        SwitchMode(TimelineMode::Pause, !jump);
    // At progress 0 the playhead has not moved yet, so the transition can be replaced instead of
    // turned. If SwitchMode has just sent it to the nearer end, TurnTowards still decides by the
    // target.
    const bool betweenSteps = IsUnderWay() && playheadProgressSave != 0;
    if (!jump && (betweenSteps ? TurnTowards(target) : AnimateToNeighbor(target)))
        return;
    KillAllAnimation();
    SetPlayheadPosition(target);
    // Needed because KillAllAnimation leaves the diagram dimmed.
    UpdateObjectVisibilities();
}

bool TimeSlices::TurnTowards(int target) {
    // A transition can be sent to its own two ends only; for another target GoToTime jumps.
    if (target != currentSequence && target != GetNextTimeNumberSequence(currentSequence))
        return false;
    ReCue(target == currentSequence);
    return true;
}

bool TimeSlices::AnimateToNeighbor(int target) {
    const bool reverse = GetNextTimeNumberSequence(target) == currentSequence;
    const bool forward = GetNextTimeNumberSequence(currentSequence) == target;
    if (timelineMode != TimelineMode::Pause || !(forward || reverse))
        return false;
    KillAllAnimation();
    // Going back plays the earlier step's transition in reverse, and StartTransition plans from
    // `currentSequence`. Should it fail, GoToTime still sets the target itself.
    if (reverse)
        currentSequence = target;
    if (!StartTransition(true, reverse))
        return false;
    currentFastArrival = target;
    return true;
}

void TimeSlices::GoToTimeIfActive(int target, bool jump) {
    if (TimelineIsActive())
        GoToTime(target, jump);
}

void TimeSlices::GoToNearestTimeSlice(int sequence) {
    theDoc.Trace();
    const int from = sequence != noSequence ? sequence : currentSequence;
    int nearest = from;
    // Looks backwards first: in step, label, step, index 1 leads to 0. With a label at 0 and a
    // step at 1, index 0 runs out at -1, and the search goes forward to 1.
    while (nearest >= 0 && !GetTimeNumber(nearest))
        --nearest;
    if (nearest < 0)
        nearest = GetNextTimeNumberSequence(from);
    if (nearest == noSequence)
        return;
    SetPlayheadPosition(nearest);
    GoToTimeIfActive(nearest, true);
}

void TimeSlices::GoToFirstTimeSlice() {
    theDoc.Trace();
    if (const TimeNumber* first = GetFirstTimeNumber())
        SetPlayheadPosition(first->sequence);
    else
        theDoc.logging->Log("Timeline is unexpectedly empty!");
}

void TimeSlices::CalculateSliceAnimations(int sequence) {
    theDoc.Trace();
    TimeNumber* step = GetTimeNumber(sequence);
    if (!step) {
        theDoc.logging->LogError("Cannot calculate non-event time");
        return;
    }
    // Done even when no plan follows: the last step is then left without animators, and starting
    // it returns false.
    step->transition.KillAnimation();
    if (const int next = GetNextTimeNumberSequence(sequence); next != noSequence)
        step->transition.SetPlan(TransitionPlanner::Plan(*theDoc.canvas, sequence, next));
}

void TimeSlices::StartAnimation() {
    theDoc.Trace();
    if (!StartTransition(false, false))
        ChangeTimelineMode(TimelineMode::Pause);
}

bool TimeSlices::StartTransition(bool fast, bool reverse) {
    constexpr TransitionDurations fastDurations{AnimationObject::fastDuration, AnimationObject::fastDuration};
    // Planned anew at each start, so the animation follows the diagram as it stands now.
    CalculateSliceAnimations(currentSequence);
    TimeNumber* step = GetTimeNumber(currentSequence);
    return step &&
           step->transition.StartAnimation(fast ? fastDurations : step->CalculateDurations(), reverse);
}

bool TimeSlices::IsUnderWay() const {
    const TimeNumber* step = GetTimeNumber(currentSequence);
    return step && step->transition.IsUnderWay();
}

void TimeSlices::ReCue(bool back) {
    theDoc.Trace();
    currentFastArrival = back ? currentSequence : GetNextTimeNumberSequence(currentSequence);
    // Relies on the callers having checked IsUnderWay, which is true only if the current entry is
    // a step.
    GetTimeNumber(currentSequence)->transition.ReCue(back);
}

void TimeSlices::PlayheadDoneAnimating(bool forward) {
    theDoc.Trace();
    SetPlayheadPosition(forward ? GetNextTimeNumberSequence(currentSequence) : currentSequence);
    // ShowMode rather than SwitchMode, because slower animators may still be running;
    // DoneAnimating shows the objects when those have ended.
    ShowMode(TimelineMode::Pause);
}

void TimeSlices::DoneAnimating() {
    theDoc.Trace();
    // Counts over all steps, because the next step's transition can be started while slow
    // animators of the previous one still run. The last transition to finish restores the objects.
    if (NowPlaying() > 0)
        return;
    currentFastArrival = noSequence;
    // Some objects were never arrived at: those on other pages, and those of an animator that had
    // finished before the transition was turned back.
    UpdateObjectVisibilities();
}

void TimeSlices::KillAllAnimation() {
    theDoc.Trace();
    for (TimeNumber* step : timeSliceGroup.Children<TimeNumber>())
        step->transition.KillAnimation();
    currentFastArrival = noSequence;
    SetPlayheadPosition(noSequence);
}

void TimeSlices::StopPlayback() {
    theDoc.Trace();
    // Read before the kill, which sets the counts to zero. The kill in turn precedes the mode
    // change, so that SwitchMode finds no transition to hurry along.
    const bool wasAnimating = NowPlaying() > 0;
    KillAllAnimation();
    if (timelineMode == TimelineMode::Play)
        ChangeTimelineMode(TimelineMode::Pause);
    if (wasAnimating)
        UpdateObjectVisibilities();
}

int TimeSlices::NowPlaying() const {
    int running = 0;
    for (const TimeNumber* step : timeSliceGroup.Children<TimeNumber>())
        running += step->transition.NowPlaying();
    return running;
}

void TimeSlices::UpdateObjectVisibilities(bool redraw) {
    theDoc.canvas->UpdateAllTimeVisibilities(redraw);
}
