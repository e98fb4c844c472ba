/*
 * Shows one catalogue symbol on the canvas, scaled, mirrored, tinted and turned, and handles its
 * hit test, copying, editing and saving. A key sets the artwork and native size, which
 * DrawGraphics combines with the scale, angle and tint held by the object. The clearances and the
 * rotator radius come from the same size and scale. Menu rows bind to small handlers that change
 * one value and end in FinishEdit, which redraws and saves one undo state. Copying and changing
 * type both go through CreateOrConfigure, with a null object for a new one.
 */
#include "Objects/GenericObject.h"

#include "Canvas/Canvas.h"
#include "Canvas/CanvasMenus.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogBox.h"
#include "Objects/GenericLoader.h"
#include "Platform/Display/VectorImage.h"
#include "SubObjects/RotatorObject.h"
#include "Toolbox/StoredFields.h"

#include <QPainter>

#include <cmath>

namespace {

// Multiplied by the interface scale and applied on the stage, so the finger's margin does not grow
// or shrink with the object.
constexpr double touchClearance = 10;
constexpr double rotatorGap = 50;
constexpr double arrowGap = 5;
/// A tinted pixel is hit when its ARGB value, unsigned, exceeds this: so at this alpha only black misses.
constexpr quint32 faintestMiss = 0x10000000;
/// On the stage, from the last press.
constexpr QPointF duplicateOffset{50, 0};

// A fifth of the width for each swatch, so the ten colours take two lines of five.
constexpr double swatchShare = 0.2;
constexpr double swatchIconScale = 0.8;
constexpr int swatchGroup = 1;

// Ties a stored name to a member of the tint, so that saving and loading run over one table and
// cannot drift apart.
struct TintField {
    const char* name;
    double ColorTransform::*value;
};

// The names are those in saved documents. An entry renamed here no longer finds its stored value,
// and the object keeps the tint it had.
constexpr std::array<TintField, 6> tintFields{{
    {"redMultiplier", &ColorTransform::redMultiplier},
    {"greenMultiplier", &ColorTransform::greenMultiplier},
    {"blueMultiplier", &ColorTransform::blueMultiplier},
    {"redOffset", &ColorTransform::redOffset},
    {"greenOffset", &ColorTransform::greenOffset},
    {"blueOffset", &ColorTransform::blueOffset},
}};
/// Every channel is saturated long before this.
constexpr double tintLimit = 1e5;

} // namespace

GenericObject::GenericObject(Document& theDoc, ObjectKind kind)
    : CanvasObject(theDoc, kind),
      symbol(mainObjects.Add<VectorImage>()),
      tint(GenericLoader::DefaultTint(kind)) {
    scalableEditable = true;
    doesPages = true;
    MakeScaler(kind == ObjectKind::GenericLight, kind == ObjectKind::GenericSet, false);
}

// An unknown key is still remembered, so that it can be saved again, but the artwork is emptied
// and the size and flags stay as they were.
void GenericObject::SetObjectKey(const QString& key) {
    const bool newKey = std::exchange(objectKey, key) != key;
    const CatalogueEntry* entry = theDoc.genericLoader->GetObjectByKey(key);
    symbol.SetArtwork(entry ? entry->Symbol() : Artwork());
    if (!entry)
        return;

    // The scale for "Reset Size" changes only with the key, while the flag is taken again even
    // when the same key is set twice.
    scalable = entry->scalable;
    if (newKey)
        originalScale = entry->objScaleX;
    if (symbol.GetArtwork().IsNull()) {
        theDoc.logging->LogError("Failed to create symbol: " + key);
        return;
    }
    // The bounds are measured from the pivot, so each size is the farther reach from it, not the
    // full extent. Artwork from -20 to 80 across gives a width of 80, and from -50 to 50 gives 50.
    const QRectF drawn = symbol.GetArtwork().DrawnBounds();
    // An open door swings to one side of its pivot; the scale frame must still hold it.
    nativeWidth = std::max(-drawn.left(), drawn.right());
    nativeHeight = std::max(-drawn.top(), drawn.bottom());
}

