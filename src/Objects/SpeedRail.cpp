/*
 * Sets up an axis line of its own kind, drawn in black and, when highlighted, one unit wider in
 * the selection colour.
 */
#include "Objects/SpeedRail.h"

#include "Core/Document.h"
#include "Platform/Display/Color.h"

SpeedRail::SpeedRail(Document& theDoc) : AxisLine(theDoc, ObjectKind::SpeedRail) {}

LineBasedObject::DrawingStyles SpeedRail::PrepareDrawingStyles() const {
    return {.normal = {.width = 3, .color = Qt::black},
            .highlight = {.width = 4, .color = Rgb(Document::selectionColor)}};
}
