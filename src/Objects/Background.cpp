/*
 * Shows one scaled and turned picture in the background layer, with a handle for its angle. The
 * object is built empty and outside the layer; SetBitmapData puts it there and stores the
 * picture's ID, and RecallPicture uses that ID to fetch the picture and draw it. Reading the scene
 * file restores the ID alone and draws nothing.
 */
#include "Objects/Background.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Objects/PictureView.h"
#include "SubObjects/RotatorObject.h"
#include "Toolbox/StoredFields.h"

namespace {

/// One pixel of the picture to one canvas unit.
constexpr double defaultScale = 0.5;
constexpr double minScale = 0.15;
constexpr double maxScale = 5;
constexpr double rotatorGap = 60;
constexpr double fitMargin = 0.8;

} // namespace

Background::Background(Document& theDoc)
    : CanvasObject(theDoc, ObjectKind::Background), picture(mainObjects.Add<PictureView>(*this)) {
    objectScaleX = objectScaleY = defaultScale;
    MakeScaler(true, false, false, minScale, maxScale);
}

std::optional<QString> Background::PictureUniqueID() const {
    return picture.pictureUniqueID;
}

void Background::SetBitmapData(const QString& pictureID, const QString& /*description*/) {
    theDoc.Trace();
    // With the layer still empty, this object has to join it and needs a first angle, since
    // DrawGraphics reads angle 0. A later picture skips this and keeps the present angle.
    if (theCanvas.backgroundLayer.ChildCount() == 0) {
        AddSelfToCorrectLayer();
        if (!FirstRotator())
            AddAngle(0);
    }
    picture.pictureUniqueID = pictureID;
    RecallPicture();

    theCanvas.backgroundLayerTransparency = 1;
    theCanvas.UpdateAllLayerVisibilities();
    theCanvas.canvasMenus->MenuBackgroundImage();
    theDoc.AutoFit(true, {}, fitMargin);
}

void Background::RecallPicture() {
    // When the recall fails, nothing is redrawn here.
    if (picture.Recall())
        DrawGraphics();
}

void Background::DrawGraphics() {
    picture.ScaleImage();
    picture.SetRotation(GetSpecificAngle(0));
    CanvasObject::DrawGraphics();
}

void Background::SetSelected(bool select) {
    CanvasObject::SetSelected(select);
    theCanvas.ApplyLayerVisibility(theCanvas.backgroundLayer);
}

Rotator& Background::MakeNewRotator() {
    return Create<RotatorObject>(*this);
}

double Background::RotatorRadius() const {
    // A native width of 400 at scale 0.5 gives 200, plus the gap of 60 adjusted by AutoScale, so
    // the handle moves out as the picture grows.
    return nativeWidth * objectScaleX + rotatorGap * AutoScale(autoScaleFactor);
}

bool Background::MainObjectHitTest(QPointF stagePoint) {
    return mainObjects.StageBounds().contains(stagePoint);
}

void Background::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("pictureUniqueID", picture.pictureUniqueID);
}

void Background::AdditionalUnwrapXML(const StoredFields& element) {
    element.Read("pictureUniqueID", picture.pictureUniqueID);
}
