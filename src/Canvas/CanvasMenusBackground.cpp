/*
 * Shows the "Background Image" menu and carries out its rows. The background is the first object
 * of the canvas's background layer. No pointer to it is kept: each action looks it up again,
 * because the menu stays open while the picture may come and go. Deleting, turning and zooming
 * change the layer or the object directly and then store an undo state, whereas importing and
 * taking a picture hand the object to the picture manager.
 */
#include "Canvas/CanvasMenus.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/Background.h"
#include "Pictures/CameraModule.h"
#include "Pictures/PictureManager.h"
#include "SubObjects/Rotator.h"

#include <numbers>

namespace {

constexpr double menuWidth = 220;
constexpr double quarterTurn = std::numbers::pi / 2;
// A factor, not an amount: zooming in multiplies by it and zooming out divides, so one of each
// cancels out between the limits, as in 1 to 1.05 and back to 1.
constexpr double zoomStep = 1.05;
constexpr double smallestScale = 0.2;
constexpr double largestScale = 5;

/// A row that leaves the menu open, so that it can be pressed again and again.
NormalMenuItem& AddSignalRow(DialogBox& box, const QString& title, const RowIcon& icon, Callback<> action) {
    NormalMenuItem& row = box.AddRow(title, std::move(action), icon);
    row.signalOnly = true;
    return row;
}

void AddPlacementButton(DialogBox& box, const char* iconName, Callback<> action) {
    NormalMenuItem& button = AddSignalRow(box, {}, {iconName, 0.8}, std::move(action));
    button.iconCenter = true;
    // A quarter each, for the four buttons under "Placement".
    button.percentageWidth = 0.25;
}

} // namespace

void CanvasMenus::MenuBackgroundImage() {
    theDoc.Trace();
    auto& box =
        DialogBox::Open(theDoc, "Background Image", menuWidth, Modality::Modeless, Placement::TopLeft);
    AddSignalRow(box, "Import Image...", {"MenuOpenFolder", 0.65}, Bind([this] { MenuImportImage(); }));
    if (theDoc.cameraModule->cameraAvailable) {
        AddSignalRow(box, "Take Picture...", {"MenuTakePicture", 0.65}, Bind([this] { MenuTakePicture(); }));
    }
    // Decided when the menu is opened; without a background there is nothing to delete or place.
    if (FindBackground()) {
        AddSignalRow(box, "Delete", {"RowDelete", 0.6}, Bind([this] { MenuDeleteBackground(); }));
        box.AddSection("Placement");
        AddPlacementButton(box, "MenuRotateLeft", Bind([this] { MenuRotateLeft(); }));
        AddPlacementButton(box, "MenuRotateRight", Bind([this] { MenuRotateRight(); }));
        AddPlacementButton(box, "MenuZoomIn", Bind([this] { MenuZoomIn(); }));
        AddPlacementButton(box, "MenuZoomOut", Bind([this] { MenuZoomOut(); }));
    }
    box.Build();
}

CanvasObject* CanvasMenus::FindBackground() const {
    const Layer& layer = theCanvas.backgroundLayer;
    // The count comes first because an empty layer has no object 0.
    return layer.ChildCount() > 0 ? &layer.ObjectAt(0) : nullptr;
}

CanvasObject& CanvasMenus::BackgroundOrNew() const {
    CanvasObject* background = FindBackground();
    return background ? *background : Create<Background>(theDoc);
}

void CanvasMenus::MenuImportImage() {
    // Room is needed only for a new object, so an existing background can get another picture even
    // on a full canvas. The test must precede BackgroundOrNew, which may create one.
    if (!FindBackground() && !theCanvas.AdmitsObjects())
        return;
    theDoc.pictureManager->SelectImage(BackgroundOrNew());
}

void CanvasMenus::MenuTakePicture() {
    // The same rule as for importing.
    if (!FindBackground() && !theCanvas.AdmitsObjects())
        return;
    theDoc.pictureManager->TakePicture(BackgroundOrNew());
}

void CanvasMenus::MenuDeleteBackground() {
    theDoc.Trace();
    // The row can still be pressed after the background has gone by other means.
    if (!FindBackground())
        return;
    theCanvas.backgroundLayer.RemoveAllChildren();
    // Opens the menu anew, now without "Delete" and "Placement", since the layer is empty.
    MenuBackgroundImage();
    theDoc.undo->SaveState();
}

void CanvasMenus::MenuRotateLeft() {
    RotateBackground(-quarterTurn);
}

void CanvasMenus::MenuRotateRight() {
    RotateBackground(quarterTurn);
}

// Turns add up without wrapping: four to the right add 2π to the angle and do not bring it back to
// its old number. A background without a rotator is left alone.
void CanvasMenus::RotateBackground(double radians) {
    theDoc.Trace();
    CanvasObject* background = FindBackground();
    Rotator* turn = background ? background->FirstRotator() : nullptr;
    if (!turn)
        return;
    turn->angle += radians;
    background->DrawGraphics();
    theDoc.undo->SaveState();
}

void CanvasMenus::MenuZoomIn() {
    if (CanvasObject* background = FindBackground())
        ScaleBackground(*background, std::min(background->objectScaleX * zoomStep, largestScale));
}

void CanvasMenus::MenuZoomOut() {
    if (CanvasObject* background = FindBackground())
        ScaleBackground(*background, std::max(background->objectScaleX / zoomStep, smallestScale));
}

// Both axes get the one scale, which the callers derive from X. Each press is an undo step of its
// own.
void CanvasMenus::ScaleBackground(CanvasObject& background, double scale) {
    theDoc.Trace();
    background.objectScaleX = scale;
    background.objectScaleY = scale;
    background.DrawGraphics();
    theDoc.undo->SaveState();
}
