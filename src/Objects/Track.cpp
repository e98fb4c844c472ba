#include "Objects/Track.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Objects/Camera.h"
#include "Objects/ShotVersion.h"
#include "Objects/TrackArrows.h"
#include "Platform/AllCores.h"
#include "Platform/Display/Shape.h"
#include "SidePanels/Arranger/ShotListCamera.h"
#include "SidePanels/ShotList.h"
#include "SubObjects/ControlPoint.h"
#include "SubObjects/Rotator.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double moveArrowWidth = 2;
/// An extension that turns less than this, in radians, carries the track straight on.
constexpr double straightOnTolerance = 0.4;
/// Places closer together than this count as the same.
constexpr double samePlace = 0.5;

double LastFacing(const Camera& camera) {
    const std::vector<Rotator*> turns = camera.GetRotators();
    return turns.empty() ? 0 : turns.back()->angle;
}

} // namespace

Track::Track(Document& theDoc) : LineBasedObject(theDoc, ObjectKind::Track) {
    allowedSnapTypes = {ObjectKind::Camera};
}

LineBasedObject::DrawingStyles Track::PrepareDrawingStyles() const {
    return {.normal = {.width = 3, .color = Qt::black},
            .highlight = {.width = 4, .color = Rgb(Document::selectionColor)}};
}

void Track::PlotLines() {
    LineBasedObject::PlotLines();
    DrawTrackArrows();
}

void Track::PrepareArrows(const std::vector<Track*>& tracks) {
    if (tracks.empty())
        return;
    const Canvas& canvas = tracks.front()->theCanvas;
    canvas.PrepareReaders();
    const quint64 indexChanges = canvas.IndexChanges();

    // The workers only read: the index once it has taken in its changes, the cameras' marks, places and
    // turns, and the curves. Each writes only its own entry.
    std::vector<std::optional<PreparedArrows>> prepared(tracks.size());
    constexpr std::size_t tracksPerPart = 8;
    AllCores::ForEach(tracks.size(), tracksPerPart, [&](std::size_t index) {
        Track& track = *tracks[index];
        try {
            // A group that would give an object its first id is left to the track's own drawing.
            std::optional<std::vector<Camera*>> cameras = Camera::CamerasInGroupWithoutNewIDs(track);
            if (!cameras)
                return;
            PreparedArrows made{.indexChanges = indexChanges, .cameras = std::move(*cameras)};
            made.source = track.ArrowSourceOf(made.cameras);
            if (made.source != track.drawnArrows)
                made.strokes = track.LayOutArrows(made.source);
            prepared[index] = std::move(made);
        } catch (const std::exception&) {
            // Left to the track's own drawing, which meets the fault where it met it before.
        }
    });
    for (std::size_t index = 0; index < tracks.size(); ++index)
        tracks[index]->preparedArrows = std::move(prepared[index]);
}

void Track::DrawTrackArrows() {
    // Made for this drawing only.
    std::optional<PreparedArrows> prepared = std::exchange(preparedArrows, std::nullopt);
    // Until the index notes a change, the group is the one that it was prepared in.
    if (prepared && prepared->indexChanges != theCanvas.IndexChanges())
        prepared.reset();
    ArrowSource source =
        prepared ? ArrowSourceOf(prepared->cameras) : ArrowSourceOf(Camera::CamerasInGroupOf(*this));
    // The arrows follow from the moves and the curve alone, which the pass after a restore mostly leaves.
    if (source == drawnArrows)
        return;
    const bool adopts = prepared && prepared->strokes && prepared->source == source;
    const QPainterPath strokes = adopts ? *std::move(prepared->strokes) : LayOutArrows(source);
    moveArrows.Show(mainObjects, strokes, Shape::Pen(Qt::black, moveArrowWidth));
    drawnArrows = std::move(source);
}

Track::ArrowSource Track::ArrowSourceOf(const std::vector<Camera*>& cameras) const {
    std::map<int, const Camera*> holders;
    for (const Camera* camera : cameras) {
        for (const int mark : camera->GetStopMarks())
            holders[mark] = camera;
    }
    const auto holderOf = [&](int mark) { return holders.contains(mark) ? holders.at(mark) : nullptr; };

    ArrowSource source{.geometryVersion = GeometryVersion()};
    std::optional<int> returnMark;
    for (const auto& [mark, from] : holders) {
        const Camera* to = holderOf(mark + 1);
        if (!to || to == from || mark == returnMark)
            continue;
        // There and back again is one arrow with two heads.
        const bool andBack = holderOf(mark + 2) == from;
        if (andBack)
            returnMark = mark + 1;
        source.moves.push_back({FractionOf(*from), FractionOf(*to), LastFacing(*from), andBack});
    }
    return source;
}

QPainterPath Track::LayOutArrows(const ArrowSource& source) const {
    TrackArrows arrows(Geometry(), hardLine);
    for (const TrackArrows::Move& move : source.moves)
        arrows.Add(move);
    return arrows.Strokes();
}

double Track::FractionOf(const CanvasObject& camera) const {
    if (camera.UniqueID() == GetFirstFromConstraint())
        return 0;
    if (camera.UniqueID() == GetFirstToConstraint())
        return 1;
    return ConvertSectionToPathPercent(camera.snapSection, camera.snapPercent);
}

