#pragma once

#include "Time/AnimationPlan.h"

#include <QHash>

#include <optional>
#include <span>

class Canvas;
class LineBasedObject;

/// Works out what has to move between two steps. Somebody who moves is drawn as several objects joined by
/// paths, of which one is present at a time: when that one changes, a copy travels from one to the other.
class TransitionPlanner {
public:
    /// The plans of the cameras, then the characters, then the props; each kind's attached boxes follow it.
    /// Each plan that travels has the curve of its path.
    static std::vector<AnimationPlan> Plan(Canvas& canvas, int startSequence, int endSequence);

private:
    using Objects = std::vector<CanvasObject*>;

    TransitionPlanner(Canvas& canvas, int startSequence, int endSequence)
        : canvas(canvas), startSequence(startSequence), endSequence(endSequence) {}

    /// Where somebody who leaves goes: the first of its kind who is there at the second step, along the path
    /// last met on the way, if any.
    struct Route {
        CanvasObject* partner = nullptr;
        const LineBasedObject* path = nullptr;
        std::shared_ptr<const PathGeometry> curve = {};
        /// Where both stand on the path, where that was found without making an id.
        std::optional<double> fromPathPercent = {};
        std::optional<double> toPathPercent = {};
    };
    /// What the plans need of an object, found beforehand on all cores. No value is left to be found on this
    /// thread, where that would make an id.
    struct Survey {
        CanvasObject* object = nullptr;
        /// For somebody who leaves.
        std::optional<Route> route = {};
        /// For an object present at either step.
        std::optional<Objects> boxes = {};
    };

    void SurveyAll(std::span<const Objects> layers);
    /// Null for an object that was not surveyed.
    Survey* SurveyOf(const CanvasObject& object);
    void PlanLayer(const Objects& objects);
    /// Only reads unless `makesIDs`; then it always has a value.
    std::optional<Route> FindRoute(CanvasObject& object, bool makesIDs) const;
    void PlanMovement(CanvasObject& object);
    void PlanTravel(CanvasObject& from, const Route& route);
    void PlanFade(CanvasObject& object);
    Objects BoxesOf(const CanvasObject& object);
    void PlanBoxes(CanvasObject* start, CanvasObject* end);
    AnimationPlan& AddPlan(CanvasObject* start, CanvasObject* end);

    Canvas& canvas;
    const int startSequence;
    const int endSequence;
    std::vector<AnimationPlan> plans;
    std::vector<Survey> surveys;
    /// By their objects; looked up for every plan and again for its boxes.
    QHash<const CanvasObject*, Survey*> surveyed;
};