// Mirroring is a negative x scale. The flag is only ever raised here, and only for a changed
// transform; a new tint leaves the transform alone, so whoever changes the colour must set
// mustRender.
void GenericObject::DrawGraphics() {
    if (symbol.GetArtwork().IsNull())
        return;

    const QTransform before = symbol.Transform();
    symbol.SetColorTransform(tint);
    symbol.SetScale(mirror ? -objectScaleX : objectScaleX, objectScaleY);
    symbol.SetRotation(GetSpecificAngle(0));
    mustRender |= symbol.Transform() != before;
    CanvasObject::DrawGraphics();
}

Rotator& GenericObject::MakeNewRotator() {
    return Create<RotatorObject>(*this);
}

// The smaller side at the mean of both scales. Sizes 40 and 20 with scales 1.5 and 0.5 give 20 * 1
// + 5 = 25.
double GenericObject::ArrowClearance() const {
    return std::min(nativeWidth, nativeHeight) * (objectScaleX + objectScaleY) / 2 + arrowGap;
}

double GenericObject::RotatorRadius() const {
    return nativeWidth * objectScaleX + rotatorGap * AutoScale(autoScaleFactor);
}

double GenericObject::TouchClearance() const {
    return touchClearance * theDoc.screen->guiScale;
}

// The limit's alpha is 16: from 17 up the point is hit and up to 15 it is missed, whatever the
// colour. At exactly 16 the tinted pixel is compared as a whole, and any colour above black lifts
// it over the limit.
bool GenericObject::IsOpaqueAt(QPointF stagePoint) const {
    const Artwork& artwork = symbol.GetArtwork();
    if (artwork.IsNull())
        return false;
    const QPointF point = symbol.GlobalToLocal(stagePoint);
    const int alpha = artwork.AlphaAt(point);
    if (alpha != qAlpha(faintestMiss))
        return alpha > qAlpha(faintestMiss);
    // Only here does the colour decide. One pixel of the drawing tells it; it is not worth keeping.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    {
        // The painter must be gone before the image is read, hence the inner block. The shift
        // brings the pixel under the point to the origin: (12.7, -3.2) moves the drawing by (-12,
        // 4).
        QPainter painter(&pixel);
        painter.translate(-std::floor(point.x()), -std::floor(point.y()));
        artwork.Draw(painter);
    }
    return static_cast<quint32>(tint.Apply(pixel).pixelColor(0, 0).rgba()) > faintestMiss;
}

