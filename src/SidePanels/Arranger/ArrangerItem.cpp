/*
 * A card with a title and a body that collapses, which tells clicks from long presses and can be
 * dragged by its title. A press on either part is recorded and watched by a frame tick until it
 * becomes a click, a drag or nothing. During a drag the card takes over the screen's pointer
 * handlers and positions itself, while the `Arranger` moves the others around it. Content is
 * rendered late: it is only marked while the card is collapsed, and drawn when the card expands.
 */
#include "SidePanels/Arranger/ArrangerItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/StaticAssets.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/Arranger/Arranger.h"
#include "Toolbox/GUID.h"

namespace {

// Sizes are layout units.
constexpr double titleUnits = 42;
constexpr double handleSize = 20;
constexpr double handleInset = 8;
constexpr double selectionBarWidth = 8;
/// A card that is picked up drops by this much, which shows that it has come loose.
constexpr double pickUpDrop = 4;

constexpr double handleAlpha = 0.15;
constexpr double titleTintAlpha = 0.25;
constexpr double selectionBarAlpha = 0.75;
constexpr double draggedAlpha = 0.8;
constexpr quint32 defaultSelectionColor = 0x808080;
constexpr qint64 longPressTime = 400;

} // namespace

ArrangerItem::ArrangerItem(Arranger& arranger, const char* elementName)
    : theArranger(arranger),
      theDoc(arranger.theDoc),
      titleHeight(Units(titleUnits)),
      elementName(elementName),
      uniqueID(theDoc.guid->create()) {}

// Loaded on first use and shared by all cards.
const Artwork& ArrangerItem::RearrangeHandleArtwork() {
    static const Artwork handle = Artwork::Icon("RearrangeHandle");
    return handle;
}

double ArrangerItem::Units(double units) const {
    return units * theArranger.localScale;
}

void ArrangerItem::Init() {
    InitTitle();
    body.SetY(titleHeight);
    contentSelectionBar.SetSize(Units(selectionBarWidth), 0);
    contentSelectionBar.SetVisible(false);
    SetSelectionColors(defaultSelectionColor);
    ListenOn(title);
    ListenOn(content);

    // Both parts are built before `FitToList`, which forces a render of them.
    BuildTitle();
    BuildContent();
    FitToList();
}

void ArrangerItem::InitTitle() {
    titleBackground.SetArtwork(theDoc.staticAssets->shotListTitleBackground);
    titleBackground.SetStretched(true);
    rearrangeHandle.SetSize(Units(handleSize), Units(handleSize));
    rearrangeHandle.SetAlpha(handleAlpha);
    titleSelectionTint.SetVisible(false);
}

void ArrangerItem::FitToList() {
    const double width = theArranger.Width();
    title.SetSize(width, titleHeight);
    titleBackground.SetSize(width, titleHeight);
    titleSelectionTint.SetSize(width, titleHeight);
    // At scale 1 and width 300 the handle stands at x 272, 8 short of the right edge, and at y 11
    // in the title of 42.
    rearrangeHandle.SetPosition(width - Units(handleInset + handleSize),
                                (titleHeight - Units(handleSize)) / 2);
    content.SetWidth(width);
    AutoRender(true);
}

void ArrangerItem::SetSelectionColors(quint32 color) {
    titleSelectionTint.SetBackground(Rgb(color, titleTintAlpha));
    contentSelectionBar.SetBackground(Rgb(color, selectionBarAlpha));
}

void ArrangerItem::AutoRender(bool force) {
    // The exchange stands first so that a forced render clears the mark too.
    if (std::exchange(mustRenderTitle, false) || force)
        RenderTitle();
    // A collapsed card keeps this mark until `SetExpanded` opens it, which spares rendering
    // content that nobody sees.
    mustRenderContent |= force;
    if (expanded)
        EnsureContent();
}

void ArrangerItem::EnsureContent() {
    // The mark is cleared before rendering, so one that is set meanwhile is not lost.
    if (std::exchange(mustRenderContent, false))
        RenderContent();
}

