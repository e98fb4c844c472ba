/*
 * Blurs, glows and greys images by working directly on their pixel bytes. The blur runs a
 * one-dimensional mean over every row and then every column, and one scratch buffer serves all
 * those lines. The glow applies the same blur to an alpha-only copy, colours it through a table
 * and paints the image on top. Results are premultiplied ARGB32.
 */
#include "Platform/Display/ImageEffects.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace ImageEffects {

namespace {

constexpr double longestSide = 8192;

int Side(double length) {
    // Fractions are cut off, so 10.7 gives 10; anything below 1, NaN included, gives 1.
    return length >= 1 ? static_cast<int>(std::min(length, longestSide)) : 1;
}

/// A running mean over `count` bytes that lie `step` apart; beyond the ends there is nothing.
void BlurLine(uchar* first, int count, qsizetype step, int radius, std::vector<uchar>& copy) {
    // Zeros pad both ends by `radius`; the one extra byte is what the last slide of the window
    // reads.
    copy.assign(count + 2 * radius + 1, 0);
    for (int i = 0; i < count; ++i)
        copy[i + radius] = first[i * step];
    const int width = 2 * radius + 1;
    // Rounded up so that full cover survives the shift: for radius 1, 765 * 21846 >> 16 is 255,
    // where 21845 would give 254.
    const int reciprocal = (1 << 16) / width + 1;
    int sum = 0;
    for (int i = 0; i < width; ++i)
        sum += copy[i];
    for (int i = 0; i < count; ++i) {
        first[i * step] = static_cast<uchar>(std::min(255, (sum * reciprocal) >> 16));
        sum += copy[i + width] - copy[i];
    }
}

/// Blurs every byte of a pixel on its own.
void BlurChannels(QImage& image, double size, int passes) {
    // Size 4 or 5 gives radius 2, a window of 5; below 2 nothing is blurred.
    const int radius = static_cast<int>(std::clamp(size, 0.0, 255.0) / 2);
    const int channels = image.depth() / 8;
    std::vector<uchar> copy;
    for (int pass = 0; pass < passes && radius > 0; ++pass) {
        for (int y = 0; y < image.height(); ++y) {
            for (int channel = 0; channel < channels; ++channel)
                BlurLine(image.scanLine(y) + channel, image.width(), channels, radius, copy);
        }
        // Columns step by `bytesPerLine`, as rows may be padded.
        for (int column = 0; column < image.width() * channels; ++column)
            BlurLine(image.bits() + column, image.height(), image.bytesPerLine(), radius, copy);
    }
}

std::span<QRgb> Row(QImage& image, int y) {
    // Holds only for formats of 32 bits a pixel.
    return {reinterpret_cast<QRgb*>(image.scanLine(y)), static_cast<size_t>(image.width())};
}

} // namespace

QImage Blank(double width, double height) {
    QImage image(Side(width), Side(height), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Blur(QImage& image, double size, int passes) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    BlurChannels(image, size, passes);
}

void Glow(QImage& image, const QColor& color, double blur, double strength, int passes) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    QImage silhouette = image.convertToFormat(QImage::Format_Alpha8);
    BlurChannels(silhouette, blur, passes);

    std::array<QRgb, 256> shades{};
    for (int cover = 0; cover < 256; ++cover) {
        // With strength 2 and an opaque colour, cover 100 becomes 200, and 128 or more becomes
        // 255.
        const int opacity = qRound(std::min(255.0, cover * strength) * color.alphaF());
        shades[cover] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), opacity));
    }
    QImage glow(image.size(), QImage::Format_ARGB32_Premultiplied);
    glow.setDevicePixelRatio(image.devicePixelRatio());
    for (int y = 0; y < glow.height(); ++y) {
        const uchar* cover = silhouette.constScanLine(y);
        for (QRgb& pixel : Row(glow, y))
            pixel = shades[*cover++];
    }
    // The temporary painter ends with this statement, before `glow` is moved.
    QPainter(&glow).drawImage(0, 0, image);
    image = std::move(glow);
}

QImage GreyToned(const QImage& image) {
    // Weighted without premultiplication, so that opacity does not darken the grey twice.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (QRgb& pixel : Row(result, y)) {
            const int grey = qRound(0.3086 * qRed(pixel) + 0.6094 * qGreen(pixel) + 0.082 * qBlue(pixel));
            pixel = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
    result.convertTo(QImage::Format_ARGB32_Premultiplied);
    return result;
}

} // namespace ImageEffects
