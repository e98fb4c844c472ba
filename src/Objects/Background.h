#pragma once

#include "Objects/CanvasObject.h"

class PictureView;

/// The one picture under the whole diagram. A new one joins the canvas only when its picture arrives.
class Background : public CanvasObject {
public:
    explicit Background(Document& theDoc);

    std::optional<QString> PictureUniqueID() const override;
    /// Also shows the layer in full and reopens the background menu.
    void SetBitmapData(const QString& pictureID, const QString& description = {}) override;
    void RecallPicture() override;

    void DrawGraphics() override;
    void SetSelected(bool select = true) override;
    Rotator& MakeNewRotator() override;
    double RotatorRadius() const override;

protected:
    bool MainObjectHitTest(QPointF stagePoint) override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

private:
    PictureView& picture;
};
