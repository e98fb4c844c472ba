#pragma once

#include <QRectF>

#include <cmath>
#include <utility>

/// The rectangle with a margin added on every side.
constexpr QRectF Grown(const QRectF& rect, double margin) {
    return rect.adjusted(-margin, -margin, margin, margin);
}

namespace Edges {

// Qt's own order of comparisons, so that the results below match its operators to the last bit.
constexpr double Least(double p, double q) {
    return p < q ? p : q;
}
constexpr double Most(double p, double q) {
    return p < q ? q : p;
}
/// Where a rectangle begins and ends along one axis, in order even where its size is negative.
constexpr std::pair<double, double> Of(double start, double length) {
    double from = start;
    double to = start;
    (length < 0 ? from : to) += length;
    return {from, to};
}

} // namespace Edges

/// `a | b`, inline, for the walks that unite the bounds of every child.
inline QRectF United(const QRectF& a, const QRectF& b) {
    if (a.isNull())
        return b;
    if (b.isNull())
        return a;
    const auto [aLeft, aRight] = Edges::Of(a.x(), a.width());
    const auto [bLeft, bRight] = Edges::Of(b.x(), b.width());
    const auto [aTop, aBottom] = Edges::Of(a.y(), a.height());
    const auto [bTop, bBottom] = Edges::Of(b.y(), b.height());
    const double left = Edges::Least(aLeft, bLeft);
    const double top = Edges::Least(aTop, bTop);
    return {left, top, Edges::Most(aRight, bRight) - left, Edges::Most(aBottom, bBottom) - top};
}

/// `(area & limits).toAlignedRect()`, inline, since it runs for every change of a frame.
inline QRect Covered(const QRectF& area, const QRectF& limits) {
    const auto [l1, r1] = Edges::Of(area.x(), area.width());
    const auto [l2, r2] = Edges::Of(limits.x(), limits.width());
    const auto [t1, b1] = Edges::Of(area.y(), area.height());
    const auto [t2, b2] = Edges::Of(limits.y(), limits.height());
    if (l1 == r1 || l2 == r2 || l1 >= r2 || l2 >= r1 || t1 == b1 || t2 == b2 || t1 >= b2 || t2 >= b1)
        return QRectF().toAlignedRect();
    const double x = Edges::Most(l1, l2);
    const double y = Edges::Most(t1, t2);
    const double width = Edges::Least(r1, r2) - x;
    const double height = Edges::Least(b1, b2) - y;
    const int left = static_cast<int>(std::floor(x));
    const int top = static_cast<int>(std::floor(y));
    return {left, top, static_cast<int>(std::ceil(x + width)) - left,
            static_cast<int>(std::ceil(y + height)) - top};
}
