/*
 * Renders the canvas to a white bitmap: it finds the rectangle that has to be in view, widens it
 * to at least 1.5 times its height, and picks the zoom that fits it into the largest picture. The
 * framing mode affects only that rectangle; the drawing pass takes in the visible objects of the
 * printed layers either way. An object is drawn as separate groups, and those of a faint layer go
 * through an image of their own, where their opacity is lowered.
 */
#include "Export/DiagramRenderer.h"

#include "Canvas/Canvas.h"
#include "Objects/LineBasedObject.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/ImageEffects.h"

#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <span>

namespace {

constexpr double pixelsPerInch = 200;
constexpr double metersPerInch = 0.0254;
constexpr QSizeF largestPicture(11 * pixelsPerInch, 8.5 * pixelsPerInch);
/// Pixels per canvas unit.
constexpr double largestZoom = 2 * pixelsPerInch / 132;
constexpr double leastAspectRatio = 1.5;

// Canvas units.
constexpr double frameMargin = 5;
constexpr double loosePathReach = 200;
/// How far strokes and letters may reach beyond a drawing's bounds.
constexpr double overhang = 8;

/// Bottom to top.
std::vector<const Group*> DrawingsOf(const CanvasObject& object) {
    if (const Group* ornaments = object.OrnamentsIfAny())
        return {&object.mainObjects, ornaments, &object.subObjects};
    return {&object.mainObjects, &object.subObjects};
}

// A hidden layer still prints, faintly, when the canvas gives hidden layers an opacity above 0.
bool IsPrinted(const Canvas& canvas, const Layer& layer) {
    return layer.visibilitySetting || canvas.disabledLayerTransparency > 0;
}

// The values named transparency serve as opacities here: 1 is solid and 0 invisible. The test for
// a hidden layer comes first, so a hidden background takes the value for hidden layers and not its
// own.
double PrintedOpacity(const Canvas& canvas, const Layer& layer) {
    if (!layer.visibilitySetting)
        return canvas.disabledLayerTransparency;
    if (&layer == &canvas.backgroundLayer)
        return canvas.backgroundLayerTransparency;
    return &layer == &canvas.shotVersionLayer ? canvas.shotDescriptionsTransparency : 1;
}

/// A path that is attached at one end only counts as far as it stays near that end.
QRectF NearAttachedEnd(const Canvas& canvas, const LineBasedObject& path, const QRectF& bounds) {
    const auto isAttached = [&](const QString& id) {
        const CanvasObject* object = canvas.FindObjectByUniqueID(id);
        return object && object->IsVisible();
    };
    const bool atStart = isAttached(path.GetFirstFromConstraint());
    // Equal answers mean that both ends are attached or neither is, and then the full bounds
    // count. An end attached to a hidden object counts as loose.
    if (atStart == isAttached(path.GetFirstToConstraint()) || path.LinePoints().empty())
        return bounds;
    const QPointF end = path.Transform().map(atStart ? path.LinePoints().front() : path.LinePoints().back());
    // An arrow that runs from an attached start at x = 0 to a loose end at x = 900 counts only up
    // to about x = 200.
    return bounds & Grown(QRectF(end, end), loosePathReach);
}

QRectF FramedBounds(const Canvas& canvas, const CanvasObject& object, Framing framing) {
    QRectF bounds;
    for (const Group* drawing : DrawingsOf(object))
        bounds |= drawing->BoundsIn(canvas);
    if (framing == Framing::Full)
        return bounds;

    switch (object.Kind()) {
    // Uniting the frame with a null rectangle leaves it unchanged, so an axis line adds nothing.
    case ObjectKind::AxisLine: return {};
    case ObjectKind::Track:
    case ObjectKind::WalkArrow:
        return NearAttachedEnd(canvas, static_cast<const LineBasedObject&>(object), bounds);
    default: return bounds;
    }
}

QRectF ContentFrame(const Canvas& canvas, Framing framing) {
    QRectF frame;
    for (const Layer* layer : canvas.Children<Layer>()) {
        const bool isScenery = layer == &canvas.setLayer || layer == &canvas.backgroundLayer;
        if (!IsPrinted(canvas, *layer) || (framing == Framing::ForAction && isScenery))
            continue;
        for (const CanvasObject* object : layer->Objects()) {
            if (object->IsVisible())
                frame |= FramedBounds(canvas, *object, framing);
        }
    }
    return frame;
}

QRectF WithMargins(const QRectF& content) {
    // Content 300 wide and 400 high lacks 400 * 1.5 - 300 = 300, so each side gets 150; the margin
    // then makes 600 x 400 into 610 x 410. Content that is wide enough gets only the margin.
    const double widening = std::max(0.0, content.height() * leastAspectRatio - content.width()) / 2;
    return Grown(content + QMarginsF(widening, 0, widening, 0), frameMargin);
}

/// Cut to whole pixels, without losing one to a product that falls a hair short.
int WholePixels(double length) {
    // A product meant to be 1700 may come out as 1699.9999999, which a plain cast would cut to
    // 1699.
    constexpr double hair = 1e-6;
    return std::max(1, int(length + hair));
}

/// Takes the same amount off every pixel's opacity.
void LowerAlpha(QImage& image, int amount) {
    for (int y = 0; y < image.height(); ++y) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
            if (pixel == 0)
                continue;
            // The pixels are premultiplied, so the colour is restored before the alpha changes and
            // multiplied again with the new alpha.
            const QRgb color = qUnpremultiply(pixel);
            const int alpha = std::max(0, qAlpha(color) - amount);
            pixel = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), alpha));
        }
    }
}

