/*
 * Carries one visit to the live camera from the permission question to the picture handed back.
 * Activate leads through PermissionsReturn to ActivateImplement, which builds the screen, starts
 * the device camera or else the fallback one, and then lays everything out. Frames arrive through
 * callbacks and go to the preview bitmap, from which the snapshot is later redrawn. The visit
 * member lasts from BuildScreen to Suspend, so code that can run outside that span has to test it
 * first.
 */
#include "Pictures/ViewFinder.h"

#include "Core/Document.h"
#include "Core/KeyboardInteraction.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Pictures/CameraModule.h"
#include "Pictures/Permissions.h"
#include "Platform/CameraRoll.h"
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/OrientationSensor.h"
#include "Platform/SoundPlayer.h"

#include <QPainter>
#include <QRegularExpression>

#include <numbers>

namespace {

constexpr double phoneScaleFactor = 0.6;
constexpr quint32 backgroundColor = 0x444444;
constexpr quint32 waitingColor = 0x006600;
constexpr ColorTransform dimmed{0.5, 0.5, 0.5};

constexpr QSize previewLimit(1280, 720);
constexpr QSize captureLimit(3840, 2160);
constexpr QSize fallbackSize(1280, 720);
constexpr int fallbackFrameRate = 30;

/// A downloaded aspect ratio can be anything.
constexpr double tallestSnapshot = 8192;
/// Keeps a height that is whole on paper from being cut to one less.
constexpr double roundingSlack = 1e-6;

QImage Filled(QSize size, const QColor& color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QRectF Centered(QSizeF size) {
    return {QPointF(-size.width(), -size.height()) / 2, size};
}

} // namespace

ViewFinder::ViewFinder(Document& theDoc)
    : theDoc(theDoc),
      localScale(theDoc.screen->guiScale * (theDoc.screen->smartPhone ? phoneScaleFactor : 1)) {}

void ViewFinder::Initialize() {
    theDoc.Trace();
    SetVisible(false);
    SetBackground(Rgb(backgroundColor));
    InitDefaults();
    LoadCameraFormats();
    // A window that shrinks must not take the controls out of reach.
    theDoc.app.resized.Connect(Bind([this] {
        if (visit && theDoc.reallyDesktopVersion)
            LayOut();
    }));
}

bool ViewFinder::IsViewFinderAvailable() const {
    return theDoc.cameraModule->cameraAvailable;
}

void ViewFinder::Activate() {
    theDoc.Trace();
    PermissionList needed{Permission::Camera};
    if (theDoc.mobileOS == MobileOS::IOS)
        needed.push_back(Permission::Photos);
    // On iOS a refusal of photo access alone also ends the attempt, because PermissionsReturn gets
    // true only when the denied list is empty.
    theDoc.permissions->DoPermissionCheck(needed, /*required=*/false,
                                          Bind([this](const PermissionList&, const PermissionList& denied) {
                                              PermissionsReturn(denied.empty());
                                          }));
}

void ViewFinder::PermissionsReturn(bool granted) {
    // A scene that was handed over meanwhile has taken the screen.
    if (theDoc.majorMode != MajorMode::ViewFinder || visit)
        return;
    if (granted) {
        ActivateImplement();
    } else {
        theDoc.SetMajorMode(MajorMode::Editor);
        failureCallback();
    }
}

void ViewFinder::ActivateImplement() {
    theDoc.Trace();
    // The order matters: BuildScreen creates the visit that both camera starters write to, and
    // LayOut divides by the imager width that they set.
    LoadCurrentSettings();
    BuildScreen();
    if (!ConnectDeviceCamera() && !StartFallbackCamera()) {
        theDoc.logging->LogError("No Camera Available");
        BackClickImplement();
        return;
    }

    LayOut();
    SetVisible(true);
    SetupMouseTakeovers();
    theDoc.keyboard->RegisterBackButton(Bind([this] { BackClickImplement(); }), MajorMode::ViewFinder);
    theDoc.keyboard->RegisterMenuButton(Bind([this] { CameraClickImplement(); }), MajorMode::ViewFinder);
}

bool ViewFinder::ConnectDeviceCamera() {
    CameraModule& camera = *theDoc.cameraModule;
    if (!camera.Connect(Bind([this](const QImage& frame) { CameraPreviewHandler(frame); }),
                        Bind([this] { FinalizeSnapshot(); }), previewLimit, captureLimit))
        return false;
    visit->imager = camera.finalPreviewSize;
    ShowFrame(Filled(visit->imager, Rgb(waitingColor)));
    return true;
}

// Takes the requested size as the imager, whatever the frames turn out to measure. The flag
// records whether the camera really started, and Suspend stops it only then.
bool ViewFinder::StartFallbackCamera() {
    const auto& camera = theDoc.host.devices.camera;
    visit->imager = fallbackSize;
    visit->usesFallbackCamera =
        camera && camera->StartDefaultCamera(fallbackSize, fallbackFrameRate,
                                             Bind([this](const QImage& frame) { ShowFrame(frame); }));
    return visit->usesFallbackCamera;
}

void ViewFinder::Suspend() {
    if (!visit)
        return;
    theDoc.Trace();
    SetVisible(false);
    ClearMouseTakeovers();
    // The cameras are let go of before the visit is reset, because ShowFrame uses it without a
    // test. The children go last, since the visit holds references to them.
    theDoc.cameraModule->Disconnect();
    if (visit->usesFallbackCamera)
        theDoc.host.devices.camera->StopDefaultCamera();
    visit.reset();
    RemoveAllChildren();
}

void ViewFinder::CameraPreviewHandler(const QImage& frame) {
    ShowFrame(frame);
    UpdateOrientation();
}

// A null frame leaves the last one on show. The bitmap's middle is put on the container's origin,
// at (-640, -360) for 1280 x 720, so that zoom and rotation work about the middle.
void ViewFinder::ShowFrame(const QImage& frame) {
    if (frame.isNull())
        return;
    visit->preview.SetImage(frame);
    visit->preview.SetPosition(Centered(frame.size()).topLeft());
}

// Only the two sideways positions decide. With any other reading, or without a sensor, the last
// known turn stays.
void ViewFinder::UpdateOrientation() {
    const auto& sensor = theDoc.host.devices.orientation;
    const StageOrientation orientation = sensor ? sensor->Orientation() : StageOrientation::Upright;
    if (orientation != StageOrientation::RotatedLeft && orientation != StageOrientation::RotatedRight)
        return;
    visit->turned = orientation == StageOrientation::RotatedLeft;
    visit->container.SetRotation(visit->turned ? std::numbers::pi : 0);
}

void ViewFinder::ShutterClick() {
    if (std::exchange(visit->shutterPressed, true))
        return;
    theDoc.Trace();
    visit->shutter.SetColorTransform(dimmed);
    if (const auto& sound = theDoc.host.devices.sound)
        sound->Play(theDoc.host.GetFolders().installation.filePath("sounds/shutter.mp3"));
    // Bound to the shutter, so that leaving before the delay is over takes no picture.
    theDoc.screen->RegisterShortDelay(visit->shutter.Bind([this] { FinalizeSnapshot(); }));
}

void ViewFinder::FinalizeSnapshot() {
    if (!visit)
        return;
    theDoc.Trace();
    // Picture and caption are both read out of the visit, so they have to be ready before the mode
    // changes.
    const QImage picture = DrawSnapshot();
    const QString caption = MakeCaption();
    const auto& cameraRoll = theDoc.host.devices.cameraRoll;
    if (cameraRoll && theDoc.preferences->Get(Pref::autoAddCameraRoll))
        cameraRoll->Add(picture);

    theDoc.SetMajorMode(MajorMode::Editor);
    successCallback(picture, caption);
}

// Keeps the full width of the source and derives the height from the ratio. At 1280 pixels, 16:9
// gives 720 and 2.39:1 gives 535.56, cut to 535; an extreme 1:10 would give 12800 and is held at
// 8192.
QSize ViewFinder::SnapshotSize() const {
    if (CameraFormats::IsSensorAspect(aspectRatio))
        return visit->imager;
    const int width = visit->imager.width();
    const double height = width * aspectRatio.height() / aspectRatio.width() + roundingSlack;
    return {width, static_cast<int>(std::clamp(height, 1.0, tallestSnapshot))};
}

QImage ViewFinder::DrawSnapshot() const {
    QImage picture = Filled(SnapshotSize(), Rgb(backgroundColor));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Repeats the zoom and turn of the screen about the picture's middle. At zoom 0.5 the source
    // covers the middle half of the width with the background colour around it; at 2 its own
    // middle half fills the width.
    painter.translate(QRectF(picture.rect()).center());
    painter.scale(currentScale, currentScale);
    painter.rotate(visit->turned ? 180 : 0);

    // The fallback camera's frames may be smaller or larger than what was asked for.
    painter.setClipRect(Centered(visit->imager));
    painter.fillRect(Centered(visit->imager), Qt::black);

    const QImage& frame = visit->preview.Image();
    if (!frame.isNull()) {
        // The painter's own smoothing skips pixels when it reduces.
        const QSize reduced = frame.size() * std::min(currentScale, 1.0);
        // The reduced copy is drawn into the full frame rectangle, which the painter shrinks by
        // the same factor. At zoom 0.5 a 1280 x 720 frame becomes 640 x 360 and lands on exactly
        // that many pixels.
        painter.drawImage(Centered(frame.size()),
                          frame.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return picture;
}

// With "35mm" on the readout and a camera named "Model A (4K)" the caption is "35mm (Model A)".
// The brackets are cut from a copy, so chipName keeps them.
QString ViewFinder::MakeCaption() const {
    static const QRegularExpression parenthesised(R"(\([^)]*\))");
    return visit->mmLabel.Text() + " (" + QString(chipName).remove(parenthesised).trimmed() + ")";
}

void ViewFinder::BackClickImplement() {
    if (!visit)
        return;
    theDoc.Trace();
    theDoc.SetMajorMode(MajorMode::Editor);
    failureCallback();
}
