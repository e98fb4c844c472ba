#pragma once

#include "SubObjects/SubObject.h"

#include <array>

/// The scale handle: a frame around its object whose edge points stretch it and whose corners scale
/// it in proportion. It stays at the object's centre.
class Scaler : public SubObject {
public:
    /// The four edge points, from the object's front on clockwise, then the four corners.
    using ControlPoints = std::array<QPointF, 8>;

    using SubObject::SubObject;

    const char* ClassName() const override { return "Scaler"; }
    void DrawGraphics() override;
    bool HitTest(QPointF stagePoint) override;
    void Move(QPointF stagePoint, QPointF delta) override;
    double TouchClearance() const override { return 22; }
    QRectF GetBoundingBox() const override;

    /// In the object's coordinates, whether they are offered or not.
    ControlPoints CalculateControlPoints() const;
    /// The grab radius of a point, in stage units.
    double HitMargin() const;

    /// Offers only the corners.
    bool onlyProportional = false;
    /// Offers only the edge points.
    bool onlyStretching = false;
    /// Proportional scaling moves in steps of 1/20.
    bool snap = false;
    double minScale = 0.1;
    double maxScale = 5;

private:
    bool IsOffered(std::size_t point) const;
    double DistanceFromCenter(QPointF stagePoint) const;
    double Stepped(double scale) const;

    // What the last successful hit test found.
    std::size_t hitPoint = 0;
    double hitScaleX = 1;
    double hitScaleY = 1;
    double hitDistance = 0;
};
