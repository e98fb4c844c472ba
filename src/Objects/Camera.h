#pragma once

#include "Objects/CanvasObject.h"

#include <optional>
#include <set>

class NormalMenuItem;
class RotatorCamera;
class ShotListCamera;
class ShotVersion;
class Storyboard;
class Track;
struct NicknameAnswer;

/// A camera on the diagram, with up to five facings.
///
/// The cameras on one track form a group, which is one shot. Their dolly marks number the stops of the
/// move: no number is held twice within a group. A camera without a track is a group of its own.
class Camera : public CanvasObject {
public:
    using StopMarks = std::set<int>;

    /// A scene file's marks above this are dropped.
    static constexpr int maxStopMark = 999;

    /// The camera has no facing until its creator adds one.
    explicit Camera(Document& theDoc);

    // Looks and scene file (Camera.cpp)

    QString GetName() const override { return "Camera"; }
    void DrawGraphics() override;
    Rotator& MakeNewRotator() override;
    bool CanDuplicate() const override { return true; }
    CanvasObject* Clone() override { return &MakeNewCameraAt(Position()); }
    CanvasObject* CloneFacing(double facing) override { return &MakeNewCameraAt(Position(), facing); }
    /// A camera on the canvas with this one's colour, pages and first facing.
    Camera& MakeNewCameraAt(QPointF point) const { return MakeNewCameraAt(point, GetSpecificAngle(0)); }
    Camera& MakeNewCameraAt(QPointF point, double facing) const;

    double ArrowClearance() const override { return radius + 30; }
    double RotatorClearance() const override { return radius - 5; }
    double RotatorRadius() const override { return 85; }
    double TouchClearance() const override { return 28; }
    double AttachBoxLineClearance() const override { return 20; }

    // Menu, versions and storyboards (CameraMenu.cpp)

    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;
    /// Adds a shot version and asks for its nickname, beside the shot's card when `fromList`.
    void MenuAddVersion(bool fromList = false);
    /// An empty frame behind the camera, attached and selected.
    Storyboard& MakeCameraStoryboard();
    /// Whether the scene has room for a new frame and its picture; when not, the user is told of the limit.
    bool AdmitsStoryboard() const;
    /// Among those attached to this camera; null when it has none.
    Storyboard* GetNearestStoryboard(QPointF point) const;

    // Group and dolly marks (CameraGroup.cpp)

    /// This camera first, then the track and the other cameras.
    std::vector<CanvasObject*> GetCameraGroup();
    /// The cameras in the group of a camera or a track.
    static std::vector<Camera*> CamerasInGroupOf(CanvasObject& member);
    /// The same, or no value where the walk would give an object its first id; after
    /// `Canvas::PrepareReaders`, it only reads.
    static std::optional<std::vector<Camera*>> CamerasInGroupWithoutNewIDs(CanvasObject& member);
    /// The tracks whose arrows a change to `member` may alter.
    static std::vector<Track*> TracksInGroupOf(CanvasObject& member);
    /// Null for a lone camera.
    Track* GetCameraGroupTrack() const;
    /// The labels on all cameras of the group.
    std::vector<ShotVersion*> FindShotVersions();
    /// Null while the group has no version.
    ShotListCamera* FindShot();

    const StopMarks& GetStopMarks() const { return stopMarks; }
    /// 0 when no camera of the group has a mark.
    int HighestStopMarkInGroup();
    /// Takes the number from whichever camera of the group holds it or, with `insert`, makes room for
    /// it by raising the marks from that number up.
    void AssignInsertStopMark(int mark, bool insert = false);

    void StartMoving(QPointF stagePoint) override;
    bool CheckSnapObjectSpecific(const CanvasObject& target) override;
    /// Closes the gap in the marks; a track with further cameras shrinks rather than going too.
    void DeleteSelf() override;

protected:
    bool MainObjectHitTest(QPointF stagePoint) override;
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    bool WrapSnappingObjectSpecific(CanvasObject& target) override;
    std::vector<CanvasObject*> GetToggleGroup() override { return GetCameraGroup(); }
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

private:
    /// Whether the move leads from this camera to the tapped place or the other way.
    enum class Direction { To, From };

    void DrawSubGraphics() override;
    std::vector<RotatorCamera*> ShownFacings() const;
    void DrawIcons(const std::vector<RotatorCamera*>& facings, double scale);
    void DrawTiltMarks(const std::vector<RotatorCamera*>& facings, double scale);
    void DrawStopMarks(const Rotator* facing, double scale);

    void AddDollyMarksMenu(DialogBox& dialog);
    void AddShotListMenu(DialogBox& dialog);
    void AddStoryboardMenu(DialogBox& dialog);
    void MenuCameraMark(int mark, bool hold);
    void MenuStoryboardSnapshot();
    void MenuStoryboardImport();
    void MenuEditColorType();
    void MenuEditColorTypeCallback(const CreateRequest& choice);
    void QuickNicknameCallback(ShotVersion& version, const NicknameAnswer& answer);

    /// The track of which this camera holds an end, if any.
    Track* HeldTrack() const;
    bool IsOnTrack() const { return HeldTrack() || !SnapPath().isEmpty(); }
    void RedrawGroup();
    void CameraEnterShotGroup(ShotListCamera* shot);
    /// Moves the versions of another group into this one's shot.
    void HitCameraEnterGroup(Camera& other) { other.CameraEnterShotGroup(FindShot()); }
    void CameraExitShotGroup();

    void RemoveStopMark(int mark) { stopMarks.erase(mark); }
    void RippleDeleteStopMarks();
    void ClearUsedStopMarks(const std::vector<Camera*>& others);
    /// Makes a mark of `next` follow one of this camera.
    void ToCameraMark(Camera& next);
    void FromToCameraMark(Camera& other, Direction direction);

    void MenuTrackTo();
    void MenuTrackFrom();
    void HandleNextStepHit(QPointF stagePoint, Direction direction);
    Camera& AutoCreateHitCamera(Camera* hitCamera, QPointF point);
    void CreateNewTrack(Camera& other, Direction direction);
    void ExtendTrack(Track& track, Camera& newCamera, Direction direction);

    /// Kept for the scene file only.
    double cameraStyle = 1;
    StopMarks stopMarks;
    /// The rows of the open menu: "None", then one per number.
    std::vector<Ref<NormalMenuItem>> markMenus;

    /// Made on first use, as most cameras show neither; the tilt marks lie beneath the badges.
    Group& TiltMarks();
    Group& MarkBadges();
    Group* tiltMarks = nullptr;
    Group* markBadges = nullptr;
};
