#include "Platform/Display/Group.h"

#include "Platform/AllCores.h"
#include "Platform/Display/DamageRegion.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/PaintContext.h"
#include "Platform/Display/RasterCache.h"

#include <QScopeGuard>

#include <algorithm>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

/// How far antialiasing and pixel snapping may reach beyond an element's bounds.
constexpr double fringe = 2;
/// What the list of children takes on its first child.
constexpr std::size_t firstChildRoom = 4;
/// Fewer changed or unmeasured children than this are settled or measured on the calling thread: a drag
/// settles a handful, and sharing out costs some microseconds.
constexpr std::size_t leastSharedChildren = 64;
/// The children handed out to a thread at a time.
constexpr std::size_t childrenPerPart = 16;
/// Set on the thread that shares out settling or measuring while it does, so that the groups it handles
/// itself as its part do not share out again.
thread_local bool sharingOutChildren = false;

/// For normalised rectangles, and so much cheaper than `QRectF::intersects`.
bool Overlap(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom() &&
           !a.isEmpty();
}

} // namespace

Group::Group() = default;

Group::~Group() {
    for (const auto& child : children)
        child->parent = nullptr;
}

void Group::AddChildAt(Element& child, int index) {
    for (const Element* above = this; above; above = above->parent) {
        if (above == &child)
            throw std::logic_error("An element cannot hold itself");
    }
    if (child.parent == this && children[std::clamp(index, 0, ChildCount() - 1)].get() == &child)
        return;
    auto shared = Share(child);
    child.RemoveFromParent();
    // Most groups hold a few children, which then take one block instead of growing through three.
    if (children.capacity() == 0)
        children.reserve(firstChildRoom);
    children.insert(children.begin() + std::clamp(index, 0, ChildCount()), std::move(shared));
    child.parent = this;
    child.LookChanged();
    InvalidateMeasures();
    ChildAdded(child);
}

void Group::RemoveChild(Element& child) {
    if (child.parent != this)
        return;
    const auto place = children.begin() + IndexOf(child);
    auto removed = std::move(*place);
    children.erase(place);
    Release(std::move(removed));
}

void Group::RemoveChildrenFrom(int index) {
    // From the top, each out of the list before it is let go of, without looking for it there.
    while (ChildCount() > std::max(index, 0)) {
        std::shared_ptr<Element> child = std::move(children.back());
        children.pop_back();
        Release(std::move(child));
    }
}

void Group::Release(std::shared_ptr<Element> child) {
    if (const QRectF covered = std::exchange(child->paintedBounds, {}); !covered.isNull())
        vacated.push_back(covered);
    child->LookChanged();
    child->parent = nullptr;
    InvalidateMeasures();
    ChildRemoved(*child);
    KeepUntilEventEnds(std::move(child));
}

void Group::ReorderChildren(const std::vector<Element*>& order) {
    const auto isChild = [this](const Element* element) { return element->parent == this; };
    if (order.size() != children.size() || !std::ranges::all_of(order, isChild))
        throw std::logic_error("A new order must name the same children");
    std::vector<std::shared_ptr<Element>> reordered;
    reordered.reserve(order.size());
    for (Element* child : order) {
        if (child != children[reordered.size()].get())
            child->LookChanged();
        reordered.push_back(Share(*child));
    }
    children = std::move(reordered);
}

int Group::IndexOf(const Element& child) const {
    // From the top, where the newest and most often removed children are.
    int index = child.parent == this ? ChildCount() - 1 : -1;
    while (index >= 0 && children[index].get() != &child)
        --index;
    return index;
}

QSizeF Group::Size() const {
    if (fixedWidth && fixedHeight)
        return {*fixedWidth, *fixedHeight};
    QSizeF reach(0, 0);
    for (const auto& child : children) {
        if (!child->visible)
            continue;
        const QRectF box = dynamic_cast<const Group*>(child.get())
                               ? child->transform.mapRect(QRectF(QPointF(), child->Size()))
                               : child->BoundsUnder(child->transform);
        reach = reach.expandedTo({box.right(), box.bottom()});
    }
    return {fixedWidth.value_or(reach.width()), fixedHeight.value_or(reach.height())};
}

void Group::SetSize(double width, double height) {
    SetWidth(width);
    SetHeight(height);
}

