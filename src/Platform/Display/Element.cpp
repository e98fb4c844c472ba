/*
 * Keeps an element's placement, look and cached measures, and carries each change up the tree so
 * that a frame revisits only what changed. Setters mark the element through LookChanged and, where
 * bounds move, drop the measures above it through InvalidateMeasures. ContentBounds measures again
 * when next asked. Settle later walks down, clears the marks, updates the painted bounds and turns
 * the changes into damage. Both upward walks stop early, and so rely on the marks above an element
 * agreeing with its own.
 */
#include "Platform/Display/Element.h"

#include "Platform/Display/DamageRegion.h"
#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/PaintContext.h"
#include "Platform/Display/Stage.h"

#include <array>
#include <cmath>

// Holds one signal for each event type, indexed by the type's value; a type numbered beyond Out
// has no slot and makes at() throw.
struct Element::Listeners {
    Signal<PointerEvent&>& Of(PointerEventType type) { return byType.at(static_cast<size_t>(type)); }

    std::array<Signal<PointerEvent&>, static_cast<size_t>(PointerEventType::Out) + 1> byType;
};

Element::Element() = default;
Element::~Element() = default;

void Element::RemoveFromParent() {
    if (parent)
        parent->RemoveChild(*this);
}

bool Element::IsOnStage() const {
    return parent ? parent->IsOnStage() : dynamic_cast<const Stage*>(this) != nullptr;
}

bool Element::IsShowing() const {
    return visible && (parent ? parent->IsShowing() : IsOnStage());
}

// A value that is not finite would poison the bounds of everything above, so it is not taken.

void Element::SetPosition(QPointF point) {
    // One sum tests both coordinates, since it is infinite or NaN as soon as either is.
    if ((point.x() == X() && point.y() == Y()) || !std::isfinite(point.x() + point.y()))
        return;
    position = point;
    PlacementChanged();
}

void Element::SetScale(double x, double y) {
    if ((x == scaleX && y == scaleY) || !std::isfinite(x + y))
        return;
    scaleX = x;
    scaleY = y;
    PlacementChanged();
}

void Element::SetRotation(double radians) {
    if (radians == rotation || !std::isfinite(radians))
        return;
    rotation = radians;
    PlacementChanged();
}

void Element::SetAlpha(double opacity) {
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == alpha || std::isnan(opacity))
        return;
    alpha = opacity;
    LookChanged();
}

void Element::SetVisible(bool show) {
    if (show == visible)
        return;
    visible = show;
    LookChanged();
    // Only the parent's measure depends on this flag; the element's own bounds ignore it.
    if (parent)
        parent->InvalidateMeasures();
}

ColorTransform Element::GetColorTransform() const {
    return colorTransform.value_or(ColorTransform{});
}

void Element::SetColorTransform(const ColorTransform& colors) {
    if (colors == GetColorTransform())
        return;
    // Identity is stored as no transform, because Group takes the mere presence of one as a tint
    // when it paints or uncovers damage.
    if (colors.IsIdentity())
        colorTransform.reset();
    else
        colorTransform = colors;
    LookChanged();
}

// Counts from the origin, not from the content's left edge: content from -10 to 30 is 30 wide, and
// content wholly left of the origin has width 0.
QSizeF Element::Size() const {
    const QRectF bounds = ContentBounds();
    return {std::max(0.0, bounds.right()), std::max(0.0, bounds.bottom())};
}

QRectF Element::ContentBounds() const {
    if (!contentBoundsValid) {
        contentBounds = MeasureContent();
        contentBoundsValid = true;
    }
    return contentBounds;
}

QRectF Element::BoundsIn(const Element& space) const {
    return BoundsUnder(TransformTo(space));
}

QRectF Element::StageBounds() const {
    return BoundsUnder(TransformToStage());
}

QRectF Element::BoundsUnder(const QTransform& mapping) const {
    // Measured in any case: an element counts on its parent being invalid whenever it is itself.
    const QRectF bounds = ContentBounds();
    // Shifting and scaling keep a rectangle upright, so mapping the whole is exact. Under a turn
    // the box around a box grows, which is why TurnedBounds is virtual and a plain group maps each
    // child by itself.
    return mapping.isRotating() && !bounds.isNull() ? TurnedBounds(mapping) : mapping.mapRect(bounds);
}

QRectF Element::BoundsInParent() const {
    return shiftsOnly ? ContentBounds().translated(transform.dx(), transform.dy()) : BoundsUnder(transform);
}

QRectF Element::TurnedBounds(const QTransform& turning) const {
    return turning.mapRect(ContentBounds());
}

QTransform Element::TransformToStage() const {
    // Qt applies the left factor first, so the element's own placement comes before its parent's.
    return parent ? transform * parent->TransformToStage() : transform;
}

