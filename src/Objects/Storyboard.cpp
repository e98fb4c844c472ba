/*
 * Shows a stored picture with a frame and caption, and keeps its gap to the owner right although
 * the picture may arrive late. Setting or reading a picture only notes its id; `RecallPicture`
 * fetches it and, once another picture shows, measures the gap or applies the recorded one,
 * redraws, and if asked moves the box to a clear place. Two flags carry these wishes until then.
 * Menu edits change a field and end in `FinishEdit`.
 */
#include "Objects/Storyboard.h"

#include "Canvas/Canvas.h"
#include "Canvas/CreateRequest.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Dialog/DialogTextEdit.h"
#include "Objects/PictureView.h"
#include "Pictures/CameraModule.h"
#include "Pictures/PictureManager.h"
#include "Platform/Display/Label.h"
#include "Time/TimeSlices.h"
#include "Toolbox/StoredFields.h"
#include "Toolbox/StringUtils.h"

namespace {

constexpr double minScale = 0.15;
constexpr double maxScale = 1;
constexpr double captionGap = 5;
constexpr double frameThickness = 1;
constexpr double attachInset = 10;
constexpr int captionPromptLines = 4;
const TextStyle captionStyle{.size = 12, .align = TextAlign::Center, .lineHeight = 1};

// Two such icons, at half the width each, fill one row.
void AddHalfWidthIcon(DialogBox& dialog, const RowIcon& icon, Callback<> action) {
    NormalMenuItem& row = dialog.AddRow({}, std::move(action), icon);
    row.percentageWidth = 0.5;
    row.iconCenter = true;
}

} // namespace

Storyboard::Storyboard(Document& theDoc)
    : AttachedBox(theDoc, ObjectKind::Storyboard),
      picture(mainObjects.Add<PictureView>(*this)),
      caption(mainObjects.Add<Label>(QString(), captionStyle)) {
    objectScaleX = objectScaleY = defaultScale;
    selfDescription = "Storyboard";
    allowedSnapTypes = {ObjectKind::Camera};
    doesPages = true;
    timeInactiveAlpha = TimeSlices::fadeInactiveAlpha;
    MakeScaler(true, false, true, minScale, maxScale);
    SetText({});
}

std::optional<QString> Storyboard::PictureUniqueID() const {
    return picture.pictureUniqueID;
}

void Storyboard::SetBitmapData(const QString& pictureID, const QString& description) {
    theDoc.Trace();
    picture.pictureUniqueID = pictureID;
    SetText(description);
    // Must be set before the recall, which uses it up. If the picture is not there yet, the flag
    // waits for a later recall.
    recordWhenPictured = true;
    RecallPicture();
}

void Storyboard::RecallPicture() {
    // Returning here leaves both flags set, so nothing is measured or placed around a picture that
    // has not changed.
    if (!picture.Recall())
        return;
    if (std::exchange(recordWhenPictured, false)) {
        // The gap to the camera was measured around a picture of another size.
        InitAttachBox();
    } else {
        // A scene's own picture, around which its gap was recorded, arrives after the scene was read.
        CenterContent();
        CalculateRelation();
    }
    DrawGraphics();
    if (!std::exchange(placeWhenPictured, false))
        return;
    // Comes after the redraw, so the bounding box is that of the new picture.
    if (const QPointF shift = theCanvas.FindClearShift(GetBoundingBox(), {this}, true); !shift.isNull()) {
        // The shift is in global coordinates and the position in local ones, so the sum is made in
        // global ones and turned back.
        SetPosition(theCanvas.GlobalToLocal(theCanvas.LocalToGlobal(Position()) + shift));
        RecordRelation();
        DrawGraphics();
    }
}

// The callback goes along only at creation; the menu of an existing storyboard fetches pictures
// without it.
void Storyboard::PostCreateAction(const CreateRequest& request) {
    const Callback<> abandon = AbandonCreationLater();
    if (request.postAction == PostAction::Browse)
        theDoc.pictureManager->SelectImage(*this, abandon);
    else if (request.postAction == PostAction::Snapshot)
        theDoc.pictureManager->TakeViewfinderPicture(*this, abandon);
}

const QString& Storyboard::CaptionText() const {
    return caption.Text();
}

void Storyboard::SetText(const QString& text) {
    caption.SetText(text);
    caption.SetVisible(!text.isEmpty());
    mustRender = true;
}

QRectF Storyboard::PictureRect() const {
    return picture.ContentBounds();
}

// The picture is sized first, as the caption hangs from its lower edge: with the edge at 40, the
// caption starts at 45. A scale of -1 mirrors the picture about its centre, so it stays in place.
void Storyboard::CenterContent() {
    picture.ScaleImage();
    picture.SetScale(mirrorHorizontal ? -1 : 1, mirrorVertical ? -1 : 1);
    caption.SetPosition(-caption.TextSize().width() / 2, PictureRect().bottom() + captionGap);
}