void Draw(const Group& drawing, const QTransform& placement, double opacity, QImage& bitmap) {
    if (drawing.ContentBounds().isNull())
        return;
    if (opacity >= 1)
        return drawing.DrawInto(bitmap, placement);

    const QRectF reach = placement.mapRect(Grown(drawing.ContentBounds(), overhang));
    // Clipping to the bitmap keeps the temporary image no larger than the picture, however far the
    // drawing reaches past it.
    const QRect area = (reach & QRectF(bitmap.rect())).toAlignedRect();
    if (area.isEmpty())
        return;
    QImage faded = ImageEffects::Blank(area.width(), area.height());
    // The shift brings the corner of the area to the origin of the small image; drawImage puts it
    // back in place.
    drawing.DrawInto(faded, placement * QTransform::fromTranslate(-area.x(), -area.y()));
    // An opacity of 0.6 takes off 102: a solid pixel ends at 153, and one with an alpha of 80
    // vanishes.
    LowerAlpha(faded, qRound(255 * (1 - opacity)));
    QPainter(&bitmap).drawImage(area.topLeft(), faded);
}

void DrawLayers(const Canvas& canvas, const QTransform& toBitmap, QImage& bitmap) {
    for (const Layer* layer : canvas.Children<Layer>()) {
        if (!IsPrinted(canvas, *layer))
            continue;
        for (const CanvasObject* object : layer->Objects()) {
            if (!object->IsVisible())
                continue;
            // Drawn one by one, they escape the dimming of an object that is absent at this time step.
            for (const Group* drawing : DrawingsOf(*object))
                Draw(*drawing, drawing->TransformTo(canvas) * toBitmap, PrintedOpacity(canvas, *layer),
                     bitmap);
        }
    }
}

} // namespace

QImage RenderDiagram(Canvas& canvas, Framing framing) {
    canvas.DeselectAll();
    // Switched on before the frame is measured, so that measuring and drawing see the same sizes.
    // The guard switches it off on each way out, the empty result included.
    canvas.SetGlobalAutoScale(true);
    const auto growAgain = qScopeGuard([&] { canvas.SetGlobalAutoScale(false); });

    const QRectF content = ContentFrame(canvas, framing);
    if (content.isNull())
        return {};
    const QRectF frame = WithMargins(content);
    // A frame of 610 x 410 would allow 2200 / 610 = 3.61 and 1700 / 410 = 4.15, but the largest
    // zoom of 400 / 132 = 3.03 wins and the picture becomes 1848 x 1242. A small drawing is thus
    // not blown up to fill the page.
    const double zoom = std::min(
        {largestPicture.width() / frame.width(), largestPicture.height() / frame.height(), largestZoom});

    QImage bitmap(WholePixels(frame.width() * zoom), WholePixels(frame.height() * zoom),
                  QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    // QTransform applies the step added last first: the frame's corner moves to the origin in
    // canvas units, and then everything is scaled.
    DrawLayers(canvas, QTransform::fromScale(zoom, zoom).translate(-frame.left(), -frame.top()), bitmap);
    // 200 / 0.0254 rounds to 7874 pixels per metre, so the largest picture measures 11 x 8.5
    // inches in print.
    bitmap.setDotsPerMeterX(qRound(pixelsPerInch / metersPerInch));
    bitmap.setDotsPerMeterY(bitmap.dotsPerMeterX());
    return bitmap;
}
