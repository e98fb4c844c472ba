#pragma once

#include "Platform/Ref.h"
#include "Time/AnimationRotation.h"

#include <vector>

class CanvasObject;
class VirtualLine;

/// What one animator has to do on the way from a step to the next.
struct AnimationPlan {
    /// What stands at the first step; empty for something that appears.
    Ref<CanvasObject> startObject = {};
    /// What stands at the second step; empty for something that disappears.
    Ref<CanvasObject> endObject = {};
    int startSequence = 0;
    int endSequence = 0;

    /// An invisible copy of the walk arrow or track to travel along. The animator removes it.
    Ref<VirtualLine> path = {};
    double fromPathPercent = 0;
    double toPathPercent = 1;
    /// None, one that holds all the way, or the leaving and the arriving facing.
    std::vector<AnimationRotation> rotations = {};

    /// Set for an attached box, which is faded itself and not through a copy: what it hangs on.
    Ref<CanvasObject> boxOwner = {};
};
