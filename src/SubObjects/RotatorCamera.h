/*
 * Adds two tilt flags to a turn, which are saved with it and flipped from its menu. Either flag
 * fades the handle's line, and a drag also refreshes the object's dependents and the track it is
 * snapped to.
 */
#pragma once

#include "SubObjects/Rotator.h"

/// A turn of a camera, which may also tilt.
class RotatorCamera : public Rotator {
public:
    using Rotator::Rotator;

    const char* ClassName() const override { return "RotatorCamera"; }
    double CalculateScaledRadius() const override;
    void Move(QPointF stagePoint, QPointF delta) override;
    void UnwrapXML(XmlNode element) override;

    bool tiltUp = false;
    bool tiltDown = false;

protected:
    void AdditionalWrapAsXML(XmlNode element) const override;
    double InnerRadius() const override;
    double LineOpacity() const override;
    bool HasTypeSpecificSettings() const override { return true; }
    void TypeSpecificSettings(DialogBox& dialog) override;
};
