#include "Time/AnimationObject.h"

#include "Objects/CanvasObject.h"
#include "SubObjects/Rotator.h"
#include "Time/ObjectEvents.h"
#include "Time/TimeSlices.h"
#include "Toolbox/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double fadeStart = 0.55;
constexpr double fadeFactor = 12;
/// The share of the way, at either end, over which a walker turns between its facing and its path.
constexpr double walkTurnShare = 0.2;

/// `angle`, moved by whole turns to lie nearest to `reference`.
double HarmonizeOneRotation(double reference, double angle) {
    return reference + std::remainder(angle - reference, 2 * std::numbers::pi);
}

CanvasObject* Subject(const AnimationPlan& plan) {
    return plan.startObject ? plan.startObject.Get() : plan.endObject.Get();
}

} // namespace

AnimationObject::AnimationObject(AnimationPlan newPlan)
    : plan(std::move(newPlan)),
      motion(MotionOf(plan)),
      originalObject(plan.boxOwner),
      movesCamera(Subject(plan)->Kind() == ObjectKind::Camera),
      walks(Subject(plan)->Kind() == ObjectKind::Character) {}

AnimationObject::Motion AnimationObject::MotionOf(const AnimationPlan& plan) {
    if (!plan.startObject)
        return Motion::Appear;
    if (!plan.endObject)
        return Motion::Disappear;
    return plan.path ? Motion::Travel : Motion::Stay;
}

AnimationObject::Pose AnimationObject::Prepare(bool reverse) {
    HarmonizeRotations();
    return PoseAt(reverse ? 1 : 0);
}

void AnimationObject::StartAnimation(qint64 now, TransitionDurations durations, bool reverse,
                                     const Pose& first) {
    const bool fades = motion == Motion::Appear || motion == Motion::Disappear;
    duration = movesCamera && !fades ? durations.camera : durations.actor;
    startTime = now;
    progress = progressFrom = reverse ? 1 : 0;
    progressTo = 1 - progressFrom;
    running = true;

    MakeProxy(first.facing);
    Show(first);
}

void AnimationObject::MakeProxy(std::optional<double> facing) {
    CanvasObject* subject = Subject(plan);
    if (originalObject || !subject) {
        proxyObject = subject;
        return;
    }
    // A copy comes drawn, and being marked as one changes nothing in its look. Made in the facing that it
    // starts with, it need not be drawn again at once.
    proxyObject = facing ? subject->CloneFacing(*facing) : subject->Clone();
    if (!proxyObject)
        return;
    proxyObject->proxyObject = true;
}

void AnimationObject::HarmonizeRotations() {
    auto& keys = plan.rotations;
    if (keys.size() != keyHeadings.size())
        return;
    if (!plan.path || movesCamera) {
        keys.back().angle = HarmonizeOneRotation(keys.front().angle, keys.back().angle);
        return;
    }
    for (std::size_t index = 0; index < keys.size(); ++index) {
        keyHeadings[index] = plan.path->CalculateTrajectory(keys[index].percent);
        keys[index].angle = HarmonizeOneRotation(keyHeadings[index], keys[index].angle);
    }
}

double AnimationObject::ProgressAt(qint64 now) const {
    return std::min(1.0, static_cast<double>(now - startTime) / static_cast<double>(duration));
}

AnimationObject::Pose AnimationObject::PoseAtTime(qint64 now) const {
    const double absoluteProgress = ProgressAt(now);
    if (!running || absoluteProgress >= 1)
        return {};
    return PoseAt(std::lerp(progressFrom, progressTo, absoluteProgress));
}

void AnimationObject::AnimationTick(qint64 now, const Pose& pose) {
    if (!running)
        return;
    const double absoluteProgress = ProgressAt(now);
    progress = std::lerp(progressFrom, progressTo, absoluteProgress);
    if (absoluteProgress < 1) {
        Show(pose);
        return;
    }
    KillAnimation();
    ShowArrival();
}

