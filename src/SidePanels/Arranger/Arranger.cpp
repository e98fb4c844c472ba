/*
 * Keeps cards in a vertical list, in the order of their sequence numbers. Layout runs in two
 * stages: `AlignAllItems` computes each card's `toY`, then `AutoAnimateListItems` moves the cards
 * there, at once or over frames, and fits the scroll range. A drag opens a gap through `MakeGaps`
 * and ends in `MoveListItem`, which renumbers the cards. Code that changes order, heights or
 * expansion has to align again afterwards, since the cards do not move by themselves.
 */
#include "SidePanels/Arranger/Arranger.h"

#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/QuickScroller.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "Toolbox/Easing.h"
#include "Toolbox/GUID.h"
#include "Toolbox/MyMath.h"

namespace {

constexpr double animationLength = 250;
constexpr double gapSize = 55;
/// As far as a dialog's rows go for one wheel step.
constexpr double wheelStepPixels = 10;

// Starts a fade from hidden content at the dip instead of at 0. From -5 to 1 the value turns
// positive only after 5/6 of the eased way; a collapse from 1 to -5 reaches 0 after 1/6.
double MakeAnimationAlpha(double alpha) {
    return alpha > 0 ? alpha : Arranger::contentAlphaDip;
}

} // namespace

Arranger::Arranger(Document& theDoc, double localScale)
    : theDoc(theDoc),
      localScale(localScale),
      scroller(Add<QuickScroller>(theDoc)),
      scrollerContent(Create<Group>()) {
    header.SetVisible(false);
    footer.SetVisible(false);
    scroller.neverScrollHorizontally = true;
    scroller.AddContent(scrollerContent);
}

void Arranger::PositionPaneElements() {
    const double headerHeight = header.IsVisible() ? header.Height() : 0;
    const double footerHeight = footer.IsVisible() ? footer.Height() : 0;
    header.SetWidth(Width());
    footer.SetWidth(Width());
    footer.SetY(Height() - footer.Height());
    scroller.SetY(headerHeight);
    scroller.SetSize(Width(), Height() - headerHeight - footerHeight);

    // Refitting renders every card again, so it is done only for a new width.
    if (scrollerContent.Width() != Width()) {
        scrollerContent.SetWidth(Width());
        for (const auto& item : listItems)
            item->FitToList();
    }
    AlignAndAnimate(Pace::Immediate);
}

void Arranger::ScrollToTop() {
    scroller.ResetAll();
}

void Arranger::WheelScroll(double steps) {
    // Cards open and close without a press on the list, and the list may have grown past its height since
    // the last one.
    scroller.EvaluateScrollPossibility();
    scroller.RelativeScroll(steps * wheelStepPixels);
}

void Arranger::InsertListItem(ArrangerItem& item, int sequence, int subSequence) {
    item.sequence = sequence;
    item.subSequence = subSequence;
    listItems.push_back(Share(item));
    // The first card with an id keeps the entry; a later one with the same id is in the list but
    // not found by id.
    if (!itemsByID.contains(item.UniqueID()))
        itemsByID.insert(item.UniqueID(), &item);
    scrollerContent.AddChild(item);
    listChangedCallback();
}

void Arranger::DeleteListItem(ArrangerItem& item) {
    theDoc.Trace();
    // A deleted card must not stay the dragged one, or `FitScrollRange` would hold still and the
    // gap would remain.
    if (movingItem == &item) {
        movingItem = nullptr;
        RemoveAllGaps();
    }
    scrollerContent.RemoveChild(item);
    std::erase_if(listItems, [&item](const auto& each) { return each.get() == &item; });

    itemsByID.remove(item.UniqueID());
    // Another card with the same id takes over the entry. If the deleted card was itself the later
    // one, the search finds the first again.
    if (const auto twin = std::ranges::find(listItems, item.UniqueID(), &ArrangerItem::UniqueID);
        twin != listItems.end())
        itemsByID.insert(item.UniqueID(), twin->get());
    listChangedCallback();
}

void Arranger::Reset() {
    theDoc.Trace();
    scrollerContent.RemoveAllChildren();
    header.RemoveAllChildren();
    footer.RemoveAllChildren();
    listItems.clear();
    itemsByID.clear();
    listChangedCallback();
}

std::vector<ShotListCamera*> Arranger::GetAllShotListCameras() const {
    return GetItemsByType<ShotListCamera>();
}

std::vector<ShotListCamera*> Arranger::GetAllShotListCamerasSequential() const {
    auto shots = GetAllShotListCameras();
    // Stable, so shots with equal numbers stay in shooting order.
    std::ranges::stable_sort(shots, {}, &ShotListCamera::shotCameraNumber);
    return shots;
}

