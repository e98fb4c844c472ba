#include "Canvas/DrawingLayer.h"

#include "Core/Document.h"
#include "Platform/Display/Shape.h"

namespace {

constexpr quint32 strokeColor = 0xFF0000;
constexpr double strokeWidth = 7;

} // namespace

DrawingLayer::DrawingLayer(Document& theDoc) : theDoc(theDoc) {}

void DrawingLayer::DrawTo(QPointF stagePoint) {
    if (lastPos) {
        SetVisible(true);
        // A shape of its own for each segment, so that a long stroke repaints only its tip.
        Add<Shape>().DrawLine(GlobalToLocal(*lastPos), GlobalToLocal(stagePoint),
                              Shape::Pen(Rgb(strokeColor), strokeWidth));
    } else {
        RemoveAllChildren();
    }
    lastPos = stagePoint;
}

void DrawingLayer::MouseUp() {
    lastPos.reset();
}

void DrawingLayer::Clear() {
    theDoc.Trace();
    RemoveAllChildren();
    SetVisible(false);
    lastPos.reset();
}
