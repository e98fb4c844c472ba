#pragma once

#include "Platform/Display/ColorTransform.h"

#include <QRectF>

#include <memory>

class QPainter;

/// One of the program's vector drawings; a cheap value. Each file is parsed once, on first use.
class Artwork {
public:
    Artwork() = default;

    /// assets/Icons/<name>.svg
    static Artwork Icon(const QString& name);
    /// assets/Symbols/<name>.svg
    static Artwork Symbol(const QString& name);

    bool IsNull() const { return drawing == nullptr; }
    bool operator==(const Artwork&) const = default;

    /// The view box. An icon's starts at (0, 0); a symbol's lies around its pivot.
    QRectF ViewBox() const;
    /// What is really drawn, in the view box's coordinates.
    QRectF DrawnBounds() const;
    /// What to show of it: an icon with its margin, a symbol without the room around it.
    QRectF Frame() const;
    /// The opacity, 0 to 255, at a point in the view box's coordinates.
    int AlphaAt(QPointF point) const;

    /// `area` of the drawing stretched over a picture of `size` pixels. Equal requests share one raster.
    QImage Raster(const QRectF& area, QSize size, const ColorTransform& colors = {}) const;
    /// Draws in the view box's coordinates.
    void Draw(QPainter& painter) const;

private:
    struct Drawing;
    Artwork(const QString& path, bool symbol);

    std::shared_ptr<Drawing> drawing;
};
