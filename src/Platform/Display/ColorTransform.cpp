/*
 * Recolours single colours and whole pictures by scaling and shifting red, green and blue, while
 * opacity passes through. Both forms of Apply get their values from Channel, so equal inputs come
 * out equal; pictures look them up in tables built once per call.
 */
#include "Platform/Display/ColorTransform.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

// Clamping comes first, then the cast drops the fraction: 101 at multiplier 0.5 gives 50.5 and
// ends as 50.
int Channel(int value, double multiplier, double offset) {
    return static_cast<int>(std::clamp(value * multiplier + offset, 0.0, 255.0));
}

std::array<int, 256> ChannelTable(double multiplier, double offset) {
    std::array<int, 256> table{};
    for (int value = 0; value < 256; ++value)
        table[value] = Channel(value, multiplier, offset);
    return table;
}

} // namespace

ColorTransform ColorTransform::Solid(const QColor& color) {
    return {0, 0, 0, double(color.red()), double(color.green()), double(color.blue())};
}

// Multiplying out outer(inner(v)) gives these terms: 0.5 and 10 followed by 2 and 5 make
// multiplier 1 and offset 25. Nothing is clamped in between, so doubling and then halving keeps
// 200.
ColorTransform ColorTransform::Then(const ColorTransform& outer) const {
    return {redMultiplier * outer.redMultiplier,
            greenMultiplier * outer.greenMultiplier,
            blueMultiplier * outer.blueMultiplier,
            redOffset * outer.redMultiplier + outer.redOffset,
            greenOffset * outer.greenMultiplier + outer.greenOffset,
            blueOffset * outer.blueMultiplier + outer.blueOffset};
}

QColor ColorTransform::Apply(const QColor& color) const {
    return {Channel(color.red(), redMultiplier, redOffset),
            Channel(color.green(), greenMultiplier, greenOffset),
            Channel(color.blue(), blueMultiplier, blueOffset), color.alpha()};
}

QImage ColorTransform::Apply(const QImage& image) const {
    if (IsIdentity())
        return image;
    const auto red = ChannelTable(redMultiplier, redOffset);
    const auto green = ChannelTable(greenMultiplier, greenOffset);
    const auto blue = ChannelTable(blueMultiplier, blueOffset);
    // The tables expect unpremultiplied channels, which this format holds.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(result.scanLine(y)), result.width()))
            pixel = qRgba(red[qRed(pixel)], green[qGreen(pixel)], blue[qBlue(pixel)], qAlpha(pixel));
    }
    result.convertTo(QImage::Format_ARGB32_Premultiplied);
    return result;
}
