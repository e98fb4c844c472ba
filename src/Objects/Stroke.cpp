/*
 * Compares each path and pen with the last pair, and creates, redraws or removes its one shape to
 * match.
 */
#include "Objects/Stroke.h"

#include "Platform/Display/Group.h"
#include "Platform/Display/Shape.h"

void Stroke::Show(Group& parent, const QPainterPath& newPath, const QPen& newPen) {
    if (newPath == path && newPen == pen)
        return;
    path = newPath;
    pen = newPen;

    if (path.isEmpty()) {
        if (shape)
            std::exchange(shape, nullptr)->RemoveFromParent();
        return;
    }
    if (!shape) {
        shape = Create<Shape>();
        parent.AddChildAt(*shape, 0);
    }
    // The shape is kept between redraws, so the old line must go first.
    shape->Clear();
    shape->Draw(path, Qt::NoBrush, pen);
}
