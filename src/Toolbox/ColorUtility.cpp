#include "Toolbox/ColorUtility.h"

#include <algorithm>

namespace {

constexpr int channelMax = 255;
constexpr QRgb white = 0xFFFFFF;

int ScaleChannel(int channel, double factor) {
    return static_cast<int>(std::clamp<double>(channel * factor, 0, channelMax));
}

} // namespace

void ColorUtility::SetColor(QRgb color) {
    red = qRed(color);
    green = qGreen(color);
    blue = qBlue(color);
}

QRgb ColorUtility::MakeColor() const {
    return qRgba(red, green, blue, 0);
}

QRgb ColorUtility::Factor(double factor) {
    red = ScaleChannel(red, factor);
    green = ScaleChannel(green, factor);
    blue = ScaleChannel(blue, factor);
    return MakeColor();
}

QRgb ColorUtility::LightFactor(double factor) {
    SetColor(white - ColorUtility(white - MakeColor()).Factor(factor));
    return MakeColor();
}
