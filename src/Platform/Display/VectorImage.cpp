/*
 * Draws a vector artwork into an element, choosing among three ways by how large it appears and
 * how it is turned. The box and the stretch flag settle the target area, and painting maps the
 * artwork's frame onto it. A very large picture is drawn afresh for the part in view, an upright
 * one that is not zoomable gets a raster of its shown size, and the rest get one at a stepped
 * scale.
 */
#include "Platform/Display/VectorImage.h"

#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/PaintContext.h"

#include <QtMath>

#include <cmath>

namespace {

/// Beyond this many pixels, only the part in view is drawn, and not kept.
constexpr double largestSharedRaster = 1400 * 1400;
/// A raster that is turned or scaled stays sharp when it has somewhat more pixels than it covers.
constexpr double oversampling = 1.2;

/// The next of the scales that are half an octave apart.
double ScaleStep(double scale) {
    // Nearby scales land on the same step and so ask for the same raster. Scales 1 and 1.1 become
    // 1.2 and 1.32 with oversampling, and both round up to about 1.41; scale 1.2 goes on to 2.
    return std::exp2(std::ceil(2 * std::log2(scale * oversampling)) / 2);
}

void PaintPartInView(const Artwork& artwork, const QTransform& toElement, const QRectF& target,
                     const PaintContext& context) {
    const QPainter& painter = context.painter;
    const QTransform toDevice =
        context.transform * QTransform::fromScale(context.pixelRatio, context.pixelRatio);
    const QRectF view = context.window.isNull()
                            ? QRectF(0, 0, painter.device()->width(), painter.device()->height())
                            : QRectF(context.window.topLeft() * context.pixelRatio,
                                     context.window.size() * context.pixelRatio);
    const QRect part = (toDevice.mapRect(target) & view).toAlignedRect();
    if (part.isEmpty())
        return;
    QImage image = ImageEffects::Blank(part.width(), part.height());
    {
        QPainter partPainter(&image);
        // Artwork units go to the element, then to device pixels, and last the part's corner moves
        // to the image's origin.
        partPainter.setWorldTransform(toElement * toDevice * QTransform::fromTranslate(-part.x(), -part.y()));
        artwork.Draw(partPainter);
    }
    // The image already holds the turn and scale, which the context's transform would apply a
    // second time.
    PaintContext unmoved = context;
    unmoved.transform.reset();
    unmoved.Blit(QPointF(part.topLeft()) / context.pixelRatio,
                 context.colors ? context.colors->Apply(image) : image);
}

} // namespace

VectorImage::VectorImage(const Artwork& artwork) : artwork(artwork) {}

VectorImage::VectorImage(const Artwork& artwork, double width, double height)
    : artwork(artwork), box(width, height) {}

void VectorImage::SetArtwork(const Artwork& newArtwork) {
    if (std::exchange(artwork, newArtwork) != newArtwork)
        ContentChanged();
}

void VectorImage::SetSize(double width, double height) {
    if (std::exchange(box, {width, height}) != QSizeF(width, height))
        ContentChanged();
}

void VectorImage::SetStretched(bool stretch) {
    if (std::exchange(stretched, stretch) != stretch)
        ContentChanged();
}

QRectF VectorImage::MeasureContent() const {
    // A box that was never set is invalid, and the artwork's own frame counts instead.
    return box.isValid() ? QRectF(QPointF(), box) : artwork.Frame();
}

QRectF VectorImage::TargetArea() const {
    if (!box.isValid() || stretched)
        return ContentBounds();
    // A 20 x 10 frame in a 100 x 100 box becomes 100 x 50, centred with its top at 25.
    QRectF area(QPointF(), artwork.Frame().size().scaled(box, Qt::KeepAspectRatio));
    area.moveCenter(ContentBounds().center());
    return area;
}

void VectorImage::Paint(const PaintContext& context) const {
    const QRectF source = artwork.Frame();
    const QRectF target = TargetArea();
    const QSizeF scale = context.DeviceScale();
    const QSizeF shown(target.width() * scale.width(), target.height() * scale.height());
    if (source.isEmpty() || shown.isEmpty())
        return;
    const ColorTransform colors = context.colors ? *context.colors : ColorTransform{};
    // The calls apply to a point in reverse: source origin to zero, then scaling, then the move to
    // the target. The check above keeps the divisors from being zero.
    const QTransform toElement =
        QTransform::fromTranslate(target.x(), target.y())
            .scale(target.width() / source.width(), target.height() / source.height())
            .translate(-source.x(), -source.y());

    if (shown.width() * shown.height() > largestSharedRaster) {
        PaintPartInView(artwork, toElement, target, context);
    } else if (context.IsUpright() && !context.zoomable) {
        context.Blit(target.topLeft(), artwork.Raster(source, shown.toSize().expandedTo({1, 1}), colors));
    } else {
        // A clear border of one pixel gives the turned picture smooth edges.
        const QSizeF pixel(1 / ScaleStep(shown.width() / source.width()),
                           1 / ScaleStep(shown.height() / source.height()));
        // A source 24 wide shown 24 wide has pixels of about 0.71 units: 34 cover it, and the
        // border makes 36.
        const QSize size(qCeil(source.width() / pixel.width()) + 2,
                         qCeil(source.height() / pixel.height()) + 2);
        const QRectF area(source.x() - pixel.width(), source.y() - pixel.height(),
                          size.width() * pixel.width(), size.height() * pixel.height());
        context.DrawImage(toElement.mapRect(area), artwork.Raster(area, size, colors));
    }
}
