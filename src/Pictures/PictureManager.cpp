#include "Pictures/PictureManager.h"

#include "Canvas/Canvas.h"
#include "Core/Document.h"
#include "Core/Snapshots.h"
#include "Core/UndoSystem.h"
#include "Platform/Clock.h"
#include "Platform/Display/Artwork.h"
#include "Platform/Host.h"
#include "Toolbox/GUID.h"

namespace {

/// Finer than its size, so that it stays sharp when the diagram is zoomed in.
QImage PlaceholderImage() {
    constexpr int pixelRatio = 2;
    const Artwork artwork = Artwork::Icon("PicturePlaceholder");
    QImage image = artwork.Raster(artwork.ViewBox(), artwork.ViewBox().size().toSize() * pixelRatio);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

} // namespace

PictureManager::PictureManager(Document& theDoc) : theDoc(theDoc) {
    defaultPicture.bitmapData = PlaceholderImage();
}

const Picture& PictureManager::GetPictureByUniqueID(const QString& id) const {
    const auto picture = std::ranges::find(pictures, id, &Picture::uniqueID);
    return id.isEmpty() || picture == pictures.end() || picture->bitmapData.isNull() ? defaultPicture
                                                                                     : *picture;
}

QString PictureManager::CheckInNewPicture(const QImage& image) {
    theDoc.Trace();
    Picture& picture = pictures.emplace_back();
    picture.uniqueID = theDoc.guid->create();
    picture.bitmapData = image;
    picture.CheckIn();
    return picture.uniqueID;
}

void PictureManager::DeleteUnreferencedPictures() {
    theDoc.Trace();
    if (pictures.empty())
        return;
    const QStringList named = theDoc.canvas->GetAllPictureUniqueIDs() +
                              theDoc.undo->ExtractAllPictureUniqueIDs() +
                              theDoc.snapshots->ExtractAllPictureUniqueIDs();
    const QSet<QString> referenced(named.begin(), named.end());
    std::erase_if(pictures,
                  [&referenced](const Picture& picture) { return !referenced.contains(picture.uniqueID); });
    theDoc.canvas->RecallAllPictures();
}

void PictureManager::WrapPicturesAsXML(XmlNode root) const {
    const XmlNode list = root.AddChild("Pictures");
    for (const Picture& picture : pictures)
        picture.WrapAsXML(list);
}

void PictureManager::UnwrapPictures(XmlNode root) {
    theDoc.Trace();
    for (const XmlNode element : root.Child("Pictures").Children()) {
        Picture& picture = pictures.emplace_back();
        picture.UnwrapXML(element);
        picture.LoadBase64ToBitmapData();
    }
    theDoc.canvas->RecallAllPictures();
}

// The host offers no source of pictures, so every pick ends without one.

void PictureManager::SelectImage(CanvasObject& /*target*/, Callback<> onFailure) {
    theDoc.host.GetClock().Post(std::move(onFailure));
}

void PictureManager::TakePicture(CanvasObject& target) {
    SelectImage(target);
}

void PictureManager::TakeViewfinderPicture(CanvasObject& target, Callback<> onFailure) {
    SelectImage(target, std::move(onFailure));
}