void Arranger::SortList() {
    std::ranges::stable_sort(listItems, {},
                             [](const auto& item) { return std::pair(item->sequence, item->subSequence); });
}

// Afterwards each card's sequence is its index and its subsequence is 0. Sequences 2, 5, 5 become
// 0, 1, 2, and the two equal ones keep their order.
void Arranger::NormalizeList() {
    SortList();
    int sequence = 0;
    for (const auto& item : listItems) {
        item->sequence = sequence++;
        item->subSequence = 0;
    }
}

// Stacks the cards by their final heights, not by what is visible mid-animation. With three cards
// of height 40 and a gap of 55 before the second, the targets are 0, 95 and 135. The dragged card
// takes no room and its target is left alone.
void Arranger::AlignAllItems() {
    double top = 0;
    for (const auto& item : listItems) {
        if (item->moving)
            continue;
        item->toY = top + item->gapBefore;
        top = item->toY + item->FinalItemHeight();
    }
}

void Arranger::AlignAndAnimate(Pace pace) {
    AlignAllItems();
    AutoAnimateListItems(pace);
}

void Arranger::NormalizeAlignAnimate() {
    NormalizeList();
    AlignAndAnimate(Pace::Immediate);
}

void Arranger::AutoRenderAllItems(bool force) {
    theDoc.Trace();
    for (const auto& item : listItems) {
        item->AutoRender(force);
        item->AutoUpdateDependents();
    }
    AlignAndAnimate();
}

void Arranger::AutoAnimateListItems(Pace pace) {
    bool changed = false;
    // `|=` calls `JoinAnimation` for every card; a short-circuiting "or" would stop at the first
    // that starts.
    for (const auto& item : listItems)
        changed |= JoinAnimation(*item);

    if (pace == Pace::Immediate) {
        ApplyProgress(1);
    } else if (changed || animating) {
        // One clock serves all cards, so only the first change starts it and registers the tick.
        if (!std::exchange(animating, true)) {
            animStartTime = theDoc.Now();
            theDoc.screen->RegisterFrameEvent(*this, &Arranger::AutoPositionTick);
        }
        AutoPositionTick();
    } else {
        // Nothing has to move, but the last card's height may have changed.
        FitScrollRange();
    }
}

bool Arranger::JoinAnimation(ArrangerItem& item) const {
    // A card that is under way keeps its start, and so bends towards a new target without a jump.
    const bool startsMoving = !item.animatingPosition && !item.moving && item.toY != item.Y();
    if (startsMoving) {
        item.fromY = item.Y();
        item.animatingPosition = true;
    }

    // The target is limited just as `ApplyProgress` limits what it sets. Compared unlimited,
    // collapsed content would seem to be short of -5 forever and fade anew at each layout.
    const bool startsFading =
        !item.animatingAlpha && MyMath::LimitAlpha(item.contentToAlpha) != item.body.Alpha();
    if (startsFading) {
        item.contentFromAlpha = MakeAnimationAlpha(item.body.Alpha());
        item.animatingAlpha = true;
    }
    return startsMoving || startsFading;
}

void Arranger::AutoPositionTick() {
    ApplyProgress(Easing::Progress(theDoc.Now() - animStartTime, animationLength));
}

void Arranger::ApplyProgress(double progress) {
    const double eased = Easing::EaseInOutQuad(progress);
    for (const auto& item : listItems) {
        // The dragged card follows the pointer, so the animation must not place it.
        if (item->animatingPosition && !item->moving)
            item->SetY(std::lerp(item->fromY, item->toY, eased));
        if (item->animatingAlpha) {
            const double alpha =
                MyMath::LimitAlpha(std::lerp(item->contentFromAlpha, item->contentToAlpha, eased));
            item->body.SetAlpha(alpha);
            item->body.SetVisible(alpha > 0);
        }
    }
    FitScrollRange();
    if (progress >= 1)
        KillAutoPosition();
}

// Clearing the flags lets each card take its current place and opacity as the start of the next
// animation.
void Arranger::KillAutoPosition() {
    theDoc.screen->UnregisterFrameEvent(*this, &Arranger::AutoPositionTick);
    animating = false;
    for (const auto& item : listItems) {
        item->animatingPosition = false;
        item->animatingAlpha = false;
    }
}

void Arranger::FitScrollRange() {
    // The list must not shift under a card that is being dragged.
    if (movingItem)
        return;

    // Counting the last card's target keeps the scroll position while rebuilt cards find their places.
    const ArrangerItem* last = listItems.empty() ? nullptr : listItems.back().get();
    // A last card of height 40 that slides from 300 to 200 counts as 340 until it arrives.
    scrollerContent.SetHeight(last ? std::max(last->Y(), last->toY) + last->FinalItemHeight() : 0);
    if (!scroller.IsAnimating())
        scroller.AutoContainAll();
}

