/*
 * Draws, hit-tests, drags and stores a point of a path. A drag converts the pointer's stage
 * position to canvas coordinates, snaps it if the object uses the grid, and then redraws the
 * object.
 */
#include "SubObjects/ControlPoint.h"

#include "Canvas/Canvas.h"
#include "Core/ScreenInteraction.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/Shape.h"

double ControlPoint::TouchClearance() const {
    return ScreenInteraction::controlPointTouchClearance;
}

void ControlPoint::DrawGraphics() {
    if (theObject.IsSelected())
        ClearedFigure().DrawCircle({}, controlPointSize * theObject.AutoScale(), Qt::black);
}

bool ControlPoint::HitTest(QPointF stagePoint) {
    const QRectF square = TransformToStage().mapRect(Grown({}, controlPointSize));
    // The clearance is added after the mapping to the stage, so the canvas zoom does not change
    // it.
    return Grown(square, TouchClearance()).contains(stagePoint);
}

void ControlPoint::Move(QPointF stagePoint, QPointF /*delta*/) {
    const QPointF point = theObject.theCanvas.GlobalToLocal(stagePoint);
    SetPosition(theObject.grid ? Canvas::ApplyGrid(point) : point);
    // An end that keeps clear of its character depends on the point next to it.
    if (theObject.Kind() == ObjectKind::WalkArrow)
        theObject.CalculateConstrainedPosition(this);
    // The whole object is redrawn, because its path depends on this point.
    theObject.DrawGraphics();
}

XmlNode ControlPoint::WrapControlPointAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild("Point");
    element.Add("x", X());
    element.Add("y", Y());
    return element;
}
