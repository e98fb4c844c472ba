#include "Dialog/PanelTrigger.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/SidePanel.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

// Layout units.
constexpr double buttonSide = 35;
constexpr double arrowSide = 20;
constexpr double titleSize = 22;
constexpr double titleTop = 38;
constexpr double titleInset = 2;

constexpr double phoneScaleFactor = 0.7;
constexpr double darkenAlpha = 0.12;
constexpr double labelAlphaScale = 0.4;
constexpr double expandMarkBaseAlpha = 0.2;
constexpr double expandMarkScale = 0.2;

// Milliseconds.
constexpr qint64 firstTitleLength = 60'000;
constexpr qint64 laterTitleLength = 15'000;
constexpr double fadeLength = 1'000;

Artwork ArrowFor(const SidePanel& panel) {
    return Artwork::Icon(panel.alignment == PanelAlignment::Left ? "PanelTriggerCollapse"
                                                                 : "PanelTriggerExpand");
}

} // namespace

PanelTrigger::PanelTrigger(Document& theDoc, SidePanel& panel)
    : theDoc(theDoc),
      thePanel(panel),
      localScale(theDoc.screen->guiScale * (theDoc.screen->smartPhone ? phoneScaleFactor : 1)),
      expanderImage(
          expanderGroup.Add<VectorImage>(ArrowFor(panel), arrowSide * localScale, arrowSide * localScale)),
      expanderLabel(Add<Label>(panel.Title(), TextStyle{.size = titleSize * localScale, .bold = true})) {
    panel.panelTrigger = this;

    const double inset = std::round((buttonSide - arrowSide) / 2 * localScale);
    expanderImage.SetPosition(inset, inset);
    expanderLabel.SetRotation(std::numbers::pi / 2);
    expanderLabel.SetPointerEnabled(false);

    expanderGroup.SetSize(buttonSide * localScale, buttonSide * localScale);
    expanderGroup.On(PointerEventType::Down, Bind([this](PointerEvent& event) { MouseDown(event); }));
    expanderGroup.On(PointerEventType::Move, Bind([this](PointerEvent& event) { MouseMove(event); }));
    for (const auto type : {PointerEventType::Up, PointerEventType::Out})
        expanderGroup.On(type, Bind([this](PointerEvent& event) { MouseUp(event); }));

    PositionEverything();
    SetProminence(1);
}

void PanelTrigger::PositionEverything() {
    const bool left = thePanel->alignment == PanelAlignment::Left;
    expanderGroup.SetX(left ? 0 : theDoc.app.Width() - expanderGroup.Width());

    // Turned, the title hangs to the left of its origin.
    const double middle = expanderGroup.X() + expanderGroup.Width() / 2 - titleInset * localScale;
    const QPointF origin(middle + expanderLabel.TextSize().height() / 2, titleTop * localScale);
    expanderLabel.SetPosition(origin.toPoint());
}

void PanelTrigger::SetTouching(bool pressed) {
    touching = pressed;
    expanderGroup.SetBackground(pressed ? Rgb(0x000000, darkenAlpha) : QColor());
}

void PanelTrigger::MouseDown(PointerEvent& event) {
    theDoc.Trace();
    event.Stop();
    SetTouching(true);
    mouseDownPoint = event.stagePosition;
    if (theDoc.currentDialog)
        theDoc.currentDialog->SelfDestruct(false);
}

void PanelTrigger::MouseMove(PointerEvent& event) {
    if (!touching)
        return;
    event.Stop();
    if (theDoc.screen->BeyondTouchMargin(mouseDownPoint, event.stagePosition))
        SetTouching(false);
}

void PanelTrigger::MouseUp(PointerEvent& event) {
    if (!touching)
        return;
    event.Stop();
    SetTouching(false);
    Action();
}

void PanelTrigger::Action() {
    theDoc.Trace();
    thePanel->DeclareState(1);
    thePanel->AnimateExpandCollapse(true);
}

void PanelTrigger::AutoTriggerTitle(bool show) {
    if (show)
        TriggerTitle(std::exchange(firstVisible, false));
}

void PanelTrigger::TriggerTitle(bool first) {
    theDoc.Trace();
    titleEndTime = theDoc.Now() + (first ? firstTitleLength : laterTitleLength);
    theDoc.screen->RegisterFrameEvent(*this, &PanelTrigger::TriggerTitleTick);
    SetProminence(1);
}

void PanelTrigger::TriggerTitleTick() {
    const qint64 remaining = titleEndTime - theDoc.Now();
    SetProminence(MyMath::LimitAlpha(static_cast<double>(remaining) / fadeLength));
    if (remaining <= 0)
        theDoc.screen->UnregisterFrameEvent(*this, &PanelTrigger::TriggerTitleTick);
}

void PanelTrigger::SetProminence(double fraction) {
    expanderLabel.SetVisible(fraction > 0);
    expanderLabel.SetAlpha(labelAlphaScale * fraction);
    expanderImage.SetVisible(true);
    expanderImage.SetAlpha(expandMarkBaseAlpha + expandMarkScale * fraction);
}

void PanelTrigger::KillTitle() {
    theDoc.Trace();
    theDoc.screen->UnregisterFrameEvent(*this, &PanelTrigger::TriggerTitleTick);
    expanderLabel.SetVisible(false);
    expanderImage.SetVisible(false);
}