void Group::SetWidth(double width) {
    if (std::exchange(fixedWidth, std::max(0.0, width)) != width)
        SizeChanged();
}

void Group::SetHeight(double height) {
    if (std::exchange(fixedHeight, std::max(0.0, height)) != height)
        SizeChanged();
}

void Group::SizeChanged() {
    if (clipping || background.isValid())
        ContentChanged();
}

void Group::SetBackground(const QColor& color) {
    if (std::exchange(background, color) != color)
        ContentChanged();
}

void Group::SetClipping(bool clip) {
    if (std::exchange(clipping, clip) != clip)
        ContentChanged();
}

void Group::SetCachesRaster(bool cache) {
    if (cache != (rasterCache != nullptr))
        rasterCache = cache ? std::make_unique<RasterCache>() : nullptr;
}

QRectF Group::Framed(const QRectF& content) const {
    if (!clipping && !background.isValid())
        return content;
    const QRectF shown = clipping ? content & Frame() : content;
    return background.isValid() ? shown | Frame() : shown;
}

QRectF Group::ChildrenBounds(const QTransform& mapping) const {
    // In own coordinates, where each child is mapped by its own placement alone.
    const bool own = mapping.type() == QTransform::TxNone;
    QRectF bounds;
    // The first measure after a load walks every element of the diagram, which waits for memory.
    if (own && children.size() >= leastSharedChildren && !sharingOutChildren && AllCores::CanShareOut()) {
        if (const auto measured = ChildBoundsOnAllCores()) {
            for (const QRectF& child : *measured)
                bounds = United(bounds, child);
            return bounds;
        }
    }
    for (const auto& child : children) {
        if (child->visible)
            bounds = United(bounds,
                            own ? child->BoundsInParent() : child->BoundsUnder(child->transform * mapping));
    }
    return bounds;
}

std::optional<std::vector<QRectF>> Group::ChildBoundsOnAllCores() const {
    const auto unmeasured = [](const auto& child) { return child->visible && !child->contentBoundsValid; };
    if (std::cmp_less(std::ranges::count_if(children, unmeasured), leastSharedChildren))
        return std::nullopt;
    // Null for a hidden child, which counts for nothing, as null bounds do.
    std::vector<QRectF> bounds(children.size());
    std::vector<char> left(children.size(), 0);
    {
        sharingOutChildren = true;
        const auto sharedOut = qScopeGuard([] { sharingOutChildren = false; });
        AllCores::ForEach(children.size(), childrenPerPart, [&](std::size_t i) {
            const Element& child = *children[i];
            if (!child.visible)
                return;
            if (child.MeasuresOffThread())
                bounds[i] = child.BoundsInParent();
            else
                left[i] = 1;
        });
    }
    // Those that would lay out text, on the program's thread.
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (left[i])
            bounds[i] = children[i]->BoundsInParent();
    }
    return bounds;
}

QRectF Group::MeasureContent() const {
    const QRectF bounds = Framed(ChildrenBounds({}));
    return bounds.isNull() ? QRectF() : bounds;
}

bool Group::CanMeasureOffThread() const {
    return std::ranges::all_of(children, [](const auto& child) { return child->MeasuresOffThread(); });
}

QRectF Group::TurnedBounds(const QTransform& turning) const {
    return clipping || background.isValid() ? Element::TurnedBounds(turning) : ChildrenBounds(turning);
}

QRectF Group::SettleContent(const QTransform& parentToStage, DamageRegion* damage) {
    const QTransform toStage = transform * parentToStage;
    if (rasterCache)
        return Framed(rasterCache->Settle(*this, toStage, damage));
    if (!damage || !(clipping || background.isValid()))
        return Framed(SettleChildren(toStage, damage));

    const QRectF frameOnStage = toStage.mapRect(Frame());
    DamageRegion inside(clipping ? (frameOnStage & QRectF(damage->Limits())).toAlignedRect()
                                 : damage->Limits());
    const QRectF extent = Framed(SettleChildren(toStage, &inside));
    for (const QRect& rect : inside.Rects())
        damage->AddExactly(rect);
    // A frame that is measured from the children moves with them.
    if (!(fixedWidth && fixedHeight) && !inside.Rects().empty()) {
        damage->Add(frameOnStage);
        damage->Add((transform.inverted() * toStage).mapRect(paintedBounds));
    }
    return extent;
}

