/*
 * Turns pointer, wheel and pinch events into taps, holds, drags, pans and zooms. A press is given
 * to the stage or to the open dialog, and `press`, `touch` and `withinMargin` carry its state from
 * event to event. Moves add up in `touch.delta` until an object or the canvas takes them. However
 * a press ends, `EndPress` clears up after it, and only a stage press that stayed within the
 * margin and was not held goes on to `Tap`. A component that has set a takeover callback is asked
 * before the stage acts.
 */
#include "Core/ScreenInteraction.h"

#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Canvas/DrawingLayer.h"
#include "Core/Document.h"
#include "Core/ZoomFactor.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "Objects/CanvasObject.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/ShotList.h"

namespace {

constexpr int holdTime = 750;
/// A second finger often lands a moment after the first, so the earliest moves do not pan yet.
constexpr int movesBeforePan = 3;
constexpr double dialogScrollSteps = 3;

/// False also while start-up waits for a permission and there is no canvas yet.
bool CanvasShows(const Document& theDoc) {
    return theDoc.canvas && theDoc.canvas->IsVisible();
}

} // namespace

void ScreenInteraction::ListenToInput() {
    Stage& stage = theDoc.app;
    stage.On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    stage.On(PointerEventType::Move, Bind([this](PointerEvent& event) { MouseMove(event); }));
    stage.On(PointerEventType::Up, Bind([this](PointerEvent& event) { MouseUp(event); }));
    stage.wheel.Connect(Bind([this](const WheelEvent& event) { MouseWheel(event); }));
    stage.pinch.Connect(Bind([this](const PinchEvent& event) { OnGestureZoom(event); }));
}

void ScreenInteraction::MouseDown(PointerEvent& event) {
    if (IsLockedOut())
        return;
    theDoc.Trace();
    // A press whose release never arrived is ended first; otherwise its object would be lost
    // without a drop when `touch` is overwritten below.
    EndPress();
    const QPointF point = event.stagePosition;
    if (!ModalDialogOK(point))
        return;
    ResetBackgroundFunctions();
    // A consumed event leaves `press` at `None`, so its release cannot become a tap, and no hold
    // is timed.
    if (takeoverMouseDown(event))
        return;

    if (CanvasShows(theDoc))
        theDoc.canvas->CancelCanvasMove();
    if (theDoc.currentDialog && theDoc.currentDialog->FrameBounds().contains(point)) {
        PressDialog(event);
        return;
    }

    BeginPress(Press::Stage, point);
    touching = true;
    // Resets every other member to its initial value as well, so no movement, hold or pinch
    // carries over from the last touch.
    touch = {.down = point};
    lastSeen = point;
    if (!drawingMode)
        holdTimer.Start(holdTime, Bind([this] { TimerTick(); }));
}

void ScreenInteraction::BeginPress(Press owner, QPointF point) {
    press = owner;
    pressPoint = point;
    withinMargin = true;
}

// Over a protected area the dialog still hears of the press, but no press begins, so the moves
// that follow do not reach `ParentMouseMove`.
void ScreenInteraction::PressDialog(PointerEvent& event) {
    DialogBox& dialog = *theDoc.currentDialog;
    if (!dialog.OverProtectedArea(event.stagePosition))
        BeginPress(Press::Dialog, event.stagePosition);
    dialog.ParentMouseDown(event.stagePosition);
    event.Stop();
}

void ScreenInteraction::MouseMove(PointerEvent& event) {
    if (IsLockedOut())
        return;
    event.Stop();
    ResetBackgroundFunctions();
    EndSwallowedPress();
    const QPointF point = event.stagePosition;
    if (!ModalDialogOK(point))
        return;

    // Once lost, the margin is not regained by going back to the starting point; only a new press
    // sets it again.
    if (BeyondTouchMargin(pressPoint, point))
        withinMargin = false;
    // Movement inside the margin is gathered too, so a drag that starts later catches up with the
    // pointer instead of lagging by the margin.
    touch.delta += point - std::exchange(lastSeen, point);
    ++touch.moveCount;
    if (withinMargin)
        return;
    holdTimer.Stop();

    if (press == Press::Dialog && theDoc.currentDialog) {
        theDoc.currentDialog->ParentMouseMove(point);
        if (theDoc.calloutArrow)
            theDoc.calloutArrow->Draw();
    } else if (!takeoverMouseMove(event) && touching && CanvasShows(theDoc)) {
        Drag();
    }
}

// The first step of a drag only looks for an object to pick up; the steps after it move that
// object or, if there is none, the canvas. With a dialog open or a prompt that captures taps,
// nothing is picked up and the drag pans. While `okToMove` is false, the movement waits in
// `touch.delta`.
void ScreenInteraction::Drag() {
    if (drawingMode) {
        theDoc.canvas->drawingLayer.DrawTo(lastSeen);
    } else if (!moving && !theDoc.currentDialog && !CapturesTaps()) {
        PickUpObject();
    } else if (okToMove && touch.moveObject && !theDoc.currentDialog) {
        okToMove = false;
        // The delta is in stage pixels and the object lives in canvas units: 30 pixels at a zoom
        // of 2 move it by 15. Emptying the delta keeps the same movement from being applied twice.
        touch.moveObject->Move(lastSeen, std::exchange(touch.delta, {}) / theDoc.canvas->Zoom());
    } else if (okToMove) {
        Pan();
    }
    moving = true;
}

