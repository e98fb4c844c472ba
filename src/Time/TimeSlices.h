#pragma once

#include "Platform/Display/Group.h"
#include "Time/SliceKind.h"
#include "Time/TimelineMode.h"

class Document;
class Playhead;
class Slice;
class TimeNumber;
class XmlNode;

/// The timeline of the open scene: its steps and section labels, its mode and its playback. It is also
/// the strip that the toolbar shows. A "sequence" is an entry's index in the strip, labels counted.
class TimeSlices : public Group {
public:
    /// The opacity of an attached box while its object is absent.
    static constexpr double fadeInactiveAlpha = 0.1;
    static constexpr int noSequence = -1;

    explicit TimeSlices(Document& theDoc);
    /// Builds the playhead, which takes its size from the toolbar.
    void Init();

    // The entries (TimeSlices.cpp).

    /// Three fresh steps in place of whatever there was, with the timeline off.
    void DefaultTimeline();
    /// Stops the playback and removes every entry.
    void ResetTimeSlices();
    /// A `subSequence` of -1 places the entry just before the one at `sequence`, 1 just after it.
    Slice& InsertAppendTimeSlice(SliceKind kind, int sequence, int subSequence, bool sort);
    /// The entry's events go with it, and the nearest step becomes current.
    void DeleteTimeSlice(int sequence);
    /// Numbers the entries, lays them out and brings the objects' events in line.
    void NormalizeSequence();

    const std::vector<Ref<Slice>>& Slices() const { return slices; }
    int CountTimeSlices(SliceKind kind) const;
    double GetTotalWidth() const;
    /// Null when that entry is no step.
    TimeNumber* GetTimeNumber(int sequence) const;
    TimeNumber* GetFirstTimeNumber() const;
    /// The first step at or after the current entry.
    TimeNumber* GetCurrentTimeNumber() const;
    /// The step on view.
    int GetCurrentSequence() const { return currentSequence; }
    QString GetCurrentTimeSliceID() const;
    /// These two give `noSequence` when there is none.
    int GetSequenceByID(const QString& uniqueID) const;
    int GetNextTimeNumberSequence(int sequence) const;

    /// Appends the `TimeSlices` element.
    XmlNode WrapAsXML(XmlNode parent) const;
    /// Appends the entries of a `TimeSlices` element. Without any step, the default timeline stands in.
    void UnwrapXML(XmlNode element);

    // Modes and playback (TimeSlicesPlayback.cpp).

    TimelineMode GetTimelineMode() const { return timelineMode; }
    bool TimelineIsActive() const { return timelineMode != TimelineMode::Off; }
    void ChangeTimelineMode(TimelineMode mode);
    void AppDeactivate();

    /// Switches an idle timeline on. While paused, the way to a neighbouring step is animated briefly.
    void GoToTime(int target, bool jump = false);
    void GoToTimeIfActive(int target, bool jump = false);
    /// The step at or before that entry (by default the current one), else the one after it.
    void GoToNearestTimeSlice(int sequence = noSequence);
    void GoToFirstTimeSlice();
    /// `progress` is the share of the way to the next step; `noSequence` keeps the current one.
    void SetPlayheadPosition(int sequence, double progress = 0);
    double PlayheadProgress() const { return playheadProgressSave; }

    /// Plays the transition from the current step to the next.
    void StartAnimation();
    /// Removes the moving copies and leaves the diagram dimmed, for a caller that goes on to show a step.
    void KillAllAnimation();
    /// Ends any animation at once and shows the current step; "Play" becomes "Pause". To be called
    /// before the scene is replaced or leaves the screen. Does nothing when nothing plays.
    void StopPlayback();
    /// How many animators are running, over all steps.
    int NowPlaying() const;
    /// The step that a brief animation is heading to, or `noSequence`.
    int CurrentFastArrival() const { return currentFastArrival; }
    bool IsFastArrival() const { return currentFastArrival != noSequence; }
    /// Shows each object as it stands at the current step; `redraw` draws every one of them anew besides.
    void UpdateObjectVisibilities(bool redraw = false);

    /// Replaces a step's animators with the plan of its transition to the next step.
    void CalculateSliceAnimations(int sequence);

    /// Called by a transition when the animator that leads the playhead has arrived.
    void PlayheadDoneAnimating(bool forward);
    /// Called by a transition when its last animator has run to its end.
    void DoneAnimating();

private:
    Slice& AppendSlice(SliceKind kind);
    Slice* SliceAt(int sequence) const;
    void SortTimeSlices();

    /// Without `showObjects`, for a caller that shows the objects itself.
    void SwitchMode(TimelineMode mode, bool showObjects);
    void ShowMode(TimelineMode mode);
    /// These three give false when there is nothing to animate.
    bool TurnTowards(int target);
    bool AnimateToNeighbor(int target);
    bool StartTransition(bool fast, bool reverse);
    /// The playhead is on its way from the current step to the next, or back.
    bool IsUnderWay() const;
    /// Hurries that transition to one of its ends.
    void ReCue(bool back);

    Document& theDoc;
    Playhead& playheadGroup;
    Group& timeSliceGroup;
    std::vector<Ref<Slice>> slices;
    int currentSequence = noSequence;

    TimelineMode timelineMode = TimelineMode::Off;
    double playheadProgressSave = 0;
    int currentFastArrival = noSequence;
};
