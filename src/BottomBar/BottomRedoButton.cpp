/*
 * Steps the undo system forward once, and flashes a red toast when `Redo` gives false.
 */
#include "BottomBar/BottomRedoButton.h"

#include "Core/Document.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"

namespace {

constexpr double toastWidth = 78;

} // namespace

BottomRedoButton::BottomRedoButton(BottomBar& theBar) : BottomButton(theBar, {.icon = "ToolbarRedo"}) {}

void BottomRedoButton::Action(bool /*force*/) {
    theDoc.Trace();
    // A busy dialog ends the test early, so neither the step nor the toast happens.
    if (!theDoc.IsDialogBusy() && !theDoc.undo->Redo())
        theDoc.alertFlash->FlashText("Redo", ToastStyle::Red, toastWidth, TopCenter());
}