bool Track::ApproveSubObjectHit(const SubObject& handle) const {
    return &handle != &EndPoint(PathEnd::Start) && &handle != &EndPoint(PathEnd::End);
}

void Track::ContextMenu(QPointF stagePoint, DialogBox* /*dialog*/) {
    theDoc.Trace();
    DialogBox& menu = BeginPathMenu("Edit Track", stagePoint);
    menu.AddSection("Edit");
    AddControlPointMenu(menu, GlobalToLocal(stagePoint));
    AddMoveSegmentsMenu(menu);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    AddSoftCurveMenu(menu);
    ShowPathMenu(menu, stagePoint);
}

void Track::TakeOnAsRider(CanvasObject& camera) {
    camera.CancelAllDependencies({ObjectKind::Track});
    camera.SetSnapPath(UniqueID());
    camera.SetSnapAxis({});
}

void Track::AutoAttachToTrack(Camera& camera) {
    theDoc.Trace();
    if (IsDependent(camera))
        return;
    TakeOnAsRider(camera);
    SeatAtNearestPlace(camera);
    Refresh();
}

void Track::ExtendTo(Camera& newEnd) {
    theDoc.Trace();
    const QPointF target = newEnd.Position();
    const PathEnd end = FindClosestEndPoint(target);
    const bool atEnd = end == PathEnd::End;

    const double outwards = atEnd ? Geometry().GetLineExitAngle() : Geometry().GetLineEntryAngle();
    const double onwards = AngleToEndPoint(target, end) + std::numbers::pi;
    const bool straightOn =
        std::abs(std::remainder(onwards - outwards, 2 * std::numbers::pi)) < straightOnTolerance;

    // A scene file may hold an end without a camera.
    Camera* oldEnd = theCanvas.Find<Camera>(EndConstraints(end).value(0));
    BindEnd(end, newEnd);
    if (oldEnd) {
        TakeOnAsRider(*oldEnd);
        // On the old end point, where the section that the track gains begins.
        oldEnd->snapSection = atEnd ? PointCount() - 1 : 0;
        oldEnd->snapPercent = 0;
    }

    if (straightOn) {
        StretchEndSection(end);
    } else {
        AddControlPoint(target, atEnd ? -1 : 0);
        // The bend changes the curve along the neighbouring section too.
        CalculateConstrainedPosition();
        HoldRidersInPlace();
    }
    Refresh();
}

void Track::StretchEndSection(PathEnd end) {
    CalculateConstrainedPosition();
    RebuildGeometry();
    for (CanvasObject* rider : Riders()) {
        if (end == PathEnd::End ? rider->snapSection >= PointCount() - 2 : rider->snapSection == 0)
            SeatAtNearestPlace(*rider);
    }
}

Camera* Track::ShortenToNextCamera(PathEnd end) {
    theDoc.Trace();
    std::vector<Camera*> riders = Camera::CamerasInGroupOf(*this);
    std::erase_if(riders, [this](const Camera* camera) { return camera->SnapPath() != UniqueID(); });
    if (riders.empty())
        return nullptr;

    const double inwards = end == PathEnd::Start ? 1 : -1;
    Camera* next = std::ranges::min(riders, {}, [&](const Camera* camera) {
        return inwards * (camera->snapSection + camera->snapPercent);
    });

    DropPointsBeyond(end, FractionOf(*next));
    next->SetSnapPath({});
    BindEnd(end, *next);
    CalculateConstrainedPosition();
    HoldRidersInPlace();
    Refresh();
    return next;
}

void Track::DropPointsBeyond(PathEnd end, double fraction) {
    const double cut = fraction * Geometry().LineLength();
    for (int i = PointCount() - 2; i > 0; --i) {
        const double place = Geometry().Sections().at(i).sectionStart;
        if (end == PathEnd::Start ? place < cut + samePlace : place > cut - samePlace)
            ErasePoint(i);
    }
}

void Track::DeleteSelf() {
    theDoc.Trace();
    const std::vector<Camera*> cameras = Camera::CamerasInGroupOf(*this);
    LineBasedObject::DeleteSelf();
    SplitShot(cameras);
}

void Track::SplitShot(const std::vector<Camera*>& cameras) {
    std::vector<ShotListCamera*> shots;
    for (Camera* camera : cameras) {
        const std::vector<ShotVersion*> versions = theCanvas.GetShotVersionChildren({camera});
        if (versions.empty())
            continue;

        // The shot stays with the camera that carries its first version.
        const auto first = std::ranges::find(versions, 0, &ShotVersion::versionNumber);
        ShotListCamera* shot = first != versions.end() ? (*first)->FindShotObject() : nullptr;
        if (!shot) {
            // At the limit, the versions stay with the shot they were in.
            if (!theDoc.shotList->AdmitsCard())
                continue;
            shot = &theDoc.shotList->InstantiateNewShotListCamera();
            for (ShotVersion* version : versions)
                version->SetShotID(shot->UniqueID());
        }
        shots.push_back(shot);
    }

    for (ShotListCamera* shot : shots) {
        shot->NormalizeVersionNumbers();
        shot->ShotDataChanged();
        shot->VersionNumbersChanged();
    }
}
