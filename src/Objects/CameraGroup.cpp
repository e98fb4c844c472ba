/*
 * Links cameras on one track into a group that shares one shot and one run of dolly marks.
 * Membership is not stored as a list: each query walks the canvas from one member, so the result
 * changes as soon as a link is made or cut. Steps that compare or merge two groups therefore run
 * before the link changes. Laying a track starts in MenuTrackTo or MenuTrackFrom, waits for a tap,
 * and HandleNextStepHit then chooses between joining, extending and creating.
 */
#include "Objects/Camera.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/AlertFlash.h"
#include "Objects/ShotVersion.h"
#include "Objects/Track.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"

namespace {

constexpr ObjectKinds groupKinds{ObjectKind::Camera, ObjectKind::Track};
constexpr double refusalToastWidth = 350;

/// The marks with each one replaced by what `renumber` makes of it.
template <class Renumber>
Camera::StopMarks Renumbered(const Camera::StopMarks& marks, Renumber renumber) {
    Camera::StopMarks result;
    for (const int mark : marks)
        result.insert(renumber(mark));
    return result;
}

} // namespace

std::vector<CanvasObject*> Camera::GetCameraGroup() {
    return theCanvas.GetObjectGroup(*this, groupKinds);
}

std::vector<Camera*> Camera::CamerasInGroupOf(CanvasObject& member) {
    return Canvas::OfClass<Camera>(member.theCanvas.GetObjectGroup(member, groupKinds));
}

std::optional<std::vector<Camera*>> Camera::CamerasInGroupWithoutNewIDs(CanvasObject& member) {
    const std::optional<Canvas::Objects> group = member.theCanvas.FindGroupWithoutNewIDs(member, groupKinds);
    if (!group)
        return std::nullopt;
    return Canvas::OfClass<Camera>(*group);
}

std::vector<Track*> Camera::TracksInGroupOf(CanvasObject& member) {
    return Canvas::OfClass<Track>(member.theCanvas.GetObjectGroup(member, groupKinds));
}

Track* Camera::HeldTrack() const {
    const Canvas::Objects tracks = theCanvas.FindDependentsByObject(*this, 1, {ObjectKind::Track});
    return tracks.empty() ? nullptr : static_cast<Track*>(tracks.front());
}

Track* Camera::GetCameraGroupTrack() const {
    // A camera belongs to a track by holding one of its ends or by being snapped onto its path; a
    // held end wins.
    Track* held = HeldTrack();
    return held ? held : theCanvas.Find<Track>(SnapPath());
}

void Camera::RedrawGroup() {
    for (CanvasObject* object : GetCameraGroup())
        object->DrawGraphics();
    theDoc.screen->ScheduleScreenUpdate();
}

// The group's shot

std::vector<ShotVersion*> Camera::FindShotVersions() {
    return theCanvas.GetShotVersionChildren(GetCameraGroup());
}

ShotListCamera* Camera::FindShot() {
    const std::vector<ShotVersion*> versions = FindShotVersions();
    return versions.empty() ? nullptr : versions.front()->FindShotObject();
}

void Camera::CameraEnterShotGroup(ShotListCamera* shot) {
    theDoc.Trace();
    if (!shot)
        return;
    for (ShotVersion* version : FindShotVersions())
        shot->AbsorbVersion(*version);
}

void Camera::CameraExitShotGroup() {
    theDoc.Trace();
    if (SnapPath().isEmpty())
        return;

    // When this camera carries all the versions, the shot simply leaves with it.
    const std::vector<ShotVersion*> own = theCanvas.GetShotVersionChildren({this});
    // Counted while the camera is still on the track. With one of three versions here, that one is
    // split off; with three of three, nothing is extracted.
    if (!own.empty() && own.size() < FindShotVersions().size())
        theDoc.shotList->ExtractShotVersions(own);

    LineBasedObject* track = FindSnapPath();
    SetSnapPath({});
    if (track)
        track->DrawGraphics();
    DrawGraphics();
}

// Dolly marks

int Camera::HighestStopMarkInGroup() {
    int highest = 0;
    for (const Camera* camera : CamerasInGroupOf(*this)) {
        if (!camera->stopMarks.empty())
            highest = std::max(highest, *camera->stopMarks.rbegin());
    }
    return highest;
}

