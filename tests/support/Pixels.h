#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

/// The pixels whose colour differs by more than a little. Clipping moves a smoothed sample by a hair, so
/// near enough counts as equal.
inline int DifferingPixels(const QImage& a, const QImage& b) {
    constexpr int tolerance = 24;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            count += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                               std::abs(qBlue(p) - qBlue(q))}) > tolerance;
        }
    }
    return count;
}

/// The pixels that differ in any bit, for paints that must agree exactly.
inline int UnequalPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}
