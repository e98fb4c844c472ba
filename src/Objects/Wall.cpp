/*
 * Sets up a wall's flags and line styles and builds its context menu, whose rows depend on whether
 * a point, an end or a stretch between points was hit.
 */
#include "Objects/Wall.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Platform/Display/Color.h"

Wall::Wall(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::Wall) {
    hardLine = true;
    doesPages = true;
    grid = true;
}

LineBasedObject::DrawingStyles Wall::PrepareDrawingStyles() const {
    // Built from scratch, without the base class's styles that a walk arrow starts from.
    return {.normal = {.width = 2, .color = Qt::black},
            .highlight = {.width = 3, .color = Rgb(Document::selectionColor)}};
}

void Wall::ContextMenu(QPointF /*stagePoint*/, DialogBox* /*dialog*/) {
    theDoc.Trace();
    const QPointF anchor = LocalToGlobal(LastHit().point);
    DialogBox& menu = BeginPathMenu("Edit Wall", anchor);

    menu.AddSection("Points");
    AddControlPointMenu(menu, LastHit().point);
    AddExtendLineMenu(menu);
    // The segment rows, and the object actions with them, are left out when a point was hit.
    if (!HitPointIndex()) {
        menu.AddSection("Segments");
        AddMoveSegmentsMenu(menu);
        AddExtrudeMenu(menu);
        AddDeleteSegmentMenu(menu);
        AddObjectActionsMenu(menu);
    }
    AddSettingsHeader(menu);
    AddSoftCurveMenu(menu);
    AddClosedLoopMenu(menu);
    AddGridMenu(menu);
    AddPagesMenuItem(menu);
    ShowPathMenu(menu, anchor);
}

void Wall::AddExtendLineMenu(DialogBox& dialog) {
    // The row is offered just where an end was hit, so `*end` holds a value when it runs.
    if (const std::optional<PathEnd> end = HitEnd())
        dialog.AddRow("Extend Wall", Bind([this, end] { MenuExtendLine(*end); }));
}

void Wall::MenuExtendLine(PathEnd end) {
    theDoc.Trace();
    theCanvas.canvasMenus->WallToolExtend(*this, end == PathEnd::Start ? 0 : -1);
}
