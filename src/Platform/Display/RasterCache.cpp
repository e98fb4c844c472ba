#include "Platform/Display/RasterCache.h"

#include "Platform/AllCores.h"
#include "Platform/Display/Group.h"
#include "Platform/Display/PaintContext.h"

#include <QPaintEngine>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <optional>

namespace {

constexpr int bytesPerPixel = 4;
/// Less than this many pixels is painted at once on the calling thread. A few large symbols over a tenth
/// of a small screen already take milliseconds on one core, while sharing out costs some microseconds.
constexpr qint64 smallestTiledRepair = 32 * 1024;
/// Many more bands than threads, so that one crowded band, or a thread that the system holds back, does
/// not keep the others waiting long.
constexpr int bandsPerThread = 4;
constexpr int lowestBand = 16;
/// The rows that a repair in bands weighs at a time, and so its smallest band.
constexpr int slotRows = lowestBand;
/// Room around a child's bounds on the raster, in pixels: twice what antialiasing and pixel snapping touch.
constexpr double antialiasRoom = 4;

qint64 Area(const QRect& rect) {
    return static_cast<qint64>(rect.width()) * rect.height();
}

qint64 Area(const QRegion& region) {
    qint64 sum = 0;
    for (const QRect& rect : region)
        sum += Area(rect);
    return sum;
}

/// The image that the painter's engine fills, where the painter maps the element's units to its pixels by
/// the pixel ratio alone and the image may be written to from other threads; otherwise null.
QImage* ShareableScreen(const PaintContext& context, QTransform& toDevice) {
    QPainter& painter = context.painter;
    QPaintEngine* const engine = painter.paintEngine();
    QPaintDevice* const device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || context.window.isNull() || context.opacity != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || !AllCores::CanShareOut())
        return nullptr;
    auto* const screen = static_cast<QImage*>(device);
    toDevice = painter.worldTransform().inverted() * painter.deviceTransform();
    const bool exact = toDevice.type() <= QTransform::TxScale &&
                       std::abs(toDevice.m11() - context.pixelRatio) < 1e-9 &&
                       std::abs(toDevice.m22() - context.pixelRatio) < 1e-9;
    if (!exact || !screen->isDetached() ||
        (screen->format() != QImage::Format_RGB32 && screen->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return screen;
}

/// Undoes what the last child painted left set up, and fills `rect` with the ground, to paint it anew.
void ClearForRepair(QPainter& painter, const QRect& rect, const QColor& ground) {
    painter.resetTransform();
    painter.setOpacity(1);
    painter.setClipRect(rect);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, ground);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

/// Cuts the rows of `bounds` into about two bands for each thread.
int BandHeight(const QRect& bounds) {
    return std::max(lowestBand, bounds.height() / (QThread::idealThreadCount() * bandsPerThread) + 1);
}

/// Runs `work` on all cores for each band of the screen's rows that `wanted` reaches, with an image of
/// those rows alone, and the part of `wanted` in them.
void InBands(QImage& screen, const QRegion& wanted,
             const std::function<void(QImage& rows, const QRegion& part, int top)>& work) {
    const QRect bounds = wanted.boundingRect();
    const int bandHeight = BandHeight(bounds);
    uchar* const pixels = screen.bits();
    const qsizetype rowBytes = screen.bytesPerLine();
    AllCores::Run((bounds.height() + bandHeight - 1) / bandHeight, [&](size_t part) {
        const int top = bounds.top() + static_cast<int>(part) * bandHeight;
        const QRect rowsOnScreen(0, top, screen.width(),
                                 std::min(top + bandHeight - 1, bounds.bottom()) + 1 - top);
        QImage rows(pixels + top * rowBytes, screen.width(), rowsOnScreen.height(), rowBytes,
                    screen.format());
        work(rows, wanted & rowsOnScreen, top);
    });
}

/// The same with a painter on the rows, and the part of `wanted` moved up to the band's top.
void PaintScreenInBands(QImage& screen, const QRegion& wanted,
                        const std::function<void(QPainter&, const QRegion&, int top)>& paint) {
    InBands(screen, wanted, [&](QImage& rows, const QRegion& part, int top) {
        QPainter bandPainter(&rows);
        paint(bandPainter, part, top);
    });
}

bool OnWholePixels(const QRectF& rect) {
    return rect == QRectF(rect.toRect());
}

/// Where every one of the rectangles falls on whole pixels, as the painter's clip then does, their pixels;
/// otherwise none.
std::optional<QRegion> OnDevice(const std::vector<QRect>& rects, const QTransform& toDevice) {
    QRegion mapped;
    for (const QRect& rect : rects) {
        const QRectF onDevice = toDevice.mapRect(QRectF(rect));
        if (!OnWholePixels(onDevice))
            return std::nullopt;
        mapped += onDevice.toRect();
    }
    return mapped;
}

bool SameLinearPart(const QTransform& a, const QTransform& b) {
    return a.m11() == b.m11() && a.m12() == b.m12() && a.m21() == b.m21() && a.m22() == b.m22() &&
           a.m13() == b.m13() && a.m23() == b.m23() && a.m33() == b.m33();
}

QSize DeviceSize(const Element& element, double pixelRatio) {
    const Element* root = &element;
    while (root->Parent())
        root = root->Parent();
    return QRectF(QPointF(), root->Size() * pixelRatio).toAlignedRect().size();
}

} // namespace

QRectF RasterCache::Settle(Group& group, const QTransform& toStage, DamageRegion* damage) {
    // The raster may lag behind a move, so its changes are noted where it has the children now; those
    // outside it are painted anyway when they are shifted into view.
    if (!damage) {
        // A new scale or turn repaints the whole raster, so what each child changed need not be noted.
        if (!SameLinearPart(toStage, laidFrom)) {
            stale.AddExactly(raster.rect());
            return group.SettleChildren(placement, nullptr);
        }
        return group.SettleChildren(placement, &stale);
    }

    const QTransform rasterToStage = placement.inverted() * toStage;
    if (raster.isNull() ||
        !rasterToStage.mapRect(QRectF(raster.rect())).adjusted(-1, -1, 1, 1).contains(damage->Limits())) {
        stale.AddExactly(raster.rect());
        return group.SettleChildren(toStage, damage);
    }
    DamageRegion changes(raster.rect());
    const QRectF extent = group.SettleChildren(placement, &changes);
    for (const QRect& rect : changes.Rects()) {
        stale.AddExactly(rect);
        damage->Add(rasterToStage.mapRect(QRectF(rect)));
    }
    return extent;
}

void RasterCache::Paint(const Group& group, const PaintContext& context) {
    PaintOver(group, context, Qt::transparent);
}

bool RasterCache::PaintOnGround(const Group& group, const PaintContext& context, const QColor& color) {
    // An opaque raster replaces what is under it, however it is laid.
    const QSizeF covered = QSizeF(DeviceSize(group, context.pixelRatio)) / context.pixelRatio;
    if (color.alpha() != 255 || context.opacity != 1 ||
        context.painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !QRectF(QPointF(), covered).contains(context.window))
        return false;
    PaintOver(group, context, color);
    return true;
}

void RasterCache::PaintOver(const Group& group, const PaintContext& context, const QColor& underneath) {
    Follow(context, DeviceSize(group, context.pixelRatio));
    if (std::exchange(ground, underneath) != underneath)
        stale.AddExactly(raster.rect());
    // The raster covers the stage, and laying it over a dense screen takes long on one core. This works
    // on the image that the painter's engine fills, within the window, where that is whole pixels and so
    // the painter's clip too.
    QTransform toDevice;
    QImage* const image = ShareableScreen(context, toDevice);
    if (!image || !OnWholePixels(toDevice.mapRect(context.window))) {
        Repair(group, nullptr);
        PaintContext atOrigin = context;
        atOrigin.transform.reset();
        atOrigin.Blit({}, raster);
        return;
    }
    // Opaque pixels of either format are stored alike, so an opaque raster is copied, each band as soon
    // as it is painted.
    const bool opaque = ground.alpha() == 255;
    FrameDamage* const frame = opaque ? context.frame : nullptr;
    if (frame && frame->laidBy == this)
        return;
    const std::optional<QRegion> frameOnDevice =
        frame && frame->first && !frame->laidBy ? OnDevice(frame->pieces, toDevice) : std::nullopt;
    const bool laysFrame = frameOnDevice.has_value();
    const QPoint origin = toDevice.map(QPointF()).toPoint();
    Screen screen{.pixels = image->bits(),
                  .rowBytes = image->bytesPerLine(),
                  .origin = origin,
                  .left = (laysFrame ? *frameOnDevice : QRegion(toDevice.mapRect(context.window).toRect())) &
                          image->rect() & QRect(origin, raster.size())};
    if (const QRegion systemClip = context.painter.paintEngine()->systemClip(); !systemClip.isEmpty())
        screen.left &= systemClip;
    if (laysFrame)
        frame->laidBy = this;
    Repair(group, opaque ? &screen : nullptr);
    if (opaque && Area(screen.left) < smallestTiledRepair) {
        CopyOut(screen, screen.left);
    } else if (opaque) {
        InBands(*image, screen.left, [&](QImage&, const QRegion& part, int) { CopyOut(screen, part); });
    } else if (Area(screen.left) >= smallestTiledRepair) {
        PaintScreenInBands(*image, screen.left, [&](QPainter& rows, const QRegion& part, int top) {
            for (const QRect& rect : part)
                rows.drawImage(rect.topLeft() - QPoint(0, top), raster, rect.translated(-origin));
        });
    } else {
        PaintContext atOrigin = context;
        atOrigin.transform.reset();
        atOrigin.Blit({}, raster);
    }
}

void RasterCache::CopyOut(const Screen& screen, const QRegion& part) const {
    for (const QRect& rect : part) {
        const auto bytes = static_cast<size_t>(rect.width()) * bytesPerPixel;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memcpy(screen.pixels + y * screen.rowBytes +
                            static_cast<qsizetype>(rect.left()) * bytesPerPixel,
                        raster.constScanLine(y - screen.origin.y()) +
                            static_cast<qsizetype>(rect.left() - screen.origin.x()) * bytesPerPixel,
                        bytes);
    }
}

bool RasterCache::FillInBands(const PaintContext& context, const QRectF& area, const QColor& color) {
    // Only where the fill covers whole pixels, which are then the colour itself however it is painted,
    // and where the painter clips to the window alone.
    QPainter& painter = context.painter;
    QTransform toDevice;
    QImage* const screen = color.alpha() == 255 ? ShareableScreen(context, toDevice) : nullptr;
    if (!screen || !context.transform.isIdentity() ||
        (painter.hasClipping() && painter.clipRegion() != QRegion(context.window.toRect())))
        return false;
    const QRectF window = toDevice.mapRect(context.window);
    const QRectF filled = toDevice.mapRect(area);
    if (!OnWholePixels(window) || !OnWholePixels(filled))
        return false;
    QRegion wanted = QRegion(window.toRect()) & filled.toRect() & screen->rect();
    if (const QRegion systemClip = painter.paintEngine()->systemClip(); !systemClip.isEmpty())
        wanted &= systemClip;
    if (Area(wanted) < smallestTiledRepair)
        return false;
    context.Flush();
    PaintScreenInBands(*screen, wanted, [&](QPainter& rows, const QRegion& part, int top) {
        for (const QRect& rect : part)
            rows.fillRect(rect.translated(0, -top), color);
    });
    return true;
}

void RasterCache::Follow(const PaintContext& context, QSize deviceSize) {
    laidFrom = context.transform;
    // Kept on whole pixels, so that any move is a shift.
    const QTransform exact =
        context.transform * QTransform::fromScale(context.pixelRatio, context.pixelRatio);
    const QTransform wanted(exact.m11(), exact.m12(), exact.m21(), exact.m22(), std::round(exact.dx()),
                            std::round(exact.dy()));
    const QTransform previous = std::exchange(placement, wanted);
    const QPointF offset(wanted.dx() - previous.dx(), wanted.dy() - previous.dy());

    if (raster.size() != deviceSize) {
        raster = QImage(deviceSize, QImage::Format_ARGB32_Premultiplied);
        stale = DamageRegion(raster.rect());
        stale.AddExactly(raster.rect());
    } else if (previous * QTransform::fromTranslate(offset.x(), offset.y()) != wanted ||
               std::abs(offset.x()) >= raster.width() || std::abs(offset.y()) >= raster.height()) {
        stale.AddExactly(raster.rect());
    } else if (!offset.isNull()) {
        Shift(offset.toPoint());
    }
}

void RasterCache::Shift(QPoint offset) {
    const QRect kept = raster.rect() & raster.rect().translated(offset);
    const auto rowPart = [&](const QImage& image, int row) {
        return image.constScanLine(row) + static_cast<qsizetype>(kept.left()) * bytesPerPixel;
    };
    const auto keptBytes = static_cast<size_t>(kept.width()) * bytesPerPixel;
    if (AllCores::CanShareOut()) {
        // Into a second raster, so that the rows can be copied in any order; what it held besides is
        // painted anew.
        if (spare.size() != raster.size())
            spare = QImage(raster.size(), raster.format());
        uchar* const target = spare.bits();
        const qsizetype rowBytes = spare.bytesPerLine();
        const int rowsPerPart = std::max(lowestBand, kept.height() / (QThread::idealThreadCount() * 2) + 1);
        AllCores::Run((kept.height() + rowsPerPart - 1) / rowsPerPart, [&](size_t part) {
            const int first = kept.top() + static_cast<int>(part) * rowsPerPart;
            for (int row = first; row <= std::min(kept.bottom(), first + rowsPerPart - 1); ++row)
                std::memcpy(target + row * rowBytes + static_cast<qsizetype>(kept.left()) * bytesPerPixel,
                            rowPart(raster, row - offset.y()) -
                                static_cast<qsizetype>(offset.x()) * bytesPerPixel,
                            keptBytes);
        });
        std::swap(raster, spare);
    } else {
        for (int i = 0; i < kept.height(); ++i) {
            const int row = offset.y() > 0 ? kept.bottom() - i : kept.top() + i;
            std::memmove(raster.scanLine(row) + kept.left() * bytesPerPixel,
                         rowPart(raster, row - offset.y()) -
                             static_cast<qsizetype>(offset.x()) * bytesPerPixel,
                         keptBytes);
        }
    }
    const DamageRegion before = std::exchange(stale, DamageRegion(raster.rect()));
    for (const QRect& rect : before.Rects())
        stale.AddExactly(rect.translated(offset));
    for (const QRect& uncovered : QRegion(raster.rect()) - kept)
        stale.AddExactly(uncovered);
}

void RasterCache::Repair(const Group& group, Screen* screen) {
    if (stale.Rects().empty())
        return;
    const DamageRegion repairs = std::exchange(stale, DamageRegion(raster.rect()));
    // A repair that fails part of the way is done again with the next.
    auto redo = qScopeGuard([&] {
        for (const QRect& rect : repairs.Rects())
            stale.AddExactly(rect);
    });
    qint64 area = 0;
    for (const QRect& rect : repairs.Rects())
        area += Area(rect);
    if (area >= smallestTiledRepair && AllCores::CanShareOut())
        RepairInBands(group, repairs.Region(), screen);
    else
        RepairHere(group, repairs);
    redo.dismiss();
}

void RasterCache::RepairInBands(const Group& group, const QRegion& region, Screen* screen) {
    // Each band paints into its own image over the raster's rows, so that no two painters share a
    // device, and is clipped to its rows, so that no pixel is painted by two threads. The tree is only read
    // meanwhile.
    std::vector<const Group*> gathered;
    // Let go also when a part fails: later repairs would otherwise cull by these bounds of the past.
    const auto forget = qScopeGuard([&gathered] {
        for (const Group* each : gathered) {
            each->gatheredBounds.clear();
            for (auto& members : each->bandMembers)
                members.clear();
        }
    });
    GatherBounds(group, gathered);
    const Bands cut = CutIntoBands(gathered, region);
    const std::vector<QRect>& bands = cut.rects;
    MakeBandLists(gathered, placement, bands.size());
    // Taken in this order: a costly band that came late would keep all other threads waiting for it.
    std::vector<std::uint32_t> order(bands.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::ranges::greater(),
                             [&](std::uint32_t band) { return cut.costs[band]; });
    uchar* const pixels = raster.bits();
    const qsizetype rowBytes = raster.bytesPerLine();
    AllCores::Run(
        bands.size(),
        [&](size_t part) {
            const size_t i = order[part];
            const QRect& band = bands[i];
            SortIntoBand(gathered, cut, region, static_cast<int>(i));
            // From the raster's first row: moved up to the band's, the painter would place turned text a
            // row apart where a glyph's position rounds the other way. The band is what the engine takes
            // for its device, which it culls and rasterises against, so that a shape that reaches above
            // the band is filled in the band's rows alone and not in all those above.
            QImage rows(pixels, raster.width(), band.bottom() + 1, rowBytes, raster.format());
            rows.paintEngine()->setSystemClip(band);
            QPainter painter(&rows);
            painter.setRenderHints(smoothPainting);
            // A walk of the band's children for each of its rectangles: a painter clipped to one rectangle
            // fills faster than one clipped to a region of several, and the walks are short.
            for (const QRect& rect : region& band) {
                ClearForRepair(painter, rect, ground);
                group.PaintChildren({.painter = painter,
                                     .transform = placement,
                                     .window = rect,
                                     .zoomable = true,
                                     .band = static_cast<int>(i)});
            }
            painter.end();
            // While the band's rows are at hand, and no other thread writes to those of the screen.
            if (screen)
                CopyOut(*screen, screen->left & band.translated(screen->origin));
        },
        AllCores::Caller::Waits);
    if (screen) {
        for (const QRect& band : bands)
            screen->left -= band.translated(screen->origin);
    }
}

void RasterCache::GatherBounds(const Group& group, std::vector<const Group*>& gathered) {
    // Only the groups of many children are worth it, and they hold the objects of the diagram.
    constexpr size_t fewChildren = 32;
    for (const auto& child : group.children) {
        const auto* inner = dynamic_cast<const Group*>(child.get());
        if (!inner || inner->children.size() < fewChildren)
            continue;
        inner->gatheredBounds.clear();
        inner->gatheredBounds.reserve(inner->children.size());
        for (const auto& grandchild : inner->children)
            inner->gatheredBounds.push_back(grandchild->paintedBounds);
        gathered.push_back(inner);
    }
}

RasterCache::Slots RasterCache::SlotsOf(const QRectF& bounds, const QTransform& toRaster, int firstTop,
                                        int slotCount) {
    // As `QTransform::mapRect` places the rows, with room for what antialiasing adds there.
    constexpr double room = antialiasRoom;
    if (bounds.isEmpty())
        return std::nullopt;
    double top = toRaster.m22() * bounds.y() + toRaster.dy();
    double height = toRaster.m22() * bounds.height();
    if (height < 0) {
        height = -height;
        top -= height;
    }
    const double from = std::floor((top - room - firstTop) / slotRows);
    const double to = std::floor((top + height + room - firstTop) / slotRows);
    // Written so that bounds that are not a number reach no slot rather than a cast out of range.
    if (!(to >= 0) || !(from < slotCount))
        return std::nullopt;
    return std::pair(static_cast<int>(std::max(from, 0.0)),
                     static_cast<int>(std::min<double>(to, slotCount - 1)));
}

RasterCache::Bands RasterCache::CutIntoBands(const std::vector<const Group*>& gathered,
                                             const QRegion& region) const {
    // The rows are weighed in slots, by their pixels and the children that reach them, and cut into
    // bands of falling weight: the first threads take large ones, and the last bands are small, so
    // that all threads finish at about the same time. Each band has a share of what is left for each
    // thread, halved so that a band whose weight was misjudged does not keep the others waiting.
    constexpr double pixelsPerChild = 32 * 1024;
    const QRect bounds = region.boundingRect();
    const int slotCount = (bounds.height() + slotRows - 1) / slotRows;
    const auto slotRect = [&](int from, int to) {
        const int top = bounds.top() + from * slotRows;
        return QRect(bounds.left(), top, bounds.width(),
                     std::min(to * slotRows, bounds.height()) + bounds.top() - top);
    };
    std::vector<double> weights(slotCount);
    std::vector<int> reaching(slotCount + 1);
    std::size_t childCount = 0;
    for (const Group* inner : gathered)
        childCount += inner->gatheredBounds.size();
    std::vector<Slots> childSlots(childCount);
    auto next = childSlots.begin();
    for (const Group* inner : gathered) {
        const QTransform toRaster = inner->transform * placement;
        if (toRaster.type() > QTransform::TxScale)
            continue;
        for (const QRectF& each : inner->gatheredBounds) {
            const Slots& slots = *next++ = SlotsOf(each, toRaster, bounds.top(), slotCount);
            if (slots) {
                ++reaching[slots->first];
                --reaching[slots->second + 1];
            }
        }
    }
    double total = 0;
    int children = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        children += reaching[slot];
        const QRect rect = slotRect(slot, slot + 1);
        if (region.intersects(rect))
            weights[slot] = Area(rect) / pixelsPerChild + children;
        total += weights[slot];
    }

