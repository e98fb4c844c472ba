#pragma once

#include "Platform/Display/Group.h"

class Bitmap;
class CanvasObject;

/// An object's picture from the store, or the placeholder, centred on the object. Turn or mirror the
/// view to turn or mirror the picture.
class PictureView : public Group {
public:
    explicit PictureView(CanvasObject& owner);

    /// Looks `pictureUniqueID` up; true when another picture is shown now.
    bool Recall();
    /// Makes the picture's size the owner's native size, and reaches that far, times the owner's
    /// scale, to every side.
    void ScaleImage();

    /// Empty for the placeholder.
    QString pictureUniqueID;

private:
    CanvasObject& owner;
    Bitmap& image;
};