AnimationObject::Pose AnimationObject::PoseAt(double at) const {
    if (Travels() && !plan.path)
        return {};
    const double eased = Easing::EaseInOutSine(at);
    const double pathPercent = PathPercent(eased);
    Pose pose{.shown = true, .opacity = Opacity(at)};
    if (Travels())
        pose.position = plan.path->CalculatePercentPoint(pathPercent);
    if (!originalObject && !plan.rotations.empty())
        pose.facing = Facing(eased, pathPercent, at);
    return pose;
}

void AnimationObject::Show(const Pose& pose) {
    CanvasObject* proxy = proxyObject.Get();
    if (!proxy || !pose.shown)
        return;
    proxy->SetAlpha(pose.opacity);
    if (pose.position)
        proxy->SetPosition(*pose.position);

    // Looked up rather than held: a reference of its own would be one more block for every copy, which
    // keeps the turn that it was made with.
    Rotator* turn = pose.facing ? proxy->FirstRotator() : nullptr;
    if (turn && *pose.facing != turn->angle) {
        turn->angle = *pose.facing;
        proxy->DrawGraphics();
    }
}

double AnimationObject::Opacity(double at) const {
    if (motion == Motion::Travel || motion == Motion::Stay)
        return 1;
    const double presence = motion == Motion::Appear ? at : 1 - at;
    const double floor = originalObject ? TimeSlices::fadeInactiveAlpha : 0;
    return std::clamp((presence - fadeStart) * fadeFactor, floor, 1.0);
}

double AnimationObject::PathPercent(double eased) const {
    return std::lerp(plan.fromPathPercent, plan.toPathPercent, eased);
}

double AnimationObject::Facing(double eased, double pathPercent, double at) const {
    const double leaving = plan.rotations.front().angle;
    const double arriving = plan.rotations.back().angle;
    if (!Travels())
        return std::lerp(leaving, arriving, eased);
    if (walks)
        return WalkingFacing(std::lerp(leaving, arriving, eased), pathPercent, at);
    // Eased a second time: a camera holds its framing longer than its place at both ends of a move.
    return std::lerp(leaving, arriving, Easing::EaseInOutSine(eased));
}

double AnimationObject::WalkingFacing(double keyed, double pathPercent, double at) const {
    const double fromNearerEnd = std::min(at, 1 - at);
    const double share = Easing::EaseInOutQuad(std::min(1.0, fromNearerEnd / walkTurnShare));
    // At either end, where every walker starts, the path's direction takes no part.
    if (share == 0)
        return keyed;

    // The path's direction jumps by a whole turn where it wraps around, which must not reach the blend.
    const double nearerHeading = at < 0.5 ? keyHeadings.front() : keyHeadings.back();
    double heading = HarmonizeOneRotation(nearerHeading, plan.path->CalculateTrajectory(pathPercent));
    if (plan.fromPathPercent > plan.toPathPercent)
        heading += std::numbers::pi;
    return std::lerp(keyed, heading, share);
}

void AnimationObject::ShowArrival() const {
    const int sequence = IsForward() ? plan.endSequence : plan.startSequence;
    if (!originalObject) {
        if (const auto& arrived = IsForward() ? plan.endObject : plan.startObject)
            arrived->UpdateTimeVisibility(false, false, sequence);
    } else if (proxyObject && plan.boxOwner) {
        const bool present = plan.boxOwner->objectEvents->IsPresentAt(sequence);
        proxyObject->SetAlpha(present ? 1 : TimeSlices::fadeInactiveAlpha);
    }
}

void AnimationObject::ReCue(qint64 now, bool back) {
    if (!running)
        return;
    progressFrom = progress;
    progressTo = back ? 0 : 1;
    duration = fastDuration;
    startTime = now;
}

void AnimationObject::KillAnimation() {
    running = false;
    plan.path.reset();
    if (originalObject)
        return;
    // Nothing can hang on a copy, so there is nobody to tell.
    if (const auto copy = std::exchange(proxyObject, nullptr))
        copy->RemoveFromParent();
}