QRectF Group::SettleChildren(const QTransform& toStage, DamageRegion* damage) {
    QRectF extent;
    // The stage's children uncover damage that others noted before them, and so stay in order.
    std::optional<QRectF> shared;
    if (parent && children.size() >= leastSharedChildren && !sharingOutChildren && AllCores::CanShareOut())
        shared = SettleChildrenOnAllCores(toStage, damage);
    if (shared) {
        extent = *shared;
    } else {
        for (const auto& child : children) {
            if (child->changed || child->descendantChanged)
                child->Settle(toStage, damage);
            else if (damage && !parent)
                Uncover(*child, toStage, *damage);
            extent = United(extent, child->paintedBounds);
        }
    }
    // After the covers, since what was taken away may have lain over one.
    // Tested first, so that a group that lost no child is only read.
    if (!vacated.empty()) {
        if (damage) {
            for (const QRectF& covered : vacated)
                damage->Add(toStage.mapRect(covered));
        }
        vacated.clear();
    }
    return extent;
}

std::optional<QRectF> Group::SettleChildrenOnAllCores(const QTransform& toStage, DamageRegion* damage) {
    std::vector<std::uint32_t> due;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i]->changed || children[i]->descendantChanged)
            due.push_back(static_cast<std::uint32_t>(i));
    }
    if (due.size() < leastSharedChildren)
        return std::nullopt;

    // Settling one child reads and writes only what it holds, but the damage of each is merged with what
    // came before, so each part notes it in a log of its own, merged below in the children's order.
    struct Outcome {
        /// Where the child's rectangles end in the log of its part.
        std::size_t loggedEnd = 0;
        /// Left to the program's thread, where settling would lay out text.
        bool left = false;
    };
    std::vector<Outcome> outcomes(due.size());
    const std::size_t partCount = (due.size() + childrenPerPart - 1) / childrenPerPart;
    std::vector<DamageRegion> logs;
    if (damage)
        logs.assign(partCount, DamageRegion::Log(damage->Limits()));
    {
        sharingOutChildren = true;
        const auto sharedOut = qScopeGuard([] { sharingOutChildren = false; });
        // Whether a child would lay out text is asked on every thread alike, so that the same children
        // are left whichever thread takes them.
        AllCores::Run(partCount, [&](std::size_t part) {
            DamageRegion* const log = damage ? &logs[part] : nullptr;
            const std::size_t end = std::min(due.size(), (part + 1) * childrenPerPart);
            for (std::size_t i = part * childrenPerPart; i < end; ++i) {
                Element& child = *children[due[i]];
                if (child.MeasuresOffThread())
                    child.Settle(toStage, log);
                else
                    outcomes[i].left = true;
                if (log)
                    outcomes[i].loggedEnd = log->Rects().size();
            }
        });
    }

    QRectF extent;
    std::size_t next = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Element& child = *children[i];
        if (next < due.size() && due[next] == i) {
            if (outcomes[next].left) {
                child.Settle(toStage, damage);
            } else if (damage) {
                const std::vector<QRect>& logged = logs[next / childrenPerPart].Rects();
                const std::size_t from = next % childrenPerPart == 0 ? 0 : outcomes[next - 1].loggedEnd;
                for (std::size_t r = from; r < outcomes[next].loggedEnd; ++r)
                    damage->AddExactly(logged[r]);
            }
            ++next;
        }
        extent = United(extent, child.paintedBounds);
    }
    return extent;
}

void Group::Uncover(const Element& child, const QTransform& toStage, DamageRegion& damage) {
    // What changed under a child of the stage that is as it was, and hides it, need not be painted again.
    // Its edges may be partly covered where they fall between pixels, and are kept, but for those at the
    // stage's own.
    if (!child.visible || child.alpha != 1 || child.colorTransform ||
        child.transform.type() > QTransform::TxScale)
        return;
    const QRect limits = damage.Limits();
    // Kept near the stage, so that every edge below is a number of pixels in range.
    const QRectF covered =
        (child.transform * toStage).mapRect(child.OpaqueArea()) & QRectF(limits).adjusted(-1, -1, 1, 1);
    if (covered.isEmpty())
        return;
    const auto from = [](double edge, int limit) {
        return edge <= limit ? limit : static_cast<int>(std::ceil(edge)) + 1;
    };
    const auto to = [](double edge, int limit) {
        return edge >= limit + 1 ? limit : static_cast<int>(std::floor(edge)) - 2;
    };
    const QRect inner(QPoint(from(covered.left(), limits.left()), from(covered.top(), limits.top())),
                      QPoint(to(covered.right(), limits.right()), to(covered.bottom(), limits.bottom())));
    if (!inner.isEmpty())
        damage.Uncover(inner);
}

