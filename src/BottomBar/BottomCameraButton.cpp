#include "BottomBar/BottomCameraButton.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"

BottomCameraButton::BottomCameraButton(BottomBar& theBar) : BottomButton(theBar, {.icon = "ToolbarCamera"}) {}

void BottomCameraButton::Action(bool /*force*/) {
    theDoc.Trace();
    // The viewfinder hides the toolbar before the release can reach it.
    SetToggleState(false);
    theDoc.canvas->canvasMenus->MenuDirectorsViewfinder();
}
