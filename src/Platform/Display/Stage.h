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
    void PointerDown(QPointF point);
    void PointerMove(QPointF point);
    void PointerUp(QPointF point);
    /// The pointer left the window.
    void PointerGone();
    void Wheel(const WheelEvent& event);
    void Pinch(const PinchEvent& event);
    void KeyDown(const KeyEvent& event);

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

    EventGuard& guard;
    double pixelRatio = 1;
    QPointF pointerPosition;
    bool buttonDown = false;
    Chain hovered;
    Chain pressed;
    /// What a frame whose painting failed left unfinished, and whether the frame now painted is its retry.
    mutable QRegion unpainted;
    mutable bool retrying = false;
};
