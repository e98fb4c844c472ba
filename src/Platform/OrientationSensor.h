#pragma once

enum class StageOrientation { Upright, RotatedLeft, RotatedRight, UpsideDown };

/// Tells how the stage is turned against the body of a phone or tablet.
class OrientationSensor {
public:
    virtual ~OrientationSensor() = default;

    virtual StageOrientation Orientation() const = 0;
};
