#pragma once

#include "Objects/AttachedBox.h"

class Label;
class PictureView;

/// The sizes of the icons of `Storyboard::AddPictureSourceRows`, as shares of the row's height.
struct PictureSourceIconScales {
    double snapshot = 0.65;
    double importAlone = 0.65;
    double importBeside = 0.65;
};

/// A stored picture in a frame, with a caption under it; usually attached to a camera.
class Storyboard : public AttachedBox {
public:
    explicit Storyboard(Document& theDoc);
    void Initialize() override { RecallPicture(); }

    std::optional<QString> PictureUniqueID() const override;
    /// The description becomes the caption.
    void SetBitmapData(const QString& pictureID, const QString& description) override;
    void RecallPicture() override;
    void PostCreateAction(const CreateRequest& request) override;

    const QString& CaptionText() const;
    void SetText(const QString& text);
    /// Moves the frame, once its first picture shows, to the nearest place in view that leaves the plan
    /// free; until then its size is not known.
    void PlaceClearWhenPictured() { placeWhenPictured = true; }

    void DrawGraphics() override;
    void ReinstateAsRecorded() override;
    double CalloutClearance() const override { return nativeHeight * objectScaleY; }
    double AttachBoxLineClearance() const override { return CalloutClearance() + 2; }
    bool CanDuplicate() const override { return false; }

    /// The rows that fetch a picture: two icons where there is a camera, else "Import Image..." alone.
    static void AddPictureSourceRows(DialogBox& dialog, Callback<> snapshot, Callback<> importImage,
                                     const PictureSourceIconScales& scales = {});

    static constexpr double defaultScale = 0.3;

protected:
    QRectF CalculateAttachBoxBounds() const override;
    void CenterContent() override;
    void SelfTap(QPointF stagePoint) override { ContextMenu(stagePoint); }
    void AddParametersMenuItems(DialogBox& dialog) override;
    void AddSettingsMenuItems(DialogBox& dialog) override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(const StoredFields& element) override;

private:
    /// In own coordinates.
    QRectF PictureRect() const;
    void MenuResetSize();
    void EditCaption();
    void AddSwitch(DialogBox& dialog, const QString& title, bool& setting);
    /// Redraws and stores an undo state.
    void FinishEdit();

    PictureView& picture;
    Label& caption;
    bool placeWhenPictured = false;
    /// The next picture to show is a new one, and the gap to the owner is to be recorded around it.
    bool recordWhenPictured = true;
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
};
