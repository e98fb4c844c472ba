#pragma once

#include <QColor>
#include <QImage>

/// Pixel buffers and the filters that work on them. Lengths are in the image's own pixels.
namespace ImageEffects {

/// A transparent buffer; each side is kept within 1 and 8,192.
QImage Blank(double width, double height);

/// A box blur `size` wide, applied `passes` times.
void Blur(QImage& image, double size, int passes = 1);

/// Puts a blurred silhouette in `color` (with its opacity) behind the image's content.
void Glow(QImage& image, const QColor& color, double blur, double strength = 2, int passes = 3);

/// Every pixel as a grey of its own luminance and opacity.
QImage GreyToned(const QImage& image);

} // namespace ImageEffects
