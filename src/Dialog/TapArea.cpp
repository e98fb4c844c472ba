/*
 * Turns pointer events into taps. A press that acceptPress allows sets touching; moving past the
 * touch margin clears it, and a release or exit while it is still set runs tapCallback.
 * SetTouching makes these changes, which keeps the flag and the tint in step.
 */
#include "Dialog/TapArea.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"

TapArea::TapArea(Document& theDoc, const QColor& pressedColor) : theDoc(theDoc), pressedColor(pressedColor) {
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    On(PointerEventType::Move, Bind([this](PointerEvent& event) { MouseMove(event); }));
    for (const auto type : {PointerEventType::Up, PointerEventType::Out})
        On(type, Bind([this](PointerEvent& event) { MouseUp(event); }));
}

void TapArea::MouseDown(PointerEvent& event) {
    theDoc.Trace();
    // Called before the press is judged, so a refused press is stopped as well.
    event.Stop();
    mouseDownPoint = event.stagePosition;
    SetTouching(acceptPress());
}

void TapArea::MouseMove(PointerEvent& event) {
    if (!touching)
        return;
    event.Stop();
    if (theDoc.screen->BeyondTouchMargin(mouseDownPoint, event.stagePosition))
        SetTouching(false);
}

void TapArea::MouseUp(PointerEvent& event) {
    if (!touching)
        return;
    theDoc.Trace();
    event.Stop();
    // Cleared before the callback, so that an Out after the Up cannot tap a second time.
    SetTouching(false);
    tapCallback();
}

void TapArea::SetTouching(bool pressed) {
    touching = pressed;
    SetBackground(pressed ? pressedColor : QColor());
}
