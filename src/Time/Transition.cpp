#include "Time/Transition.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/AllCores.h"
#include "Time/TimeSlices.h"

#include <algorithm>

namespace {

/// Enough to share the animators of a press of play out evenly over the cores, each part worth handing out.
constexpr std::size_t animatorsPerPart = 32;

} // namespace

void Transition::SetPlan(std::vector<AnimationPlan> plans) {
    KillAnimation();
    animationObjects.reserve(plans.size());
    for (AnimationPlan& plan : plans)
        animationObjects.emplace_back(std::move(plan));
}

bool Transition::StartAnimation(TransitionDurations durations, bool reverse) {
    theDoc.Trace();
    if (animationObjects.empty())
        return false;
    // The press of play starts hundreds at once, whose facings along their paths take long on one core. Each
    // animator touches only itself here.
    std::vector<AnimationObject::Pose> firsts(animationObjects.size());
    AllCores::ForEach(animationObjects.size(), animatorsPerPart,
                      [&](std::size_t index) { firsts[index] = animationObjects[index].Prepare(reverse); });
    const qint64 now = theDoc.Now();
    for (std::size_t index = 0; index < animationObjects.size(); ++index)
        animationObjects[index].StartAnimation(now, durations, reverse, firsts[index]);
    nowPlaying = static_cast<int>(animationObjects.size());
    playheadResponsible = ChooseLeader();
    theDoc.screen->RegisterFrameEvent(*this, &Transition::AnimationTick);
    theDoc.screen->RegisterShortDelay(Bind([this] { FadeOriginals(); }));
    PlayheadTick();
    return true;
}

void Transition::FadeOriginals() {
    if (nowPlaying == 0)
        return;
    theDoc.timeSlices->UpdateObjectVisibilities();
    // That took the attached boxes along, which would show as a flicker.
    AnimationTick();
}

std::size_t Transition::ChooseLeader() const {
    // Cameras come first, and keep the lead unless somebody walks.
    const bool actorTravels = std::ranges::any_of(
        animationObjects, [](const AnimationObject& each) { return each.Travels() && !each.MovesCamera(); });
    if (!actorTravels)
        return 0;
    return std::ranges::find_if_not(animationObjects, &AnimationObject::MovesCamera) -
           animationObjects.begin();
}

void Transition::AnimationTick() {
    const qint64 now = theDoc.Now();
    std::vector<AnimationObject::Pose> poses(animationObjects.size());
    // Worked out from each animator's own plan, and shown in order after.
    AllCores::ForEach(animationObjects.size(), animatorsPerPart,
                      [&](std::size_t index) { poses[index] = animationObjects[index].PoseAtTime(now); });
    for (std::size_t index = 0; index < animationObjects.size(); ++index)
        animationObjects[index].AnimationTick(now, poses[index]);
    nowPlaying = static_cast<int>(std::ranges::count_if(animationObjects, &AnimationObject::IsRunning));

    PlayheadTick();
    if (nowPlaying == 0) {
        KillAnimation();
        theDoc.timeSlices->DoneAnimating();
    }
}

void Transition::PlayheadTick() {
    if (!playheadResponsible)
        return;
    const AnimationObject& leader = animationObjects[*playheadResponsible];
    if (!leader.HasArrived()) {
        theDoc.timeSlices->SetPlayheadPosition(TimeSlices::noSequence, leader.Progress());
        return;
    }
    playheadResponsible.reset();
    theDoc.timeSlices->PlayheadDoneAnimating(leader.IsForward());
}

void Transition::ReCue(bool back) {
    theDoc.Trace();
    const qint64 now = theDoc.Now();
    for (AnimationObject& animator : animationObjects)
        animator.ReCue(now, back);
}

void Transition::KillAnimation() {
    theDoc.screen->UnregisterFrameEvent(*this, &Transition::AnimationTick);
    // The newest copies lie on top of their layers, where they are cheapest to remove.
    std::for_each(animationObjects.rbegin(), animationObjects.rend(),
                  std::mem_fn(&AnimationObject::KillAnimation));
    animationObjects.clear();
    playheadResponsible.reset();
    nowPlaying = 0;
}
