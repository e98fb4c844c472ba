#pragma once

#include "SubObjects/Rotator.h"

/// The turn of a set piece; a tap on it does nothing.
class RotatorNoMenu : public Rotator {
public:
    using Rotator::Rotator;

    const char* ClassName() const override { return "RotatorNoMenu"; }
    void Tap() override {}
};
