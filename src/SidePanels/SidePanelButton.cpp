#include "SidePanels/SidePanelButton.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Platform/Display/Color.h"
#include "SidePanels/SidePanel.h"

namespace {

constexpr double iconAlpha = 0.5;
constexpr double highlightAlpha = 0.15;

} // namespace

SidePanelButton::SidePanelButton(SidePanel& panel, double iconScale)
    : thePanel(panel), theDoc(panel.theDoc), iconScale(iconScale) {
    On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    On(PointerEventType::Move, Bind([this](PointerEvent& event) { MouseMove(event); }));
    On(PointerEventType::Up, Bind([this](PointerEvent& event) { MouseUp(event); }));
    On(PointerEventType::Out, Bind([this](PointerEvent& event) { MouseUp(event); }));
}

void SidePanelButton::Initialize() {
    SetSize(thePanel.panelButtonWidth, thePanel.titleBarHeight);
    highlight.SetSize(Width(), Height());
    highlight.SetBackground(Rgb(0xFFFFFF, highlightAlpha));
    highlight.SetVisible(false);
    PositionIcon();
}

void SidePanelButton::PositionIcon() {
    const double side = Height() * iconScale;
    auto& icon = Add<VectorImage>(AssignIcon(), side, side);
    icon.SetAlpha(iconAlpha);
    icon.SetPosition(std::floor((Width() - side) / 2),
                     std::floor((Height() - side) / 2 - thePanel.localScale));
}

void SidePanelButton::MouseDown(PointerEvent& event) {
    theDoc.Trace();
    event.Stop();
    if (!thePanel.IsExpandedBoolean())
        return;
    mouseDown = event.stagePosition;
    SetTouching(true);
}

void SidePanelButton::MouseMove(PointerEvent& event) {
    if (!touching)
        return;
    event.Stop();
    if (theDoc.screen->BeyondTouchMargin(mouseDown, event.stagePosition))
        SetTouching(false);
}

void SidePanelButton::MouseUp(PointerEvent& event) {
    if (!touching)
        return;
    theDoc.Trace();
    event.Stop();
    SetTouching(false);
    Action();
}

void SidePanelButton::SetTouching(bool pressed) {
    touching = pressed;
    highlight.SetVisible(pressed);
}
