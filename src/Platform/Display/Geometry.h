#pragma once

#include <QRectF>

/// The rectangle with a margin added on every side.
constexpr QRectF Grown(const QRectF& rect, double margin) {
    return rect.adjusted(-margin, -margin, margin, margin);
}
