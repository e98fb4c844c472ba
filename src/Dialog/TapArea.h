#pragma once

#include "Platform/Display/Group.h"

class Document;

/// A small button that is tinted while pressed and keeps the press to itself. The press is a tap when
/// the pointer is released or slips off the edge, and is cancelled once it passes the touch margin.
class TapArea : public Group {
public:
    TapArea(Document& theDoc, const QColor& pressedColor);

    /// Asked at each press; false ignores it.
    Callback<bool()> acceptPress;
    Callback<> tapCallback;

protected:
    Document& theDoc;

private:
    void MouseDown(PointerEvent& event);
    void MouseMove(PointerEvent& event);
    void MouseUp(PointerEvent& event);
    void SetTouching(bool pressed);

    const QColor pressedColor;
    bool touching = false;
    QPointF mouseDownPoint;
};
