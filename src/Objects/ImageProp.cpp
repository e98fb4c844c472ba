/*
 * Shows a user's picture as a prop that can be scaled, turned, copied and joined by walk arrows.
 * The object stores only the picture's ID; the PictureView recalls the image for it, and drawing
 * follows once that succeeds. Loading therefore has two stages: the fields are read first, and
 * RecallPicture fetches the image later.
 */
#include "Objects/ImageProp.h"

#include "Canvas/CreateRequest.h"
#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/PictureView.h"
#include "Objects/WalkTool.h"
#include "Pictures/PictureManager.h"
#include "SubObjects/RotatorObject.h"
#include "Toolbox/StoredFields.h"

namespace {

constexpr double minScale = 0.05;
constexpr double maxScale = 2;
constexpr double rotatorGap = 50;
constexpr double arrowGap = 5;

// Asks through the base class, so unlike a comparison of keys it needs no cast.
bool ShowSamePicture(const CanvasObject& a, const CanvasObject& b) {
    return a.PictureUniqueID() == b.PictureUniqueID();
}

} // namespace

ImageProp::ImageProp(Document& theDoc)
    : CanvasObject(theDoc, ObjectKind::ImageProp), picture(mainObjects.Add<PictureView>(*this)) {
    doesPages = true;
    scalableEditable = true;
    objectScaleX = objectScaleY = defaultScale;
    allowedSnapTypes = {ObjectKind::Camera};
    MakeScaler(true, false, false, minScale, maxScale);
}

std::optional<QString> ImageProp::PictureUniqueID() const {
    return picture.pictureUniqueID;
}

// The ID must be set before the recall, which takes it from the view.
void ImageProp::SetBitmapData(const QString& pictureID, const QString& /*description*/) {
    theDoc.Trace();
    picture.pictureUniqueID = pictureID;
    RecallPicture();
}

// Nothing is drawn or rendered when the recall reports false, so the object stays as it is until a
// later call.
void ImageProp::RecallPicture() {
    if (picture.Recall()) {
        DrawGraphics();
        RenderBitmap(RenderKind::All);
    }
}

// Only a request to browse opens the picture choice. It is also handed the means to abandon this
// new object.
void ImageProp::PostCreateAction(const CreateRequest& request) {
    if (request.postAction == PostAction::Browse)
        theDoc.pictureManager->SelectImage(*this, AbandonCreationLater());
}

void ImageProp::DrawGraphics() {
    picture.ScaleImage();
    picture.SetRotation(GetSpecificAngle(0));
    CanvasObject::DrawGraphics();
}

Rotator& ImageProp::MakeNewRotator() {
    return Create<RotatorObject>(*this);
}

// The smaller side at the mean scale, plus the gap. A picture of 400 by 300 at the default scale
// gives 300 * 0.3 + 5 = 95.
double ImageProp::ArrowClearance() const {
    return std::min(nativeWidth, nativeHeight) * (objectScaleX + objectScaleY) / 2 + arrowGap;
}

double ImageProp::RotatorRadius() const {
    return nativeWidth * objectScaleX + rotatorGap * AutoScale(autoScaleFactor);
}

// The copy shares the picture by its ID. Scale and ID are in place before the recall and the
// drawing that depend on them, and the drawing happens whatever the recall returns.
ImageProp* ImageProp::Clone() {
    auto& copy = Create<ImageProp>(theDoc);
    copy.SetPosition(Position());
    copy.picture.pictureUniqueID = picture.pictureUniqueID;
    copy.objectScaleX = objectScaleX;
    copy.objectScaleY = objectScaleY;
    copy.scalable = scalable;
    copy.onPages = onPages;
    copy.AddSelfToCorrectLayer();
    copy.AddAngle(GetSpecificAngle(0));
    copy.picture.Recall();
    copy.DrawGraphics();
    return &copy;
}

std::vector<CanvasObject*> ImageProp::GetToggleGroup() {
    return WalkTool::GroupOf(*this, WalkTool::toggleGroupDepth);
}

void ImageProp::ContextMenu(QPointF /*stagePoint*/, DialogBox* dialog) {
    theDoc.Trace();
    DialogBox& menu = BeginEditMenu("Edit Object", dialog);
    WalkTool::AddMoveActions(*this, menu, ShowSamePicture);
    AddObjectActionsMenu(menu);
    AddSettingsHeader(menu);
    menu.AddRow("Reset Size", Bind([this] { MenuResetSize(); }));
    AddSettingsMenuItems(menu);
    AddPagesMenuItem(menu);
    ShowEditMenu(menu);
}

// The flag is set before the screen update is scheduled, and the undo state is saved last so that
// it holds the restored size.
void ImageProp::MenuResetSize() {
    theDoc.Trace();
    objectScaleX = objectScaleY = defaultScale;
    DrawGraphics();
    mustRender = true;
    theDoc.screen->ScheduleScreenUpdate();
    theDoc.undo->SaveState();
}

void ImageProp::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("pictureUniqueID", picture.pictureUniqueID);
    element.Add("animatable", animatable);
}

// Only the ID is read here; the image appears with the next RecallPicture, which Initialize calls.
void ImageProp::AdditionalUnwrapXML(const StoredFields& element) {
    element.Read("pictureUniqueID", picture.pictureUniqueID);
    animatable = element.Bool("animatable").value_or(false);
}
