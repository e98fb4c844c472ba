#include "Time/TransitionPlanner.h"

#include "Canvas/Canvas.h"
#include "SubObjects/Rotator.h"
#include "Time/ObjectEvents.h"

#include <algorithm>

namespace {

/// The object, its paths, and what stands on those.
constexpr int partnerSearchDepth = 3;

enum class Passage { Leaving, Arriving };

bool IsPresent(const CanvasObject& object, int sequence) {
    return object.objectEvents->IsPresentAt(sequence);
}

/// An object arrives at a step with its first facing in effect there and leaves with its last.
double GetActiveRotator(const CanvasObject& object, int sequence, Passage passage) {
    std::vector<Rotator*> turns = object.GetRotators();
    if (turns.empty())
        return 0;
    if (passage == Passage::Leaving)
        std::ranges::reverse(turns);
    const QStringList disabled =
        object.objectEvents->GetActiveOnOffEvent(sequence).value_or(OnOffEvent()).disabledRotators;
    const auto inEffect = std::ranges::find_if(
        turns, [&](const Rotator* turn) { return !disabled.contains(turn->UniqueID()); });
    return (inEffect != turns.end() ? *inEffect : turns.front())->angle;
}

/// Where on the path the object stands; `fallback` when it is neither at an end nor snapped to it.
double PathPercentOf(const CanvasObject& object, const LineBasedObject& path, double fallback) {
    if (path.ToConstraints().contains(object.UniqueID()))
        return 1;
    if (path.FromConstraints().contains(object.UniqueID()))
        return 0;
    if (!object.SnapPath().isEmpty())
        return path.ConvertSectionToPathPercent(object.snapSection, object.snapPercent);
    return fallback;
}

} // namespace

std::vector<AnimationPlan> TransitionPlanner::Plan(Canvas& canvas, int startSequence, int endSequence) {
    TransitionPlanner planner(canvas, startSequence, endSequence);
    for (const Layer* layer : {&canvas.cameraLayer, &canvas.characterLayer, &canvas.propLayer})
        planner.PlanLayer(*layer);
    std::vector<VirtualLine::Outline> outlines;
    outlines.reserve(planner.travels.size());
    for (Travel& travel : planner.travels)
        outlines.push_back(std::move(travel.outline));
    std::vector<PathGeometry> curves = VirtualLine::CurvesOf(outlines);
    for (std::size_t index = 0; index < curves.size(); ++index)
        planner.plans[planner.travels[index].plan].path =
            std::make_shared<const PathGeometry>(std::move(curves[index]));
    return std::move(planner.plans);
}

void TransitionPlanner::PlanLayer(const Layer& layer) {
    std::vector<CanvasObject*> objects = layer.Objects();
    for (CanvasObject* object : objects)
        object->partOfAnimation = false;
    std::erase_if(objects, [](const CanvasObject* each) { return each->proxyObject || !each->IsVisible(); });

    const std::size_t first = plans.size();
    for (CanvasObject* object : objects) {
        if (!object->partOfAnimation && IsPresent(*object, startSequence))
            PlanMovement(*object);
    }
    for (CanvasObject* object : objects) {
        if (!object->partOfAnimation)
            PlanFade(*object);
    }
    for (std::size_t index = first, last = plans.size(); index < last; ++index)
        PlanBoxes(plans[index].startObject.Get(), plans[index].endObject.Get());
}

void TransitionPlanner::PlanMovement(CanvasObject& object) {
    if (IsPresent(object, endSequence)) {
        object.partOfAnimation = true;
        AddPlan(&object, &object).rotations = {{GetActiveRotator(object, startSequence, Passage::Leaving), 0},
                                               {GetActiveRotator(object, endSequence, Passage::Arriving), 1}};
        return;
    }

    const ObjectKind pathKind =
        object.Kind() == ObjectKind::Camera ? ObjectKind::Track : ObjectKind::WalkArrow;
    const LineBasedObject* path = nullptr;
    for (CanvasObject* member :
         canvas.GetObjectGroup(object, {object.Kind(), pathKind}, {}, partnerSearchDepth)) {
        const bool passedOnTheWay = member->Kind() == ObjectKind::Character && !member->SnapPath().isEmpty();
        if (member->Kind() == pathKind) {
            path = dynamic_cast<const LineBasedObject*>(member);
        } else if (!passedOnTheWay && IsPresent(*member, endSequence)) {
            PlanTravel(object, *member, path);
            return;
        }
    }
}

void TransitionPlanner::PlanTravel(CanvasObject& from, CanvasObject& to, const LineBasedObject* path) {
    from.partOfAnimation = to.partOfAnimation = true;
    AnimationPlan& plan = AddPlan(&from, &to);
    if (!path)
        return;
    plan.fromPathPercent = PathPercentOf(from, *path, 0);
    plan.toPathPercent = PathPercentOf(to, *path, 1);
    plan.rotations = {{GetActiveRotator(from, startSequence, Passage::Leaving), plan.fromPathPercent},
                      {GetActiveRotator(to, endSequence, Passage::Arriving), plan.toPathPercent}};

    travels.push_back({static_cast<std::size_t>(&plan - plans.data()), VirtualLine::OutlineOf(*path)});
}

void TransitionPlanner::PlanFade(CanvasObject& object) {
    const bool before = IsPresent(object, startSequence);
    const bool after = IsPresent(object, endSequence);
    if (before && !after)
        AddPlan(&object, nullptr).rotations = {
            {GetActiveRotator(object, startSequence, Passage::Leaving), 0}};
    else if (after && !before)
        AddPlan(nullptr, &object).rotations = {{GetActiveRotator(object, endSequence, Passage::Arriving), 0}};
}

void TransitionPlanner::PlanBoxes(CanvasObject* start, CanvasObject* end) {
    if (start) {
        for (CanvasObject* box : canvas.GetAnimationFadeDependents(*start))
            AddPlan(box, start == end ? box : nullptr).boxOwner = start;
    }
    if (end && end != start) {
        for (CanvasObject* box : canvas.GetAnimationFadeDependents(*end))
            AddPlan(nullptr, box).boxOwner = end;
    }
}

AnimationPlan& TransitionPlanner::AddPlan(CanvasObject* start, CanvasObject* end) {
    return plans.emplace_back(AnimationPlan{
        .startObject = start, .endObject = end, .startSequence = startSequence, .endSequence = endSequence});
}
