/*
 * Brings one image from a file, the photo library, the camera screen or the viewfinder to the
 * object that asked for it. Files and photos are decoded by a worker first; the viewfinder
 * delivers a finished image. Success leads through AssignBitmapToTarget to a delayed step that
 * resizes the image, stores it and saves an undo state, while failure leads to Fail. Both finish
 * in End, which lets go of the target, so whatever reads browseTarget has to run before it.
 */
#include "Pictures/PicturePick.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/ScreenInteraction.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Dialog/DialogAlert.h"
#include "Objects/CanvasObject.h"
#include "Pictures/Permissions.h"
#include "Pictures/PictureManager.h"
#include "Pictures/ViewFinder.h"
#include "Platform/CameraScreen.h"
#include "Platform/Clock.h"
#include "Platform/Display/Stage.h"
#include "Platform/FileDialog.h"
#include "Platform/Host.h"
#include "Platform/Workers.h"

#include <QFileInfo>

namespace {

constexpr double popoverWidth = 200;
constexpr double popoverShareOfStage = 1.0 / 3;
constexpr double popoverTargetSide = 60;

} // namespace

PicturePick::PicturePick(Document& theDoc, CanvasObject& target, Callback<> failureCallback)
    : theDoc(theDoc), browseTarget(Share(target)), failureCallback(std::move(failureCallback)) {}

void PicturePick::FromFileDialog() {
    theDoc.Trace();
    const auto& dialog = theDoc.host.devices.fileDialog;
    if (!dialog)
        return Fail();
    dialog->ChooseFile({"Select an image...", "JPG/PNG Image", {"*.jpg", "*.jpeg", "*.png"}},
                       Bind([this](const QString& path) { FileChosen(path); }));
}

void PicturePick::FileChosen(const QString& path) {
    theDoc.Trace();
    const QFileInfo file(path);
    // An empty path, a folder and a missing file all fail here, without a message.
    if (!file.isFile())
        return Fail();
    ShowImporting();
    // The options are worked out before the worker starts, because they depend on the target; the
    // worker itself uses only its copies.
    theDoc.host.GetWorkers().Run(
        [path, options = DecodeOptions()] { return ImageCodec::DecodeFile(path, options); },
        Bind([this, name = file.fileName()](const ImageCodec::Decoded& decoded) {
            if (decoded.image.isNull())
                FailWithMessage("Load Error", decoded.error);
            else
                AssignBitmapToTarget(decoded.image, name);
        }));
}

void PicturePick::FromPhotoLibrary() {
    theDoc.Trace();
    // Only iOS is asked for the permission first; elsewhere the library opens directly.
    if (theDoc.mobileOS != MobileOS::IOS)
        return BrowseLibrary();
    const auto answered = [this](const PermissionList&, const PermissionList& denied) {
        if (denied.empty())
            BrowseLibrary();
        else
            FailWithMessage("Camera Roll", "Couldn't access camera roll.");
    };
    theDoc.permissions->DoPermissionCheck({Permission::Photos}, false, Bind(answered));
}

void PicturePick::BrowseLibrary() {
    const auto& library = theDoc.host.devices.photoLibrary;
    if (!library)
        return Fail();
    library->Browse(PopoverPlacement(),
                    Bind([this](const PhotoLibrary::Answer& answer) { LibraryAnswered(answer); }));
}

PhotoLibrary::Placement PicturePick::PopoverPlacement() const {
    // A global origin that the target has set wins over the one computed from its own coordinates.
    const QPointF origin = browseTarget->globalOrigin.value_or(browseTarget->LocalToGlobal({}));
    QRectF square(0, 0, popoverTargetSide, popoverTargetSide);
    // Global coordinates are divided by the interface scale. At a scale of 2, an origin of 600,
    // 300 puts the centre at 300, 150, and the square reaches from 270, 120 to 330, 180.
    square.moveCenter(origin / theDoc.screen->guiScale);
    return {.size = {popoverWidth, theDoc.app.Height() * popoverShareOfStage}, .pointsAt = square};
}

void PicturePick::LibraryAnswered(const PhotoLibrary::Answer& answer) {
    theDoc.Trace();
    // A photo takes precedence over an error. An answer with neither fails without a log entry.
    if (answer.photo)
        return DecodePhoto(*answer.photo);
    if (answer.error) {
        theDoc.logging->FrameLog("MobileImageBrowseError");
        theDoc.logging->FrameLog(*answer.error);
    }
    Fail();
}

void PicturePick::FromCameraScreen() {
    theDoc.Trace();
    const auto taken = [this](const QByteArray& imageFile) {
        if (imageFile.isEmpty())
            Fail();
        else
            DecodePhoto(imageFile);
    };
    // Holds its own copy of the other handler, since the permission may be answered long after
    // this method has returned.
    const auto answered = [this, taken](const PermissionList&, const PermissionList& denied) {
        if (const auto& screen = theDoc.host.devices.cameraScreen; screen && denied.empty())
            screen->TakeStill(Bind(taken));
        else
            Fail();
    };
    theDoc.permissions->DoPermissionCheck({Permission::Camera}, false, Bind(answered));
}

