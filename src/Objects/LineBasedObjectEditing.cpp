/*
 * Edits a path's control points by tap, hold and drag while the objects riding on it keep their
 * place. Riders store a section number and a fraction, so a change to the list of points has to
 * renumber or reseat them against the measured curve before `Refresh` redraws and moves the
 * dependents. What a hold or drag acts on comes from the last hit test, and a drag of the line
 * works from the snapshot taken by `StartMoving`.
 */
#include "Objects/LineBasedObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "SubObjects/ControlPoint.h"
#include "Toolbox/MyMath.h"

namespace {

constexpr int desktopHighlightSize = 130;
/// Larger, to show around the finger.
constexpr int mobileHighlightSize = 160;
/// Nearer than this to the curve, a rider stands on it.
constexpr double samePlace = 0.5;

/// Puts a rider `distance` into a section of that length.
void Seat(CanvasObject& rider, int section, double distance, double length) {
    rider.snapSection = section;
    // A section of no length seats the rider at its start, which avoids dividing by zero.
    rider.snapPercent = length > 0 ? MyMath::LimitAlpha(distance / length) : 0;
}

} // namespace

// Leaves the measured curve and the riders' section numbers as they were, so the caller has to
// bring both up to date. An `index` equal to the point count appends.
void LineBasedObject::InsertPoint(QPointF position, int index) {
    auto& point = Create<ControlPoint>(*this);
    point.SetPosition(position);
    point.Init();
    point.SetVisible(IsSelected());
    subObjects.AddChildAt(point, index);
}

void LineBasedObject::ErasePoint(int index) {
    subObjects.RemoveChild(PointAt(index));
}

QPointF LineBasedObject::OnGridIfSet(QPointF point) const {
    return grid ? Canvas::ApplyGrid(point) : point;
}

void LineBasedObject::GridSnapLine() {
    for (int i = 0; i < PointCount(); ++i)
        PointAt(i).SetPosition(Canvas::ApplyGrid(PointAt(i).Position()));
}

std::vector<CanvasObject*> LineBasedObject::Riders() const {
    std::vector<CanvasObject*> riders = theCanvas.FindDependentsByObject(*this);
    std::erase_if(riders, [this](const CanvasObject* object) { return object->SnapPath() != UniqueID(); });
    return riders;
}

void LineBasedObject::SeatAtNearestPlace(CanvasObject& rider) const {
    const PathGeometry::Place place = geometry.FindNearest(rider.Position()).place;
    rider.snapSection = place.section;
    rider.snapPercent = place.sectionFraction;
}

// A curve that gains or loses a bend changes all along the sections beside it.
void LineBasedObject::HoldRidersInPlace() {
    const std::vector<CanvasObject*> riders = Riders();
    const auto isLeftBehind = [this](const CanvasObject* rider) {
        return geometry.FindNearest(rider->Position()).distance > samePlace;
    };

    RebuildGeometry();
    // Each pass puts a control point right under one stray rider, without the grid, and measures
    // again, since the new bend can shift the curve under the others. The limit on points ends the
    // loop even if a rider is still astray.
    while (PointCount() < maxPoints) {
        const auto stray = std::ranges::find_if(riders, isLeftBehind);
        if (stray == riders.end())
            break;
        const QPointF position = (*stray)->Position();
        InsertPoint(position, geometry.FindNearest(position).place.section + 1);
        RebuildGeometry();
    }
    // The inserted points have shifted the section numbers, so every rider is seated anew, even
    // one the curve did not leave.
    for (CanvasObject* rider : riders)
        SeatAtNearestPlace(*rider);
}

void LineBasedObject::Refresh() {
    CalculateConstrainedPosition();
    DrawGraphics();
    FindAllDependents();
    UpdateDependents();
    theDoc.screen->ScheduleScreenUpdate();
}

void LineBasedObject::FinishEdit() {
    Refresh();
    theDoc.undo->SaveState();
}

