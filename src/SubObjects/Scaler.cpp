/*
 * Draws and drags the frame that scales an object. Drawing, hit testing and the bounding box all
 * take their points from CalculateControlPoints, whose order tells edges from corners and one axis
 * from the other. A successful HitTest stores the grabbed point, both scales and the distance from
 * the centre, and Move works from these, so a drag must begin with such a hit.
 */
#include "SubObjects/Scaler.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/Shape.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

// Index of the first corner in ControlPoints; 0 to 3 are the edge points.
constexpr std::size_t firstCorner = 4;
constexpr double pointRadius = 6;
constexpr quint32 edgeColor = 0x0077EE;
constexpr quint32 cornerColor = 0x0000CC;
constexpr double frameOpacity = 0.5;
constexpr double snapStepsPerUnit = 20;

bool IsCorner(std::size_t point) {
    return point >= firstCorner;
}

} // namespace

double Scaler::HitMargin() const {
    return TouchClearance() * theDoc.screen->guiScale;
}

// Each flag rules out the other kind of point, so with both set no point is offered and HitTest
// fails.
bool Scaler::IsOffered(std::size_t point) const {
    return IsCorner(point) ? !onlyStretching : !onlyProportional;
}

double Scaler::DistanceFromCenter(QPointF stagePoint) const {
    return MyMath::Distance({}, theObject.GlobalToLocal(stagePoint));
}

Scaler::ControlPoints Scaler::CalculateControlPoints() const {
    const double angle = theObject.GetSpecificAngle(0);
    const QPointF front = MyMath::Polar(angle, theObject.objectScaleX * theObject.nativeWidth);
    const QPointF side =
        MyMath::Polar(angle + std::numbers::pi / 2, theObject.objectScaleY * theObject.nativeHeight);
    // Move relies on this order: even edge points lie on the X axis of the scale, odd ones on the
    // Y axis. The corners follow one another around the frame, so the polygon drawn from them does
    // not cross itself.
    return {front, side, -front, -side, front - side, front + side, -front + side, -front - side};
}

void Scaler::DrawGraphics() {
    if (!theObject.scalable) {
        // This takes away the figure too; ClearedFigure makes a new one when it finds the old one
        // without a parent.
        RemoveAllChildren();
        return;
    }
    if (!theObject.IsSelected())
        return;

    const ControlPoints points = CalculateControlPoints();
    const double radius = pointRadius * theObject.AutoScale();
    Shape& shape = ClearedFigure();
    shape.DrawPolygon(QList<QPointF>(points.begin() + firstCorner, points.end()), Qt::NoBrush,
                      Shape::Pen(Rgb(0x000000, frameOpacity), 1));
    for (std::size_t point = 0; point < points.size(); ++point) {
        if (IsOffered(point))
            shape.DrawCircle(points[point], radius, Rgb(IsCorner(point) ? cornerColor : edgeColor));
    }
}

bool Scaler::HitTest(QPointF stagePoint) {
    if (!theObject.scalable)
        return false;

    const ControlPoints points = CalculateControlPoints();
    const QTransform toStage = TransformToStage();
    std::optional<std::size_t> nearest;
    // Starting at the margin makes one comparison serve for both reach and nearest; on a tie the
    // earlier point wins.
    double nearestDistance = HitMargin();
    for (std::size_t point = 0; point < points.size(); ++point) {
        const double distance = MyMath::Distance(stagePoint, toStage.map(points[point]));
        if (IsOffered(point) && distance < nearestDistance) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    // Nearer to the centre than to the point, the user means to take hold of the object.
    if (!nearest || MyMath::Distance(stagePoint, toStage.map(QPointF())) < nearestDistance)
        return false;

    hitPoint = *nearest;
    hitScaleX = theObject.objectScaleX;
    hitScaleY = theObject.objectScaleY;
    // Measured in the object's coordinates, as Move does it, so that the ratio of the two
    // distances is a pure factor.
    hitDistance = DistanceFromCenter(stagePoint);
    return true;
}

void Scaler::Move(QPointF stagePoint, QPointF /*delta*/) {
    const double distance = DistanceFromCenter(stagePoint);
    double scaleX = theObject.objectScaleX;
    double scaleY = theObject.objectScaleY;
    if (IsCorner(hitPoint)) {
        // Both axes grow by the same factor from the scales at the grab, not from the current
        // ones, so rounding does not build up during the drag. Grabbed at distance 100 with scale
        // 1 and dragged to 137, the scale is 1.37, or 1.35 with snap.
        scaleX = Stepped(hitScaleX * distance / hitDistance);
        scaleY = Stepped(hitScaleY * distance / hitDistance);
    } else if (hitPoint % 2 == 0) {
        // An edge point sits at scale times native size from the centre, so this division brings
        // it to the pointer's distance. The other axis keeps its scale, and snap plays no part.
        scaleX = distance / theObject.nativeWidth;
    } else {
        scaleY = distance / theObject.nativeHeight;
    }
    // An object without extent, or one grabbed at its very centre, gives no measure to scale by.
    if (!std::isfinite(scaleX) || !std::isfinite(scaleY))
        return;

    theObject.objectScaleX = std::clamp(scaleX, minScale, maxScale);
    theObject.objectScaleY = std::clamp(scaleY, minScale, maxScale);
    theObject.DrawGraphics();
}

double Scaler::Stepped(double scale) const {
    return snap ? std::trunc(scale * snapStepsPerUnit) / snapStepsPerUnit : scale;
}

QRectF Scaler::GetBoundingBox() const {
    const ControlPoints points = CalculateControlPoints();
    const QPolygonF outline(QList<QPointF>(points.begin(), points.end()));
    return TransformToStage().mapRect(Grown(outline.boundingRect(), TouchClearance()));
}
