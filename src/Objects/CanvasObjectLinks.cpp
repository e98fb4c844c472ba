/*
 * Ties an object to a path or an axis line and puts it back in place when that line changes. The
 * link is an id plus a few numbers measured along the line, from which
 * CalculateConstrainedPosition works out the position again. WrapSnapping settles the links from
 * the targets that are highlighted. UpdateDependents walks only the caches that FindAllDependents
 * filled, so the search has to run again after links change.
 */
#include "Objects/CanvasObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/AlertFlash.h"
#include "Objects/AxisLine.h"
#include "SubObjects/Rotator.h"
#include "Toolbox/MyMath.h"

#include <QScopedValueRollback>

namespace {

/// A drag longer than this frees an object from its axis line.
constexpr double unsnapDistance = 120;
/// Shows that an object which came from a path no longer stands on it.
constexpr QPointF stepOffPath{20, 20};
constexpr double toastWidth = 150;
constexpr double toastLift = 10;

} // namespace

void CanvasObject::ConstraintsChanged() {
    theCanvas.ObjectLinksChanged(*this);
}

void CanvasObject::SetSnapPath(const QString& id) {
    // Setting the same id again returns here, so the canvas hears only of real changes.
    if (id == snapPath)
        return;
    snapPath = id;
    ConstraintsChanged();
}

void CanvasObject::SetSnapAxis(const QString& id) {
    if (id == snapAxis)
        return;
    snapAxis = id;
    ConstraintsChanged();
}

LineBasedObject* CanvasObject::FindSnapPath() const {
    return snapPath.isEmpty() ? nullptr : theCanvas.Find<LineBasedObject>(snapPath);
}

QStringList CanvasObject::GetConstraints() const {
    QStringList ids;
    if (!snapPath.isEmpty())
        ids << snapPath;
    if (!snapAxis.isEmpty())
        ids << snapAxis;
    return ids;
}

void CanvasObject::CancelConstraint(const QString& id) {
    if (snapPath == id)
        SetSnapPath({});
    if (snapAxis == id)
        SetSnapAxis({});
}

void CanvasObject::CancelAllDependencies(ObjectKinds kinds) {
    for (CanvasObject* dependent : theCanvas.FindDependentsByObject(*this, 0, kinds))
        dependent->CancelConstraint(UniqueID());
}

void CanvasObject::FindAllDependents(const std::vector<CanvasObject*>& excluded) {
    // The flag stays up for the whole recursion and is restored on return. A ring of links
    // therefore ends at the first object that is still being walked.
    const QScopedValueRollback walking(onDependencyWalk, true);

    auto dependents = theCanvas.FindDependentsByObject(*this);
    // Objects already in the caller's list are left out, so they are not placed twice. If A and B
    // both hang on P, and B also on A, then B is kept in P's cache but not in A's.
    std::erase_if(dependents, [&excluded](const CanvasObject* dependent) {
        return dependent->onDependencyWalk || std::ranges::find(excluded, dependent) != excluded.end();
    });
    dependentsCache.assign(dependents.begin(), dependents.end());
    for (CanvasObject* dependent : dependents)
        dependent->FindAllDependents(dependents);
}

std::vector<CanvasObject*> CanvasObject::CachedDependents() const {
    std::vector<CanvasObject*> dependents;
    for (const Ref<CanvasObject>& dependent : dependentsCache) {
        // The cache can be older than the canvas, so entries that are empty or no longer on the
        // canvas are skipped.
        if (dependent && dependent->IsOnCanvas())
            dependents.push_back(dependent.Get());
    }
    return dependents;
}

void CanvasObject::UpdateDependents(bool shallow) {
    const QScopedValueRollback walking(onDependencyWalk, true);

    for (CanvasObject* dependent : CachedDependents()) {
        if (dependent->onDependencyWalk)
            continue;
        // The position comes first, since the dependents further down work theirs out from it. A
        // shallow update stops after the direct dependents.
        dependent->CalculateConstrainedPosition();
        dependent->DrawGraphics();
        if (!shallow)
            dependent->UpdateDependents();
    }
}

QPointF CanvasObject::ConstrainPoint(const QStringList& ids) const {
    const auto positions = theCanvas.CollectObjectCoordinates(ids);
    QPointF sum;
    for (const QPointF position : positions)
        sum += position;
    // The mean of the positions found. With none found it is the point 0,0, which avoids dividing
    // by zero.
    return positions.empty() ? sum : sum / static_cast<double>(positions.size());
}

// With both ids set the path wins, and the axis values are not used.
void CanvasObject::CalculateConstrainedPosition(const SubObject* /*heldHandle*/) {
    if (!snapPath.isEmpty())
        PlaceOnPath();
    else if (!snapAxis.isEmpty())
        PlaceByAxis();
}

void CanvasObject::PlaceOnPath() {
    const LineBasedObject* path = FindSnapPath();
    if (!path)
        return;

    SetPosition(path->CalculateSegmentPercentPoint(snapSection, snapPercent));
    if (Rotator* turn = constrainToPathTrajectory ? FirstRotator() : nullptr) {
        // Only the first turn follows the path, facing backwards when snapReverse is set. The
        // remainder keeps its sign: -7 becomes about -0.72.
        const double heading =
            path->CalculateSectionTrajectory(snapSection, snapPercent) + (snapReverse ? std::numbers::pi : 0);
        turn->angle = std::fmod(heading, 2 * std::numbers::pi);
    }
}

