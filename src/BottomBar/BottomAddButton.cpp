#include "BottomBar/BottomAddButton.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Dialog/DialogBox.h"

namespace {

constexpr double menuWidth = 250;

} // namespace

BottomAddButton::BottomAddButton(BottomBar& theBar)
    : BottomButton(theBar, {.icon = "ToolbarAdd", .iconScale = 0.6}) {}

void BottomAddButton::Action(bool /*force*/) {
    theDoc.Trace();
    DialogBox* menu = OpenMenu("Add New", menuWidth);
    if (!menu)
        return;
    CanvasMenus& canvasMenus = *theDoc.canvas->canvasMenus;
    canvasMenus.MakeAddNewMenus(*menu, Location(TopCenter()), Placement::Above);
    canvasMenus.MakeOthersMenus(*menu);
    menu->Build();
}
