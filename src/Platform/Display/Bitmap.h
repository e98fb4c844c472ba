#pragma once

#include "Platform/Display/Element.h"

#include <optional>

/// Shows a raster picture, smoothed, with its top-left corner at the origin. Its natural size is the
/// picture's divided by its device pixel ratio. A tiny picture of one colour paints as a crisp quad.
class Bitmap : public Element {
public:
    explicit Bitmap(const QImage& image = {});

    const QImage& Image() const { return image; }
    void SetImage(const QImage& newImage);

    QSizeF Size() const override;
    /// Stretches the picture to this size.
    void SetSize(double width, double height);

protected:
    QRectF MeasureContent() const override { return {QPointF(), Size()}; }
    void Paint(const PaintContext& context) const override;

private:
    QImage image;
    std::optional<QSizeF> stretchedSize;
    /// Valid when the picture is tiny and of one colour.
    QColor solidColor;
};
