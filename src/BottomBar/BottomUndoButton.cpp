/*
 * Steps the undo system back once, and flashes a red toast when `Undo` gives false.
 */
#include "BottomBar/BottomUndoButton.h"

#include "Core/Document.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"

namespace {

constexpr double toastWidth = 78;

} // namespace

BottomUndoButton::BottomUndoButton(BottomBar& theBar) : BottomButton(theBar, {.icon = "ToolbarUndo"}) {}

void BottomUndoButton::Action(bool /*force*/) {
    theDoc.Trace();
    // A busy dialog ends the test early, so neither the step nor the toast happens.
    if (!theDoc.IsDialogBusy() && !theDoc.undo->Undo())
        theDoc.alertFlash->FlashText("Undo", ToastStyle::Red, toastWidth, TopCenter());
}
