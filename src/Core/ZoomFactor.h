#pragma once

#include "Platform/Display/InputEvents.h"

// How much one event of a gesture magnifies, on the diagram and in the viewfinder alike.

inline double ZoomFactor(const WheelEvent& event) {
    constexpr double zoomPerDelta = 0.02;
    return 1 + zoomPerDelta * event.delta;
}

inline double ZoomFactor(const PinchEvent& event) {
    constexpr double zoomPerScale = 0.57;
    return 1 + zoomPerScale * (event.scaleX + event.scaleY - 2);
}
