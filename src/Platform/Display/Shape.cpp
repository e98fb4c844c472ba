/*
 * Collects filled and stroked paths and replays them, in the order they were added, on a painter.
 * The other drawing methods build a path and end in Draw, which stores it and widens the running
 * bounds. Measuring and the painted extent are answered from those sums, while TurnedBounds, Paint
 * and Pick walk the stored figures. Clear and Draw report a change only when the list really
 * changes.
 */
#include "Platform/Display/Shape.h"

#include "Platform/Display/Geometry.h"
#include "Platform/Display/PaintContext.h"

#include <cmath>

namespace {

/// How far a stroke may reach from its path.
double ReachOf(const QPen& pen) {
    if (pen.style() == Qt::NoPen)
        return 0;
    // A pen of width 0 still gets a reach of 0.005, so a level or upright hairline does not end up
    // with flat bounds.
    return std::max(pen.widthF(), 0.01) / 2;
}

// Mitred joins and square caps can stick out further than half the pen's width, which is all that
// ReachOf allows for.
bool HasCorners(const QPen& pen) {
    return pen.style() != Qt::NoPen && (pen.joinStyle() == Qt::MiterJoin || pen.capStyle() == Qt::SquareCap);
}

QBrush Tinted(const QBrush& brush, const ColorTransform& colors) {
    if (!brush.gradient())
        return {colors.Apply(brush.color()), brush.style()};
    // The copy keeps the gradient's kind and geometry, so only the stop colours differ from the
    // stored brush.
    QGradient gradient = *brush.gradient();
    QGradientStops stops = gradient.stops();
    for (auto& stop : stops)
        stop.second = colors.Apply(stop.second);
    gradient.setStops(stops);
    return gradient;
}

} // namespace

void Shape::Clear() {
    if (figures.empty())
        return;
    figures.clear();
    figureBounds = {};
    cornerReach = 0;
    ContentChanged();
}

void Shape::Draw(const QPainterPath& path, const QBrush& fill, const QPen& outline) {
    if (path.isEmpty())
        return;
    // Filled in here, on the program's thread, since the threads that paint share the pen.
    outline.dashPattern();
    figureBounds |= Grown(path.boundingRect(), ReachOf(outline));
    // Qt counts the miter limit in pen widths: a width of 4 with a limit of 2 gives 8. The largest
    // such reach serves the whole shape.
    if (HasCorners(outline))
        cornerReach = std::max(cornerReach, outline.widthF() * outline.miterLimit());
    figures.push_back({path, fill, outline});
    ContentChanged();
}

void Shape::DrawRect(const QRectF& rect, const QBrush& fill, const QPen& outline) {
    QPainterPath path;
    path.addRect(rect);
    Draw(path, fill, outline);
}

void Shape::DrawRoundRect(const QRectF& rect, double radius, const QBrush& fill, const QPen& outline) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    Draw(path, fill, outline);
}

void Shape::DrawCircle(QPointF center, double radius, const QBrush& fill, const QPen& outline) {
    QPainterPath path;
    path.addEllipse(center, radius, radius);
    Draw(path, fill, outline);
}

void Shape::DrawPolygon(const QPolygonF& corners, const QBrush& fill, const QPen& outline) {
    QPainterPath path;
    path.addPolygon(corners);
    // Closes the outline back to the first corner; DrawPolyline leaves its ends open.
    path.closeSubpath();
    Draw(path, fill, outline);
}

void Shape::DrawLine(QPointF from, QPointF to, const QPen& pen) {
    DrawPolyline(QPolygonF({from, to}), pen);
}

void Shape::DrawPolyline(const QPolygonF& points, const QPen& pen) {
    QPainterPath path;
    path.addPolygon(points);
    Draw(path, Qt::NoBrush, pen);
}

QPen Shape::Pen(const QColor& color, double width) {
    return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QRectF Shape::MeasureContent() const {
    return figureBounds;
}

QRectF Shape::TurnedBounds(const QTransform& turning) const {
    // The determinant is an area factor, so its root scales lengths: doubling both axes gives 4,
    // hence 2, and a reach of 1.5 becomes 3.
    const double scale = std::sqrt(std::abs(turning.determinant()));
    QRectF bounds;
    for (const Figure& figure : figures)
        bounds |= Grown(turning.map(figure.path).boundingRect(), ReachOf(figure.outline) * scale);
    return bounds;
}

QRectF Shape::PaintExtent() const {
    return Grown(ContentBounds(), cornerReach);
}

void Shape::Paint(const PaintContext& context) const {
    // Taken by value, so tinting leaves the stored figure alone and the lambda can own its copy.
    for (Figure figure : figures) {
        if (context.colors) {
            figure.fill = Tinted(figure.fill, *context.colors);
            figure.outline.setBrush(Tinted(figure.outline.brush(), *context.colors));
        }
        context.Draw([figure = std::move(figure)](QPainter& painter) {
            // A path keeps what painting derives from it, so each thread that paints takes its own.
            QPainterPath path = figure.path;
            const QPointF start = path.elementAt(0);
            // Writing the first point back unchanged forces Qt to detach the shared path data.
            // Element 0 exists because Draw turns empty paths away.
            path.setElementPositionAt(0, start.x(), start.y());
            if (figure.fill.style() != Qt::NoBrush)
                painter.fillPath(path, figure.fill);
            if (figure.outline.style() != Qt::NoPen)
                painter.strokePath(path, figure.outline);
        });
    }
}

Element* Shape::Pick(QPointF point) {
    // Without a fill only the stroke itself is hit, not the area it encloses.
    const auto covers = [point](const Figure& figure) {
        return (figure.fill.style() != Qt::NoBrush && figure.path.contains(point)) ||
               (figure.outline.style() != Qt::NoPen &&
                QPainterPathStroker(figure.outline).createStroke(figure.path).contains(point));
    };
    // The cheap bounds test comes first, sparing the building of strokes for points well outside.
    return ContentBounds().contains(point) && std::ranges::any_of(figures, covers) ? this : nullptr;
}
