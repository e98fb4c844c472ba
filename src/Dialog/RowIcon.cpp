/*
 * Measures a row's picture, vector artwork or bitmap, and places it in a parent group. `AddTo`
 * creates the matching element, then turns, centres and tints it the same way for both kinds.
 */
#include "Dialog/RowIcon.h"

#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Group.h"
#include "Platform/Display/VectorImage.h"

QSizeF RowIcon::NaturalSize() const {
    if (const auto* artwork = std::get_if<Artwork>(&picture))
        return artwork->IsNull() ? QSizeF() : artwork->ViewBox().size();
    return std::get<QImage>(picture).deviceIndependentSize();
}

Element& RowIcon::AddTo(Group& parent, const QRectF& area) const {
    // Whole pixels keep the straight edges of an icon crisp.
    QSize size = area.size().toSize();
    Element* element = nullptr;
    if (const auto* artwork = std::get_if<Artwork>(&picture)) {
        element = &parent.Add<VectorImage>(*artwork, size.width(), size.height());
    } else {
        // An image of 100 by 50 in an area of 40 by 40 becomes 40 by 20.
        size = NaturalSize().scaled(size, Qt::KeepAspectRatio).toSize();
        auto& bitmap = parent.Add<Bitmap>(std::get<QImage>(picture));
        bitmap.SetSize(size.width(), size.height());
        element = &bitmap;
    }
    // The element turns about its top-left corner, so the turned middle is subtracted from the
    // area's centre. For 40 by 20 at a quarter turn, the middle (20, 10) moves to (-10, 20); a
    // centre of (50, 50) then gives the position (60, 30).
    const QPointF middle = QTransform().rotateRadians(rotation).map(QPointF(size.width(), size.height()) / 2);
    element->SetRotation(rotation);
    element->SetPosition((area.center() - middle).toPoint());
    element->SetColorTransform(tint);
    return *element;
}
