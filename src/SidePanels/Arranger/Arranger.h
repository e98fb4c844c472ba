#pragma once

#include "Platform/Display/Group.h"
#include "Platform/XmlNode.h"

#include <QHash>

class ArrangerItem;
class CanvasObject;
class Document;
class QuickScroller;
class ShotListCamera;

/// A scrolling list of cards that the user puts in order by dragging. Layout only sets targets; one
/// animation on one clock then takes all cards there.
class Arranger : public Group {
public:
    using Items = std::vector<std::shared_ptr<ArrangerItem>>;
    enum class Pace { Animated, Immediate };

    /// The sequence of a card that goes after all others.
    static constexpr int unplaced = 99999999;
    /// The opacity that collapsed content aims at. Being far below 0, it makes content vanish early in a
    /// collapse and appear late in an expansion, while no other card lies over it.
    static constexpr double contentAlphaDip = -5;

    Arranger(Document& theDoc, double localScale);

    /// Lays out header, scroller and footer in the list's size; the cards follow its width.
    void PositionPaneElements();
    void ScrollToTop();
    /// Scrolls the cards by wheel steps, up for positive ones.
    void WheelScroll(double steps);

    /// Appends the card without sorting or laying out.
    void InsertListItem(ArrangerItem& item, int sequence = unplaced, int subSequence = unplaced);
    void DeleteListItem(ArrangerItem& item);
    void Reset();

    int NumListItems() const { return static_cast<int>(listItems.size()); }
    /// In display order.
    const Items& GetAllItems() const { return listItems; }
    ArrangerItem* GetItemByID(const QString& id) const { return itemsByID.value(id); }
    template <class Card>
    std::vector<Card*> GetItemsByType(const ArrangerItem* except = nullptr) const {
        std::vector<Card*> cards;
        for (const auto& item : listItems) {
            if (auto* card = dynamic_cast<Card*>(item.get()); card && item.get() != except)
                cards.push_back(card);
        }
        return cards;
    }
    /// The shots in shooting order.
    std::vector<ShotListCamera*> GetAllShotListCameras() const;
    /// The shots by number.
    std::vector<ShotListCamera*> GetAllShotListCamerasSequential() const;

    /// Sorts the cards and gives them the sequences 0, 1, 2, ...
    void NormalizeList();
    void AlignAllItems();
    void AutoAnimateListItems(Pace pace);
    void AlignAndAnimate(Pace pace = Pace::Animated);
    /// Normalises and puts every card in its place at once.
    void NormalizeAlignAnimate();
    /// Renders the cards that are marked, or all, lets each update its dependents, and lays out.
    void AutoRenderAllItems(bool force = false);

    /// Echoes the diagram's selection: the card that shows `object`, if any, is selected and expanded.
    void MonitorSelection(const ArrangerItem* showing, CanvasObject* object, bool force = false);
    void SelectItem(const ArrangerItem& item, CanvasObject* reference = nullptr);
    void CollapseOthers(const ArrangerItem& item);

    // Dragging; `top` is the dragged card's, in the list's coordinates.
    void BubbleToTop(ArrangerItem& item);
    QPointF GetLocalMovePosition(QPointF stagePoint, QPointF offset) const;
    /// Opens a gap where the card would land.
    void MakeGaps(double top);
    void RemoveAllGaps();
    /// Puts the dropped card into its new place in the order.
    void MoveListItem(ArrangerItem& item, double top);

    void WrapItemsAsXML(XmlNode parent) const;
    /// Adds the cards that are the element's children, collapsed.
    void UnwrapXML(XmlNode element);

    Document& theDoc;
    /// The size of one layout unit.
    const double localScale;
    /// Panes above and below the cards; hidden unless the owner fills and shows them.
    Group& header = Add<Group>();
    Group& footer = Add<Group>();
    /// The card that is being dragged.
    Ref<ArrangerItem> movingItem;
    /// Set while a card itself selects something on the diagram, so that the echo is ignored.
    bool selectionImmunity = false;
    /// After every insertion, deletion and reset.
    Callback<> listChangedCallback;

private:
    void SortList();
    /// Null at the end of the list.
    ArrangerItem* CardToLandBefore(double top) const;
    bool JoinAnimation(ArrangerItem& item) const;
    void AutoPositionTick();
    void ApplyProgress(double progress);
    void KillAutoPosition();
    void FitScrollRange();

    QuickScroller& scroller;
    Group& scrollerContent;
    Items listItems;
    /// Of cards with equal ids, the first.
    QHash<QString, ArrangerItem*> itemsByID;
    qint64 animStartTime = 0;
    bool animating = false;
};
