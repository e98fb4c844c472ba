#pragma once

#include <QRegion>

#include <vector>

/// Gathers what has to be painted again as a few rectangles; each costs one walk of the tree.
class DamageRegion {
public:
    explicit DamageRegion(const QRect& limits) : limits(limits) {}

    const QRect& Limits() const { return limits; }
    const std::vector<QRect>& Rects() const { return rects; }
    QRegion Region() const;

    /// Includes the fringe that antialiasing and pixel snapping touch.
    void Add(const QRectF& area);
    void AddExactly(QRect rect);
    /// Takes out what `cover` hides, where what is left of a rectangle is a rectangle again.
    void Uncover(const QRect& cover);

private:
    QRect limits;
    std::vector<QRect> rects;
};
