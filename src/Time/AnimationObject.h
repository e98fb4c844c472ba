#pragma once

#include "Time/AnimationPlan.h"

#include <QPointF>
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

    /// Where the copy stands at a moment, worked out from the plan alone, so that the animators of a
    /// transition may find theirs side by side before they are shown.
    struct Pose {
        /// Nothing to show: the animator has ended, or it travels without a path.
        bool shown = false;
        double opacity = 1;
        std::optional<QPointF> position = {};
        std::optional<double> facing = {};
    };

    /// Turns the facings to the path's direction, once before every start, and gives the pose that the
    /// start shows first. Reads and writes nothing but this animator's plan and headings, so that the
    /// animators of a transition may do this side by side.
    Pose Prepare(bool reverse);
    /// Puts the copy on the canvas in the pose that `Prepare` gave.
    void StartAnimation(qint64 now, TransitionDurations durations, bool reverse, const Pose& first);

    Pose PoseAtTime(qint64 now) const;
    /// Shows `pose`, which `PoseAtTime` gave for `now`. At the end of its time the copy gives way to the
    /// object that it has arrived at.
    void AnimationTick(qint64 now, const Pose& pose);
    /// Runs from where it stands to the first step or the second, fast.
    void ReCue(qint64 now, bool back);
    /// Removes the copies of the object and of the path.
    void KillAnimation();

private:
    enum class Motion { Appear, Disappear, Travel, Stay };

    static Motion MotionOf(const AnimationPlan& plan);
    void MakeProxy(std::optional<double> facing);
    void HarmonizeRotations();
    double ProgressAt(qint64 now) const;
    /// The pose at a progress between 0 and 1.
    Pose PoseAt(double at) const;
    void Show(const Pose& pose);
    double Opacity(double at) const;
    double PathPercent(double eased) const;
    double Facing(double eased, double pathPercent, double at) const;
    double WalkingFacing(double keyed, double pathPercent, double at) const;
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
