#pragma once

#include "SubObjects/SubObject.h"

/// One of the points that shape a path, drawn as a dot. Its position is in canvas coordinates.
class ControlPoint : public SubObject {
public:
    /// The radius of the dot before auto-scale.
    static constexpr double controlPointSize = 5;

    using SubObject::SubObject;

    const char* ClassName() const override { return "ControlPoint"; }
    void DrawGraphics() override;
    bool HitTest(QPointF stagePoint) override;
    void Move(QPointF stagePoint, QPointF delta) override;
    double TouchClearance() const override;

    /// Appends a `Point` element.
    XmlNode WrapControlPointAsXML(XmlNode parent) const;

    /// The section that starts here is among those selected for moving.
    bool moveSection = true;
    /// The point moves when the whole path is dragged.
    bool movePoint = true;
};
