#pragma once

#include "Platform/Display/Group.h"

#include <QRegion>

class EventGuard;

/// The root of the display tree, as large as the window. Pointer events bubble up to it; all other
/// input, and the frames, are announced here.
class Stage : public Group {
public:
    Stage(EventGuard& guard, QSize size);

    /// Device pixels per stage unit.
    double PixelRatio() const { return pixelRatio; }
    QRectF Rect() const { return {QPointF(), Size()}; }
    QPointF PointerPosition() const { return pointerPosition; }
    bool IsButtonDown() const { return buttonDown; }

    Signal<> enterFrame;
    Signal<> exitFrame;
    Signal<> resized;
    Signal<const WheelEvent&> wheel;
    Signal<const PinchEvent&> pinch;
    Signal<const KeyEvent&> keyDown;

    // The window's side. Each call is one guarded event.
    void Resize(QSize size, double newPixelRatio);
    /// `doubleClick` marks the second press of a double click.
    void PointerDown(QPointF point, bool doubleClick = false);
    void PointerMove(QPointF point);
    void PointerUp(QPointF point);
    /// The pointer left the window.
    void PointerGone();
    void Wheel(const WheelEvent& event);
    void Pinch(const PinchEvent& event);
    void KeyDown(const KeyEvent& event);

    /// For a press that has ended a mode or closed a box, at its press or its release: the rest of its
    /// gesture (moves, the release and the second press of a double click) reaches only what took the
    /// press and is still under the pointer, so that it cannot act on what has appeared there instead.
    void EndGesture();

    /// What has changed since the last call, in stage units.
    QRegion TakeDamage();
    /// Paints a part of the stage as it stood at the last `TakeDamage`.
    void PaintRegion(QPainter& painter, const QRegion& region) const;

private:
    using Chain = std::vector<Ref<Element>>;

    /// The element under the point, then its ancestors.
    Chain ChainAt(QPointF point);
    Chain TrackPointer(QPointF point);
    void SetHovered(const Chain& chain);
    void Bubble(PointerEventType type, const Chain& chain);
    /// The chain less what an ended gesture keeps out.
    Chain WithinGesture(Chain chain) const;

    EventGuard& guard;
    double pixelRatio = 1;
    QPointF pointerPosition;
    bool buttonDown = false;
    Chain hovered;
    Chain pressed;
    /// What took the latest press that began a gesture, kept after its release.
    Chain lastPressed;
    /// What took the press whose gesture ended; empty while gestures run as usual.
    Chain gestureOwners;
    /// What a frame whose painting failed left unfinished, and whether the frame now painted is its retry.
    mutable QRegion unpainted;
    mutable bool retrying = false;
};
