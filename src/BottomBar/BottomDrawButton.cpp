/*
 * Keeps the highlighter's flag on the screen object, its strokes on the canvas and the lit cell in
 * step. `Action` and `Reset` both go through `DisableDrawingMode`, which does nothing when the
 * flag is already off.
 */
#include "BottomBar/BottomDrawButton.h"

#include "Canvas/Canvas.h"
#include "Canvas/DrawingLayer.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/AlertFlash.h"

namespace {

constexpr double toastWidth = 210;

} // namespace

BottomDrawButton::BottomDrawButton(BottomBar& theBar)
    : BottomButton(
          theBar,
          {.icon = "ToolbarHighlighter", .iconScale = 0.75, .onBackground = "ToolbarCellHighlighter"}) {}

void BottomDrawButton::Action(bool /*force*/) {
    theDoc.Trace();
    // Read before `DisableDrawingMode` clears the flag; afterwards it would always come out as on.
    const bool on = !theDoc.screen->drawingMode;
    DisableDrawingMode();
    theDoc.screen->drawingMode = on;
    SetToggleState(on);
    theDoc.alertFlash->FlashText(on ? "Highlighter Mode ON" : "Highlighter Mode OFF", ToastStyle::Grey,
                                 toastWidth, TopCenter());
}

void BottomDrawButton::Reset() {
    DisableDrawingMode();
    // Needed when the flag was already off, because a press lights the cell before `Action` sets
    // the flag.
    SetToggleState(false);
}

void BottomDrawButton::DisableDrawingMode() {
    if (!std::exchange(theDoc.screen->drawingMode, false))
        return;
    theDoc.canvas->drawingLayer.Clear();
    SetToggleState(false);
}
