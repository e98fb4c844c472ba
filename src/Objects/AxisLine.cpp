/*
 * Sets up a straight line of two points that snaps to characters, stays faint until highlighted
 * and opens a menu of object actions.
 */
#include "Objects/AxisLine.h"

#include "Core/Document.h"
#include "Platform/Display/Color.h"

namespace {

constexpr double reachBeyondEnds = 80;

} // namespace

AxisLine::AxisLine(Document& theDoc) : AxisLine(theDoc, ObjectKind::AxisLine) {
    overshoot = reachBeyondEnds;
    allowedSnapTypes = {ObjectKind::Character};
}

// Limits the line to two points; overshoot and snap types are left for the delegating constructor
// to set afterwards.
AxisLine::AxisLine(Document& theDoc, ObjectKind kind) : LineBasedObject(theDoc, kind) {
    maxPoints = 2;
}

LineBasedObject::DrawingStyles AxisLine::PrepareDrawingStyles() const {
    return {.normal = {.width = 1, .color = Rgb(0x000000, 0.2)},
            .highlight = {.width = 2, .color = Qt::black}};
}

void AxisLine::ContextMenu(QPointF stagePoint, DialogBox* /*dialog*/) {
    theDoc.Trace();
    DialogBox& menu = BeginPathMenu(MenuTitle(), stagePoint);
    AddObjectActionsMenu(menu);
    ShowPathMenu(menu, stagePoint);
}
