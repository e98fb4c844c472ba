#pragma once

#include "SubObjects/Rotator.h"

/// The one turn of a prop, light or picture: simply its rotation.
class RotatorObject : public Rotator {
public:
    using Rotator::Rotator;

    const char* ClassName() const override { return "RotatorObject"; }
    double CalculateScaledRadius() const override;
    void Tap() override;

    /// Turns the object to the nearest of eight directions.
    void MenuSnap();
};