// Tries the point itself, then four diagonal neighbours. At an interface scale of 1 these lie 10
// away on both axes, so thin or hollow artwork can still be caught.
bool GenericObject::MainObjectHitTest(QPointF stagePoint) {
    constexpr std::array<QPointF, 5> probes{{{0, 0}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    return std::ranges::any_of(
        probes, [&](QPointF probe) { return IsOpaqueAt(stagePoint + probe * TouchClearance()); });
}

// The request carries this object's kind, which is what makes the cast below valid. What the
// request has no field for is copied afterwards, and the drawing comes last so that it shows the
// copied tint and mirroring.
GenericObject& GenericObject::InternalDuplicate(QPointF position) {
    const CreateRequest request{
        .type = Kind(),
        .key = objectKey,
        .objScaleX = objectScaleX,
        .objScaleY = objectScaleY,
        .preferredRotation = GetSpecificAngle(0),
        .createLocal = position,
    };
    auto& copy = static_cast<GenericObject&>(*theCanvas.canvasMenus->CreateOrConfigure(nullptr, request));
    copy.tint = tint;
    copy.mirror = mirror;
    copy.scalable = scalable;
    copy.onPages = onPages;
    copy.DrawGraphics();
    return copy;
}

// The offset is added on the stage before the conversion, so the copy appears equally far from the
// press at any zoom.
void GenericObject::MenuObjectDuplicate() {
    theDoc.Trace();
    FinishDuplicate(InternalDuplicate(theCanvas.GlobalToLocal(theDoc.screen->Touchdown() + duplicateOffset)));
}

// Passing this object makes the call configure it instead of creating another. No undo state is
// saved here, so a caller can retype several objects as one step.
void GenericObject::Retype(const CreateRequest& choice) {
    theCanvas.canvasMenus->CreateOrConfigure(this, choice);
    mustRender = true;
    DrawGraphics();
}

void GenericObject::MenuEditTypeCallback(const CreateRequest& choice) {
    theDoc.Trace();
    Retype(choice);
    theCanvas.SelectObject(this);
    FinishEdit();
}

// The undo state is saved last, so that it holds the finished edit. The flag is raised by hand
// because a changed colour alone would not raise it.
void GenericObject::FinishEdit() {
    mustRender = true;
    DrawGraphics();
    theDoc.screen->ScheduleScreenUpdate();
    theDoc.undo->SaveState();
}

void GenericObject::AddChangeTypeMenu(DialogBox& dialog, ObjectFamily family) {
    dialog.AddRow("Change Type...", Bind([this, family] { MenuEditType(family); }));
}

// The choice arrives through the virtual callback, so a derived class can spread it to other
// objects.
void GenericObject::MenuEditType(ObjectFamily family) {
    const auto chosen = Bind([this](const CreateRequest& choice) { MenuEditTypeCallback(choice); });
    theCanvas.canvasMenus->MenuChooseObjectType("Select Type", chosen, family);
}

void GenericObject::AddResetSizeMenu(DialogBox& dialog) {
    dialog.AddRow("Reset Size", Bind([this] { MenuResetGenericObjectSize(); }));
}

// Both axes get the one scale, so a stretched object also regains its proportions.
void GenericObject::MenuResetGenericObjectSize() {
    theDoc.Trace();
    objectScaleX = objectScaleY = originalScale;
    FinishEdit();
}

void GenericObject::AddMirrorMenu(DialogBox& dialog) {
    dialog.AddCheck("Mirror", mirror, Bind([this](bool mirrored) { MenuMirror(mirrored); }));
}

void GenericObject::MenuMirror(bool mirrored) {
    theDoc.Trace();
    mirror = mirrored;
    FinishEdit();
}

void GenericObject::AddObjectColorMenu(DialogBox& dialog) {
    dialog.AddSection("Color");
    // A tint that equals none of the swatches, as a loaded one may, leaves every row unselected.
    for (const ColorTransform& swatch : GenericLoader::objectColors) {
        NormalMenuItem& row = dialog.AddRadio({}, swatchGroup, swatch == tint,
                                              Bind([this, swatch] { MenuObjectColorSelect(swatch); }),
                                              {"ColorSwatch", swatchIconScale, swatch});
        row.hasCheckbox = false;
        row.isToggle = true;
        row.iconCenter = true;
        row.percentageWidth = swatchShare;
    }
}

void GenericObject::MenuObjectColorSelect(const ColorTransform& swatch) {
    theDoc.Trace();
    tint = swatch;
    FinishEdit();
}

void GenericObject::AdditionalWrapAsXML(XmlNode element) const {
    element.Add("objectKey", objectKey);
    for (const TintField& field : tintFields)
        element.Add(field.name, tint.*field.value);
    element.Add("mirror", mirror);
}

// The key comes first, because SetObjectKey takes the scalable flag from the catalogue and would
// overwrite a stored one. A tint field that yields no number keeps its present value.
void GenericObject::AdditionalUnwrapXML(const StoredFields& element) {
    if (const auto key = element.SharedText("objectKey"))
        SetObjectKey(*key);
    for (const TintField& field : tintFields)
        tint.*field.value = element.Number(field.name, -tintLimit, tintLimit).value_or(tint.*field.value);
    element.Read("mirror", mirror);
    element.Read("scalable", scalable);
}