void LineBasedObject::AddControlPoint(QPointF point, int index, bool redraw) {
    theDoc.Trace();
    // A path with more would be refused as damaged when the scene is next opened.
    if (!SceneLimits::Admits(theDoc, SceneLimits::points, PointCount()))
        return;
    point = OnGridIfSet(point);

    if (index < 0 || index >= PointCount()) {
        InsertPoint(point, PointCount());
    } else if (index == 0) {
        InsertPoint(point, 0);
        for (CanvasObject* rider : Riders())
            ++rider->snapSection;
    } else {
        SplitSection(index - 1, point);
    }

    if (redraw)
        Refresh();
}

void LineBasedObject::SplitSection(int section, QPointF point) {
    // Read before the rebuild, while `geometry` still measures the undivided section.
    const double oldLength = geometry.SectionLength(section);
    InsertPoint(point, section + 1);
    RebuildGeometry();
    const double firstLength = geometry.SectionLength(section);

    // A rider keeps its distance from the start of the old section. With an old length of 100, a
    // rider at 0.5 stands 50 in; if the two parts now measure 40 and 62.5, it goes 10 into the
    // second, at 0.16.
    for (CanvasObject* rider : Riders()) {
        const double distance = rider->snapPercent * oldLength;
        if (rider->snapSection > section)
            ++rider->snapSection;
        else if (rider->snapSection == section && distance < firstLength)
            Seat(*rider, section, distance, firstLength);
        else if (rider->snapSection == section)
            Seat(*rider, section + 1, distance - firstLength, geometry.SectionLength(section + 1));
    }
}

void LineBasedObject::RemoveControlPoint(int index) {
    theDoc.Trace();
    const bool wasLast = index == PointCount() - 1;
    const double before = geometry.SectionLength(index - 1);
    const double after = geometry.SectionLength(index);

    ErasePoint(index);
    CalculateConstrainedPosition();
    DrawGraphics();

    // The two sections beside an inner point become one, numbered `index - 1`. With lengths 30 and
    // 70, a rider halfway along the second stands at 30 + 35 of 100, so it gets 0.65. Removing the
    // last point leaves nothing to merge with, so riders there take the nearest place on the new
    // curve. Removing the first leaves riders of sections 0 and 1 on section 0 with their
    // fractions.
    for (CanvasObject* rider : Riders()) {
        const int section = rider->snapSection;
        if (wasLast && section >= index - 1)
            SeatAtNearestPlace(*rider);
        else if (section > index)
            --rider->snapSection;
        else if (index > 0 && section == index)
            Seat(*rider, index - 1, before + rider->snapPercent * after, before + after);
        else if (index > 0 && section == index - 1)
            Seat(*rider, index - 1, rider->snapPercent * before, before + after);
    }
    Refresh();
}

void LineBasedObject::AddRemoveControlPoint(QPointF point) {
    if (const std::optional<int> index = HitPointIndex()) {
        if (CanRemovePoint())
            RemoveControlPoint(*index);
    } else if (lastHitOnSection && PointCount() < maxPoints) {
        AddControlPoint(point, lastHit.section + 1);
        // The grid may pull the new point off the curve, and the bend changes the sections beside
        // it, so the riders are held before `Refresh` moves the dependents.
        HoldRidersInPlace();
        Refresh();
    }
}

void LineBasedObject::SetSelected(bool select) {
    // Selecting again while sections are being picked must not overwrite the picks. Otherwise all
    // sections are marked, so that a drag moves the whole line.
    if (!select)
        StopSelectingSegments();
    else if (!editingSections)
        SetAllMoveSections(true);
    CanvasObject::SetSelected(select);
}

void LineBasedObject::DeleteSelf() {
    // The mode's callback holds this path, so the mode has to end first.
    StopSelectingSegments();
    CanvasObject::DeleteSelf();
}

void LineBasedObject::Tap(QPointF stagePoint) {
    theDoc.Trace();
    // A control point is hit from farther away than the line, and the last hit must not be an old one.
    const QPointF point = GlobalToLocal(stagePoint);
    if (!FindNearestLinePoint(point))
        FindNearestLinePoint(point, true);

    if (editingSections)
        ToggleMoveSection(lastHit.section);
    else
        SelfTap(stagePoint);
}

