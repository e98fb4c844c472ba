/*
 * Picks the object that a dragged one would snap to, keeps at most one such target highlighted,
 * and finishes the drop. CheckSnap only moves the highlight; EndSnapping does the snapping and
 * then clears it. Separately, PrepareSpecialDependencies stores camera offsets and collects
 * characters in affectedObjects, the list that UpdateAffectedObjects later works through.
 */
#include "Canvas/Canvas.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Objects/AxisLine.h"
#include "Objects/Character.h"

namespace {

/// From a character over an axis line to the character at its other end.
constexpr int autoRotateDepth = 3;

/// Two objects that are linked already do not snap again, and so never depend on each other.
bool LinkForbidsSnap(const CanvasObject& moving, const CanvasObject& target) {
    // The exception lifts only the first half of the test: a target that already depends on the
    // moving object is refused in every case.
    const bool maySnapAgain =
        axisLineKinds.Contains(target.Kind()) || moving.Kind() == ObjectKind::ShotVersion;
    return (!maySnapAgain && moving.GetConstraints().contains(target.UniqueID())) ||
           target.GetConstraints().contains(moving.UniqueID());
}

} // namespace

void Canvas::CheckSnap(ObjectKinds allowed, CanvasObject& moving, QPointF stagePoint) {
    const QPointF probe = moving.snapByOrigin ? moving.LocalToGlobal({}) : stagePoint;
    SetSnappingHighlights(FindSnapTarget(allowed, moving, probe));
}

CanvasObject* Canvas::FindSnapTarget(ObjectKinds allowed, CanvasObject& moving, QPointF probe) {
    if (allowed.IsEmpty())
        return nullptr;
    // Testing the dragged object itself could find one of its handles, and turn a move into a turn.
    for (CanvasObject* candidate : GetCursorObjects(probe, {.kinds = allowed, .except = &moving})) {
        if (!LinkForbidsSnap(moving, *candidate) && moving.CheckSnapObjectSpecific(*candidate))
            return candidate;
    }
    return nullptr;
}

void Canvas::SetSnappingHighlights(CanvasObject* target) {
    // A target that stays the same from one call to the next is not switched off in between.
    if (currentSnapHighlight && currentSnapHighlight != target)
        currentSnapHighlight->SetSnappingHighlight(false);
    currentSnapHighlight = target;
    if (target)
        target->SetSnappingHighlight(true);
    theDoc.screen->ScheduleScreenUpdate();
}

void Canvas::EndSnapping(CanvasObject& moved, QPointF stagePoint) {
    theDoc.Trace();
    moved.WrapSnapping(stagePoint);
    moved.FindAllDependents();
    moved.UpdateDependents();
    moved.DrawGraphics();
    SetSnappingHighlights(nullptr);
    // Saved last, so that the state is taken after the links, the dependents and the highlight
    // have settled.
    theDoc.undo->SaveState();
}

void Canvas::PrepareSpecialDependencies(CanvasObject& moved) {
    theDoc.Trace();
    affectedObjects.clear();
    SaveAllCameraRotationOffsets(moved);
    PrepareAutoRotateCharacters(moved);
}

void Canvas::SaveAllCameraRotationOffsets(const CanvasObject& moved) {
    // Follows two links, from the moved object to an axis line to a camera, through cached
    // dependents, so those caches must be filled beforehand.
    for (const CanvasObject* line : moved.CachedDependents()) {
        if (!axisLineKinds.Contains(line->Kind()))
            continue;
        for (CanvasObject* held : line->CachedDependents()) {
            if (held->Kind() == ObjectKind::Camera)
                held->SaveRotationOffsets();
        }
    }
}

void Canvas::PrepareAutoRotateCharacters(CanvasObject& moved) {
    // If the moved object is neither a character nor an axis line, the walk drops it at once, the
    // group is empty and affectedObjects stays empty.
    const Objects group =
        GetObjectGroup(moved, {ObjectKind::Character, ObjectKind::AxisLine}, {}, autoRotateDepth);
    const std::vector<AxisLine*> lines = OfClass<AxisLine>(group);
    if (lines.empty())
        return;
    for (Character* character : OfClass<Character>(group)) {
        character->CheckRotatorAxisLineAlignment(lines);
        affectedObjects.emplace_back(character);
    }
}

void Canvas::UpdateAffectedObjects() {
    for (const Ref<Character>& character : affectedObjects) {
        if (character)
            character->UpdateAffectedRotations();
    }
}

QPointF Canvas::ApplyGrid(QPointF point) {
    // Halves go up on both sides of zero: -1.5 cells becomes -1, where std::round would give -2.
    const auto nearest = [](double coordinate) { return std::floor(coordinate / gridSize + 0.5) * gridSize; };
    return {nearest(point.x()), nearest(point.y())};
}
