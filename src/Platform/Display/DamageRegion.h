#pragma once

#include <QRegion>

#include <vector>

/// Gathers what has to be painted again as a few rectangles; each costs one walk of the tree.
class DamageRegion {
public:
    explicit DamageRegion(const QRect& limits) : limits(limits) {}
    /// Keeps every rectangle as it comes, clipped but not merged. How rectangles merge depends on the
    /// order in which they come, so damage noted apart is added to the region it belongs to from a log,
    /// in the order in which it would have come there.
    static DamageRegion Log(const QRect& limits);

    const QRect& Limits() const { return limits; }
    const std::vector<QRect>& Rects() const { return rects; }
    QRegion Region() const;

    /// Includes the fringe that antialiasing and pixel snapping touch.
    void Add(const QRectF& area);
    void AddExactly(QRect rect);
    /// Takes out what `cover` hides, where what is left of a rectangle is a rectangle again. Not for a log.
    void Uncover(const QRect& cover);

private:
    QRect limits;
    std::vector<QRect> rects;
    bool logging = false;
};
