#pragma once

#include "SubObjects/Rotator.h"

class AxisLine;

/// A turn of a character.
class RotatorCharacter : public Rotator {
public:
    using Rotator::Rotator;

    const char* ClassName() const override { return "RotatorCharacter"; }

    /// The line along which this facing keeps pointing during the running drag.
    Ref<AxisLine> alignAxis;
};
