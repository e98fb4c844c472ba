#include "Objects/VirtualLine.h"

VirtualLine::VirtualLine(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::VirtualLine) {
    proxyObject = true;
    SetVisible(false);
}

void VirtualLine::CloneFromLine(const LineBasedObject& path) {
    for (const QPointF position : path.PointPositions())
        InsertPoint(position, PointCount());
    SetEndConstraints(PathEnd::Start, path.FromConstraints());
    SetEndConstraints(PathEnd::End, path.ToConstraints());
    hardLine = path.hardLine;

    CalculateConstrainedPosition();
    DrawGraphics();
}
