#pragma once

#include "Objects/CanvasObject.h"

class PictureView;

/// A picture of the user's own, used as a prop. Its copies share the one stored picture.
class ImageProp : public CanvasObject {
public:
    explicit ImageProp(Document& theDoc);
    void Initialize() override { RecallPicture(); }

    std::optional<QString> PictureUniqueID() const override;
    void SetBitmapData(const QString& pictureID, const QString& description) override;
    void RecallPicture() override;
    void PostCreateAction(const CreateRequest& request) override;

    void DrawGraphics() override;
    Rotator& MakeNewRotator() override;

    double ArrowClearance() const override;
    double RotatorRadius() const override;
    double CalloutClearance() const override { return nativeHeight * objectScaleY; }

    bool CanDuplicate() const override { return true; }
    ImageProp* Clone() override;
    void ContextMenu(QPointF stagePoint, DialogBox* dialog = nullptr) override;

    static constexpr double defaultScale = 0.3;

protected:
    /// The whole bounding box is hit, transparent pixels included.
    bool MainObjectHitTest(QPointF /*stagePoint*/) override { return true; }
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    std::vector<CanvasObject*> GetToggleGroup() override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

private:
    void MenuResetSize();

    PictureView& picture;
};
