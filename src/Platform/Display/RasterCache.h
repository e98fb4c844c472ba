#pragma once

#include "Platform/Display/DamageRegion.h"

#include <QImage>
#include <QTransform>

#include <vector>

class Group;
struct PaintContext;

/// The pixels of a group's children as they stand on the stage. When the group moves they are shifted,
/// and only what came into view or changed is painted.
class RasterCache {
public:
    /// Settles the group's children and notes what they changed; gives their extent.
    QRectF Settle(Group& group, const QTransform& toStage, DamageRegion* damage);
    void Paint(const Group& group, const PaintContext& context);
    /// Fills an area of the stage with an opaque colour on all cores, where it is large and whole pixels
    /// of a screen image; false where it cannot, and the area is to be filled as usual.
    static bool FillInBands(const PaintContext& context, const QRectF& area, const QColor& color);

private:
    /// False where it cannot, and the raster is to be painted as usual.
    bool BlitInBands(const PaintContext& context) const;
    void Follow(const PaintContext& context, QSize deviceSize);
    void Shift(QPoint offset);
    void Repair(const Group& group);
    /// Paints on all cores, in bands of the raster.
    void RepairInBands(const Group& group, const QRegion& region);
    void RepairHere(const Group& group, const DamageRegion& repairs);
    /// Fills `gatheredBounds` of the large groups among the children, and lists them.
    static void GatherBounds(const Group& group, std::vector<const Group*>& gathered);

    QImage raster;
    /// What a shift copies the raster into.
    QImage spare;
    /// From the group's coordinates to the raster's pixels.
    QTransform placement;
    /// The parts of the raster that are out of date.
    DamageRegion stale{QRect()};
};
