#pragma once

#include "Objects/VirtualLine.h"
#include "Time/AnimationPlan.h"

class Canvas;
class Layer;
class LineBasedObject;

/// Works out what has to move between two steps. Somebody who moves is drawn as several objects joined by
/// paths, of which one is present at a time: when that one changes, a copy travels from one to the other.
class TransitionPlanner {
public:
    /// The plans of the cameras, then the characters, then the props; each kind's attached boxes follow it.
    /// Each plan that travels has the curve of its path.
    static std::vector<AnimationPlan> Plan(Canvas& canvas, int startSequence, int endSequence);

private:
    TransitionPlanner(Canvas& canvas, int startSequence, int endSequence)
        : canvas(canvas), startSequence(startSequence), endSequence(endSequence) {}

    void PlanLayer(const Layer& layer);
    void PlanMovement(CanvasObject& object);
    void PlanTravel(CanvasObject& from, CanvasObject& to, const LineBasedObject* path);
    void PlanFade(CanvasObject& object);
    void PlanBoxes(CanvasObject* start, CanvasObject* end);
    AnimationPlan& AddPlan(CanvasObject* start, CanvasObject* end);

    Canvas& canvas;
    const int startSequence;
    const int endSequence;
    std::vector<AnimationPlan> plans;
    /// The shapes of the paths travelled, whose curves are worked out together once every plan is made.
    struct Travel {
        std::size_t plan;
        VirtualLine::Outline outline;
    };
    std::vector<Travel> travels;
};
