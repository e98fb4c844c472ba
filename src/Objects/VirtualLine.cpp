/*
 * Copies the shape of another path into a hidden line. `OutlineOf` gathers the points and the kind
 * of line, which either fill a real object or go straight to `CurveOf`.
 */
#include "Objects/VirtualLine.h"

VirtualLine::VirtualLine(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::VirtualLine) {
    proxyObject = true;
    SetVisible(false);
}

void VirtualLine::CloneFromLine(const LineBasedObject& path) {
    const Outline outline = OutlineOf(path);
    for (const QPointF position : outline.points)
        InsertPoint(position, PointCount());
    SetEndConstraints(PathEnd::Start, path.FromConstraints());
    SetEndConstraints(PathEnd::End, path.ToConstraints());
    // Has to be set before `DrawGraphics`, which rebuilds the curve.
    hardLine = outline.hardLine;
    DrawGraphics();
}

VirtualLine::Outline VirtualLine::OutlineOf(const LineBasedObject& path) {
    Outline outline{path.PointPositions(), path.hardLine};
    // An empty list has no first or last point to replace below.
    if (outline.points.empty())
        return outline;
    if (!path.FromConstraints().isEmpty())
        outline.points.front() = path.ConstrainPoint(path.FromConstraints());
    if (!path.ToConstraints().isEmpty())
        outline.points.back() = path.ConstrainPoint(path.ToConstraints());
    return outline;
}

PathGeometry VirtualLine::CurveOf(const Outline& outline) {
    // A copy does not reach beyond its ends.
    return GeometryThrough(outline.points, outline.hardLine, 0);
}
