/*
 * Runs the life of a popup: opening, giving way to another box, changing pages, closing, and
 * answering back, Escape, scrolling and dragging. `Init`, `Resurrect` and `ComeBack` go through
 * `TakeScreen`, which moves other boxes out of the container. A box that waits for an answer steps
 * aside into a chain linked by `waiting`; others go through `LeaveScreen`. `SelfDestruct` closes a
 * box, runs its callbacks and then lets the chain return. The document's `currentDialog`, its
 * callout arrow and the screen's `modalDialog` flag are shared by all boxes and have to follow the
 * one on screen.
 */
#include "Dialog/DialogBox.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/QuickScroller.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/PushButton.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"

namespace {

constexpr double phoneScaleFactor = 0.8;
constexpr double plusSignAlpha = 0.65;
constexpr double dimmedBackAlpha = 0.5;
constexpr double wheelStepPixels = 10;

// What a box leaves free of the stage, in layout units.
constexpr double spareWidth = 30;
constexpr double spareWidthOnPhones = 10;
constexpr double spareHeight = 20;

// A missing element covers nothing. The point is taken into the element's own coordinates, so the
// rectangle starts at the origin.
bool Covers(const Element* element, QPointF stagePoint) {
    return element && QRectF({}, element->Size()).contains(element->GlobalToLocal(stagePoint));
}

} // namespace

DialogBox& DialogBox::Open(Document& theDoc, const QString& title, double width, Modality modality,
                           Placement alignment, const Anchor& anchor) {
    auto& box = Create<DialogBox>(theDoc);
    box.Init(title, width, 0, modality, alignment, anchor);
    return box;
}

// On a phone a `guiScale` of 1.5 gives 1.5 * 0.8 = 1.2 pixels per layout unit.
DialogBox::DialogBox(Document& theDoc)
    : theDoc(theDoc),
      localScale(theDoc.screen->guiScale * (theDoc.screen->smartPhone ? phoneScaleFactor : 1)),
      scroller(contentLayer.Add<QuickScroller>(theDoc)),
      menuGroup(Create<Group>()),
      titleLabel(contentLayer.Add<Label>()),
      plusSign(Add<VectorImage>(Artwork::Icon("DialogMore"))) {
    scroller.AddContent(menuGroup);
    scroller.hasDialogParent = true;
    scroller.neverScrollHorizontally = true;
    scroller.moveCallback = Bind([this] { MoveCallback(); });
    scroller.scrolled.Connect(Bind([this] {
        if (scroller.VerticalScrollPosition() > 0)
            plusSign.SetVisible(false);
        DrawAllItems();
        PositionAllStageObjects();
    }));

    plusSign.SetScale(localScale);
    plusSign.SetAlpha(plusSignAlpha);
    plusSign.SetPointerEnabled(false);
    plusSign.SetVisible(false);

    backButtonGroup.SetVisible(false);
    backButtonGroup.On(PointerEventType::Down, Bind([this](PointerEvent& event) {
                           event.Stop();
                           BackButtonHitImplement();
                       }));
}

void DialogBox::Init(const QString& newTitle, double width, double height, Modality modality,
                     Placement newAlignment, const Anchor& newAnchor) {
    theDoc.Trace();
    title = newTitle;
    modal = modality == Modality::Modal;
    alignment = newAlignment;
    anchor = newAnchor;
    // Noted now because the anchor turns empty when its element goes, and `ReturnWaiting` must
    // tell that from a box that never had one.
    anchoredToElement = newAnchor.GetElement() != nullptr;

    const bool phone = theDoc.screen->smartPhone;
    const double maxWidth = theDoc.app.Width() - Units(phone ? spareWidthOnPhones : spareWidth);
    const double maxHeight =
        theDoc.screen->effectiveHeight - (phone ? 0 : Units(spareHeight) + ToolbarHeight());
    // At a scale of 2 on a desktop stage 800 wide, 800 - 60 = 740 pixels are left; a width of 380
    // units needs 760, so the box is narrowed and counts as full screen.
    isFullScreen = Units(width) > maxWidth;
    dialogWidth = std::min(Units(width), maxWidth);
    dialogHeight = std::min(Units(height), maxHeight);

    SetVisible(false);
    TakeScreen();
}