void ArrangerItem::BuildAndRender() {
    theDoc.Trace();
    BuildTitle();
    BuildContent();
    AutoRender();
    theArranger.AlignAndAnimate();
}

// Sets only the state and the target opacity; the caller has to align the list for anything to
// move. Content is rendered here because `FinalItemHeight` needs its height for that layout.
void ArrangerItem::SetExpanded(bool expand) {
    expanded = expand;
    contentToAlpha = expand ? 1 : Arranger::contentAlphaDip;
    if (expand)
        EnsureContent();
}

// The height after any running fade, which lets the layout aim at final places from the start.
double ArrangerItem::FinalItemHeight() const {
    return titleHeight + (expanded ? content.Height() : 0);
}

QPointF ArrangerItem::PendingSlide() const {
    const Element* list = Parent();
    if (!list || moving)
        return {};
    // The difference of two mapped points, so the list's own position cancels out. A card at 100
    // bound for 140 yields 40 down, as scaled on the stage. A dragged card has no valid target and
    // yields nothing.
    return list->LocalToGlobal({X(), toY}) - list->LocalToGlobal(Position());
}

void ArrangerItem::SetSelected(bool select, CanvasObject* reference, bool force) {
    // The same state with another reference still goes through, as the content may mark a
    // different object.
    if (select == selected && selectionReference.Get() == reference && !force)
        return;

    selected = select;
    selectionReference = reference;
    titleSelectionTint.SetVisible(select);
    SetContentSelection(select, reference);
}

void ArrangerItem::TitleClick(QPointF /*point*/) {
    SetExpanded(!expanded);
    theArranger.AlignAndAnimate();
}

void ArrangerItem::ListenOn(Group& part) {
    part.On(PointerEventType::Down, Bind([this, &part](PointerEvent& event) { MouseDown(part, event); }));
    part.On(PointerEventType::Move, Bind([this](PointerEvent& event) { MouseMove(event); }));
    part.On(PointerEventType::Up, Bind([this](PointerEvent&) { MouseUp(); }));
    part.On(PointerEventType::Out, Bind([this](PointerEvent&) { EndPress(); }));
}

void ArrangerItem::MouseDown(Group& part, const PointerEvent& event) {
    theDoc.Trace();
    ScreenInteraction& screen = *theDoc.screen;
    // The press that makes `AutoCancelDialog` return true is used up by that and does not reach
    // the card.
    if (screen.IsModal() || screen.AutoCancelDialog())
        return;

    mouseDownTarget = part;
    mouseDownPoint = event.stagePosition;
    mouseDownTime = theDoc.Now();
    screen.RegisterFrameEvent(*this, &ArrangerItem::MouseDownTick);
}

void ArrangerItem::MouseMove(const PointerEvent& event) {
    // A pointer that wanders beyond the margin makes the press neither a click nor a long press.
    if (mouseDownTarget && theDoc.screen->BeyondTouchMargin(mouseDownPoint, event.stagePosition))
        EndPress();
}

void ArrangerItem::MouseUp() {
    // Null once the press has ended through movement, leaving the part or a long press, so the
    // release does nothing more.
    const Group* part = mouseDownTarget.Get();
    if (!part || theArranger.movingItem)
        return;

    theDoc.Trace();
    EndPress();
    // `EndPress` cleared the target, but `part` still tells which one it was. The click counts at
    // the point of the press, not of the release.
    if (part == &title)
        TitleClick(title.GlobalToLocal(mouseDownPoint));
    else
        ContentClick(content.GlobalToLocal(mouseDownPoint));
}

void ArrangerItem::MouseDownTick() {
    if (theDoc.Now() - mouseDownTime <= longPressTime)
        return;

    // Read before `EndPress` clears it. A long press on the content just ends, without a click or
    // a drag.
    const bool onTitle = mouseDownTarget.Get() == &title;
    EndPress();
    if (onTitle)
        StartDrag();
}

