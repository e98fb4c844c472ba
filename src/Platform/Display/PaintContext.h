#pragma once

#include "Platform/Display/ColorTransform.h"
#include "Platform/Display/PaintQueue.h"

#include <QPainter>
#include <QRect>

#include <vector>

class RasterCache;

/// A frame of the stage that is painted in several rectangles. The opaque raster at the bottom lays its
/// pixels over all of them while the first is painted, in one pass over the cores instead of one for each.
struct FrameDamage {
    /// The rectangles in the stage's units, in the order that they are painted; no two of them overlap.
    std::vector<QRect> pieces;
    /// While the first rectangle is painted, before anything has been painted elsewhere.
    bool first = true;
    /// The raster that has laid all the pieces, which lays nothing more in this frame.
    const RasterCache* laidBy = nullptr;
};

/// What an element needs in order to paint itself, handed down the tree.
struct PaintContext {
    QPainter& painter;
    /// From the element's coordinates to the painter's.
    QTransform transform;
    /// Device pixels per unit of the painter.
    double pixelRatio = 1;
    double opacity = 1;
    /// Null for none.
    const ColorTransform* colors = nullptr;
    /// While the stage is painted, the part that is wanted, in the painter's units; otherwise null.
    QRectF window;
    /// The scale changes from frame to frame, so rasters are kept in steps and not to the pixel.
    bool zoomable = false;
    /// Null where everything is painted at once.
    PaintQueue* queue = nullptr;
    /// While a raster is repaired in bands, the number of this one; otherwise -1.
    int band = -1;
    /// Only for what is painted first on the stage's ground; null otherwise.
    FrameDamage* frame = nullptr;

    /// Paints in the element's coordinates, now or with the rest of the queue.
    void Draw(PaintQueue::Stroke stroke) const {
        if (queue)
            queue->Add(transform, opacity, std::move(stroke));
        else
            stroke(Begin());
    }

    void DrawImage(const QRectF& area, const QImage& image) const {
        Draw([area, image](QPainter& target) { target.drawImage(area, image); });
    }

    void Flush() const {
        if (queue)
            queue->Flush();
    }

    /// The painter, set up for the element.
    QPainter& Begin() const {
        Flush();
        painter.setWorldTransform(transform);
        painter.setOpacity(opacity);
        return painter;
    }

    /// Device pixels per unit of the element, along its own axes.
    QSizeF DeviceScale() const {
        return QSizeF(std::hypot(transform.m11(), transform.m12()),
                      std::hypot(transform.m21(), transform.m22())) *
               pixelRatio;
    }

    bool IsUpright() const {
        return transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0;
    }

    QColor Tinted(const QColor& color) const { return colors ? colors->Apply(color) : color; }

    /// Copies an image pixel for pixel to the device pixel nearest to a point of the element.
    void Blit(QPointF topLeft, const QImage& image) const {
        Flush();
        painter.setWorldTransform(QTransform::fromScale(1 / pixelRatio, 1 / pixelRatio));
        painter.setOpacity(opacity);
        painter.drawImage(QRectF((transform.map(topLeft) * pixelRatio).toPoint(), image.size()), image);
    }
};

inline constexpr QPainter::RenderHints smoothPainting =
    QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
