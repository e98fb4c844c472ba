#pragma once

#include "Dialog/Anchor.h"
#include "Dialog/Placement.h"
#include "Platform/XmlNode.h"
#include "SidePanels/NicknameAnswer.h"
#include "SidePanels/ShotListTableItem.h"
#include "SidePanels/SidePanel.h"

class Arranger;
class Camera;
class CanvasObject;
class ShotListCamera;
class ShotVersion;

/// The "Shot List" panel and the keeper of the shots. A shot is a card in the panel; its versions are
/// the labels on the diagram that name the card's id.
class ShotList : public SidePanel {
public:
    using Cards = std::vector<ShotListCamera*>;
    using AddVersionCallback = Callback<void(ShotVersion&, const NicknameAnswer&)>;

    explicit ShotList(Document& theDoc);

    void Init() override;
    double BoxWidth() const override;
    void DeclareState(int state) override;
    void SetInitialState() override;

    ShotListCamera* GetShotObjectByID(const QString& shotID) const;
    /// A card with the lowest free number at the end of the list, not yet moved to its place.
    ShotListCamera& InstantiateNewShotListCamera();
    /// The same, with every card put in its place.
    ShotListCamera& MakeNewShotListCamera();
    /// Whether one more card may be made; when not, the user is told of the limit.
    bool AdmitsCard();
    /// Whether a new shot, with its camera and label, may be added; when not, the user is told of the limit.
    bool AdmitsNewShot();
    void RemoveShotListCamera(const QString& shotID);
    void ResetShotList();

    /// The smallest number from `start` on that none of the cards holds.
    static int GetNextAvailableCameraNumber(int start, const Cards& cards);
    /// Gives a shot the number, and a free one to the shot that held it.
    void AssignCameraNumber(const QString& shotID, int number);
    /// -1 for an empty list.
    int MaxShotNumber() const;

    /// Adds a version to the camera as one undo step and asks for its nickname: at the new label, or
    /// beside its card.
    void MakeAddVersionMenu(Camera& camera, AddVersionCallback callback, bool fromList = false);
    /// The dialog that asks for a nickname and a description.
    void MakeNewShotMenu(const QString& title, Placement placement, const Anchor& anchor,
                         Callback<void(const NicknameAnswer&)> callback);
    /// Adds a camera with a first version, as one undo step.
    void NewShotSubmit(const NicknameAnswer& naming);
    /// Moves versions of one shot into a new shot. Does nothing when they are all that the shot has.
    void ExtractShotVersions(const std::vector<ShotVersion*>& versions);
    /// Refreshes the cards and their labels after versions moved between them.
    void RebuildShotsFromList(const Cards& cards);

    /// Rebuilds every card, as after a change of the numbering.
    void ReRenderAll();
    /// Renders what is marked, or everything, and brings the labels up to date.
    void Render(bool force = false);
    /// Scrolls the cards when the open panel lies under the stage point; false when it does not.
    bool WheelScroll(QPointF stagePoint, double steps);
    /// Selects and expands the card of the camera or version that was selected on the diagram.
    void MonitorSelection(CanvasObject* object, bool force = false);

    XmlNode WrapAsXML(XmlNode parent) const;
    /// Adds the cards of a `ShotList` element. Their versions must be on the canvas already.
    void UnwrapXML(XmlNode element);

    /// One row per version, by shot number or in shooting order as the preferences say.
    std::vector<ShotListTableItem> GenerateTableData() const;

    Arranger& shotListArranger;

protected:
    void PositionAllBodies() override;

private:
    void ListChangedCallback();
    ShotVersion& PlaceVersion(Camera& camera);
    void CommitVersion(ShotVersion& version, ShotListCamera& shot);
};
