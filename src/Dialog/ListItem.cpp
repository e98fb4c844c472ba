/*
 * Keeps the size, position and picture of one dialog row. `InitSizes` settles the size, `PlaceAt`
 * fixes the row on whole pixels, and `DrawGraphics` fills `itemContent` from that size, so it has
 * to come last. `hasPicture` lets `Redraw` and `DestroyPicture` pass over a row that has no
 * picture.
 */
#include "Dialog/ListItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"

namespace {

constexpr double standardHeight = 45;
constexpr double phoneHeightFactor = 0.86;

} // namespace

ListItem::ListItem(DialogBox& theBox) : theBox(theBox), theDoc(theBox.theDoc) {
    itemContent.SetPointerEnabled(false);
}

void ListItem::InitSizes() {
    itemWidth = theBox.DialogWidth();
    itemHeight = StandardHeight();
}

void ListItem::PlaceAt(QPointF corner, double height) {
    itemHeight = height;
    const QPoint topLeft = corner.toPoint();
    // Rounds the far corner, not the size, so that adjoining rows share an edge. A row at 10.4
    // with height 20.4 covers 10 to 31; rounding the height to 20 would leave a gap before the
    // next row.
    const QPoint extent = (corner + QPointF(itemWidth, itemHeight)).toPoint() - topLeft;
    SetPosition(topLeft);
    SetSize(extent.x(), extent.y());
}

void ListItem::DrawGraphics() {
    itemContent.RemoveAllChildren();
    DrawBackground();
    DrawContent();
    hasPicture = true;
}

void ListItem::Redraw() {
    if (hasPicture)
        DrawGraphics();
}

void ListItem::DestroyPicture() {
    if (std::exchange(hasPicture, false))
        itemContent.RemoveAllChildren();
}

double ListItem::Units(double units) const {
    return units * theBox.LocalScale();
}

double ListItem::StandardHeight() const {
    return Units(standardHeight) * (theDoc.screen->smartPhone ? phoneHeightFactor : 1);
}

void ListItem::DrawDividers(const QColor& color) {
    if (!hasDivider)
        return;
    const auto addLine = [&](double y, double width, double height) {
        auto& line = itemContent.Add<Group>();
        line.SetY(y);
        line.SetSize(width, height);
        line.SetBackground(color);
    };
    addLine(0, Width(), 1);
    // Starts below the top line, so that a translucent colour does not darken where the two meet.
    if (itemWidth < theBox.DialogWidth())
        addLine(1, 1, Height() - 1);
}
