#pragma once

#include "Platform/Display/Color.h"
#include "Platform/Display/Element.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>

/// An antialiased vector drawing: fills and strokes in the order in which they were added. A brush may
/// be a colour or a gradient. It is hit where it draws.
class Shape : public Element {
public:
    Shape() = default;

    void Clear();
    bool IsEmpty() const { return figures.empty(); }

    /// Fills, then strokes; either may be `Qt::NoBrush` or `Qt::NoPen`.
    void Draw(const QPainterPath& path, const QBrush& fill, const QPen& outline = Qt::NoPen);
    void DrawRect(const QRectF& rect, const QBrush& fill, const QPen& outline = Qt::NoPen);
    void DrawRoundRect(const QRectF& rect, double radius, const QBrush& fill,
                       const QPen& outline = Qt::NoPen);
    void DrawCircle(QPointF center, double radius, const QBrush& fill, const QPen& outline = Qt::NoPen);
    void DrawPolygon(const QPolygonF& corners, const QBrush& fill, const QPen& outline = Qt::NoPen);
    void DrawLine(QPointF from, QPointF to, const QPen& pen);
    void DrawPolyline(const QPolygonF& points, const QPen& pen);

    /// A pen with round caps and joins.
    static QPen Pen(const QColor& color, double width);

protected:
    QRectF MeasureContent() const override;
    QRectF TurnedBounds(const QTransform& turning) const override;
    QRectF PaintExtent() const override;
    void Paint(const PaintContext& context) const override;
    Element* Pick(QPointF point) override;

private:
    struct Figure {
        QPainterPath path;
        QBrush fill;
        QPen outline;
    };

    std::vector<Figure> figures;
    /// Gathered as the figures are added, while their paths and pens are at hand, so that measuring and
    /// settling need not fetch every figure again.
    QRectF figureBounds;
    double cornerReach = 0;
};
