#include "Objects/CanvasObject.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/UndoSystem.h"
#include "SubObjects/Rotator.h"
#include "Time/ObjectEvents.h"
#include "Time/TimeSlices.h"

namespace {

constexpr double absentAlpha = 0.09;
constexpr double disabledTurnAlpha = 0.1;

constexpr ObjectKinds switchableKinds{ObjectKind::Camera, ObjectKind::Character, ObjectKind::GenericProp,
                                      ObjectKind::ImageProp};

/// A path's handles are its control points: it has no turns, and reads none from a file. Spares the
/// search for them among its points, which is the dearest, as none of them is one.
bool MayTurn(const CanvasObject& object) {
    return !pathKinds.Contains(object.Kind());
}

} // namespace

void CanvasObject::TapToggle(QPointF /*stagePoint*/) {
    theDoc.Trace();
    if (!switchableKinds.Contains(kind))
        return;

    if (lastHitSubObject) {
        const auto* turn = dynamic_cast<Rotator*>(lastHitSubObject.Get());
        if (turn && GetRotators().size() > 1)
            ToggleTurn(*turn);
        objectEvents->RemoveRedundancy();
        UpdateTimeVisibility(false, false);
    } else {
        ToggleImplement();
        ExclusiveToggle();
    }
    theDoc.undo->SaveState();
}

void CanvasObject::ToggleTurn(const Rotator& turn) {
    if (turn.timeActive) {
        objectEvents->SetRotatorState(turn.UniqueID(), false);
        return;
    }
    for (const Rotator* each : GetRotators())
        objectEvents->SetRotatorState(each->UniqueID(), each == &turn);
}

void CanvasObject::ToggleImplement() {
    theDoc.Trace();
    OnOffEvent event;
    event.active = timeActive;
    if (const auto stored = objectEvents->GetCurrentOnOffEvent(); stored && stored->nowEvent)
        event = *stored;

    event.active = !event.active;
    objectEvents->AddNewOrSetEvent(event);
    objectEvents->RemoveRedundancy();
    UpdateTimeVisibility(false, false);
}

void CanvasObject::JoinTimeline() {
    // A loose label cannot be tapped on, and would stay dim.
    const bool followsOwnEvents = switchableKinds.Contains(kind) || kind == ObjectKind::Caption;
    if (!followsOwnEvents || !theDoc.timeSlices->TimelineIsActive())
        return;
    UpdateTimeVisibility(false, false);
    if (!timeActive)
        ToggleImplement();
}

void CanvasObject::ExclusiveToggle() {
    for (CanvasObject* member : GetToggleGroup()) {
        if (member != this && member->kind == kind && member->timeActive)
            member->ToggleImplement();
    }
}

void CanvasObject::UpdateTimeVisibility(bool forced, bool forcedOn, int step) {
    const TimeSlices& timeline = *theDoc.timeSlices;
    const bool followsTimeline = !forced && timeline.TimelineIsActive();
    const ObjectEvents::ActiveState state =
        followsTimeline ? objectEvents->GetActiveState(step == -1 ? timeline.GetCurrentSequence() : step)
                        : ObjectEvents::ActiveState{!forced || forcedOn, ObjectEvents::noneDisabled};
    const bool present = state.present;

    if (UpdateRotatorTimeVisibility(state.disabledRotators))
        mustRender = true;
    const bool switched = std::exchange(timeActive, present) != present;
    if (switched)
        SetAlpha(present ? 1 : absentAlpha);
    if (mustRender)
        DrawGraphics();
    if (mustRender || switched) {
        for (CanvasObject* box : theCanvas.GetAnimationFadeDependents(*this))
            box->SetAlpha(present ? 1 : box->timeInactiveAlpha);
    }
}

bool CanvasObject::ShowsTimelineMode() const {
    // Several turns show arcs only while the timeline is off (`DrawRotationArrows`), and a turn switched
    // off is dimmed only while it is on (`Camera::DrawIcons`, `Character::DrawFaces`). A turn that is
    // switched on or off by the step redraws by itself. Asked of every object, so without a list of turns.
    if (!MayTurn(*this))
        return false;
    int turns = 0;
    for (int index = 0; index < subObjects.ChildCount(); ++index) {
        const Rotator* turn = TurnAmongHandles(index);
        if (turn && (++turns > 1 || !turn->timeActive))
            return true;
    }
    return false;
}

bool CanvasObject::UpdateRotatorTimeVisibility(const QStringList& disabledRotators) {
    bool anyChanged = false;
    if (!MayTurn(*this))
        return anyChanged;
    // Asked of every object at every step and mode, so without a list of turns.
    for (int index = 0; index < subObjects.ChildCount(); ++index) {
        Rotator* turn = TurnAmongHandles(index);
        if (!turn)
            continue;
        // Without asking for the id, which a turn makes only when asked.
        const bool inEffect = disabledRotators.isEmpty() || !disabledRotators.contains(turn->UniqueID());
        anyChanged |= inEffect != turn->timeActive;
        turn->timeActive = inEffect;
        turn->SetAlpha(inEffect ? 1 : disabledTurnAlpha);
    }
    return anyChanged;
}
