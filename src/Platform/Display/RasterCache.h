#pragma once

#include "Platform/Display/DamageRegion.h"

#include <QImage>
#include <QTransform>

#include <cstdint>
#include <optional>
#include <utility>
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
    /// Paints the raster with the children on an opaque colour, which then need not be filled in first;
    /// false, having painted nothing, where the raster would not cover the whole window.
    bool PaintOnGround(const Group& group, const PaintContext& context, const QColor& color);
    /// Fills an area of the stage with an opaque colour on all cores, where it is large and whole pixels
    /// of a screen image; false where it cannot, and the area is to be filled as usual.
    static bool FillInBands(const PaintContext& context, const QRectF& area, const QColor& color);

private:
    /// The image that a painter's engine fills, where other threads may write to it.
    struct Screen {
        uchar* pixels;
        qsizetype rowBytes;
        /// Where the raster's top-left pixel lies.
        QPoint origin;
        /// What is still to be laid there, in its pixels.
        QRegion left;
    };

    void PaintOver(const Group& group, const PaintContext& context, const QColor& underneath);
    /// Copies a part of an opaque raster to the screen, given in the screen's pixels.
    void CopyOut(const Screen& screen, const QRegion& part) const;
    void Follow(const PaintContext& context, QSize deviceSize);
    void Shift(QPoint offset);
    /// Where given, an opaque raster is copied to the screen as it is repaired, and that taken from `left`.
    void Repair(const Group& group, Screen* screen);
    /// Paints on all cores, in bands of the raster.
    void RepairInBands(const Group& group, const QRegion& region, Screen* screen);
    void RepairHere(const Group& group, const DamageRegion& repairs);
    /// Fills `gatheredBounds` of the large groups among the children, and lists them.
    static void GatherBounds(const Group& group, std::vector<const Group*>& gathered);
    /// The first and last slot that a child's bounds reach, if any.
    using Slots = std::optional<std::pair<int, int>>;
    /// The bands of a repair, each of whole slots: rows of the raster, cut at even steps.
    struct Bands {
        std::vector<QRect> rects;
        /// The first and last slot of each band.
        std::vector<std::pair<int, int>> slots;
        /// Where the first slot begins, and how many there are.
        int firstTop = 0;
        int slotCount = 0;
        /// What each band is expected to cost: the children that reach it, and its pixels.
        std::vector<double> costs;
        /// The slots of each child of the groups that are weighed, group by group, found once for the
        /// weighing and the sorting.
        std::vector<Slots> childSlots;
    };

    /// Cuts the region's rows into bands of about the same cost for the threads.
    Bands CutIntoBands(const std::vector<const Group*>& gathered, const QRegion& region) const;
    /// Makes room in those groups for a list of children for each band, where the bands are to use one.
    static void MakeBandLists(const std::vector<const Group*>& gathered, const QTransform& placement,
                              std::size_t bandCount);
    /// Lists the children of those groups that may paint in the band's part of the region. Each band
    /// writes only its own lists, so the bands may sort themselves at the same time.
    void SortIntoBand(const std::vector<const Group*>& gathered, const Bands& cut, const QRegion& region,
                      int band) const;
    /// The first and last of `slotCount` slots from `firstTop` that a child's bounds reach, if any.
    static Slots SlotsOf(const QRectF& bounds, const QTransform& toRaster, int firstTop, int slotCount);

    QImage raster;
    /// What a shift copies the raster into.
    QImage spare;
    /// From the group's coordinates to the raster's pixels.
    QTransform placement;
    /// From the group's coordinates to the painter's, when the raster was last laid.
    QTransform laidFrom;
    /// The parts of the raster that are out of date.
    DamageRegion stale{QRect()};
    /// What the raster is cleared to: transparent, or an opaque colour that it is laid with.
    QColor ground = Qt::transparent;
};
