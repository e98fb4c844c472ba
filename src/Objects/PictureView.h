#pragma once

#include "Platform/Display/Group.h"

class Bitmap;
class PictureManager;

/// Shows one picture of the store, or its placeholder, centred on the origin. Turn or mirror the view
/// to turn or mirror the picture.
class PictureView : public Group {
public:
    PictureView();

    /// Looks `pictureUniqueID` up; true when another picture is shown now.
    bool Recall(const PictureManager& store);
    /// The size of the picture itself; empty until one was recalled.
    QSizeF NativeSize() const;
    /// Shows it twice its size times these scales, which are measured from the centre.
    void ScaleImage(double scaleX, double scaleY);

    /// Empty for the placeholder.
    QString pictureUniqueID;

private:
    Bitmap& image;
};
