/*
 * Turns presses into delayed calls of `Action` and draws the cell's lit, pressed and pulsing
 * looks. `MouseDown` lights the cell and queues `CallAction`, which runs the subclass's `Action`
 * and then ends any pulse. `Release`, reached by letting go or by leaving the cell, puts out a
 * plain button but does not cancel the queued action. The constructor sizes the icon holder, so
 * subclasses can call `SetIcon` in their own constructors.
 */
#include "BottomBar/BottomButton.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/VectorImage.h"

#include <cmath>

namespace {

constexpr double cellWidth = 60;
constexpr double separatorAlpha = 0.3;
constexpr qint64 pulseInterval = 80;
constexpr double pulseMillisecondsPerRadian = 250;
constexpr double pulseDepth = 0.35;

} // namespace

BottomButton::BottomButton(BottomBar& theBar, const Look& look)
    : theBar(theBar),
      theDoc(theBar.theDoc),
      look(look),
      background(Add<VectorImage>(Artwork::Icon(look.onBackground ? look.onBackground : "ToolbarCellHeld"))),
      iconHolder(Add<Group>()) {
    MakeButtonContent();
}

void BottomButton::MakeButtonContent() {
    SetSize(std::round(cellWidth * theBar.localScale * look.widthScale), theBar.bottomBarHeight);
    background.SetStretched(true);
    background.SetSize(Width() - 1, Height());
    Draw();

    // An even side and a whole position keep the icon's straight edges on the pixel grid.
    const double side = 2 * std::floor(Height() * look.iconScale / 2);
    // The shift moves the icon up and left of the exact centre. A height of 50 and an icon scale
    // of 0.7 give a side of 34, not 35.
    const double shift = theDoc.screen->guiScale;
    iconHolder.SetSize(side, side);
    iconHolder.SetPosition(std::round((Width() - side) / 2 - shift),
                           std::round((Height() - side) / 2 - shift));
    if (look.icon)
        SetIcon(Artwork::Icon(look.icon));
}

void BottomButton::Init(bool leftSeparator, bool rightSeparator) {
    if (leftSeparator)
        AddSeparator(0, Height() - 1);
    if (rightSeparator)
        AddSeparator(Width() - 1, Height());
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    On(PointerEventType::Up, Bind([this](PointerEvent& event) { MouseUp(event); }));
    // Leaving is no release: a scroll or a card drag that passes over the button goes on.
    On(PointerEventType::Out, Bind([this](PointerEvent&) { Release(); }));
}

void BottomButton::AddSeparator(double x, double length) {
    Add<Shape>().DrawRect({x, 0, theDoc.screen->guiScale, length}, Rgb(0x000000, separatorAlpha));
}

void BottomButton::SetIcon(const Artwork& artwork) {
    SetIcon(Create<VectorImage>(artwork));
}

void BottomButton::SetIcon(Element& picture) {
    iconHolder.RemoveAllChildren();
    iconHolder.AddChild(picture);
    // Only the heights are compared: a picture 100 high in a holder of 34 is scaled by 0.34.
    picture.SetScale(iconHolder.Height() / picture.Height());
}

void BottomButton::SetToggleState(bool lit) {
    state = lit;
    Draw();
}

void BottomButton::Draw() {
    background.SetVisible(state);
}

QPointF BottomButton::TopCenter() const {
    return LocalToGlobal({Width() / 2, 0});
}

DialogBox* BottomButton::OpenMenu(const QString& title, double width) const {
    if (theDoc.IsDialogBusy())
        return nullptr;
    return &DialogBox::Open(theDoc, title, width, Modality::Modeless, Placement::Above, TopCenter());
}

bool BottomButton::ClosePromptInstead() const {
    if (!theDoc.currentDialog || theDoc.currentDialog->Items<MenuTextBox>().empty())
        return false;
    theDoc.CloseDialog();
    return true;
}

void BottomButton::MouseDown(PointerEvent& event) {
    theDoc.Trace();
    ScreenInteraction& screen = *theDoc.screen;
    screen.ResetBackgroundFunctions();
    if (screen.IsLockedOut() || screen.IsModal())
        return;
    event.Stop();
    screen.StopSpinner();
    // The intercept comes before `CloseDialog` below, so it still finds an open box. A swallowed
    // press leaves `mousePressed` false, and nothing is lit or queued.
    mousePressed = !PreClickIntercept();
    if (!mousePressed)
        return;

    // A plain button always lights up here; a toggle flips.
    SetToggleState(!IsToggle() || !state);
    theDoc.CloseDialog();
    // A second press before the delay is over finds the flag set and queues no second action.
    if (!std::exchange(actionPending, true))
        screen.RegisterShortDelay(Bind([this] { CallAction(); }));
}

void BottomButton::MouseUp(PointerEvent& event) {
    theDoc.Trace();
    // `PreemptMouseUp` stands first so that it is called on every release, even when the press
    // began on this button.
    if (theDoc.screen->PreemptMouseUp(event) || mousePressed)
        event.Stop();
    Release();
}

void BottomButton::Release() {
    // Clearing the flag makes a second call harmless, as when the pointer leaves and is then let
    // go. A toggle keeps its state.
    if (std::exchange(mousePressed, false) && !IsToggle())
        SetToggleState(false);
}

void BottomButton::CallAction() {
    theDoc.Trace();
    // Cleared before `Action`, so a press that arrives while it runs can queue the next one.
    actionPending = false;
    Action();
    EndPulse();
}

void BottomButton::StartPulse() {
    lastPulse = theDoc.Now();
    theDoc.screen->RegisterFrameEvent(*this, &BottomButton::ButtonPulse);
}

void BottomButton::EndPulse() {
    theDoc.screen->UnregisterFrameEvent(*this, &BottomButton::ButtonPulse);
    Pulsate(0);
}

void BottomButton::ButtonPulse() {
    const qint64 now = theDoc.Now();
    if (theDoc.screen->ShouldSuspendAnimation() || now - lastPulse < pulseInterval)
        return;
    lastPulse = now;
    // The sine is brought into the range 0 to 1, and one full swing takes about 1570 ms. A held
    // button shows its plain colours.
    Pulsate(mousePressed ? 0 : (1 + std::sin(static_cast<double>(now) / pulseMillisecondsPerRadian)) / 2);
}

void BottomButton::Pulsate(double amount) {
    // An amount of 1 keeps 0.65 of green and blue, which leaves red dominant; 0 restores the icon.
    const double kept = 1 - pulseDepth * amount;
    iconHolder.SetColorTransform({.greenMultiplier = kept, .blueMultiplier = kept});
}
