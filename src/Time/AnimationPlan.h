#pragma once

#include "Objects/PathGeometry.h"
#include "Platform/Ref.h"
#include "Time/AnimationRotation.h"

#include <memory>
#include <vector>

class CanvasObject;

/// What one animator has to do on the way from a step to the next.
struct AnimationPlan {
    /// What stands at the first step; empty for something that appears.
    Ref<CanvasObject> startObject = {};
    /// What stands at the second step; empty for something that disappears.
    Ref<CanvasObject> endObject = {};
    int startSequence = 0;
    int endSequence = 0;

    /// The curve of the walk arrow or track to travel along, from the centre of one bound end to the other.
    /// Playing needs nothing else of the path, so no copy of it is made on the canvas.
    std::shared_ptr<const PathGeometry> path = {};
    double fromPathPercent = 0;
    double toPathPercent = 1;
    /// None, one that holds all the way, or the leaving and the arriving facing.
    std::vector<AnimationRotation> rotations = {};

    /// Set for an attached box, which is faded itself and not through a copy: what it hangs on.
    Ref<CanvasObject> boxOwner = {};
};
