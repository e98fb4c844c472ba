#pragma once

#include "Platform/Display/ColorTransform.h"
#include "Platform/Display/InputEvents.h"
#include "Platform/Ref.h"
#include "Platform/Signal.h"

#include <QRectF>
#include <QTransform>

#include <optional>

class DamageRegion;
class Group;
class QPainter;
struct PaintContext;

/// Something on the display tree. Made by `Create` or `Group::Add`, owned by its parent. It scales
/// and turns about its own origin; every change repaints by itself, and setting what is already set
/// costs nothing.
class Element : public Owner {
public:
    ~Element() override;

    /// The second half of construction, called by `Create`; virtual calls are safe here.
    virtual void Initialize() {}

    Group* Parent() const { return parent; }
    /// The element lives to the end of the current event, so a handler may remove itself.
    void RemoveFromParent();
    bool IsOnStage() const;
    /// On the stage, with itself and everything above it visible.
    bool IsShowing() const;

    double X() const { return position.x(); }
    double Y() const { return position.y(); }
    QPointF Position() const { return position; }
    void SetX(double x) { SetPosition({x, Y()}); }
    void SetY(double y) { SetPosition({X(), y}); }
    void SetPosition(double x, double y) { SetPosition({x, y}); }
    void SetPosition(QPointF point);

    double ScaleX() const { return scaleX; }
    double ScaleY() const { return scaleY; }
    void SetScale(double scale) { SetScale(scale, scale); }
    /// A negative scale mirrors.
    void SetScale(double x, double y);

    /// Radians, clockwise on screen.
    double Rotation() const { return rotation; }
    void SetRotation(double radians);

    double Alpha() const { return alpha; }
    /// A group's opacity multiplies that of each child.
    void SetAlpha(double opacity);

    bool IsVisible() const { return visible; }
    void SetVisible(bool show);

    ColorTransform GetColorTransform() const;
    void SetColorTransform(const ColorTransform& colors);

    /// The unscaled size: the one that was set, else as far as the content reaches from the origin.
    virtual QSizeF Size() const;
    double Width() const { return Size().width(); }
    double Height() const { return Size().height(); }

    /// What is drawn, in own coordinates. Hidden children do not count; own visibility does not matter.
    QRectF ContentBounds() const;
    /// The same in the coordinates of any other element.
    QRectF BoundsIn(const Element& space) const;
    QRectF StageBounds() const;

    /// From own coordinates to the parent's.
    const QTransform& Transform() const { return transform; }
    QTransform TransformToStage() const;
    QTransform TransformTo(const Element& space) const;
    QPointF LocalToGlobal(QPointF point) const { return TransformToStage().map(point); }
    QPointF GlobalToLocal(QPointF point) const { return TransformToStage().inverted().map(point); }

    /// Draws the content over what `image` holds, placed by `placement` (own coordinates to the image's
    /// units). The element's own position, scale, opacity, colours and visibility play no part.
    void DrawInto(QImage& image, const QTransform& placement = {}, const ColorTransform& colors = {}) const;
    /// The same onto a painter, under its present transform.
    void DrawWith(QPainter& painter, const ColorTransform& colors = {}) const;
    /// `area` of the content on a transparent picture with `pixelRatio` as its device pixel ratio, so
    /// that a `Bitmap` shows it at the area's size. Pass `Stage::PixelRatio` to stay sharp.
    QImage Snapshot(const QRectF& area, double pixelRatio) const;

    /// Pointer events go to the element under the pointer, then bubble up to the stage.
    void On(PointerEventType type, Callback<void(PointerEvent&)> listener);
    void Off(PointerEventType type, const Owner& owner);
    /// When off, the pointer passes through the element and its children.
    void SetPointerEnabled(bool enabled) { pointerEnabled = enabled; }

protected:
    Element();

    /// To be called when what the element draws, or its extent, has changed.
    void ContentChanged();

    virtual QRectF MeasureContent() const = 0;
    /// Whether `MeasureContent` may run on another thread while the program's thread waits, as settling
    /// the children of a group with many of them does.
    virtual bool CanMeasureOffThread() const { return true; }
    /// The content's bounds under a transform that turns it.
    virtual QRectF TurnedBounds(const QTransform& turning) const;
    /// How far painting reaches, where that is beyond `ContentBounds`.
    virtual QRectF PaintExtent() const { return ContentBounds(); }
    /// Where the element paints every pixel opaquely, whatever lies under it; empty where it cannot say.
    virtual QRectF OpaqueArea() const { return {}; }
    virtual void Paint(const PaintContext& context) const = 0;
    /// The innermost element at a point in own coordinates.
    virtual Element* Pick(QPointF point);
    bool HasPointerListeners() const { return listeners != nullptr; }

private:
    friend class Group;
    friend class RasterCache;
    friend class Stage;
    struct Listeners;

    void PlacementChanged();
    void LookChanged();
    void InvalidateMeasures();
    QRectF BoundsUnder(const QTransform& mapping) const;
    /// `BoundsUnder(transform)`, without a call where the element is only shifted.
    QRectF BoundsInParent() const;
    /// Whether all that settling may measure here can be measured on another thread. Measures are made
    /// only of what is shown, and an element lacks one only where its parent does too, unless hidden.
    bool MeasuresOffThread() const { return !visible || contentBoundsValid || CanMeasureOffThread(); }
    /// Brings `paintedBounds` up to date and adds what changed to `damage`, if given.
    void Settle(const QTransform& parentToStage, DamageRegion* damage);
    /// Gives the present paint extent, in own coordinates. Takes the parent's mapping to the stage, since
    /// only a group needs its own.
    virtual QRectF SettleContent(const QTransform& parentToStage, DamageRegion* damage);
    void Notify(PointerEventType type, PointerEvent& event);

    QPointF position;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    std::unique_ptr<Listeners> listeners;
    Group* parent = nullptr;
    /// Held in place: playback tints hundreds of fresh copies at a time.
    std::optional<ColorTransform> colorTransform;
    // What the walks that measure and settle read comes last, next to what a group adds, so that they
    // touch few cache lines of each element.
    mutable QRectF contentBounds;
    double alpha = 1;
    mutable bool contentBoundsValid = false;
    bool visible = true;
    bool pointerEnabled = true;
    bool changed = true;
    bool descendantChanged = false;
    /// Whether `transform` only shifts, so that the walks map rectangles by hand.
    bool shiftsOnly = true;
    /// What the element covered in the last frame, in the parent's coordinates.
    QRectF paintedBounds;
    QTransform transform;
};
