/*
 * Computes a dialog frame's top-left corner in two steps. `Wanted` gives the ideal spot for a
 * placement without regard to the stage's edges, and `Place` then pulls that spot into the room
 * and cuts it to whole pixels. Neither changes the room.
 */
#include "Dialog/Placement.h"

#include <algorithm>
#include <cmath>

namespace {

// Layout units between the anchor and the frame's nearest edge, or its top.
constexpr double mouseRise = 120;
constexpr double calloutRise = 150;
constexpr double verticalGap = 20;
constexpr double toLeftGap = 40;
constexpr double toLeftRise = 85;
constexpr double addCalloutGap = 75;

/// How far a box as wide as the stage may pass its right edge.
constexpr double wideOverhang = 2;
constexpr double bottomCenterLevel = 0.6;

} // namespace

QPointF PlacementRoom::Wanted(Placement placement, QSizeF frame, QPointF anchor) const {
    const double width = frame.width();
    const double height = frame.height();
    const double centeredX = (free.width() - width) / 2;
    const double overAnchorX = anchor.x() - width / 2;

    switch (placement) {
    // Both use one formula; they differ only through the `availableHeight` that the caller has
    // set.
    case Placement::Center:
    case Placement::TopCenter: return {centeredX, (availableHeight - height) / 2};
    case Placement::BottomCenter: return {centeredX, bottomCenterLevel * availableHeight - height / 2};
    // Opens on the outer side of the anchor, away from the stage's middle, so it can run past the
    // edge. With a stage 1000 wide, an anchor at 800 and a distance of 60, a frame of 300 wants x
    // = 860, and `Place` pulls it back to 680.
    case Placement::Callout: {
        const double distance = calloutDistance * guiScale;
        return {anchor.x() > free.width() / 2 ? anchor.x() + distance : anchor.x() - distance - width,
                anchor.y() - calloutRise * localScale};
    }
    case Placement::AddCallout: {
        const double gap = addCalloutGap * guiScale;
        return {anchor.x() < free.width() / 2 ? anchor.x() : anchor.x() - width,
                anchor.y() > free.height() / 2 ? anchor.y() - height - gap : anchor.y() + gap};
    }
    case Placement::Mouse: return {overAnchorX, anchor.y() - mouseRise * localScale};
    case Placement::Above: return {overAnchorX, anchor.y() - height - verticalGap * localScale};
    case Placement::Below: return {overAnchorX, anchor.y() + verticalGap * localScale};
    case Placement::ToLeft: return anchor - QPointF(width + toLeftGap * localScale, toLeftRise * localScale);
    case Placement::TopRight: return {free.width() - minMargin - width, minMargin};
    case Placement::BottomLeft: return {minMargin, free.height() - minMargin - height};
    // Shares the corner returned below the switch.
    case Placement::TopLeft: break;
    }
    return {minMargin, minMargin};
}

QPointF PlacementRoom::Place(Placement placement, QSizeF frame, double rowWidth, QPointF anchor) const {
    const QPointF wanted = Wanted(placement, frame, anchor);
    // A row that can't keep both side margins may use the full width: on a stage 400 wide at scale
    // 1, a frame of 400 ends up at x = 2 instead of -20.
    const bool wide = rowWidth > free.width() - 2 * minMargin;
    const double right = free.width() + (wide ? wideOverhang * localScale : -minMargin);
    // A tall box gives up its top margin first, then its bottom margin, and only then its title.
    const double spare = free.height() - frame.height();
    // With 600 free, a frame of 500 may go down to 80, one of 590 gets 0, and one of 650 gets -50,
    // which keeps its bottom on the stage.
    const double lowest = std::max(spare - minMargin, std::min(spare, 0.0));
    // The upper limit is applied last and so wins when it is smaller than the margin, a case that
    // `std::clamp` doesn't allow.
    return {std::trunc(std::min(std::max(wanted.x(), minMargin), right - frame.width())),
            std::trunc(std::min(std::max(wanted.y(), minMargin), lowest))};
}