void ArrangerItem::EndPress() {
    mouseDownTarget = nullptr;
    theDoc.screen->UnregisterFrameEvent(*this, &ArrangerItem::MouseDownTick);
}

void ArrangerItem::StartDrag() {
    theDoc.Trace();
    // Set before any layout, so that the other cards close up as if this one had left.
    moving = true;
    // The slide into the new slot must start from the drop, not from where an earlier one began.
    animatingPosition = false;
    theArranger.movingItem = this;
    // These replace the scroller's, so the list stands still.
    theDoc.screen->takeoverMouseMove = Bind([this](PointerEvent& event) {
        MovingMouseMove(event.stagePosition);
        return true;
    });
    theDoc.screen->takeoverMouseUp = Bind([this](PointerEvent& event) {
        MovingMouseUp(event.stagePosition);
        return true;
    });
    theDoc.screen->RegisterFrameEvent(*this, &ArrangerItem::DragTick);

    SetAlpha(draggedAlpha);
    // Taken before the card moves. Gripped 10 below its top at scale 1, the offset is 6, which
    // puts the top 4 lower than it was.
    moveOffset = title.GlobalToLocal(mouseDownPoint) - QPointF(0, Units(pickUpDrop));
    theArranger.BubbleToTop(*this);
    // Has to be saved before the collapse, for `KillTakeOverMouse` to restore.
    saveExpanded = expanded;
    SetExpanded(false);
    // Opens the first gap without waiting for the pointer to move.
    MovingMouseMove(mouseDownPoint);
}

double ArrangerItem::DragTop(QPointF stagePoint) const {
    return theArranger.GetLocalMovePosition(stagePoint, moveOffset).y();
}

void ArrangerItem::MovingMouseMove(QPointF stagePoint) {
    SetY(DragTop(stagePoint));
    theArranger.MakeGaps(Y());
    theArranger.AlignAndAnimate();
}

void ArrangerItem::MovingMouseUp(QPointF stagePoint) {
    Drop(DragTop(stagePoint));
}

/// A dialog that comes and goes meanwhile takes the pointer away, and the release with it.
void ArrangerItem::DragTick() {
    if (!theDoc.app.IsButtonDown())
        Drop(Y());
}

void ArrangerItem::Drop(double top) {
    theDoc.screen->UnregisterFrameEvent(*this, &ArrangerItem::DragTick);
    // Runs while `moving` is still set, or the card could be found as the one to land before.
    theArranger.MoveListItem(*this, top);
    KillTakeOverMouse();
}

void ArrangerItem::KillTakeOverMouse() {
    SetAlpha(1);
    // This, the expansion and the removal of the gaps come before the final layout, which then
    // gives the card its slot at its restored height. Clearing `movingItem` lets the scroll range
    // follow again.
    moving = false;
    SetExpanded(saveExpanded);
    theDoc.screen->takeoverMouseMove = nullptr;
    theDoc.screen->takeoverMouseUp = nullptr;
    theArranger.movingItem = nullptr;
    theArranger.RemoveAllGaps();
    theArranger.AlignAndAnimate();
}

XmlNode ArrangerItem::WrapAsXML(XmlNode parent) const {
    XmlNode element = parent.AddChild(elementName);
    element.Add("uniqueID", uniqueID);
    element.Add("sequence", sequence);
    AdditionalWrapXML(element);
    return element;
}

void ArrangerItem::UnwrapXML(XmlNode element) {
    // Replaces the id made in the constructor, so the card must not be in the arranger's index
    // yet.
    element.Read("uniqueID", uniqueID);
    // Clamped before the cast, because converting a double beyond the range of int is undefined;
    // 1e12 becomes 99999999. Without a stored number the sequence stays as it is.
    if (const auto stored = element.Number("sequence"))
        sequence = static_cast<int>(std::clamp<double>(*stored, -Arranger::unplaced, Arranger::unplaced));
    AdditionalUnwrapXML(element);
}