void Camera::AssignInsertStopMark(int mark, bool insert) {
    theDoc.Trace();
    // A mark this camera already holds changes nothing, even with insert.
    if (stopMarks.contains(mark))
        return;

    for (Camera* camera : CamerasInGroupOf(*this)) {
        // Inserting 2 into a group holding 1, 2 and 3 leaves 1, 3 and 4, which frees 2 for this
        // camera. Without insert the former holder just loses the number.
        if (insert)
            camera->stopMarks =
                Renumbered(camera->stopMarks, [mark](int held) { return held + (held >= mark); });
        else
            camera->RemoveStopMark(mark);
    }
    stopMarks.insert(mark);
}

void Camera::RippleDeleteStopMarks() {
    theDoc.Trace();
    // Emptied first, so the loop leaves this camera without marks. Removing 2 and 4 from 1 to 5
    // turns 3 into 2 and 5 into 3, each mark dropping by the count of removed ones below it.
    const StopMarks removed = std::exchange(stopMarks, {});
    const auto closeUp = [&removed](int mark) {
        return mark - static_cast<int>(std::distance(removed.begin(), removed.lower_bound(mark)));
    };
    for (Camera* camera : CamerasInGroupOf(*this))
        camera->stopMarks = Renumbered(camera->stopMarks, closeUp);
    RedrawGroup();
}

void Camera::ClearUsedStopMarks(const std::vector<Camera*>& others) {
    for (const Camera* camera : others)
        std::erase_if(stopMarks, [camera](int mark) { return camera->stopMarks.contains(mark); });
}

void Camera::ToCameraMark(Camera& next) {
    // The lowest mark of the next camera is taken over and pushed up: if it holds 3, this one gets
    // 3 and the next 4.
    if (stopMarks.empty() && !next.stopMarks.empty()) {
        AssignInsertStopMark(*next.stopMarks.begin(), true);
        return;
    }
    if (stopMarks.empty())
        AssignInsertStopMark(HighestStopMarkInGroup() + 1, true);
    // Two unmarked cameras in an unmarked group end up with 1 and 2. If this one holds 2, the next
    // gets 3 and an older 3 becomes 4.
    next.AssignInsertStopMark(*stopMarks.rbegin() + 1, true);
}

void Camera::FromToCameraMark(Camera& other, Direction direction) {
    if (direction == Direction::To)
        ToCameraMark(other);
    else
        other.ToCameraMark(*this);
    RedrawGroup();
    theCanvas.SelectObject(&other);
}

// Laying and extending tracks

void Camera::MenuTrackTo() {
    theDoc.Trace();
    theDoc.screen->StartNextStepMode("Track To Where?",
                                     Bind([this](QPointF tap) { HandleNextStepHit(tap, Direction::To); }));
}

void Camera::MenuTrackFrom() {
    theDoc.Trace();
    theDoc.screen->StartNextStepMode("Track From Where?",
                                     Bind([this](QPointF tap) { HandleNextStepHit(tap, Direction::From); }));
}

void Camera::HandleNextStepHit(QPointF stagePoint, Direction direction) {
    theDoc.Trace();
    const Canvas::Objects hits = theCanvas.GetCursorObjects(stagePoint, {.testHandles = false});
    const auto hit = std::ranges::find_if(
        hits, [](const CanvasObject* object) { return groupKinds.Contains(object->Kind()); });
    CanvasObject* hitObject = hit == hits.end() ? nullptr : *hit;
    if (hitObject == this)
        return;

    auto* hitCamera = dynamic_cast<Camera*>(hitObject);
    Track* hitTrack = hitCamera ? hitCamera->GetCameraGroupTrack() : dynamic_cast<Track*>(hitObject);
    Track* ownTrack = GetCameraGroupTrack();
    // Two different tracks are refused, not merged.
    if (ownTrack && hitTrack && ownTrack != hitTrack) {
        theDoc.alertFlash->FlashText("Not Allowed", ToastStyle::Big, refusalToastWidth);
        return;
    }

    // A new camera where none was hit, a new track where neither has one, else a point on the one extended.
    Track* extended = hitTrack && !ownTrack ? hitTrack : (hitTrack ? nullptr : ownTrack);
    // Counted before anything is made, so a refusal leaves the scene unchanged. A tap on empty
    // canvas when this camera has no track needs two objects, a camera and a track.
    const qsizetype added = (hitCamera ? 0 : 1) + (hitTrack || ownTrack ? 0 : 1);
    if (!theCanvas.AdmitsObjects(added) ||
        (extended && !SceneLimits::Admits(theDoc, SceneLimits::points, extended->PointCount())))
        return;

    const QPointF point = theCanvas.GlobalToLocal(stagePoint);
    if (hitTrack && !ownTrack) {
        // This camera becomes a new end of the other group's track.
        Camera& base = hitCamera ? *hitCamera : MakeNewCameraAt(point);
        hitTrack->AutoAttachToTrack(base);
        // The roles are swapped here: the base camera extends the track to this one, so the
        // direction is turned round to keep the order of marks.
        base.ExtendTrack(*hitTrack, *this, direction == Direction::To ? Direction::From : Direction::To);
    } else if (Camera& other = AutoCreateHitCamera(hitCamera, point); hitTrack) {
        // The condition above has already found or made the other camera, for the two branches
        // below as well. Here both sides share one track, so it is not extended.
        hitTrack->AutoAttachToTrack(other);
        FromToCameraMark(other, direction);
    } else if (ownTrack) {
        ExtendTrack(*ownTrack, other, direction);
    } else {
        CreateNewTrack(other, direction);
    }
    theDoc.undo->SaveState();
}

