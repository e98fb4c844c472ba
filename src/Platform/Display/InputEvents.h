#pragma once

#include <QPointF>
#include <QString>

class Element;

enum class PointerEventType {
    Down,
    Move,
    Up,
    /// After `Up`, on the innermost element that held both the press and the release.
    Click,
    /// The pointer entered or left the element with its children. These two do not bubble.
    Over,
    Out,
};

struct PointerEvent {
    QPointF stagePosition;
    /// The innermost element under the pointer, or the stage.
    Element* target = nullptr;
    /// Left and right button act alike.
    bool buttonDown = false;
    bool stopped = false;

    /// Keeps the event from the elements further up, the stage included.
    void Stop() { stopped = true; }
};

struct WheelEvent {
    QPointF stagePosition;
    /// 3 for one notch away from the user; a touchpad sends fractions.
    double delta = 0;
};

struct PinchEvent {
    QPointF stagePosition;
    /// The change since the gesture's previous event; 1 is none.
    double scaleX = 1;
    double scaleY = 1;
};

/// A key that no text field used.
struct KeyEvent {
    int key = 0; ///< A `Qt::Key`.
    Qt::KeyboardModifiers modifiers = {};
};