void PicturePick::DecodePhoto(const QByteArray& imageFile) {
    // The system's picker may have left it.
    if (!theDoc.reallyDesktopVersion)
        theDoc.screen->ReconfigureFullScreen();
    ShowImporting();
    theDoc.host.GetWorkers().Run(
        [imageFile, options = DecodeOptions()] { return ImageCodec::Decode(imageFile, options).image; },
        Bind([this](const QImage& image) {
            if (image.isNull())
                Fail();
            else
                AssignBitmapToTarget(image);
        }));
}

ImageCodec::DecodeOptions PicturePick::DecodeOptions() const {
    // A photo stands as it was taken, once: what is stored is already upright, so scenes saved before
    // keep their pictures as they were.
    return {.longestSide = IsForBackground() ? largestBackgroundSide : framedPictureSide, .upright = true};
}

void PicturePick::FromViewfinder() {
    theDoc.Trace();
    // The viewfinder has one pair of callbacks, so these replace those of an earlier pick. They
    // are set before the mode changes, so that they are in place when the viewfinder opens.
    theDoc.viewfinder->successCallback =
        Bind([this](const QImage& image, const QString& caption) { AssignBitmapToTarget(image, caption); });
    theDoc.viewfinder->failureCallback = Bind([this] { Fail(); });
    theDoc.SetMajorMode(MajorMode::ViewFinder);
}

void PicturePick::ShowImporting() {
    // Files and photos show the notice before decoding and come here again when they are assigned;
    // the viewfinder comes only then.
    if (alert)
        return;
    theDoc.screen->AutoCancelDialog();
    alert = DialogAlert::Create(theDoc, "Importing Image", "Resizing and optimizing...", {},
                                AlertSize::Normal, Modality::Modal);
    alert->Show();
}

void PicturePick::AssignBitmapToTarget(const QImage& image, const QString& description) {
    theDoc.Trace();
    // The viewfinder keeps its callback after use, so an image can still arrive when the pick has
    // ended and has no target.
    if (IsOver())
        return;
    ShowImporting();
    // The delay gives the notice time to appear before the scaling and encoding begin.
    theDoc.screen->RegisterShortDelay(
        Bind([this, image, description] { AssignBitmapToTargetImplement(image, description); }));
}

void PicturePick::AssignBitmapToTargetImplement(const QImage& image, const QString& description) {
    theDoc.Trace();
    // While a scene is loading, the restore is not even tried and the image is dropped.
    const bool sceneStands = !theDoc.IsLoading() && theDoc.snapshots->CompleteRestore();
    // The receiver and the size both depend on browseTarget, which End clears, so they are fetched
    // first.
    CanvasObject* receiver = sceneStands ? Receiver() : nullptr;
    const QSize size = StoredSize(image.size());
    End();
    if (!receiver)
        return;

    const QImage resized = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Where the scene has no room left, the id is empty, and a lookup by it gives the placeholder.
    receiver->SetBitmapData(theDoc.pictureManager->CheckInNewPicture(resized), description);
    theDoc.screen->ScheduleScreenUpdate();
    // Saved last, so that the undo state already names the new picture.
    theDoc.undo->SaveState();
}

bool PicturePick::IsForBackground() const {
    return browseTarget->Kind() == ObjectKind::Background;
}

QSize PicturePick::StoredSize(QSize size) const {
    const int longSide = std::max(size.width(), size.height());
    // Backgrounds are only ever reduced, but framed pictures get the same long side whether that
    // shrinks or enlarges them. If the background limit were 2000, 3000 by 1500 would become 2000
    // by 1000, and 800 by 600 would stay.
    return ImageCodec::WithLongSide(size, IsForBackground() ? std::min(longSide, largestBackgroundSide)
                                                            : framedPictureSide);
}

CanvasObject* PicturePick::Receiver() const {
    if (!IsForBackground())
        return theDoc.canvas->FindObjectByUniqueID(browseTarget->UniqueID());
    const Layer& layer = theDoc.canvas->backgroundLayer;
    // A background already on the canvas receives the image in place of the target; with an empty
    // layer the target itself does.
    return layer.ChildCount() > 0 ? &layer.ObjectAt(0) : browseTarget.get();
}

void PicturePick::Fail() {
    theDoc.Trace();
    // The creator of the target has yet to store the undo state that its callback will take back.
    theDoc.host.GetClock().Post(std::exchange(failureCallback, {}));
    End();
}

void PicturePick::FailWithMessage(const QString& title, const QString& text) {
    // Comes first, so that the import notice is hidden before the alert opens.
    Fail();
    theDoc.QuickAlert(title, text);
}

void PicturePick::End() {
    if (alert)
        std::exchange(alert, nullptr)->Hide();
    // The receiver may be this very object, held by nothing else yet, and the assignment still
    // uses it after End. Keeping it until the event ends prevents a dangling pointer there.
    KeepUntilEventEnds(std::exchange(browseTarget, nullptr));
}
