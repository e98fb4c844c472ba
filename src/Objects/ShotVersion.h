#pragma once

#include "Objects/Caption.h"

class Camera;
class ShotListCamera;

/// One version of a shot: the label that hangs on a camera. It names its shot's card by id, because
/// undo keeps the labels but builds the cards anew. `VersionMenu` edits it.
class ShotVersion : public Caption {
public:
    /// The number of a version that joins a shot, which puts it last when the shot renumbers.
    static constexpr int joiningNumber = 9999;

    explicit ShotVersion(Document& theDoc);

    const QString& ShotID() const { return shotID; }
    void SetShotID(const QString& id);
    /// The shot's card; null when no card has the id.
    ShotListCamera* FindShotObject() const;
    /// The camera that the label hangs on; null only in a damaged scene.
    Camera* FindCamera() const;

    /// Joins the shot of the camera's group, or starts one. The label must already be on its layer and
    /// attached. Gives the number of versions in the group, this one included.
    int ShotAttachOrProvision(Camera& camera);

    /// Composes header and text from the fields and the scene's switches; free when they come out the same.
    void BuildCameraLabel();
    /// Breaks a text into lines that grow longer with the text.
    static QString LabelLineBreaker(QString text);
    /// After an edit: rebuilds this label, or all of the shot, and the shot's card.
    void VersionEditCleanup(bool wholeShot = false);
    /// The lens as "35 mm"; empty when it is not set.
    QString LensText() const;
    /// A shot type as "Close-Up (CU)".
    static QString TypeText(const QString& code);

    void StartMoving(QPointF stagePoint) override;
    bool CanDuplicate() const override { return false; }
    bool CheckSnapObjectSpecific(const CanvasObject& target) override;
    void DeleteSelf() override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

    QString versionNickname;
    QString versionDescription;
    /// The place within the shot, from 0.
    int versionNumber = 0;
    /// While taking another version's number: -1 to sort before it, +1 after it.
    int versionSubNumber = 0;
    /// A code of the shot-type table; empty when not set.
    QString versionShotType;
    /// Millimetres; 0 when not set.
    int versionLens = 0;

    /// The band of this version's rows in its card's content.
    double shotListYStart = 0;
    double shotListYEnd = 0;

protected:
    bool WrapSnappingObjectSpecific(CanvasObject& target) override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;
    double DistanceTweak(double length) const override;

private:
    QString LabelDetails(const ShotListCamera& shot) const;

    QString shotID;
    /// The cameras among which the label may be dragged.
    std::vector<Ref<CanvasObject>> camGroup;
};