void DialogBox::TakeScreen() {
    Group& container = *theDoc.dialogContainer;
    for (DialogBox* replaced : container.Children<DialogBox>()) {
        if (replaced == this)
            continue;
        // The box that takes over decides for itself whether it is modal.
        if (replaced->modal)
            theDoc.screen->modalDialog = false;
        // A box that waits for an answer gets neither one nor a cancel from being covered.
        if (replaced->dismissCallback && !replaced->replacedCallback) {
            replaced->StepAside(*this);
            continue;
        }
        // Boxes behind the one that goes would be lost with it. If A waits behind B and C replaces
        // B, A now waits behind C.
        KeepWaiting(std::exchange(replaced->waiting, nullptr));
        replaced->LeaveScreen();
        std::exchange(replaced->replacedCallback, {})();
    }
    // A box that one of those callbacks opened has to go as well.
    for (DialogBox* replaced : container.Children<DialogBox>()) {
        if (replaced != this)
            replaced->LeaveScreen();
    }
    container.AddChild(*this);
    if (theDoc.calloutArrow)
        theDoc.calloutArrow->Draw();
}

void DialogBox::StepAside(DialogBox& inFront) {
    theDoc.Trace();
    // Read before the box in front can take the arrow over.
    asideAim = theDoc.calloutArrow ? theDoc.calloutArrow->AimFor(*this) : std::nullopt;
    StopAnimations();
    for (ListItem* row : Items())
        row->StepAside(true);
    asideCallback(true);
    aside = true;
    // The chain shares ownership before the parent lets go, which keeps the box alive while it is
    // off the screen.
    inFront.KeepWaiting(Share(*this));
    RemoveFromParent();
    if (theDoc.currentDialog == this)
        theDoc.currentDialog = nullptr;
}

void DialogBox::KeepWaiting(std::shared_ptr<DialogBox> box) {
    if (!box || box.get() == this)
        return;
    // Joins at the end, so boxes return in order: B with A behind it, given D, becomes B, A, D.
    // The check above keeps a box from being linked to itself.
    DialogBox* last = this;
    while (last->waiting)
        last = last->waiting.get();
    last->waiting = std::move(box);
}

void DialogBox::ReturnWaiting() {
    std::shared_ptr<DialogBox> next = std::exchange(waiting, nullptr);
    // Passed over: closed by their owners while they waited, or about an object that has gone since.
    while (next && (!next->aside || (next->anchoredToElement && !next->anchor))) {
        if (next->aside) {
            next->aside = false;
            next->DestructionCleanup();
        }
        // The rest of the chain is taken out before the passed-over box is released, so it does
        // not go with it.
        next = std::exchange(next->waiting, nullptr);
    }
    if (!next)
        return;
    // The callbacks of the box that closed may have opened another one; the chain then waits
    // behind that instead of covering it.
    const auto onScreen = theDoc.dialogContainer->Children<DialogBox>();
    if (!onScreen.empty())
        onScreen.front()->KeepWaiting(std::move(next));
    else
        next->ComeBack();
}

void DialogBox::ComeBack() {
    theDoc.Trace();
    aside = false;
    TakeScreen();
    theDoc.currentDialog = this;
    // Raised after `TakeScreen`, which lowers the gate when it displaces a modal box.
    if (modal)
        theDoc.screen->modalDialog = true;
    if (anchor)
        PointAtAnchor();
    // Comes after `PointAtAnchor`, so that the saved aim with its point and colour is what the
    // arrow ends up with.
    if (asideAim && theDoc.calloutArrow)
        theDoc.calloutArrow->Activate(*std::exchange(asideAim, std::nullopt), *this);
    for (ListItem* row : Items())
        row->StepAside(false);
    asideCallback(false);
}

