#pragma once

/// A turn key: the facing, in radians, that a moving copy has at a fraction of its way.
struct AnimationRotation {
    double angle = 0;
    double percent = -1;
};
