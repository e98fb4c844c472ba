#pragma once

#include "Time/AnimationPlan.h"

#include <QtGlobal>

#include <array>
#include <optional>

/// How long a transition takes, in milliseconds.
struct TransitionDurations {
    qint64 actor = 0;
    /// For cameras that turn or travel.
    qint64 camera = 0;
};

/// Plays one piece of a transition: a copy of an object that turns, travels or fades, or an attached box
/// that fades with its object. It keeps time even when what it shows is deleted under it.
class AnimationObject {
public:
    /// The length of a step taken while paused, and of every re-cue.
    static constexpr qint64 fastDuration = 600;

    explicit AnimationObject(AnimationPlan plan);

    bool MovesCamera() const { return movesCamera; }
    /// It travels along a path.
    bool Travels() const { return motion == Motion::Travel; }
    bool IsRunning() const { return running; }
    /// 0 at the first step, 1 at the second.
    double Progress() const { return progress; }
    bool IsForward() const { return progressTo == 1; }
    bool HasArrived() const { return progress == progressTo; }

    /// Turns the facings to the path's direction, once before every start. Reads nothing but the plan, so
    /// that the animators of a transition may do this side by side.
    void HarmonizeRotations();
    /// Puts the copy on the canvas.
    void StartAnimation(qint64 now, TransitionDurations durations, bool reverse);
    /// At the end of its time the copy gives way to the object that it has arrived at.
    void AnimationTick(qint64 now);
    /// Runs from where it stands to the first step or the second, fast.
    void ReCue(qint64 now, bool back);
    /// Removes the copies of the object and of the path.
    void KillAnimation();

private:
    enum class Motion { Appear, Disappear, Travel, Stay };

    static Motion MotionOf(const AnimationPlan& plan);
    void MakeProxy();
    void UpdateTimePosition();
    double Opacity() const;
    double PathPercent(double eased) const;
    /// What `UpdateTimePosition` turns the copy to; none where it leaves the turn as it is.
    std::optional<double> FacingNow() const;
    double Facing(double eased, double pathPercent) const;
    double WalkingFacing(double keyed, double pathPercent) const;
    void ShowArrival() const;

    AnimationPlan plan;
    Motion motion;
    /// Animates an attached box itself.
    bool originalObject;
    bool movesCamera;
    bool walks;

    /// What is drawn moving.
    Ref<CanvasObject> proxyObject;
    /// The path's direction at the two keys.
    std::array<double, 2> keyHeadings{};

    bool running = false;
    qint64 startTime = 0;
    qint64 duration = fastDuration;
    double progress = 0;
    double progressFrom = 0;
    double progressTo = 1;
};