void ScreenInteraction::PickUpObject() {
    theDoc.Trace();
    // Looks where the touch began, because the pointer has already left the margin and may be off
    // the object. Only selected objects can be dragged; elsewhere the drag becomes a pan.
    const auto objects = theDoc.canvas->GetCursorObjects(touch.down, {.selectedOnly = true});
    if (objects.empty())
        return;
    touch.moveObject = objects.front();
    touch.cleanup = RenderKind::All;
    theDoc.canvas->disableGlow = true;
    touch.moveObject->StartMoving(touch.down);
}

void ScreenInteraction::Pan() {
    // A pinch clears `firstMove`, so a pan that follows it does not replace the full re-render
    // that the pinch asked for.
    if (std::exchange(touch.firstMove, false))
        touch.cleanup = RenderKind::PostPan;
    // The skipped movement stays in the delta: moves one to three are held back and the fourth
    // applies them all together.
    if (touch.moveCount <= movesBeforePan || (touch.pinchZooming && theDoc.mobileOS == MobileOS::Android))
        return;
    theDoc.canvas->SetCanvasPosition(theDoc.canvas->Position() + std::exchange(touch.delta, {}));
}

void ScreenInteraction::MouseUp(PointerEvent& event) {
    if (IsLockedOut())
        return;
    theDoc.Trace();
    touch.delta += event.stagePosition - std::exchange(lastSeen, event.stagePosition);
    touching = false;
    ResetBackgroundFunctions();

    // Only a press that the stage itself took can end as a tap.
    const bool tapped = !PreemptMouseUp(event) && press == Press::Stage && withinMargin && !touch.holdTap;
    // Clears `press` and `withinMargin`, which is why the tap is decided before it. `touch.down`
    // survives for `Tap`.
    EndPress();
    if (tapped)
        Tap();
}

bool ScreenInteraction::PreemptMouseUp(PointerEvent& event) {
    return takeoverMouseUp(event);
}

// The order of the tests matters, since `AutoCancelDialog` closes the dialog as a side effect. A
// tap outside a modal dialog leaves it open, and in drawing mode a tap still closes a dialog. If
// the dialog lets the tap through, the diagram gets it as well.
void ScreenInteraction::Tap() {
    if (!ModalDialogOK(touch.down) || AutoCancelDialog() || drawingMode || !CanvasShows(theDoc))
        return;
    if (CapturesTaps())
        CallbackNextStepMode(touch.down);
    else
        theDoc.canvas->Tap(touch.down);
}

void ScreenInteraction::EndPress() {
    // The press and the object are taken out before anything else is called, so a nested or
    // repeated call finds no press to end.
    const bool wasStageTouch = std::exchange(press, Press::None) == Press::Stage;
    const Ref<CanvasObject> dropped = std::exchange(touch.moveObject, nullptr);
    holdTimer.Stop();
    touching = false;
    withinMargin = false;

    if (wasStageTouch && theDoc.canvas) {
        theDoc.canvas->disableGlow = false;
        if (drawingMode)
            theDoc.canvas->drawingLayer.MouseUp();
        // The object may have been removed during the drag, so it is dropped only if it is still
        // showing.
        if (dropped && dropped->IsShowing())
            Drop(*dropped);
        else if (theDoc.canvas->CurrentSnapHighlight()) // The object was deleted or undone on the way.
            theDoc.canvas->SetSnappingHighlights(nullptr);
        ScheduleScreenUpdate(/*delayed=*/false, touch.cleanup);
    }
    moving = false;
}

void ScreenInteraction::Drop(CanvasObject& object) {
    theDoc.Trace();
    // An object moves once per frame, so it may still be behind the pointer.
    if (!touch.delta.isNull() && !theDoc.currentDialog)
        object.Move(lastSeen, std::exchange(touch.delta, {}) / theDoc.canvas->Zoom());
    object.EndMoving();
    theDoc.canvas->EndSnapping(object, lastSeen);
}

/// A button or a row under the pointer can keep the release from the stage. The press ends all the same,
/// or the object would go on following the pointer.
void ScreenInteraction::EndSwallowedPress() {
    // Checked on moves and at the end of each frame. During a lockout the press is left as it is,
    // and is ended here once the lock is gone.
    if (press != Press::None && !theDoc.app.IsButtonDown() && !IsLockedOut())
        EndPress();
}