Camera& Camera::AutoCreateHitCamera(Camera* hitCamera, QPointF point) {
    if (!hitCamera)
        return MakeNewCameraAt(point);
    hitCamera->onPages = onPages;
    return *hitCamera;
}

void Camera::CreateNewTrack(Camera& other, Direction direction) {
    theDoc.Trace();
    // The versions move first, while the two groups are still apart; once connected, FindShot
    // could no longer tell them apart. The cleared marks then restart at 1 and 2 in the direction
    // of travel.
    HitCameraEnterGroup(other);
    stopMarks.clear();
    other.stopMarks.clear();

    auto& track = Create<Track>(theDoc);
    if (direction == Direction::To)
        track.Connect(*this, other);
    else
        track.Connect(other, *this);
    FromToCameraMark(other, direction);
}

void Camera::ExtendTrack(Track& track, Camera& newCamera, Direction direction) {
    theDoc.Trace();
    HitCameraEnterGroup(newCamera);
    // The newcomer's old numbers go, while the track's own marks stay and shift to make room.
    newCamera.stopMarks.clear();
    track.ExtendTo(newCamera);
    FromToCameraMark(newCamera, direction);
}

// Joining and leaving a track

void Camera::StartMoving(QPointF stagePoint) {
    theDoc.Trace();
    CanvasObject::StartMoving(stagePoint);
    // Dragging a sub-object leaves the camera on its track.
    if (lastHitSubObject)
        return;

    allowedSnapTypes = {ObjectKind::AxisLine};
    // A camera that holds a track's end may not snap to a track during the move.
    if (!HeldTrack())
        allowedSnapTypes.Add(ObjectKind::Track);
    CameraExitShotGroup();
}

bool Camera::CheckSnapObjectSpecific(const CanvasObject& target) {
    return target.Kind() != ObjectKind::AxisLine || SnapAxis().isEmpty();
}

bool Camera::WrapSnappingObjectSpecific(CanvasObject& target) {
    theDoc.Trace();
    auto* track = dynamic_cast<Track*>(&target);
    if (!track)
        return false;

    // Gathered before the snap is finalized, so the joining camera is not yet in the list;
    // ClearUsedStopMarks would otherwise compare its marks with themselves and erase them.
    const std::vector<Camera*> cameras = CamerasInGroupOf(*track);
    if (!cameras.empty())
        CameraEnterShotGroup(cameras.front()->FindShot());
    ClearUsedStopMarks(cameras);
    FinalizePathSnap(*track);
    SetSnapAxis({});
    theDoc.shotList->MonitorSelection(this);
    return true;
}

void Camera::DeleteSelf() {
    theDoc.Trace();
    RippleDeleteStopMarks();
    // The count includes this camera, so at least two others remain for the shortened track. With
    // two in all, the normal deletion follows without shortening.
    if (Track* track = HeldTrack(); track && CamerasInGroupOf(*this).size() > 2) {
        const PathEnd end = track->GetFirstToConstraint() == UniqueID() ? PathEnd::End : PathEnd::Start;
        if (Camera* next = track->ShortenToNextCamera(end))
            theCanvas.SelectObject(next);
    }
    CanvasObject::DeleteSelf();
}