void DialogBox::LeaveScreen() {
    StopAnimations();
    DestructionCleanup();
    exitBitmap = {};
    backButtonGroup.SetVisible(false);
    RemoveFromParent();
    // Another box may be current by now, and its entry must stay.
    if (theDoc.currentDialog == this)
        theDoc.currentDialog = nullptr;
}

void DialogBox::DestructionCleanup() {
    for (ListItem* row : Items())
        row->CleanUp();
    // Emptied before it runs, so later pages and the final closing do not run it again.
    std::exchange(destructionCleanupHandler, {})();
}

void DialogBox::ClearTakeovers() {
    ScreenInteraction& screen = *theDoc.screen;
    screen.takeoverMouseDown = nullptr;
    screen.takeoverMouseUp = nullptr;
    screen.takeoverMouseMove = nullptr;
    screen.takeoverWheel = nullptr;
}

void DialogBox::SoftDestruct() {
    theDoc.Trace();
    // The rows that come in are not for the rest of the gesture that emptied the box.
    theDoc.app.EndGesture();
    StopAnimations();
    // Has to precede the removal of the rows, since it walks them.
    DestructionCleanup();
    backButtonGroup.SetVisible(false);
    menuGroup.RemoveAllChildren();
    rowsBeforeBreak.reset();
    // Read before the scroller is reset. Leaving a page at 120 and the next at 40 stores 120, 40,
    // so the last entry belongs to the page that going back reaches first.
    if (slideDirection == Slide::Forward && useSavedScrollPositions)
        savedScrollPositions.push_back(scroller.VerticalScrollPosition());
    scroller.ResetAll();
    ClearTakeovers();
}

void DialogBox::SelfDestruct(bool restoreCanvas) {
    theDoc.Trace();
    if (!Parent()) {
        // With another box on screen the gate is that box's business and is left as it is.
        if (theDoc.dialogContainer->ChildCount() == 0)
            theDoc.screen->modalDialog = false;
        // Its owner closes a box that waits behind another: it does not come back.
        if (std::exchange(aside, false)) {
            // The box stays linked in the chain, but with `aside` now false `ReturnWaiting` passes
            // over it without cleaning up again.
            DestructionCleanup();
            closeCallback();
        }
        return;
    }

    LeaveScreen();
    // A press that closes the box must not go on to act on what lay under it.
    theDoc.app.EndGesture();
    if (restoreCanvas && theDoc.canvas)
        theDoc.canvas->RestorePushAside();
    if (theDoc.calloutArrow)
        theDoc.calloutArrow->Deactivate();
    ClearTakeovers();
    // Before the callbacks, which may open the next modal box.
    theDoc.screen->modalDialog = false;
    closeCallback();
    std::exchange(dismissCallback, {})();
    // Comes last, so that a box opened by the callbacks above takes precedence over one that
    // waited.
    ReturnWaiting();
}

void DialogBox::CloseAnswered() {
    dismissCallback = nullptr;
    SelfDestruct();
}

void DialogBox::Resurrect(const QString& newTitle) {
    theDoc.Trace();
    title = newTitle;
    TakeScreen();
    ClearTakeovers();
    SetPosition(createdPosition);
    scroller.ResetAll();
    SetVisible(true);
    theDoc.currentDialog = this;
    if (modal)
        theDoc.screen->modalDialog = true;
}

void DialogBox::ShowBackButton(PageCallback refill) {
    // Only a request: `HasBackButton` goes by whether the button is visible, not by this flag.
    backButtonShow = true;
    backButtonCallback = std::move(refill);
}

void DialogBox::BackButtonHitImplement() {
    theDoc.Trace();
    backButtonGroup.SetAlpha(dimmedBackAlpha);
    // The delay lets the dimmed button be seen before the page is replaced.
    theDoc.screen->RegisterShortDelay(Bind([this] { BackButtonActivate(); }));
}