// Runs only if the pointer stayed within the margin, as leaving it stops the timer. `holdTap`
// keeps the release from also being a tap, and clearing `touching` keeps the rest of the press
// from dragging. During a prompt none of this happens, so a long press still answers it.
void ScreenInteraction::TimerTick() {
    if (nextStepMode)
        return;
    theDoc.Trace();
    touch.holdTap = true;
    touching = false;
    if (CanvasShows(theDoc) && !theDoc.currentDialog)
        theDoc.canvas->HoldTap(touch.down);
}

void ScreenInteraction::MouseWheel(const WheelEvent& event) {
    theDoc.Trace();
    // A touchpad sends many fractions of a notch; a whole notch for each would race to the end.
    const double steps = std::clamp(event.delta, -dialogScrollSteps, dialogScrollSteps);
    // The dialog comes first, then a takeover, then the shot list, and the canvas zooms only if
    // none of them took the wheel. The limit applies to scrolling alone: a delta of 7 scrolls 3
    // steps, while zooming uses the event as it came.
    if (theDoc.currentDialog) {
        theDoc.currentDialog->DoScroll(steps);
    } else if (takeoverWheel) {
        takeoverWheel(event);
    } else if (theDoc.majorMode == MajorMode::Editor &&
               !theDoc.shotList->WheelScroll(event.stagePosition, steps)) {
        theDoc.canvas->ApplyScale(ZoomFactor(event), event.stagePosition);
        ScheduleScreenUpdate(/*delayed=*/true, RenderKind::All);
    }
}

void ScreenInteraction::OnGestureZoom(const PinchEvent& event) {
    ResetBackgroundFunctions();
    if (!ModalDialogOK(event.stagePosition) || takeoverPinchZoom(event) || touch.moveObject || drawingMode)
        return;
    touch.pinchZooming = true;
    touch.firstMove = false;
    if (theDoc.majorMode != MajorMode::Editor)
        return;

    // Fingers that pinch are neither holding nor tapping.
    holdTimer.Stop();
    withinMargin = false;
    // The point that the zoom is centred on is the gesture's own on Android and the last pointer
    // position elsewhere.
    theDoc.canvas->ApplyScale(ZoomFactor(event),
                              theDoc.mobileOS == MobileOS::Android ? event.stagePosition : lastSeen);
    touch.cleanup = RenderKind::All;
    // A touchpad pinches without a press, so no release will ask for the re-render.
    if (press != Press::Stage)
        ScheduleScreenUpdate(/*delayed=*/true, RenderKind::All);
}

bool ScreenInteraction::ModalDialogOK(QPointF point) const {
    return !modalDialog || !theDoc.currentDialog || theDoc.currentDialog->FrameBounds().contains(point);
}

// Each axis is tested alone, so the margin is a square. With a margin of 10, a travel of (9, 9)
// can still tap and (11, 0) cannot.
bool ScreenInteraction::BeyondTouchMargin(QPointF pressed, QPointF point) const {
    const QPointF travel = point - pressed;
    return std::abs(travel.x()) > touchMargin || std::abs(travel.y()) > touchMargin;
}

bool ScreenInteraction::AutoCancelDialog() {
    if (!theDoc.currentDialog)
        return false;
    theDoc.Trace();
    // Read before the dialog is closed, as it may no longer exist afterwards.
    const bool consumed = !theDoc.currentDialog->cancelClickThrough;
    theDoc.CloseDialog();
    return consumed;
}

void ScreenInteraction::MakeWayForNotice() {
    if (theDoc.currentDialog && theDoc.currentDialog->WaitsBehindNotices())
        return;
    AutoCancelDialog();
}

void ScreenInteraction::StartNextStepMode(const QString& prompt, Callback<void(QPointF)> callback,
                                          NextStepOptions options) {
    theDoc.Trace();
    nextStepMode = true;
    nextStepCallback = std::move(callback);
    nextStep = std::move(options);

    BottomBar& toolbar = *theDoc.bottomBar;
    toolbar.SetNextStepText(prompt);
    toolbar.NextStepMenu(Bind([this] { StopNextStepMode(); }), nextStep.closeStyle);
    toolbar.Glint();
}

void ScreenInteraction::StopNextStepMode() {
    // Clearing the flag first means that `cancelCallback` runs once per prompt, even if the
    // toolbar calls back in here.
    if (!std::exchange(nextStepMode, false))
        return;
    theDoc.Trace();
    touching = false;
    // The toolbar comes back under a press that ended the prompt, which must not press it too.
    theDoc.app.EndGesture();
    theDoc.bottomBar->NormalMenu();
    // Comes last because it may start another prompt, whose toolbar text would otherwise be
    // replaced by the normal menu. It also runs when a tap answers a prompt that is not
    // continuous, ahead of that prompt's own callback.
    nextStep.cancelCallback();
}

void ScreenInteraction::CallbackNextStepMode(QPointF point) {
    theDoc.Trace();
    // Whoever is told of the end may start the next prompt at once.
    const auto callback = nextStepCallback;
    // A continuous prompt stays up and passes on one tap after another until it is stopped.
    if (!nextStep.continuous)
        StopNextStepMode();
    callback(point);
}
