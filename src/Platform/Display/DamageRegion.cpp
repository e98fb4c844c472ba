#include "Platform/Display/DamageRegion.h"

#include "Platform/Display/Geometry.h"

#include <algorithm>

namespace {

constexpr double fringe = 2;
constexpr size_t mostRects = 12;
/// Painting this many needless pixels costs about as much as another walk.
constexpr qint64 tolerableWaste = 4096;

qint64 Area(const QRect& rect) {
    return static_cast<qint64>(rect.width()) * rect.height();
}

} // namespace

QRegion DamageRegion::Region() const {
    QRegion region;
    for (const QRect& rect : rects)
        region += rect;
    return region;
}

void DamageRegion::Add(const QRectF& area) {
    if (!area.isNull())
        AddExactly((Grown(area, fringe) & QRectF(limits)).toAlignedRect());
}

void DamageRegion::AddExactly(QRect rect) {
    rect &= limits;
    if (rect.isEmpty())
        return;
    const auto waste = [&](const QRect& other) { return Area(rect | other) - Area(rect) - Area(other); };
    while (!rects.empty()) {
        const auto nearest = std::ranges::min_element(rects, {}, waste);
        if (waste(*nearest) > tolerableWaste && rects.size() < mostRects)
            break;
        rect |= *nearest;
        rects.erase(nearest);
    }
    rects.push_back(rect);
}