bool LineBasedObject::HoldTap(QPointF stagePoint) {
    theDoc.Trace();
    if (!IsSelected())
        return false;

    const bool onControlPoint = HitPointIndex().has_value();
    if (!onControlPoint || CanRemovePoint()) {
        theDoc.screen->StartStageHighlight(
            stagePoint, onControlPoint ? PulseDirection::Grow : PulseDirection::Shrink,
            theDoc.desktopVersion ? desktopHighlightSize : mobileHighlightSize);
    }
    AddRemoveControlPoint(GlobalToLocal(stagePoint));
    theDoc.undo->SaveState();
    return true;
}

void LineBasedObject::StartMoving(QPointF stagePoint) {
    theDoc.Trace();
    CanvasObject::StartMoving(stagePoint);
    originalPoints = PointPositions();
    originalMouse = GlobalToLocal(stagePoint);
    CalculateAllMovePoints();
}

void LineBasedObject::Move(QPointF stagePoint, QPointF delta) {
    if (HitPointIndex())
        MoveControlPoint(stagePoint, delta);
    else
        MoveLineSegments(stagePoint);
    UpdateDependents();
}

void LineBasedObject::MoveControlPoint(QPointF stagePoint, QPointF delta) {
    const Ref<SubObject> handle = lastHitSubObject;
    const std::optional<PathEnd> end = HitEnd();
    // A dragged end is let go first, or its constraint would pull it back; the snap search after
    // the move can bind it again.
    if (end)
        SetEndConstraints(*end, {});
    handle->Move(stagePoint, delta);

    if (end) {
        theCanvas.CheckSnap(allowedSnapTypes, *this, stagePoint);
        // That search hit-tests this path too.
        lastHitSubObject = handle;
    }
}

void LineBasedObject::MoveLineSegments(QPointF stagePoint) {
    // An undo in mid-drag may have replaced the control points.
    if (std::ssize(originalPoints) != PointCount())
        return;

    // Measured from the start of the drag rather than added step by step, so rounding to the grid
    // does not build up.
    const QPointF offset = GlobalToLocal(stagePoint) - originalMouse;
    // A bound end is placed by its object, so it is left out: with five points and both ends
    // bound, points 1 to 3 may move.
    const int first = fromConstraints.isEmpty() ? 0 : 1;
    const int last = PointCount() - (toConstraints.isEmpty() ? 1 : 2);
    for (int i = first; i <= last; ++i) {
        if (PointAt(i).movePoint)
            PointAt(i).SetPosition(OnGridIfSet(originalPoints[i] + offset));
    }
    CalculateConstrainedPosition();
    DrawGraphics();
}

void LineBasedObject::MenuSelectLineSegments(int section) {
    theDoc.Trace();
    const auto finish = [this] { StopSelectingSegmentsCallback(); };
    theDoc.screen->StartNextStepMode("Select/Move Segments...", {},
                                     {.continuous = true,
                                      .captureTaps = false,
                                      .cancelCallback = Bind(finish),
                                      .closeStyle = NextStepStyle::OK});

    editingSections = true;
    SetAllMoveSections(false);
    ToggleMoveSection(section);
}

void LineBasedObject::StopSelectingSegments() {
    // The flag is cleared before the call, so a way back into either stop method finds nothing
    // left to do. Here the path closes the mode; in the callback the mode has closed and the path
    // is deselected.
    if (std::exchange(editingSections, false))
        theDoc.screen->StopNextStepMode();
}

void LineBasedObject::StopSelectingSegmentsCallback() {
    if (std::exchange(editingSections, false))
        theCanvas.DeselectAll();
}

void LineBasedObject::SetAllMoveSections(bool move) {
    for (int i = 0; i < PointCount(); ++i)
        PointAt(i).moveSection = move;
}

void LineBasedObject::CalculateAllMovePoints() {
    for (int i = 0; i < PointCount(); ++i) {
        // A marked section moves both its ends: with four points and section 1 marked, points 1
        // and 2 move. The last point's own mark is ignored because no section starts there.
        const bool startsMovedSection = i + 1 < PointCount() && PointAt(i).moveSection;
        PointAt(i).movePoint = startsMovedSection || (i > 0 && PointAt(i - 1).moveSection);
    }
}

void LineBasedObject::ToggleMoveSection(int section) {
    ControlPoint& start = PointAt(section);
    start.moveSection = !start.moveSection;
    DrawGraphics();
}