void Group::Paint(const PaintContext& context) const {
    // A raster at the bottom may take the background over, and so spare filling what it covers anyway.
    if (background.isValid() && !clipping && !rasterCache) {
        PaintChildren(context, context.Tinted(background));
        return;
    }
    if (background.isValid())
        FillBackground(context);
    if (clipping) {
        context.painter.save();
        context.Begin().setClipRect(Frame(), Qt::IntersectClip);
        PaintContext clipped = context;
        if (!context.window.isNull())
            clipped.window &= context.transform.mapRect(Frame());
        if (context.window.isNull() || !clipped.window.isEmpty())
            PaintChildren(clipped);
        context.Flush();
        context.painter.restore();
    } else if (rasterCache && !context.window.isNull() && !context.colors) {
        rasterCache->Paint(*this, context);
    } else {
        PaintChildren(context);
    }
}

void Group::FillBackground(const PaintContext& context) const {
    // The stage's own background is most of a large repair, and would be filled on one core.
    const QColor color = context.Tinted(background);
    if (parent || !RasterCache::FillInBands(context, Frame(), color))
        context.Begin().fillRect(Frame(), color);
}

void Group::PaintChildren(const PaintContext& context, QColor ground) const {
    const bool culling = !context.window.isNull();
    const QRectF wanted =
        culling ? context.transform.inverted().mapRect(Grown(context.window, fringe)) : QRectF();
    const bool gathered = culling && gatheredBounds.size() == children.size();
    const auto paint = [&](size_t i) {
        const auto& child = children[i];
        if (culling ? !Overlap(gathered ? gatheredBounds[i] : child->paintedBounds, wanted)
                    : !child->visible || child->alpha == 0)
            return;
        PaintContext inner = context;
        inner.transform = child->transform * context.transform;
        inner.opacity *= child->alpha;
        inner.frame = nullptr;
        ColorTransform colors;
        if (child->colorTransform) {
            colors = context.colors ? child->colorTransform->Then(*context.colors) : *child->colorTransform;
            inner.colors = &colors;
        }
        if (ground.isValid()) {
            // Only the stage's first child lies under everything else that the frame paints.
            PaintContext bottom = inner;
            bottom.frame = parent ? nullptr : context.frame;
            if (TakesGround(*child, bottom, ground)) {
                ground = QColor();
                return;
            }
        }
        if (std::exchange(ground, QColor()).isValid())
            FillBackground(context);
        child->Paint(inner);
    };
    // Only the children that reach the band, in their order, where they were sorted out for it.
    if (gathered && context.band >= 0 && static_cast<size_t>(context.band) < bandMembers.size()) {
        for (const std::uint32_t i : bandMembers[context.band])
            paint(i);
    } else {
        for (size_t i = 0; i < children.size(); ++i)
            paint(i);
    }
    if (ground.isValid())
        FillBackground(context);
}

bool Group::TakesGround(const Element& child, const PaintContext& context, const QColor& ground) {
    const auto* cached = dynamic_cast<const Group*>(&child);
    return cached && cached->rasterCache && !cached->clipping && !cached->background.isValid() &&
           !context.window.isNull() && !context.colors &&
           cached->rasterCache->PaintOnGround(*cached, context, ground);
}

Element* Group::Pick(QPointF point) {
    if (clipping && !Frame().contains(point))
        return nullptr;
    for (const auto& child : children | std::views::reverse) {
        if (!child->visible || !child->pointerEnabled || !child->transform.isInvertible())
            continue;
        if (Element* hit = child->Pick(child->transform.inverted().map(point)))
            return hit;
    }
    const bool solid = background.isValid() || (HasPointerListeners() && (fixedWidth || fixedHeight));
    return solid && Frame().contains(point) ? this : nullptr;
}
