/*
 * Turns a press and a release on a dialog row into one tap. The press sets `selected`, and the
 * release acts only if that flag still stands, so anything that clears it in between cancels the
 * tap. A completed tap settles the radio group, closes or clears the box and then runs `Action`,
 * unless `CheckboxMouseUpHandling` has dealt with it.
 */
#include "Dialog/MenuItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Toolbox/ColorUtility.h"

namespace {

constexpr double pressedStrength = 0.35;

} // namespace

void MenuItem::MakeMenu(const QString& title, Callback<> callback) {
    setTitle = title;
    callbackFunction = std::move(callback);
}

void MenuItem::InitSizes() {
    ListItem::InitSizes();
    itemWidth *= percentageWidth;
}

void MenuItem::SetSelection(bool select) {
    if (std::exchange(selected, select) != select)
        DrawBackground();
}

QColor MenuItem::HighlightColor(double strength) const {
    return Rgb(ColorUtility(Document::selectionColor).LightFactor(strength));
}

QColor MenuItem::PressedColor() const {
    return HighlightColor(pressedStrength);
}

void MenuItem::ListenForTaps() {
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    On(PointerEventType::Up, Bind([this](PointerEvent& event) { MouseUp(event); }));
}

void MenuItem::MouseDown(const PointerEvent& event) {
    theDoc.Trace();
    mouseDownPoint = event.stagePosition;
    if (itemEnabled && itemSelectable)
        SetSelection(true);
}

void MenuItem::MouseUp(PointerEvent& event) {
    theDoc.Trace();
    // `selected` is tested first, so that a cancelled tap cannot change a checkbox.
    if (!selected || CheckboxMouseUpHandling())
        return;

    event.Stop();
    ResetRadioGroup();
    if (softDestruct || slideExit != Slide::None)
        theBox.ForceSlide(slideExit);
    else
        theBox.CloseAnswered();
    Action();
}

void MenuItem::Action() {
    theDoc.Trace();
    SetSelection(false);
    callbackFunction();
    // Comes after the callback to show whatever state that changed; it does nothing if the row has
    // lost its picture.
    Redraw();
    theDoc.screen->ScheduleScreenUpdate();
}
