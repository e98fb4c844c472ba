#pragma once

#include "Platform/Display/Element.h"

#include <optional>

struct Location;

/// What a dialog is about: nothing, an element on screen (a diagram object, a handle) or a bare
/// stage point. A cheap value that converts from each of them; it empties when its element goes.
class Anchor {
public:
    Anchor() = default;
    Anchor(std::nullptr_t) {}
    Anchor(Element& element) : element(element) {}
    Anchor(Element* element) : element(element) {}
    Anchor(QPointF stagePoint) : point(stagePoint) {}
    /// Takes a copy of the location's stage point.
    Anchor(const Location& location);

    explicit operator bool() const { return IsPoint() || element; }
    bool IsPoint() const { return point.has_value(); }
    /// Null for a point.
    Element* GetElement() const { return element.Get(); }

    /// The point, or the element's origin, on the stage.
    QPointF Origin() const;
    /// Where the callout arrow aims: the middle of a diagram object's drawing, else the origin.
    QPointF Center() const;
    /// How far the callout arrow keeps off the centre, on the stage.
    double CalloutClearance() const;

private:
    Ref<Element> element;
    std::optional<QPointF> point;
};
