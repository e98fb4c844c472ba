#pragma once

#include "Pictures/Picture.h"
#include "Platform/Callback.h"

#include <vector>

class CanvasObject;
class Document;

/// The pictures of the scene, and the ways in which a new one reaches the object that is to show it.
class PictureManager : public Owner {
public:
    explicit PictureManager(Document& theDoc);

    /// The placeholder for an empty or unknown id, and for a picture that is not decoded.
    const Picture& GetPictureByUniqueID(const QString& id) const;
    /// Encodes and stores a new picture; gives its id.
    QString CheckInNewPicture(const QImage& image);
    void ResetPictures() { pictures.clear(); }
    /// Drops what neither the canvas, the undo history nor a snapshot names.
    void DeleteUnreferencedPictures();

    /// Appends the `Pictures` element to the root of a scene file.
    void WrapPicturesAsXML(XmlNode root) const;
    /// Reads the `Pictures` child of that root; the objects then recall their pictures.
    void UnwrapPictures(XmlNode root);

    // A pick ends in the target's `SetBitmapData` and an undo state or, on a later turn of the event
    // loop, in `onFailure`. The target need not be on the canvas.

    /// From a file or the photo library.
    void SelectImage(CanvasObject& target, Callback<> onFailure = {});
    /// From the system's camera screen.
    void TakePicture(CanvasObject& target);
    /// From the live viewfinder.
    void TakeViewfinderPicture(CanvasObject& target, Callback<> onFailure = {});

private:
    Document& theDoc;
    std::vector<Picture> pictures;
    Picture defaultPicture;
};
