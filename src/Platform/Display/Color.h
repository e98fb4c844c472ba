#pragma once

#include <QColor>

#include <algorithm>

/// A colour from 0xRRGGBB and an opacity.
inline QColor Rgb(quint32 rgb, double alpha = 1) {
    QColor color(rgb);
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}
