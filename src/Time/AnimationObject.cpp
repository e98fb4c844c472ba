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

void AnimationObject::StartAnimation(qint64 now, TransitionDurations durations, bool reverse) {
    const bool fades = motion == Motion::Appear || motion == Motion::Disappear;
    duration = movesCamera && !fades ? durations.camera : durations.actor;
    startTime = now;
    progress = progressFrom = reverse ? 1 : 0;
    progressTo = 1 - progressFrom;
    running = true;

    MakeProxy();
    UpdateTimePosition();
}

void AnimationObject::MakeProxy() {
    CanvasObject* subject = Subject(plan);
    if (originalObject || !subject) {
        proxyObject = subject;
        return;
    }
    // A copy comes drawn, and being marked as one changes nothing in its look. Made in the facing that it
    // starts with, it need not be drawn again at once.
    const std::optional<double> facing = FacingNow();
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

void AnimationObject::AnimationTick(qint64 now) {
    if (!running)
        return;
    const double absoluteProgress =
        std::min(1.0, static_cast<double>(now - startTime) / static_cast<double>(duration));
    progress = std::lerp(progressFrom, progressTo, absoluteProgress);
    if (absoluteProgress < 1) {
        UpdateTimePosition();
        return;
    }
    KillAnimation();
    ShowArrival();
}

void AnimationObject::UpdateTimePosition() {
    CanvasObject* proxy = proxyObject.Get();
    if (!proxy || (Travels() && !plan.path))
        return;
    proxy->SetAlpha(Opacity());

    const double eased = Easing::EaseInOutSine(progress);
    const double pathPercent = PathPercent(eased);
    if (Travels())
        proxy->SetPosition(plan.path->CalculatePercentPoint(pathPercent));

    // Looked up rather than held: a reference of its own would be one more block for every copy, which
    // keeps the turn that it was made with.
    Rotator* turn = originalObject ? nullptr : proxy->FirstRotator();
    if (!turn || plan.rotations.empty())
        return;
    if (const double angle = Facing(eased, pathPercent); angle != turn->angle) {
        turn->angle = angle;
        proxy->DrawGraphics();
    }
}

double AnimationObject::Opacity() const {
    if (motion == Motion::Travel || motion == Motion::Stay)
        return 1;
    const double presence = motion == Motion::Appear ? progress : 1 - progress;
    const double floor = originalObject ? TimeSlices::fadeInactiveAlpha : 0;
    return std::clamp((presence - fadeStart) * fadeFactor, floor, 1.0);
}

double AnimationObject::PathPercent(double eased) const {
    return std::lerp(plan.fromPathPercent, plan.toPathPercent, eased);
}

std::optional<double> AnimationObject::FacingNow() const {
    if (plan.rotations.empty() || (Travels() && !plan.path))
        return std::nullopt;
    const double eased = Easing::EaseInOutSine(progress);
    return Facing(eased, PathPercent(eased));
}

double AnimationObject::Facing(double eased, double pathPercent) const {
    const double leaving = plan.rotations.front().angle;
    const double arriving = plan.rotations.back().angle;
    if (!Travels())
        return std::lerp(leaving, arriving, eased);
    if (walks)
        return WalkingFacing(std::lerp(leaving, arriving, eased), pathPercent);
    // Eased a second time: a camera holds its framing longer than its place at both ends of a move.
    return std::lerp(leaving, arriving, Easing::EaseInOutSine(eased));
}

double AnimationObject::WalkingFacing(double keyed, double pathPercent) const {
    const double fromNearerEnd = std::min(progress, 1 - progress);
    const double share = Easing::EaseInOutQuad(std::min(1.0, fromNearerEnd / walkTurnShare));
    // At either end, where every walker starts, the path's direction takes no part.
    if (share == 0)
        return keyed;

    // The path's direction jumps by a whole turn where it wraps around, which must not reach the blend.
    const double nearerHeading = progress < 0.5 ? keyHeadings.front() : keyHeadings.back();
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
