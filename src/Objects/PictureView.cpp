/*
 * Shows a stored picture in its owner: Recall fetches it by id, and ScaleImage reports its size to
 * the owner and lays it out around the origin.
 */
#include "Objects/PictureView.h"

#include "Core/Document.h"
#include "Objects/CanvasObject.h"
#include "Pictures/PictureManager.h"
#include "Platform/Display/Bitmap.h"

PictureView::PictureView(CanvasObject& owner) : owner(owner), image(Add<Bitmap>()) {}

bool PictureView::Recall() {
    const QImage& stored = owner.theDoc.pictureManager->GetPictureByUniqueID(pictureUniqueID).bitmapData;
    // Equal cache keys mean the same image data, so nothing needs drawing again.
    if (stored.cacheKey() == image.Image().cacheKey())
        return false;
    image.SetImage(stored);
    owner.mustRender = true;
    return true;
}

void PictureView::ScaleImage() {
    const QSizeF native = image.Image().deviceIndependentSize();
    owner.nativeWidth = native.width();
    owner.nativeHeight = native.height();

    // Half the shown size: 100 wide at scale 0.5 runs from -50 to 50.
    const QPointF reach(native.width() * owner.objectScaleX, native.height() * owner.objectScaleY);
    image.SetPosition(-reach);
    image.SetSize(2 * reach.x(), 2 * reach.y());
}