void CanvasObject::PlaceByAxis() {
    if (const auto* line = theCanvas.Find<LineBasedObject>(snapAxis)) {
        snapAxisLineAngle = line->AngleBetweenEndPoints();
        // The constrain angle is kept relative to the line, so the object swings around its anchor
        // as the line turns. Half a turn reverses the angle, which was measured towards the
        // anchor.
        const double fromAnchor = snapAxisConstrainAngle + snapAxisLineAngle + std::numbers::pi;
        SetPosition(line->CalculateAngledPosition(snapAxisPointIndex, fromAnchor, snapAxisConstrainDistance));
    }
    ApplyRotationOffset();
}

void CanvasObject::CalculateAxisSnap() {
    const auto* line = theCanvas.Find<LineBasedObject>(snapAxis);
    if (!line)
        return;

    // The line's angle has to be stored first: the constrain angle below and the offsets in
    // SaveRotationOffsets are both taken relative to it.
    snapAxisLineAngle = line->CalculateTrajectory(snapAxisPointIndex);
    snapAxisConstrainAngle = line->AngleToPathPoint(Position(), snapAxisPointIndex) - snapAxisLineAngle;
    snapAxisConstrainDistance = line->DistanceToPathPoint(Position(), snapAxisPointIndex);
    SaveRotationOffsets();
}

void CanvasObject::SaveRotationOffsets() {
    if (snapAxis.isEmpty())
        return;
    // A turn at 1.5 on a line at 0.5 gets the offset 1. When the line moves to 0.8,
    // ApplyRotationOffset sets the turn to 1.8.
    for (Rotator* turn : GetRotators())
        turn->angleOffset = turn->angle - snapAxisLineAngle;
}

void CanvasObject::ApplyRotationOffset() {
    for (Rotator* turn : GetRotators())
        turn->angle = turn->angleOffset + snapAxisLineAngle;
    DrawGraphics();
}

void CanvasObject::SetSnappingHighlight(bool highlight) {
    if (highlight == snappingHighlight)
        return;
    snappingHighlight = highlight;
    DrawGraphics();
    mustRender = true;
}

void CanvasObject::FinalizePathSnap(LineBasedObject& path) {
    theDoc.Trace();
    SetSnapPath(path.UniqueID());
    // Both values come from the path's last hit, so the path must have been hit-tested for this
    // object beforehand.
    snapSection = path.LastHit().section;
    snapPercent = path.LastHit().sectionFraction;
    // Refreshes the path's cache so that it includes this object; without that, the update below
    // would not place it.
    path.FindAllDependents();
    path.UpdateDependents();
}

void CanvasObject::WrapSnapping(QPointF stagePoint) {
    theDoc.Trace();
    // When a handle was hit, the links and wasSnapped stay as they are.
    if (lastHitSubObject)
        return;

    bool bound = false;
    // Objects that snap by origin look for targets under their own origin instead of the given
    // point. Targets without a highlight are passed over.
    for (CanvasObject* target : theCanvas.GetCursorObjects(snapByOrigin ? LocalToGlobal({}) : stagePoint)) {
        if (!target->snappingHighlight)
            continue;
        if (auto* line = dynamic_cast<AxisLine*>(target)) {
            SnapToAxis(*line);
            bound = true;
            break;
        }
        bound = WrapSnappingObjectSpecific(*target);
    }

    if (!bound) {
        // Without a new target the path link is dropped at once, while an axis link still depends
        // on how far the object was dragged.
        SetSnapPath({});
        if (!snapAxis.isEmpty())
            RenewOrDropAxis();
    }
    wasSnapped = false;
}

void CanvasObject::SnapToAxis(LineBasedObject& line) {
    theDoc.alertFlash->FlashText("Snapped", ToastStyle::Grey, toastWidth, theDoc.screen->LastSeen());

    // The drag only pointed at the line: the object is held where it stood.
    snapAxisPointIndex = line.LastHit().pathFraction;
    // The object goes back before CalculateAxisSnap, which measures angle and distance from the
    // current position.
    SetPosition(originalPos);
    SetSnapAxis(line.UniqueID());
    CalculateAxisSnap();
    if (wasSnapped)
        SetPosition(originalPos + stepOffPath);
    // A path id left in place would outrank the new axis in CalculateConstrainedPosition.
    SetSnapPath({});
}

void CanvasObject::RenewOrDropAxis() {
    // A drag of up to 120 keeps the link and measures it again from the new place. A longer one
    // drops it.
    if (MyMath::Distance(originalPos, Position()) <= unsnapDistance) {
        CalculateAxisSnap();
        return;
    }
    const QRectF bounds = mainObjects.StageBounds();
    theDoc.alertFlash->FlashText("Unsnapped", ToastStyle::Grey, toastWidth,
                                 {bounds.center().x(), bounds.top() - toastLift});
    SetSnapAxis({});
}
