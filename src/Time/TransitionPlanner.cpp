/*
 * Works out what moves, turns or fades between two steps and returns the plans in the order in
 * which their animators start. SurveyAll first searches the diagram on several cores and notes its
 * findings per object. PlanLayer then takes cameras, characters and props in turn, planning
 * movements, then fades, then the boxes attached to both. `partOfAnimation` marks an object that a
 * movement has claimed, so that no fade is planned for it as well. The survey makes no ids; what
 * it had to leave open is worked out during planning, where ids may be made.
 */
#include "Time/TransitionPlanner.h"

#include "Canvas/Canvas.h"
#include "Objects/VirtualLine.h"
#include "Platform/AllCores.h"
#include "SubObjects/Rotator.h"
#include "Time/ObjectEvents.h"

#include <algorithm>
#include <array>

namespace {

/// The object, its paths, and what stands on those.
constexpr int partnerSearchDepth = 3;
/// Enough to spread a thousand searches evenly over the cores, each part worth handing out.
constexpr std::size_t objectsPerPart = 16;

enum class Passage { Leaving, Arriving };

bool IsPresent(const CanvasObject& object, int sequence) {
    return object.objectEvents->IsPresentAt(sequence);
}

/// An object arrives at a step with its first facing in effect there and leaves with its last.
double GetActiveRotator(const CanvasObject& object, int sequence, Passage passage) {
    // Walked in place rather than listed: asked twice of every object that moves, at the press of play.
    const int handles = object.subObjects.ChildCount();
    const Rotator* outermost = nullptr;
    const QStringList* disabled = nullptr;
    for (int step = 0; step < handles; ++step) {
        const Rotator* turn =
            object.TurnAmongHandles(passage == Passage::Leaving ? handles - 1 - step : step);
        if (!turn)
            continue;
        // Remembered as the answer for when every turn is disabled. With turns of 0, 90 and 180 in
        // handle order and 180 disabled, leaving gives 90 and arriving 0; with all three disabled,
        // leaving gives 180.
        if (!outermost) {
            outermost = turn;
            disabled = &object.objectEvents->GetActiveState(sequence).disabledRotators;
        }
        if (!disabled->contains(turn->UniqueID()))
            return turn->angle;
    }
    return outermost ? outermost->angle : 0;
}

/// Where on the path the object stands; `fallback` when it is neither at an end nor snapped to it.
double PathPercentOf(const CanvasObject& object, const LineBasedObject& path, double fallback) {
    // The far end is tested first, so an object attached to both ends counts as standing at 1.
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
    // Cameras must come first: Transition::ChooseLeader takes animator 0 when no actor travels,
    // and otherwise the first that moves no camera.
    const std::array layers{&canvas.cameraLayer, &canvas.characterLayer, &canvas.propLayer};
    std::array<std::vector<CanvasObject*>, layers.size()> objects;
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        objects[layer] = layers[layer]->Objects();
        // Cleared before the filter below, so hidden objects and proxies do not keep a mark from
        // an earlier plan.
        for (CanvasObject* object : objects[layer])
            object->partOfAnimation = false;
        std::erase_if(objects[layer],
                      [](const CanvasObject* each) { return each->proxyObject || !each->IsVisible(); });
    }
    planner.SurveyAll(objects);
    for (const std::vector<CanvasObject*>& layerObjects : objects)
        planner.PlanLayer(layerObjects);
    return std::move(planner.plans);
}

void TransitionPlanner::SurveyAll(std::span<const std::vector<CanvasObject*>> layers) {
    for (const std::vector<CanvasObject*>& objects : layers) {
        for (CanvasObject* object : objects)
            surveys.push_back({.object = object});
    }
    canvas.PrepareReaders();
    // With the index up to date, every part only reads the diagram, which makes nothing lazily as long as no
    // id is made, and writes only its own entries; nothing changes the diagram until all have ended.
    AllCores::ForEach(surveys.size(), objectsPerPart, [&](std::size_t index) {
        Survey& survey = surveys[index];
        const bool before = IsPresent(*survey.object, startSequence);
        const bool after = IsPresent(*survey.object, endSequence);
        if (before || after)
            survey.boxes = canvas.FindFadeDependentsWithoutNewID(*survey.object);
        // A route is sought just for objects that leave. One present at both steps turns on the
        // spot, and one that arrives is either found as somebody's partner or faded in.
        if (before && !after)
            survey.route = FindRoute(*survey.object, false);
    });
    surveyed.reserve(static_cast<qsizetype>(surveys.size()));
    // Stores pointers into `surveys`, so that vector must not grow after this.
    for (Survey& survey : surveys)
        surveyed.insert(survey.object, &survey);
}

void TransitionPlanner::PlanLayer(const std::vector<CanvasObject*>& objects) {
    const std::size_t first = plans.size();
    // Movements go before fades because a traveller also claims its partner, which would otherwise
    // fade in as a separate object.
    for (CanvasObject* object : objects) {
        if (!object->partOfAnimation && IsPresent(*object, startSequence))
            PlanMovement(*object);
    }
    for (CanvasObject* object : objects) {
        if (!object->partOfAnimation)
            PlanFade(*object);
    }
    // `last` is fixed beforehand because PlanBoxes appends to `plans`; boxes thus get no boxes of
    // their own. The index is used afresh each time, as growth may move the elements.
    for (std::size_t index = first, last = plans.size(); index < last; ++index)
        PlanBoxes(plans[index].startObject.Get(), plans[index].endObject.Get());
}

TransitionPlanner::Survey* TransitionPlanner::SurveyOf(const CanvasObject& object) {
    return surveyed.value(&object, nullptr);
}

