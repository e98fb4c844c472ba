#pragma once

#include "Pictures/Picture.h"
#include "Platform/Callback.h"

#include <QHash>

#include <memory>
#include <vector>

class CanvasObject;
class Document;
class PicturePick;

/// The pictures of the scene, and the ways in which a new one reaches the object that is to show it.
class PictureManager : public Owner {
public:
    explicit PictureManager(Document& theDoc);

    /// The placeholder for an empty or unknown id, and for a picture that is not decoded.
    const Picture& GetPictureByUniqueID(const QString& id) const;
    /// Encodes and stores a new picture; gives its id. It is reduced to the room that the scene's pictures
    /// leave it within what a load lets in, and where they leave none it is dropped and the id is empty.
    QString CheckInNewPicture(const QImage& image);
    /// Also silences the decodes and picks that are under way: they belong to the scene that is gone.
    void ResetPictures();
    /// Drops what neither the canvas, the undo history nor a snapshot names.
    void DeleteUnreferencedPictures();
    /// Whether the scene may take one more picture; when not, the user is told of the limit.
    bool AdmitsPicture();

    /// Appends the `Pictures` element to the root of a scene file.
    void WrapPicturesAsXML(XmlNode root) const;
    /// Reads the `Pictures` child of that root and starts decoding. When the last picture is done the
    /// objects recall theirs, and the user is told of any that failed as soon as no dialog is open.
    void UnwrapPictures(XmlNode root);
    bool IsDecoding() const;
    /// Calls back once the objects show the scene's pictures, at once if they do already, with the number
    /// that could not be decoded. Never, if the scene is cleared first.
    void WhenDecoded(Callback<void(int failed)> decoded);

    // A pick ends in the target's `SetBitmapData` and an undo state or, on a later turn of the event
    // loop, in `onFailure`. A background need not be on the canvas yet.

    /// From a file or the photo library.
    void SelectImage(CanvasObject& target, Callback<> onFailure = {});
    /// From the system's camera screen.
    void TakePicture(CanvasObject& target);
    /// From the live viewfinder.
    void TakeViewfinderPicture(CanvasObject& target, Callback<> onFailure = {});

private:
    /// Without room for a picture, a pick fails before it starts.
    bool Refused(Callback<>& onFailure);

    /// The progress of decoding a file's pictures, and the owner of their callbacks.
    struct Reading : Owner {
        int needed = 0;
        int succeeded = 0;
        int failed = 0;
        std::vector<Callback<void(int)>> waiting;
    };

    void Store(std::shared_ptr<Picture> picture);
    void LoadBase64ToBitmapData(const std::shared_ptr<Picture>& picture);
    void PictureLoadCallback(bool decoded);
    void ReportFailedPictures();
    PicturePick& StartPick(CanvasObject& target, Callback<> onFailure);

    Document& theDoc;
    std::vector<std::shared_ptr<Picture>> pictures;
    /// The first picture with each id.
    QHash<QString, const Picture*> picturesByID;
    Picture defaultPicture;
    std::unique_ptr<Reading> reading = std::make_unique<Reading>();
    std::vector<std::shared_ptr<PicturePick>> picks;
};
