/*
 * Paints an image stretched over its bounds, choosing the cheapest way that keeps it smooth. Small
 * images of one colour become a plain fill. Others are first reduced by halves towards the size
 * shown and given their colours, and that copy is shared between equal requests. The solid colour
 * is worked out whenever the image is set, so painting just reads it.
 */
#include "Platform/Display/Bitmap.h"

#include "Platform/Display/PaintContext.h"
#include "Platform/Display/SharedRasters.h"

namespace {

constexpr int largestSolidSide = 16;
/// Smoothing reads four pixels, so below this scale it would skip some and look rough.
constexpr double roughBelowScale = 0.6;

// An invalid colour means that the image is not solid, or too large to be worth checking pixel by
// pixel.
QColor SolidColorOf(const QImage& image) {
    if (image.isNull() || image.width() > largestSolidSide || image.height() > largestSolidSide)
        return {};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0))
                return {};
        }
    }
    return image.pixelColor(0, 0);
}

/// Halves a side until it suits the length at which it is shown.
int ReducedSide(int side, double shownLength) {
    // A side of 1000 shown at 200 goes to 500 and then 250, where it stops because 200 is no
    // longer below 150. Rounding up keeps the side at 1 or more.
    while (side > 1 && shownLength < side * roughBelowScale)
        side = (side + 1) / 2;
    return side;
}

} // namespace

Bitmap::Bitmap(const QImage& image) : image(image), solidColor(SolidColorOf(image)) {}

void Bitmap::SetImage(const QImage& newImage) {
    if (newImage.cacheKey() == image.cacheKey())
        return;
    image = newImage;
    solidColor = SolidColorOf(image);
    ContentChanged();
}

QSizeF Bitmap::Size() const {
    return stretchedSize.value_or(image.deviceIndependentSize());
}

void Bitmap::SetSize(double width, double height) {
    // The first call always counts as a change, even with the image's own size, because no size
    // was stored before.
    if (std::exchange(stretchedSize, QSizeF(width, height)) != QSizeF(width, height))
        ContentChanged();
}

void Bitmap::Paint(const PaintContext& context) const {
    if (image.isNull())
        return;
    const QRectF area = ContentBounds();
    if (solidColor.isValid()) {
        context.Begin().fillRect(area, context.Tinted(solidColor));
        return;
    }

    const QSizeF scale = context.DeviceScale();
    const QSizeF shown(area.width() * scale.width(), area.height() * scale.height());
    // Each side is reduced by itself, so an image squeezed in one direction keeps its detail in
    // the other.
    const QSize size(ReducedSide(image.width(), shown.width()), ReducedSide(image.height(), shown.height()));
    const ColorTransform colors = context.colors ? *context.colors : ColorTransform{};
    const QImage source =
        size == image.size() && !context.colors
            ? image
            : SharedRasters::Find({.source = image.cacheKey(), .size = size, .colors = colors}, [&] {
                  return colors.Apply(image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
              });

    // Pixels are copied one to one only if the source has the size shown, to within a hundredth of
    // a pixel. A 100 pixel side shown at 100.5 is drawn stretched instead.
    const QSizeF misfit = shown - QSizeF(size);
    if (context.IsUpright() && !context.zoomable &&
        std::abs(misfit.width()) + std::abs(misfit.height()) < 0.01)
        context.Blit({}, source);
    else
        context.DrawImage(area, source);
}
