/*
 * Shows a darkened corner button with an arrow on the panel's side of the stage, with the panel's
 * title turned by a quarter below it, and expands the panel when tapped. The title fades by a
 * countdown: `TriggerTitle` sets `titleEndTime` and registers a frame event, and
 * `TriggerTitleTick` turns the time left into a prominence until none remains. `KillTitle` ends
 * the same countdown early and hides the arrow too.
 */
#include "Dialog/PanelTrigger.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/TapArea.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/SidePanel.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

// Layout units.
constexpr double buttonSide = 35;
constexpr double arrowSide = 20;
constexpr double titleSize = 22;
// Leaves 3 units between the 35-unit button and the title.
constexpr double titleTop = 38;
constexpr double titleInset = 2;

constexpr double darkenAlpha = 0.12;
// Title and arrow meet at the same alpha at full prominence: 0.4 * 1 and 0.2 + 0.2 * 1.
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
      localScale(panel.localScale),
      expanderGroup(Add<TapArea>(theDoc, Rgb(0x000000, darkenAlpha))),
      expanderImage(
          expanderGroup.Add<VectorImage>(ArrowFor(panel), arrowSide * localScale, arrowSide * localScale)),
      expanderLabel(Add<Label>(panel.Title(), TextStyle{.size = titleSize * localScale, .bold = true})) {
    panel.panelTrigger = this;

    // Rounded so that the arrow sits on whole pixels: at scale 1, (35 - 20) / 2 = 7.5 becomes 8.
    const double inset = std::round((buttonSide - arrowSide) / 2 * localScale);
    expanderImage.SetPosition(inset, inset);
    expanderLabel.SetRotation(std::numbers::pi / 2);
    expanderLabel.SetPointerEnabled(false);

    expanderGroup.SetSize(buttonSide * localScale, buttonSide * localScale);
    // The press already closes an open dialog; the panel expands only with the tap.
    expanderGroup.acceptPress = Bind([this] {
        MouseDown();
        return true;
    });
    expanderGroup.tapCallback = Bind([this] { Action(); });

    PositionEverything();
    // No countdown runs yet, so the title stays until `TriggerTitle` starts one or `KillTitle`
    // hides it.
    SetProminence(1);
}

void PanelTrigger::PositionEverything() {
    const bool left = thePanel->alignment == PanelAlignment::Left;
    // A right-hand button depends on the stage's current width, so this has to run again when that
    // width changes.
    expanderGroup.SetX(left ? 0 : theDoc.app.Width() - expanderGroup.Width());

    // Turned, the title hangs to the left of its origin.
    const double middle = expanderGroup.X() + expanderGroup.Width() / 2 - titleInset * localScale;
    // Half the text height centres the turned title on `middle`. At scale 1 on the left, `middle`
    // is 17.5 - 2 = 15.5; a text 25 high gets its origin at 28 and spans 3 to 28.
    const QPointF origin(middle + expanderLabel.TextSize().height() / 2, titleTop * localScale);
    expanderLabel.SetPosition(origin.toPoint());
}

void PanelTrigger::MouseDown() {
    if (theDoc.currentDialog)
        theDoc.currentDialog->SelfDestruct(/*restoreCanvas=*/false);
}

void PanelTrigger::Action() {
    theDoc.Trace();
    thePanel->DeclareState(1);
    thePanel->AnimateExpandCollapse(true);
}

void PanelTrigger::AutoTriggerTitle(bool show) {
    // The exchange makes only the first showing a long one. Without `show`, a title already on
    // screen is left alone.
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
    // Only the last second fades: with 500 ms left the fraction is 0.5, the title's alpha 0.2 and
    // the arrow's 0.3.
    SetProminence(MyMath::LimitAlpha(static_cast<double>(remaining) / fadeLength));
    if (remaining <= 0)
        theDoc.screen->UnregisterFrameEvent(*this, &PanelTrigger::TriggerTitleTick);
}

void PanelTrigger::SetProminence(double fraction) {
    expanderLabel.SetVisible(fraction > 0);
    expanderLabel.SetAlpha(labelAlphaScale * fraction);
    // Brings back an arrow that `KillTitle` has hidden.
    expanderImage.SetVisible(true);
    expanderImage.SetAlpha(expandMarkBaseAlpha + expandMarkScale * fraction);
}

void PanelTrigger::KillTitle() {
    theDoc.Trace();
    // Must stop the countdown, or the next tick would show the arrow again through
    // `SetProminence`.
    theDoc.screen->UnregisterFrameEvent(*this, &PanelTrigger::TriggerTitleTick);
    expanderLabel.SetVisible(false);
    expanderImage.SetVisible(false);
}
