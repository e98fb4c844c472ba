#pragma once

#include "BottomBar/ToolbarMode.h"
#include "Platform/Callback.h"

struct NextStepOptions {
    /// The mode stays on after a tap.
    bool continuous = false;
    /// Taps answer the prompt instead of reaching the canvas, and drags pick up no object.
    bool captureTaps = true;
    /// Called however the mode ends; when a tap ends it, before the tap is delivered.
    Callback<> cancelCallback = {};
    NextStepStyle closeStyle = NextStepStyle::Cancel;
};
