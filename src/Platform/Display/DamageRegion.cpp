#include "Platform/Display/DamageRegion.h"

#include "Platform/Display/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

constexpr double fringe = 2;
constexpr size_t mostRects = 12;
/// Painting this many needless pixels costs about as much as another walk.
constexpr qint64 tolerableWaste = 4096;

qint64 Area(const QRect& rect) {
    return static_cast<qint64>(rect.width()) * rect.height();
}

} // namespace

DamageRegion DamageRegion::Log(const QRect& limits) {
    DamageRegion log(limits);
    log.logging = true;
    return log;
}

QRegion DamageRegion::Region() const {
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

void DamageRegion::Add(const QRectF& area) {
    if (!area.isNull())
        AddExactly(Covered(Grown(area, fringe), QRectF(limits)));
}

void DamageRegion::Uncover(const QRect& cover) {
    // What it takes out depends on what was noted before, which a log does not hold.
    if (logging)
        throw std::logic_error("A log of damage cannot be uncovered");
    std::erase_if(rects, [&cover](QRect& rect) {
        if (!rect.intersects(cover))
            return false;
        const bool acrossX = cover.left() <= rect.left() && cover.right() >= rect.right();
        const bool acrossY = cover.top() <= rect.top() && cover.bottom() >= rect.bottom();
        if (acrossX && acrossY)
            return true;
        if (acrossX && cover.top() <= rect.top())
            rect.setTop(cover.bottom() + 1);
        else if (acrossX && cover.bottom() >= rect.bottom())
            rect.setBottom(cover.top() - 1);
        else if (acrossY && cover.left() <= rect.left())
            rect.setLeft(cover.right() + 1);
        else if (acrossY && cover.right() >= rect.right())
            rect.setRight(cover.left() - 1);
        return false;
    });
}

void DamageRegion::AddExactly(QRect rect) {
    // Most lie within the limits already, and are kept as they are.
    if (rect.isEmpty() || rect.left() < limits.left() || rect.right() > limits.right() ||
        rect.top() < limits.top() || rect.bottom() > limits.bottom())
        rect &= limits;
    if (rect.isEmpty())
        return;
    if (logging) {
        rects.push_back(rect);
        return;
    }
    // Most changes of a busy frame fall within what is damaged already. Joining the first rectangle that
    // holds one, which wastes least, then finds no other to join, as no two of them are close enough, and
    // so only moves that rectangle last.
    const auto holds = [&rect](const QRect& other) {
        return other.left() <= rect.left() && other.right() >= rect.right() && other.top() <= rect.top() &&
               other.bottom() >= rect.bottom();
    };
    if (const auto holder = std::ranges::find_if(rects, holds); holder != rects.end()) {
        std::rotate(holder, holder + 1, rects.end());
        return;
    }
    // Runs for every change in every frame, so the unions of these non-empty rectangles are made here.
    while (!rects.empty()) {
        const qint64 area = Area(rect);
        std::size_t nearest = 0;
        qint64 leastWaste = std::numeric_limits<qint64>::max();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const QRect& other = rects[i];
            const qint64 joined =
                static_cast<qint64>(std::max(rect.right(), other.right()) -
                                    std::min(rect.left(), other.left()) + 1) *
                (std::max(rect.bottom(), other.bottom()) - std::min(rect.top(), other.top()) + 1);
            if (const qint64 waste = joined - area - Area(other); waste < leastWaste) {
                leastWaste = waste;
                nearest = i;
            }
        }
        if (leastWaste > tolerableWaste && rects.size() < mostRects)
            break;
        rect |= rects[nearest];
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    rects.push_back(rect);
}
