#pragma once

#include "Platform/Display/Element.h"

#include <optional>

class RasterCache;

/// An element that holds others, bottom to top. Its size neither scales nor, unless asked, clips them.
class Group : public Element {
public:
    Group();
    ~Group() override;

    /// Creates a child on top of the others. Works in a constructor, too.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        // Held here until the group takes it, not to the end of the event as `Create` holds it: the end of an
        // event that made a whole scene would otherwise touch every element of it once more, and free none.
        const auto child = std::make_shared<T>(std::forward<Args>(args)...);
        try {
            child->Initialize();
        } catch (...) {
            KeepUntilEventEnds(child);
            throw;
        }
        AddChild(*child);
        return *child;
    }

    /// Takes the element from its former parent; a present child moves to the new place.
    void AddChild(Element& child) { AddChildAt(child, ChildCount()); }
    void AddChildAt(Element& child, int index);
    /// Does nothing for an element that is no child.
    void RemoveChild(Element& child);
    /// Removes the children from `index` on.
    void RemoveChildrenFrom(int index);
    void RemoveAllChildren() { RemoveChildrenFrom(0); }
    /// Puts the same children into another order at once.
    void ReorderChildren(const std::vector<Element*>& order);

    int ChildCount() const { return static_cast<int>(children.size()); }
    Element& ChildAt(int index) const { return *children.at(index); }
    /// -1 for an element that is no child.
    int IndexOf(const Element& child) const;

    /// The children of a class, as a copy that stays valid while the event lasts.
    template <class T = Element>
    std::vector<T*> Children() const {
        std::vector<T*> found;
        found.reserve(children.size());
        for (const auto& child : children) {
            if (auto* match = dynamic_cast<T*>(child.get()))
                found.push_back(match);
        }
        return found;
    }

    /// A group with a set size and pointer listeners is hit all over that size.
    QSizeF Size() const override;
    void SetSize(double width, double height);
    void SetWidth(double width);
    void SetHeight(double height);

    /// Fills the group's size behind the children; an invalid colour removes the fill.
    void SetBackground(const QColor& color);
    /// Shows, hits and measures only what lies within the group's size. To scroll, move a child.
    void SetClipping(bool clip);

    /// Keeps a raster of the part on screen, so that moving the group, or something over it, is a copy.
    /// Meant for the one large, zoomable group.
    void SetCachesRaster(bool cache);

protected:
    QRectF MeasureContent() const override;
    bool CanMeasureOffThread() const override;
    QRectF TurnedBounds(const QTransform& turning) const override;
    void Paint(const PaintContext& context) const override;
    Element* Pick(QPointF point) override;

    /// Called once a child has come or gone; a child that changes its place does both.
    virtual void ChildAdded(Element& /*child*/) {}
    virtual void ChildRemoved(Element& /*child*/) {}

private:
    friend class Element;
    friend class RasterCache;
    friend class Stage;

    QRectF SettleContent(const QTransform& parentToStage, DamageRegion* damage) override;
    QRectF SettleChildren(const QTransform& toStage, DamageRegion* damage);
    /// Settles the children that changed on all cores, each with all it holds on one thread, and notes
    /// their damage as one after another would have; gives their extent. Nothing where too few changed.
    std::optional<QRectF> SettleChildrenOnAllCores(const QTransform& toStage, DamageRegion* damage);
    /// Lays `ground`, where valid, under the children: the first that paints may take it over.
    void PaintChildren(const PaintContext& context, QColor ground = {}) const;
    void FillBackground(const PaintContext& context) const;
    /// Whether a child painted itself opaque on the ground, covering the whole window.
    static bool TakesGround(const Element& child, const PaintContext& context, const QColor& ground);
    static void Uncover(const Element& child, const QTransform& toStage, DamageRegion& damage);
    void Release(std::shared_ptr<Element> child);
    void SizeChanged();
    QRectF Frame() const { return {QPointF(), Size()}; }
    /// The content with the clip and the background taken into account.
    QRectF Framed(const QRectF& content) const;
    QRectF ChildrenBounds(const QTransform& mapping) const;
    /// The bounds of each shown child in own coordinates, those of many unmeasured children measured on all
    /// cores, each with all it holds on one thread; nothing where too few lack a measure.
    std::optional<std::vector<QRectF>> ChildBoundsOnAllCores() const;

    // First, after the element's own, what settling reads.
    std::vector<std::shared_ptr<Element>> children;
    std::unique_ptr<RasterCache> rasterCache;
    bool clipping = false;
    QColor background;
    /// What each child that has left covered in the last frame. Kept apart: when many leave at once, as
    /// playback's copies do at its end, what they covered together is most of the diagram.
    std::vector<QRectF> vacated;
    std::optional<double> fixedWidth;
    std::optional<double> fixedHeight;
    /// While the raster is repaired in bands: the painted bounds of the children side by side, so that
    /// each band culls them without a visit to each child. Otherwise empty.
    mutable std::vector<QRectF> gatheredBounds;
    /// At the same time, where it could be: for each band, which of the children reach it.
    mutable std::vector<std::vector<std::uint32_t>> bandMembers;
};
