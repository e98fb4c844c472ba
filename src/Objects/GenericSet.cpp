/*
 * Places doors, windows and openings, and lets them snap to walls. A drop is accepted according to
 * the catalogue family, and the wall then governs the position. Turning the piece afterwards only
 * chooses which way it faces along the wall.
 */
#include "Objects/GenericSet.h"

#include "Core/Document.h"
#include "Objects/GenericLoader.h"
#include "Objects/LineBasedObject.h"
#include "SubObjects/RotatorNoMenu.h"
#include "Toolbox/MyMath.h"

GenericSet::GenericSet(Document& theDoc) : GenericObject(theDoc, ObjectKind::GenericSet) {
    allowedSnapTypes = {ObjectKind::Wall};
    constrainToPathTrajectory = true;
    snapByOrigin = true;
}

Rotator& GenericSet::MakeNewRotator() {
    return Create<RotatorNoMenu>(*this);
}

// An unknown key gives `None`, which also keeps the piece from snapping to a wall.
ObjectFamily GenericSet::Family() const {
    return theDoc.genericLoader->GetObjectFamily(ObjectKey());
}

bool GenericSet::WrapSnappingObjectSpecific(CanvasObject& target) {
    auto* wall = dynamic_cast<LineBasedObject*>(&target);
    if (!wall || Family() != ObjectFamily::Opening)
        return false;
    FinalizePathSnap(*wall);
    return true;
}

// Acts only when the rotator was dragged and the piece lies on a wall; otherwise the free angle
// stands.
void GenericSet::EndSubObjectMoving() {
    theDoc.Trace();
    const auto* turn = dynamic_cast<Rotator*>(lastHitSubObject.Get());
    const LineBasedObject* wall = FindSnapPath();
    if (!turn || !wall)
        return;

    constexpr double quarterTurn = std::numbers::pi / 2;
    const double heading = wall->CalculateSectionTrajectory(snapSection, snapPercent);
    const double deviation = MyMath::NormalizeAngle(heading - turn->angle);
    // More than a quarter turn away from the wall's heading means the opposite direction is
    // nearer. A deviation of 170 degrees reverses the piece, one of 20 does not.
    snapReverse = deviation >= quarterTurn && deviation <= 3 * quarterTurn;
    CalculateConstrainedPosition();
}

void GenericSet::ContextMenu(QPointF /*stagePoint*/, DialogBox* dialog) {
    theDoc.Trace();
    DialogBox& menu = BeginEditMenu("Edit Object", dialog);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    AddChangeTypeMenu(menu, Family());
    AddMirrorMenu(menu);
    AddSettingsMenuItems(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}