// Without a card to show, all are deselected but keep their expansion. `force` also gets past the
// immunity.
void Arranger::MonitorSelection(const ArrangerItem* showing, CanvasObject* object, bool force) {
    if (selectionImmunity && !force)
        return;

    for (const auto& item : listItems) {
        if (item.get() == showing)
            item->SetSelected(true, object, force);
        else
            item->SetSelected(false);
    }
    if (showing)
        CollapseOthers(*showing);
}

void Arranger::SelectItem(const ArrangerItem& item, CanvasObject* reference) {
    for (const auto& each : listItems)
        each->SetSelected(each.get() == &item, reference);
}

void Arranger::CollapseOthers(const ArrangerItem& item) {
    for (const auto& each : listItems)
        each->SetExpanded(each.get() == &item);
    AlignAndAnimate();
}

void Arranger::BubbleToTop(ArrangerItem& item) {
    // Adding a card that has left the list would bring it back.
    if (item.Parent() == &scrollerContent)
        scrollerContent.AddChild(item);
}

QPointF Arranger::GetLocalMovePosition(QPointF stagePoint, QPointF offset) const {
    return scrollerContent.GlobalToLocal(stagePoint) - offset;
}

// The dragged card's top is compared with each card's middle. For a card at 100 with height 40, a
// top of 119 lands before it and 120 goes on to the next. The current position counts, not the
// target. The dragged card is skipped by its `moving` flag, so that must still be set when it is
// dropped.
ArrangerItem* Arranger::CardToLandBefore(double top) const {
    const auto found = std::ranges::find_if(listItems, [top](const auto& item) {
        return !item->moving && top < item->Y() + item->FinalItemHeight() / 2;
    });
    return found == listItems.end() ? nullptr : found->get();
}

void Arranger::MakeGaps(double top) {
    // Leaves at most one gap open. Past the last middle there is none, as the card then goes to
    // the end.
    RemoveAllGaps();
    if (ArrangerItem* next = CardToLandBefore(top))
        next->gapBefore = gapSize * localScale;
}

void Arranger::RemoveAllGaps() {
    for (const auto& item : listItems)
        item->gapBefore = 0;
}

void Arranger::MoveListItem(ArrangerItem& item, double top) {
    theDoc.Trace();
    const auto places = [this] {
        std::vector<std::pair<const ArrangerItem*, int>> held;
        for (const auto& each : listItems)
            held.emplace_back(each.get(), each->sequence);
        return held;
    };
    // Holds the order and the numbers, so a change in either marks the document as edited.
    const auto before = places();
    // Cards that were read may share a sequence, which would leave the place between them unnamed.
    NormalizeList();
    const ArrangerItem* next = CardToLandBefore(top);
    item.sequence = next ? next->sequence : unplaced;
    // Sorts the card just ahead of the one whose sequence it borrows. With A, B, C at 0, 1, 2 and
    // C dropped before B, C becomes (1, -1) and precedes B at (1, 0); renumbering gives A 0, C 1,
    // B 2.
    item.subSequence = -1;
    NormalizeList();

    // Closing the gaps that a taken-over shot or a file left changes the stored places even when the
    // card lands where it was.
    if (places() != before)
        theDoc.SetEdited();
}

void Arranger::WrapItemsAsXML(XmlNode parent) const {
    for (const auto& item : listItems)
        item->WrapAsXML(parent);
}

void Arranger::UnwrapXML(XmlNode element) {
    theDoc.Trace();
    // Each card makes an id before it reads its stored one: the same ids in the same order, their digests
    // taken on all cores.
    theDoc.guid->MakeAhead(element.Children(ShotListCamera::xmlName).size());
    for (const XmlNode child : element.Children()) {
        // An unknown element is logged and skipped, and the remaining cards are still read.
        if (child.Name() != ShotListCamera::xmlName) {
            const QString name = QString::fromUtf8(QByteArrayView(child.Name()));
            theDoc.logging->LogError("Error: ArrangerItem \"" + name + "\" Not Configured!");
            continue;
        }

        ArrangerItem& item = Create<ShotListCamera>(*this);
        // Has to precede `InsertListItem`, which files the card under its id and takes its
        // sequence.
        item.UnwrapXML(child);
        item.SetExpanded(false);
        item.Init();
        InsertListItem(item, item.sequence, 0);
    }
    // Sorts without renumbering, so the stored sequences survive loading, gaps and duplicates
    // included.
    SortList();
    AutoRenderAllItems();
    // Ends the animation that rendering has just started, so the loaded cards appear in place.
    AlignAndAnimate(Pace::Immediate);
}
