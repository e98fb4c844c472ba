#pragma once

#include "Time/AnimationObject.h"

#include <optional>

class Document;

/// The animation from one step to the next: its animators, all on one clock reading per frame. One of
/// them leads the timeline's playhead, and slower ones may run on after that has arrived.
class Transition : public Owner {
public:
    explicit Transition(Document& theDoc) : theDoc(theDoc) {}

    /// Kills the present animators and takes these, in the order in which they are to start.
    void SetPlan(std::vector<AnimationPlan> plans);
    /// False when the plan is empty.
    bool StartAnimation(TransitionDurations durations, bool reverse);
    /// Sends the running animators to the first step or the second, fast.
    void ReCue(bool back);
    void KillAnimation();

    /// How many animators are running.
    int NowPlaying() const { return nowPlaying; }
    /// The playhead has left and not yet arrived.
    bool IsUnderWay() const { return playheadResponsible.has_value(); }

private:
    std::size_t ChooseLeader() const;
    /// Leaves the picture to the copies, once those are on screen.
    void FadeOriginals();
    void AnimationTick();
    void PlayheadTick();

    Document& theDoc;
    std::vector<AnimationObject> animationObjects;
    /// The index of the leading animator, until it arrives.
    std::optional<std::size_t> playheadResponsible;
    int nowPlaying = 0;
};
