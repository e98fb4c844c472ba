#pragma once

#include "support/Printers.h"

#include <gmock/gmock.h>

#include <cmath>

/// Matches a point, allowing for the nudge that keeps a path's samples apart.
MATCHER_P2(IsAt, x, y, "") {
    return std::hypot(arg.x() - x, arg.y() - y) < 0.02;
}
