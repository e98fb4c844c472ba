#pragma once

#include <QColor>
#include <QImage>

/// Channel x multiplier + offset, on unpremultiplied channels from 0 to 255, clamped.
struct ColorTransform {
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;

    /// Replaces every colour and keeps the opacity: a silhouette.
    static ColorTransform Solid(const QColor& color);

    bool IsIdentity() const { return *this == ColorTransform{}; }
    /// This transform followed by `outer`.
    ColorTransform Then(const ColorTransform& outer) const;

    QColor Apply(const QColor& color) const;
    QImage Apply(const QImage& image) const;

    bool operator==(const ColorTransform&) const = default;
};
