#pragma once

#include "Platform/Ref.h"

#include <QPainterPath>
#include <QPen>

class Group;
class Shape;

/// A line drawing that an object renews on every redraw. It repaints only when it has changed, and
/// has no element on the display tree while it is empty.
class Stroke {
public:
    /// Draws `newPath` beneath the other children of `parent`.
    void Show(Group& parent, const QPainterPath& newPath, const QPen& newPen);
    const QPainterPath& Path() const { return path; }

private:
    Ref<Shape> shape;
    QPainterPath path;
    QPen pen;
};
