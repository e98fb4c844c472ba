/*
 * Draws a wall tap by tap in the screen's continuous next-step mode. Two members hold the
 * progress: with neither set, a tap places a dot; with the dot, the next tap turns it into a wall
 * of two corners; with a wall, each tap adds a corner. A frame event watches for the wall being
 * deleted or undone in the meantime. WallToolDone, the mode's cancel callback, clears up and
 * stores one undo state for the whole drawing.
 */
#include "Canvas/CanvasMenus.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Objects/Wall.h"
#include "Platform/Display/Shape.h"
#include "SubObjects/ControlPoint.h"

namespace {

constexpr double anchorRadius = 5;
constexpr int afterLastPoint = -1;

} // namespace

void CanvasMenus::WallTool() {
    theDoc.Trace();
    if (!theCanvas.AdmitsObjects())
        return;
    theCanvas.DeselectAll();
    StartWallTool("Tap To Create Wall...");
}

void CanvasMenus::WallToolExtend(Wall& wall, int index) {
    theDoc.Trace();
    StartWallTool("Tap To Extend Wall...");
    // Must follow StartWallTool, which clears the wall.
    WallToolAdopt(wall, index);
}

void CanvasMenus::StartWallTool(const QString& prompt) {
    theDoc.screen->StartNextStepMode(prompt, Bind([this](QPointF tap) { WallToolTap(tap); }),
                                     {.continuous = true,
                                      .cancelCallback = Bind([this] { WallToolDone(); }),
                                      .closeStyle = NextStepStyle::OK});
    DestroyWallToolAnchor();
    // WallToolDone leaves the last wall in place, so without this the first tap of a new run would
    // go on extending it.
    wallToolObject.reset();
}

void CanvasMenus::WallToolAdopt(Wall& wall, int index) {
    wallToolObject = wall;
    wallToolBeforePoint = index;
    // The watch starts here because before this there is no wall to lose.
    theDoc.screen->RegisterFrameEvent(*this, &CanvasMenus::WatchWall);
}

void CanvasMenus::WallToolTap(QPointF stagePoint) {
    theDoc.Trace();
    const QPointF point = theCanvas.GlobalToLocal(stagePoint);

    // Must come first, as the next branch uses the wall.
    if (WallToolLostItsWall()) {
        theDoc.screen->StopNextStepMode();
    } else if (wallToolObject) {
        WallToolAddCorner(point);
        if (WallToolCheckClosedLoop()) {
            (*wallToolObject)->closedLoop = true;
            theDoc.screen->StopNextStepMode();
        }
    } else if (wallToolAnchor) {
        // Asked again because the canvas may have filled up since the tool was started.
        if (!theCanvas.AdmitsObjects()) {
            theDoc.screen->StopNextStepMode();
            return;
        }
        auto& wall = Create<Wall>(theDoc);
        // At the bottom, so that doors and windows are drawn over it.
        theCanvas.setLayer.AddChildAt(wall, 0);
        // Reads the dot's position before the dot is destroyed; it becomes the first corner.
        wall.AddControlPoint(wallToolAnchor->Position());
        DestroyWallToolAnchor();
        // Must precede WallToolAddCorner, which works on the adopted wall.
        WallToolAdopt(wall, afterLastPoint);
        WallToolAddCorner(point);
        wall.SetSelected();
    } else {
        // Only a dot on the overlay, so a single tap creates no wall. It is placed in canvas
        // coordinates, ready to serve as a corner.
        wallToolAnchor = theCanvas.tempOverlay.Add<Shape>();
        wallToolAnchor->DrawCircle({}, anchorRadius, Qt::black);
        wallToolAnchor->SetPosition(point);
    }
}

void CanvasMenus::WallToolAddCorner(QPointF point) {
    (*wallToolObject)->AddControlPoint(point, wallToolBeforePoint, true);
    wallToolHasNewCorners = true;
    // The undo state waits for the tool's end, but a save on quitting must not.
    theDoc.SetEdited();
}

void CanvasMenus::SaveWallSoFar() {
    // Tests and clears the flag in one step, so a second call without new corners stores nothing.
    if (std::exchange(wallToolHasNewCorners, false))
        theDoc.undo->SaveState();
}

bool CanvasMenus::WallToolCheckClosedLoop() const {
    const Wall& wall = **wallToolObject;
    // A lone corner is both start and end and would pass as closed without the minimum. Corners A,
    // B, C and then A again close the wall.
    return wall.PointCount() >= 2 &&
           wall.EndPoint(PathEnd::Start).Position() == wall.EndPoint(PathEnd::End).Position();
}

bool CanvasMenus::WallToolLostItsWall() const {
    // Before the second tap there is no value, so nothing counts as lost. After it, either an
    // empty reference or a wall that is off the canvas does.
    return wallToolObject && !(*wallToolObject && (*wallToolObject)->IsOnCanvas());
}

// Ends the tool as soon as the wall is gone, without waiting for another tap.
void CanvasMenus::WatchWall() {
    if (!WallToolLostItsWall())
        return;
    theDoc.screen->UnregisterFrameEvent(*this, &CanvasMenus::WatchWall);
    theDoc.screen->StopNextStepMode();
}

void CanvasMenus::WallToolDone() {
    theDoc.Trace();
    theDoc.screen->UnregisterFrameEvent(*this, &CanvasMenus::WatchWall);
    DestroyWallToolAnchor();
    // The state stored below covers these corners, so a later SaveWallSoFar must not store them
    // again.
    wallToolHasNewCorners = false;
    // Whatever took the wall away has seen to the history; a state stored now would cut off its redo.
    if (!WallToolLostItsWall())
        theDoc.undo->SaveState();
}

void CanvasMenus::DestroyWallToolAnchor() {
    // Does nothing without a dot, so callers need not check. The member is emptied before the
    // shape is removed.
    if (wallToolAnchor)
        std::exchange(wallToolAnchor, nullptr)->RemoveFromParent();
}