std::optional<TransitionPlanner::Route> TransitionPlanner::FindRoute(CanvasObject& object,
                                                                     bool makesIDs) const {
    const ObjectKind pathKind =
        object.Kind() == ObjectKind::Camera ? ObjectKind::Track : ObjectKind::WalkArrow;
    const ObjectKinds kinds{object.Kind(), pathKind};
    const std::optional<Canvas::Objects> group =
        makesIDs ? canvas.GetObjectGroup(object, kinds, {}, partnerSearchDepth)
                 : canvas.FindGroupWithoutNewIDs(object, kinds, {}, partnerSearchDepth);
    // No value means that the search stayed open, and PlanMovement repeats it with ids allowed. An
    // empty Route, by contrast, is a finished search without a partner.
    if (!group)
        return std::nullopt;
    Route route;
    for (CanvasObject* member : *group) {
        const bool passedOnTheWay = member->Kind() == ObjectKind::Character && !member->SnapPath().isEmpty();
        // A later path replaces an earlier one, so the route keeps the last path listed ahead of
        // the partner. The object itself cannot become the partner, since it is absent at the end
        // step.
        if (member->Kind() == pathKind) {
            route.path = dynamic_cast<const LineBasedObject*>(member);
        } else if (!passedOnTheWay && IsPresent(*member, endSequence)) {
            route.partner = member;
            break;
        }
    }
    // Drops a path that was found without anybody at its end.
    if (!route.partner)
        return Route{};
    // A partner without a path is still a valid route; PlanTravel then sets neither a curve nor
    // facings.
    if (!route.path)
        return route;
    route.curve =
        std::make_shared<const PathGeometry>(VirtualLine::CurveOf(VirtualLine::OutlineOf(*route.path)));
    // Asking for the id of an object that has none would make one.
    if (makesIDs || object.HasUniqueID())
        route.fromPathPercent = PathPercentOf(object, *route.path, 0);
    if (makesIDs || route.partner->HasUniqueID())
        route.toPathPercent = PathPercentOf(*route.partner, *route.path, 1);
    return route;
}

void TransitionPlanner::PlanMovement(CanvasObject& object) {
    // An object that stays gets a plan from itself to itself, turning from its last facing at the
    // start step to its first at the end step.
    if (IsPresent(object, endSequence)) {
        object.partOfAnimation = true;
        AddPlan(&object, &object).rotations = {{GetActiveRotator(object, startSequence, Passage::Leaving), 0},
                                               {GetActiveRotator(object, endSequence, Passage::Arriving), 1}};
        return;
    }
    const Survey* survey = SurveyOf(object);
    const Route route = survey && survey->route ? *survey->route : *FindRoute(object, true);
    // Without a partner the object stays unclaimed, and PlanFade later fades it out.
    if (route.partner)
        PlanTravel(object, route);
}

void TransitionPlanner::PlanTravel(CanvasObject& from, const Route& route) {
    CanvasObject& to = *route.partner;
    from.partOfAnimation = to.partOfAnimation = true;
    AnimationPlan& plan = AddPlan(&from, &to);
    if (!route.path)
        return;
    // The survey leaves a percentage empty when the object had no id. It is worked out here, where
    // making one does no harm to parallel readers.
    plan.fromPathPercent =
        route.fromPathPercent ? *route.fromPathPercent : PathPercentOf(from, *route.path, 0);
    plan.toPathPercent = route.toPathPercent ? *route.toPathPercent : PathPercentOf(to, *route.path, 1);
    // The facings are tied to places on the path: a traveller that starts at 0.25 and ends at 1
    // has its first facing at 0.25, not at 0.
    plan.rotations = {{GetActiveRotator(from, startSequence, Passage::Leaving), plan.fromPathPercent},
                      {GetActiveRotator(to, endSequence, Passage::Arriving), plan.toPathPercent}};
    plan.path = route.curve;
}

void TransitionPlanner::PlanFade(CanvasObject& object) {
    const bool before = IsPresent(object, startSequence);
    const bool after = IsPresent(object, endSequence);
    // A fading object keeps one facing throughout. One that is absent at both steps gets no plan.
    if (before && !after)
        AddPlan(&object, nullptr).rotations = {
            {GetActiveRotator(object, startSequence, Passage::Leaving), 0}};
    else if (after && !before)
        AddPlan(nullptr, &object).rotations = {{GetActiveRotator(object, endSequence, Passage::Arriving), 0}};
}

Canvas::Objects TransitionPlanner::BoxesOf(const CanvasObject& object) {
    // Taken rather than copied: an object that two travellers go to is asked again, and then looked up anew.
    Survey* survey = SurveyOf(object);
    if (survey && survey->boxes)
        return *std::exchange(survey->boxes, std::nullopt);
    return canvas.GetAnimationFadeDependents(object);
}

void TransitionPlanner::PlanBoxes(CanvasObject* start, CanvasObject* end) {
    if (start) {
        for (CanvasObject* box : BoxesOf(*start))
            AddPlan(box, start == end ? box : nullptr).boxOwner = start;
    }
    // The second test keeps the boxes of a staying object from being planned twice.
    if (end && end != start) {
        for (CanvasObject* box : BoxesOf(*end))
            AddPlan(nullptr, box).boxOwner = end;
    }
}

AnimationPlan& TransitionPlanner::AddPlan(CanvasObject* start, CanvasObject* end) {
    // The reference is good only until the next plan is added, which may move the vector's
    // storage.
    return plans.emplace_back(AnimationPlan{
        .startObject = start, .endObject = end, .startSequence = startSequence, .endSequence = endSequence});
}