// Moves the picture's rectangle to the object's position and takes 10 off each side: 120 by 80
// becomes 100 by 60.
QRectF Storyboard::CalculateAttachBoxBounds() const {
    return PictureRect()
        .translated(Position())
        .adjusted(attachInset, attachInset, -attachInset, -attachInset);
}

void Storyboard::DrawGraphics() {
    // Comes first because the frame below is drawn around the picture's current rectangle.
    CenterContent();
    // During a drag each redraw records the relation to the owner afresh.
    if (moving)
        RecordRelation();
    AutoBlackFrame(PictureRect(), frameThickness);
    AttachedBox::DrawGraphics();
}

void Storyboard::AddPictureSourceRows(DialogBox& dialog, Callback<> snapshot, Callback<> importImage,
                                      const PictureSourceIconScales& scales) {
    if (dialog.theDoc.cameraModule->cameraAvailable) {
        AddHalfWidthIcon(dialog, {"MenuTakePicture", scales.snapshot}, std::move(snapshot));
        AddHalfWidthIcon(dialog, {"MenuOpenFolder", scales.importBeside}, std::move(importImage));
    } else {
        dialog.AddRow("Import Image...", std::move(importImage), {"MenuOpenFolder", scales.importAlone});
    }
}

void Storyboard::AddParametersMenuItems(DialogBox& dialog) {
    dialog.AddRow("Reset Size", Bind([this] { MenuResetSize(); }));
    dialog.AddRow("Edit Caption...", Bind([this] { EditCaption(); }));
    AddPictureSourceRows(dialog, Bind([this] { theDoc.pictureManager->TakeViewfinderPicture(*this); }),
                         Bind([this] { theDoc.pictureManager->SelectImage(*this); }));
}

void Storyboard::AddSettingsMenuItems(DialogBox& dialog) {
    AddSettingsHeader(dialog);
    AddSwitch(dialog, "Flip Horizontally", mirrorHorizontal);
    AddSwitch(dialog, "Flip Vertically", mirrorVertical);
    AddSwitch(dialog, "Frame", blackFrame);
}

// The row keeps a reference to `setting` and writes to it later, so it must be a member of this
// object, not a local of the caller.
void Storyboard::AddSwitch(DialogBox& dialog, const QString& title, bool& setting) {
    dialog.AddCheck(title, setting, Bind([this, &setting](bool on) {
                        setting = on;
                        FinishEdit();
                    }));
}

void Storyboard::MenuResetSize() {
    theDoc.Trace();
    objectScaleX = objectScaleY = defaultScale;
    // The gap is measured anew around the reset size before `FinishEdit` stores the undo state.
    InitAttachBox();
    FinishEdit();
}

void Storyboard::EditCaption() {
    theDoc.Trace();
    const auto entered = [this](const QString& text) {
        SetText(text);
        FinishEdit();
    };
    DialogTextEdit::Create(theDoc, "Edit Label", CaptionText(), captionPromptLines, Bind(entered), *this);
}

void Storyboard::FinishEdit() {
    DrawGraphics();
    mustRender = true;
    theDoc.screen->ScheduleScreenUpdate();
    // Saved last, so the state holds the result of the redraw.
    theDoc.undo->SaveState();
}

void Storyboard::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("captionText", StringUtils::EncodeBreaks(caption.Text()));
    element.Add("pictureUniqueID", picture.pictureUniqueID);
    element.Add("blackFrame", blackFrame);
    element.Add("mirrorHorizontal", mirrorHorizontal);
    element.Add("mirrorVertical", mirrorVertical);
    AttachedBox::AdditionalWrapAsXML(element);
}

void Storyboard::ReinstateAsRecorded() {
    // As reading it would: its state holds the gap, and a picture still on its way is no new one.
    recordWhenPictured = false;
    AttachedBox::ReinstateAsRecorded();
}

void Storyboard::AdditionalUnwrapXML(const StoredFields& element) {
    if (const auto text = element.Text("captionText"))
        SetText(StringUtils::DecodeBreaks(*text));
    // Only the id is read here; `RecallPicture` brings the picture itself.
    element.Read("pictureUniqueID", picture.pictureUniqueID);
    element.Read("blackFrame", blackFrame);
    element.Read("mirrorHorizontal", mirrorHorizontal);
    element.Read("mirrorVertical", mirrorVertical);
    // Without a stored distance, the gap is measured when the picture first shows; with one, the
    // stored gap stands.
    recordWhenPictured = !element.Has("attachDistance");
    AttachedBox::AdditionalUnwrapXML(element);
}