void DialogBox::BackButtonActivate() {
    theDoc.Trace();
    // The box may have closed during the delay, which hides the button; the press then has no
    // effect.
    if (!HasBackButton())
        return;
    ForceSlide(Slide::Back);
    backButtonCallback(*this);
}

void DialogBox::AndroidBackButtonAction() {
    if (HasBackButton())
        BackButtonHitImplement();
    else
        SelfDestruct();
}

void DialogBox::EscapeAction() {
    theDoc.Trace();
    if (HasBackButton()) {
        BackButtonHitImplement();
        return;
    }
    // Called through a copy, so the handler may replace or clear `escapeCallback` while it runs.
    if (const Callback<> escape = escapeCallback) {
        escape();
        return;
    }
    if (PushButton* button = escapeCloses ? nullptr : OnlyChoice()) {
        // A disabled button keeps the box open; Escape does not fall through to closing it.
        if (button->IsEnabled())
            button->clicked.Emit();
    } else if (!modal || escapeCloses) {
        SelfDestruct();
    }
}

PushButton* DialogBox::OnlyChoice() const {
    std::vector<PushButton*> buttons;
    std::vector<Element*> open = Children();
    // Goes by index because groups append their children to `open` during the loop, which can move
    // the vector's storage. Hidden groups are skipped with all they hold.
    for (std::size_t next = 0; next < open.size(); ++next) {
        Element* element = open[next];
        if (!element->IsVisible())
            continue;
        // A row to choose or a field to type in is more than one way out.
        if (dynamic_cast<NormalMenuItem*>(element) || dynamic_cast<IconMenuItem*>(element) ||
            dynamic_cast<MenuTextBox*>(element))
            return nullptr;
        if (auto* button = dynamic_cast<PushButton*>(element))
            buttons.push_back(button);
        else if (const auto* group = dynamic_cast<Group*>(element))
            std::ranges::copy(group->Children(), std::back_inserter(open));
    }
    return buttons.size() == 1 ? buttons.front() : nullptr;
}

void DialogBox::CloseBoxHit() {
    if (fullScreenCallback)
        fullScreenCallback();
    else
        SelfDestruct();
}

void DialogBox::DoScroll(double steps) {
    scroller.RelativeScroll(steps * wheelStepPixels);
    plusSign.SetVisible(false);
}

void DialogBox::MoveCallback() {
    plusSign.SetVisible(false);
    // A drag that scrolls is not a choice, so rows lose the highlight that the press gave them.
    for (MenuItem* row : Items<MenuItem>())
        row->SetSelection(false);
}

void DialogBox::ParentMouseMove(QPointF point) {
    if (!canMove)
        return;
    // Moves by the step since the last event and stores the new point: from (100, 50) to (104, 47)
    // shifts the box by (4, -3).
    SetPosition(Position() + point - std::exchange(lastPointer, point));
    PositionAllStageObjects();
}

bool DialogBox::OverProtectedArea(QPointF point) const {
    return Covers(header.Get(), point) || Covers(footer.Get(), point) ||
           std::ranges::any_of(Items<MenuTextBox>(), [&](const auto* row) { return Covers(row, point); });
}

void DialogBox::CacheContent() {
    // Makes the layer visible again and drops an earlier picture, so that the snapshot shows the
    // real content.
    ClearContentCache();
    auto& still = Create<Bitmap>(contentLayer.Snapshot({QPointF(), frameSize}, theDoc.app.PixelRatio()));
    AddChildAt(still, 0);
    contentCache = still;
    contentLayer.SetVisible(false);
}

void DialogBox::ClearContentCache() {
    if (!contentCache)
        return;
    contentLayer.SetVisible(true);
    std::exchange(contentCache, nullptr)->RemoveFromParent();
}