QTransform Element::TransformTo(const Element& space) const {
    QTransform mapping;
    for (const Element* element = this; element != &space; element = element->parent) {
        // The walk passed the root without meeting `space`, so `mapping` now leads to the stage
        // and the way back down is the inverse of the other element's. From an element at x 10 to
        // a sibling at x 30, the origin maps to -20.
        if (!element)
            return mapping * space.TransformToStage().inverted();
        mapping *= element->transform;
    }
    return mapping;
}

void Element::DrawInto(QImage& image, const QTransform& placement, const ColorTransform& colors) const {
    if (image.isNull())
        return;
    QPainter painter(&image);
    painter.setWorldTransform(placement);
    DrawWith(painter, colors);
}

void Element::DrawWith(QPainter& painter, const ColorTransform& colors) const {
    painter.save();
    painter.setRenderHints(smoothPainting);
    // Calls Paint directly, so the element's own transform, opacity and colours are not applied.
    // The context points at `colors`, which lives only as long as this call.
    Paint({.painter = painter,
           .transform = painter.worldTransform(),
           .pixelRatio = painter.device()->devicePixelRatioF(),
           .opacity = painter.opacity(),
           .colors = colors.IsIdentity() ? nullptr : &colors});
    painter.restore();
}

QImage Element::Snapshot(const QRectF& area, double pixelRatio) const {
    QImage image =
        ImageEffects::Blank(std::ceil(area.width() * pixelRatio), std::ceil(area.height() * pixelRatio));
    // Draws in plain pixels, with the area's corner at pixel 0. The ratio is set on the picture
    // only afterwards, or the painter would scale by it a second time.
    DrawInto(image, QTransform::fromScale(pixelRatio, pixelRatio).translate(-area.x(), -area.y()));
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

// The table is made on first use, which also turns HasPointerListeners on; a group with a fixed
// width or height can then be hit within its frame without a background.
void Element::On(PointerEventType type, Callback<void(PointerEvent&)> listener) {
    if (!listeners)
        listeners = std::make_unique<Listeners>();
    listeners->Of(type).Connect(std::move(listener));
}

void Element::Off(PointerEventType type, const Owner& owner) {
    if (listeners)
        listeners->Of(type).Disconnect(owner);
}

void Element::Notify(PointerEventType type, PointerEvent& event) {
    if (listeners)
        listeners->Of(type).Emit(event);
}

Element* Element::Pick(QPointF point) {
    return ContentBounds().contains(point) ? this : nullptr;
}

void Element::ContentChanged() {
    LookChanged();
    InvalidateMeasures();
}

// Rebuilds the matrix, which scales, then turns, then shifts. At a quarter turn and scale 1, (10,
// 0) lands on (0, 10), below the origin. The element's own measure stays valid, being in its own
// coordinates.
void Element::PlacementChanged() {
    const double sine = rotation == 0 ? 0 : std::sin(rotation);
    const double cosine = rotation == 0 ? 1 : std::cos(rotation);
    transform = QTransform(cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, X(), Y());
    // Classified now, so that threads that paint only read it.
    shiftsOnly = transform.type() <= QTransform::TxTranslate;
    LookChanged();
    if (parent)
        parent->InvalidateMeasures();
}

// Stops at the first ancestor already marked, since those above it were marked with it. The walk
// starts at the parent, so showing a hidden group still reaches the stage even when that group
// kept its own mark.
void Element::LookChanged() {
    changed = true;
    for (Element* above = parent; above && !above->descendantChanged; above = above->parent)
        above->descendantChanged = true;
}

void Element::InvalidateMeasures() {
    // An invalid measure means that the parent's is invalid too, so the walk can end there. A
    // hidden child may break this, but it does not count in its parent's bounds, and showing it
    // invalidates the parent.
    for (Element* element = this; element && element->contentBoundsValid; element = element->parent)
        element->contentBoundsValid = false;
}

void Element::Settle(const QTransform& parentToStage, DamageRegion* damage) {
    const bool whole = std::exchange(changed, false);
    const QRectF before = paintedBounds;
    if (visible && alpha > 0) {
        descendantChanged = false;
        // When the element itself changed, its old and new areas are both damaged below, so its
        // children settle without reporting their own. Moving a 10 wide element from x 0 to x 30
        // damages both places, and nothing between them unless the rectangles are merged.
        const QRectF extent = SettleContent(parentToStage, whole ? nullptr : damage);
        if (extent.isNull())
            paintedBounds = {};
        else
            paintedBounds =
                shiftsOnly ? extent.translated(transform.dx(), transform.dy()) : transform.mapRect(extent);
    } else {
        // What changes inside a hidden element waits, still marked, until it is shown.
        paintedBounds = {};
    }
    // Nothing covered maps to nothing, which adds no damage.
    if (whole && damage) {
        if (!before.isNull())
            damage->Add(parentToStage.mapRect(before));
        if (!paintedBounds.isNull())
            damage->Add(parentToStage.mapRect(paintedBounds));
    }
}

// An element without children has nothing further to settle, so both arguments go unused; Group
// overrides this to walk its children.
QRectF Element::SettleContent(const QTransform&, DamageRegion*) {
    return PaintExtent();
}
