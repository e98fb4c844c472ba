/*
 * Owns the scene's pictures and hands them out by id. New images enter through CheckInNewPicture,
 * saved ones through UnwrapPictures, which has workers decode them while the current Reading
 * counts the results. The last result makes the canvas recall its pictures and then runs the
 * waiting callbacks. The list owns the pictures and the index holds bare pointers into them, so
 * both must change together. Picks are started here and bring their images back through
 * CheckInNewPicture.
 */
#include "Pictures/PictureManager.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/SceneLimits.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Pictures/PicturePick.h"
#include "Platform/Clock.h"
#include "Platform/Display/Artwork.h"
#include "Platform/Host.h"
#include "Platform/ImageCodec.h"
#include "Platform/Workers.h"
#include "Toolbox/GUID.h"

namespace {

/// Finer than its size, so that it stays sharp when the diagram is zoomed in.
QImage PlaceholderImage() {
    constexpr int pixelRatio = 2;
    const Artwork artwork = Artwork::Icon("PicturePlaceholder");
    QImage image = artwork.Raster(artwork.ViewBox(), artwork.ViewBox().size().toSize() * pixelRatio);
    // Qt divides the pixel size by this ratio, so the doubled raster still counts as its view
    // box's size.
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

/// As the scan of the next load counts it: by its header while it is not decoded.
qint64 PixelsOf(const Picture& picture) {
    const QSize size = picture.bitmapData.isNull() ? ImageCodec::SizeOf(picture.LoadBase64ToByteArray())
                                                   : picture.bitmapData.size();
    // Multiplied in 64 bits, as 50000 by 50000 would already overflow an int. A picture whose size
    // can't be read counts as 0.
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

/// Close to the largest size of that shape with at most `room` pixels; empty where not even one fits.
QSize WithinRoom(QSize size, qint64 room) {
    // Also keeps the division below from meeting zero pixels.
    if (room < 1 || size.isEmpty())
        return {};
    const int longSide = std::max(size.width(), size.height());
    const double pixels = double(size.width()) * size.height();
    // The area shrinks with the square of the side, hence the root. For 4000 by 3000 and a room of
    // 3000000 the factor is 0.5, so the search starts at 2001, which is just too large, and the
    // loop steps down to 2000 by 1500. The added 1 makes up for the truncation.
    int side = std::min(longSide, int(longSide * std::sqrt(double(room) / pixels)) + 1);
    QSize fitting = ImageCodec::WithLongSide(size, side);
    while (side > 1 && qint64(fitting.width()) * fitting.height() > room)
        fitting = ImageCodec::WithLongSide(size, --side);
    return qint64(fitting.width()) * fitting.height() <= room ? fitting : QSize();
}

} // namespace

PictureManager::PictureManager(Document& theDoc) : theDoc(theDoc) {
    defaultPicture.bitmapData = PlaceholderImage();
}

const Picture& PictureManager::GetPictureByUniqueID(const QString& id) const {
    const Picture* picture = id.isEmpty() ? nullptr : picturesByID.value(id);
    // The reference holds only while the picture is stored, so fetch it anew after a reset or a
    // clean-up.
    return picture && !picture->bitmapData.isNull() ? *picture : defaultPicture;
}

void PictureManager::Store(std::shared_ptr<Picture> picture) {
    // A second picture with the same id is kept and saved, but lookups go on finding the first.
    // The bare pointer survives growth of the list, which moves only the shared pointers.
    if (!picturesByID.contains(picture->uniqueID))
        picturesByID.insert(picture->uniqueID, picture.get());
    pictures.push_back(std::move(picture));
}

QString PictureManager::CheckInNewPicture(const QImage& image) {
    theDoc.Trace();
    // A scene whose pictures hold more than a load lets in would be refused the next time it is opened.
    qint64 held = 0;
    for (const auto& picture : pictures)
        held += PixelsOf(*picture);
    // The room can be zero or negative when the scene is full; WithinRoom then gives an empty
    // size.
    const QSize size = WithinRoom(image.size(), SceneLimits::scenePixels - held);
    if (size.isEmpty())
        return {};
    const auto picture = std::make_shared<Picture>();
    picture->uniqueID = theDoc.guid->create();
    picture->bitmapData =
        size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Fills only the text to be saved. Until the next load the scene shows the pixels from before
    // the encoding.
    picture->CheckIn();
    Store(picture);
    return picture->uniqueID;
}

void PictureManager::ResetPictures() {
    theDoc.Trace();
    pictures.clear();
    picturesByID.clear();
    // The old Reading owns the bindings of its decodes, so replacing it keeps late results out of
    // the new scene.
    reading = std::make_unique<Reading>();
    // End rather than Fail, so the failure callbacks of these picks are not posted.
    for (const auto& pick : std::exchange(picks, {}))
        pick->End();
}

void PictureManager::DeleteUnreferencedPictures() {
    theDoc.Trace();
    if (pictures.empty())
        return;
    const QStringList named = theDoc.canvas->GetAllPictureUniqueIDs() +
                              theDoc.undo->ExtractAllPictureUniqueIDs() +
                              theDoc.snapshots->ExtractAllPictureUniqueIDs();
    const QSet<QString> referenced(named.begin(), named.end());
    // The index is emptied with the list and refilled by Store; an entry left behind would point
    // to a deleted picture.
    picturesByID.clear();
    for (const auto& picture : std::exchange(pictures, {})) {
        if (referenced.contains(picture->uniqueID))
            Store(picture);
    }
    theDoc.canvas->RecallAllPictures();
}

void PictureManager::WrapPicturesAsXML(XmlNode root) const {
    const XmlNode list = root.AddChild("Pictures");
    for (const auto& picture : pictures)
        picture->WrapAsXML(list);
}

void PictureManager::UnwrapPictures(XmlNode root) {
    theDoc.Trace();
    reading = std::make_unique<Reading>();
    for (const XmlNode element : root.Child("Pictures").Children()) {
        ++reading->needed;
        const auto picture = std::make_shared<Picture>();
        picture->UnwrapXML(element);
        // Stored before it is decoded, so its id is known at once and shows the placeholder until
        // the pixels arrive.
        Store(picture);
        LoadBase64ToBitmapData(picture);
    }
}

void PictureManager::LoadBase64ToBitmapData(const std::shared_ptr<Picture>& picture) {
    // The worker decodes from its own copy, and the shared picture is written only in the answer.
    // The answer also keeps the picture alive if a clean-up drops it meanwhile, so the count still
    // comes out.
    theDoc.host.GetWorkers().Run(
        [copy = *picture] { return ImageCodec::Decode(copy.LoadBase64ToByteArray()).image; },
        reading->Bind([this, picture](const QImage& image) {
            picture->bitmapData = image;
            PictureLoadCallback(!image.isNull());
        }));
}

void PictureManager::PictureLoadCallback(bool decoded) {
    ++(decoded ? reading->succeeded : reading->failed);
    if (IsDecoding())
        return;
    theDoc.Trace();
    theDoc.canvas->RecallAllPictures();
    // Copied, and the waiters are moved out below, because a waiter may clear the scene and so
    // replace the Reading.
    const int failed = reading->failed;
    if (failed > 0)
        ReportFailedPictures();
    for (const auto& waiter : std::exchange(reading->waiting, {}))
        waiter(failed);
}

void PictureManager::ReportFailedPictures() {
    // The open dialog may be the news that the file itself is damaged, which must not be pushed aside.
    if (theDoc.IsDialogBusy()) {
        // Tries again on a later turn until no dialog is open. The binding to the Reading ends
        // this when the scene is cleared.
        theDoc.host.GetClock().Post(reading->Bind([this] { ReportFailedPictures(); }));
        return;
    }
    theDoc.QuickAlert("Load Error",
                      QString("%1 of %2 images failed to load. Your scene file is possibly corrupted.")
                          .arg(reading->failed)
                          .arg(reading->needed));
}

bool PictureManager::IsDecoding() const {
    // With 3 needed, 2 successes and 1 failure end the decoding. A scene without pictures needs 0
    // and so is never decoding, which lets WhenDecoded answer at once.
    return reading->succeeded + reading->failed < reading->needed;
}

void PictureManager::WhenDecoded(Callback<void(int)> decoded) {
    if (IsDecoding())
        reading->waiting.push_back(std::move(decoded));
    else
        decoded(reading->failed);
}

bool PictureManager::AdmitsPicture() {
    // A save drops the pictures that nothing names, so those do not count.
    if (std::ssize(pictures) >= SceneLimits::pictures.most)
        DeleteUnreferencedPictures();
    return SceneLimits::Admits(theDoc, SceneLimits::pictures, std::ssize(pictures));
}

bool PictureManager::Refused(Callback<>& onFailure) {
    // The callback is moved away only on refusal; otherwise it is still whole for the caller to
    // give to StartPick.
    if (AdmitsPicture())
        return false;
    // As a failed pick: the creator of the target has yet to store the undo state it takes back.
    if (onFailure)
        theDoc.host.GetClock().Post(std::move(onFailure));
    return true;
}

PicturePick& PictureManager::StartPick(CanvasObject& target, Callback<> onFailure) {
    // A pick does not remove itself from the list, so those that are over are dropped when the
    // next one starts.
    std::erase_if(picks, [](const auto& pick) { return pick->IsOver(); });
    return *picks.emplace_back(Share(Create<PicturePick>(theDoc, target, std::move(onFailure))));
}

void PictureManager::SelectImage(CanvasObject& target, Callback<> onFailure) {
    if (Refused(onFailure))
        return;
    PicturePick& pick = StartPick(target, std::move(onFailure));
    if (theDoc.reallyDesktopVersion)
        pick.FromFileDialog();
    else
        pick.FromPhotoLibrary();
}

void PictureManager::TakePicture(CanvasObject& target) {
    // Refused takes its callback by reference, so an empty one needs a name; nothing is posted for
    // it.
    if (Callback<> none; Refused(none))
        return;
    StartPick(target, {}).FromCameraScreen();
}

void PictureManager::TakeViewfinderPicture(CanvasObject& target, Callback<> onFailure) {
    if (Refused(onFailure))
        return;
    StartPick(target, std::move(onFailure)).FromViewfinder();
}