    Bands cut{.firstTop = bounds.top(), .slotCount = slotCount, .childSlots = std::move(childSlots)};
    const double threads = QThreadPool::globalInstance()->maxThreadCount();
    for (int from = 0; from < slotCount;) {
        const double share = total / (2 * threads);
        double weight = weights[from];
        int to = from + 1;
        for (; to < slotCount && weight < share; ++to)
            weight += weights[to];
        total -= weight;
        const QRect band = slotRect(from, to);
        if (region.intersects(band)) {
            cut.slots.emplace_back(from, to - 1);
            cut.rects.push_back(band);
            cut.costs.push_back(weight);
        }
        from = to;
    }
    return cut;
}

void RasterCache::MakeBandLists(const std::vector<const Group*>& gathered, const QTransform& placement,
                                std::size_t bandCount) {
    for (const Group* inner : gathered) {
        if ((inner->transform * placement).type() > QTransform::TxScale) {
            inner->bandMembers.clear();
            continue;
        }
        // Kept from the last repair, so that their room need not be found again.
        inner->bandMembers.resize(bandCount);
        for (auto& members : inner->bandMembers)
            members.clear();
    }
}

void RasterCache::SortIntoBand(const std::vector<const Group*>& gathered, const Bands& cut,
                               const QRegion& region, int band) const {
    // The band would otherwise look at every child. A child counts for it where its bounds on the raster
    // reach the columns that are repaired in the band, not merely its rows: damage scattered over the
    // diagram, as in playback, leaves most of the band's width as it was. Which of them it paints in is
    // then decided as before.
    const auto [firstSlot, lastSlot] = cut.slots[band];
    const auto reachesBand = [&](int from, int to) { return from <= lastSlot && to >= firstSlot; };
    using Span = std::pair<double, double>;
    std::vector<Span> spans;
    for (const QRect& rect : region) {
        const int from = std::max(0, (rect.top() - cut.firstTop) / slotRows);
        const int to = std::min(cut.slotCount - 1, (rect.bottom() - cut.firstTop) / slotRows);
        if (reachesBand(from, to))
            spans.emplace_back(rect.left() - antialiasRoom, rect.right() + 1 + antialiasRoom);
    }
    // Sorted and joined where they overlap or touch, so that a binary search finds the first that a child
    // may reach.
    std::ranges::sort(spans);
    size_t joined = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (joined > 0 && spans[i].first <= spans[joined - 1].second)
            spans[joined - 1].second = std::max(spans[joined - 1].second, spans[i].second);
        else
            spans[joined++] = spans[i];
    }
    spans.resize(joined);
    // In the order in which the weighing found them, which skipped the groups that are not sorted.
    auto childSlots = cut.childSlots.begin();
    for (const Group* inner : gathered) {
        if (inner->bandMembers.empty())
            continue;
        const QTransform toRaster = inner->transform * placement;
        std::vector<std::uint32_t>& members = inner->bandMembers[band];
        for (std::uint32_t i = 0; i < inner->gatheredBounds.size(); ++i) {
            const Slots& slots = *childSlots++;
            if (!slots || !reachesBand(slots->first, slots->second))
                continue;
            const QRectF& bounds = inner->gatheredBounds[i];
            const double left = toRaster.m11() * bounds.left() + toRaster.dx();
            const double right = toRaster.m11() * bounds.right() + toRaster.dx();
            const auto first = std::ranges::upper_bound(spans, std::min(left, right), {}, &Span::second);
            if (first != spans.end() && first->first < std::max(left, right))
                members.push_back(i);
        }
    }
}

void RasterCache::RepairHere(const Group& group, const DamageRegion& repairs) {
    QPainter painter(&raster);
    painter.setRenderHints(smoothPainting);
    PaintQueue queue(painter);
    for (const QRect& rect : repairs.Rects()) {
        ClearForRepair(painter, rect, ground);
        group.PaintChildren(
            {.painter = painter, .transform = placement, .window = rect, .zoomable = true, .queue = &queue});
        queue.Flush();
    }
}
