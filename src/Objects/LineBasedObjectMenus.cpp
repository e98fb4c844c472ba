/*
 * Builds the rows of a path's context menu and carries out the edits behind them. BeginPathMenu
 * opens the dialog, the Add methods put in the rows that suit the last hit and the number of
 * points, and ShowPathMenu builds and points to it. A chosen row calls a Menu method, which
 * changes points or flags and then finishes the edit or saves an undo state.
 */
#include "Objects/LineBasedObject.h"

#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/UndoSystem.h"
#include "Dialog/CalloutArrow.h"
#include "Dialog/DialogBox.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

#include <numbers>

namespace {

constexpr double menuWidth = 250;
constexpr double extrudeDepth = 50;
/// Parts the two ends of a loop that is opened.
constexpr QPointF loopOpening{30, -30};

} // namespace

// The returned dialog is not built yet; rows are added to it before ShowPathMenu.
DialogBox& LineBasedObject::BeginPathMenu(const QString& title, QPointF stagePoint) {
    CanvasObject::ContextMenu(stagePoint);
    return DialogBox::Open(theDoc, title, menuWidth, Modality::Modeless, Placement::Callout, stagePoint);
}

void LineBasedObject::ShowPathMenu(DialogBox& dialog, QPointF stagePoint) {
    dialog.Build();
    theDoc.calloutArrow->Activate(*this, dialog, stagePoint);
}

void LineBasedObject::AddControlPointMenu(DialogBox& dialog, QPointF point) {
    // Both labels lead to the same handler. On a control point the row is left out when the path
    // can spare none.
    const bool onControlPoint = HitPointIndex().has_value();
    if (onControlPoint && !CanRemovePoint())
        return;
    dialog.AddRow(onControlPoint ? "Remove Control-Point" : "Add Control-Point",
                  Bind([this, point] { MenuAddRemoveControlPoint(point); }));
}

void LineBasedObject::AddMoveSegmentsMenu(DialogBox& dialog) {
    // The section is read from lastHit when the row is chosen, not when the menu is put together.
    dialog.AddRow("Move Segments", Bind([this] { MenuSelectLineSegments(lastHit.section); }));
}

void LineBasedObject::AddExtrudeMenu(DialogBox& dialog) {
    // Extruding adds two points, so there must be room for both.
    if (!HitPointIndex() && PointCount() + 2 <= SceneLimits::pathPoints)
        dialog.AddRow("Extrude", Bind([this] { MenuExtrude(lastHit.section); }));
}

void LineBasedObject::AddDeleteSegmentMenu(DialogBox& dialog) {
    if (!HitPointIndex() && CanRemovePoint())
        dialog.AddRow("Delete Segment", Bind([this] { MenuDeleteLineSegment(lastHit.section); }));
}

void LineBasedObject::AddSoftCurveMenu(DialogBox& dialog) {
    dialog.AddCheck("Soft Curve", !hardLine, Bind([this](bool soft) { MenuSoftCurve(soft); }));
}

void LineBasedObject::AddClosedLoopMenu(DialogBox& dialog) {
    dialog.AddCheck("Closed Loop", closedLoop, Bind([this](bool close) { MenuClosedLoop(close); }));
}

void LineBasedObject::AddGridMenu(DialogBox& dialog) {
    dialog.AddCheck("Grid Snap", grid, Bind([this](bool snap) { MenuGrid(snap); }));
}

void LineBasedObject::MenuAddRemoveControlPoint(QPointF point) {
    AddRemoveControlPoint(point);
    theDoc.undo->SaveState();
}

void LineBasedObject::MenuExtrude(int section) {
    theDoc.Trace();
    const QPointF start = PointAt(section).Position();
    const QPointF end = PointAt(section + 1).Position();
    // The section's heading less a quarter turn gives an offset of 50 square to the section.
    const QPointF offset = MyMath::Polar(MyMath::Heading(start, end) - std::numbers::pi / 2, extrudeDepth);

    // Both positions were read before this, because inserting shifts the indexes. For section 2
    // the new points become 3 and 4 and the old end moves to 5, so the pushed-out segment is
    // section 3, which is then selected.
    AddControlPoint(start + offset, section + 1);
    AddControlPoint(end + offset, section + 2);
    MenuSelectLineSegments(section + 1);
    FinishEdit();
}

void LineBasedObject::MenuDeleteLineSegment(int section) {
    theDoc.Trace();
    const bool isFirst = section == 0;
    const bool isLast = section == PointCount() - 2;
    // An inner section loses both its points, the higher index first so that the lower stays
    // valid: section 1 of five points removes point 2, then point 1. The first or last section
    // loses only its outer point, and a path of a single section loses none.
    if (!isFirst)
        RemoveControlPoint(section + 1);
    if (!isLast)
        RemoveControlPoint(section);
    theDoc.undo->SaveState();
}

void LineBasedObject::MenuSoftCurve(bool soft) {
    theDoc.Trace();
    hardLine = !soft;
    FinishEdit();
}

void LineBasedObject::MenuClosedLoop(bool close) {
    theDoc.Trace();
    closedLoop = close;
    // While the first and last points coincide, PathGeometry rounds a smooth path there as a
    // closed one, so clearing the flag alone would not open it.
    if (!close)
        EndPoint(PathEnd::End).SetPosition(GetLineEnd() + loopOpening);
    FinishEdit();
}

void LineBasedObject::MenuGrid(bool snap) {
    theDoc.Trace();
    grid = snap;
    GridSnapLine();
    FinishEdit();
}
