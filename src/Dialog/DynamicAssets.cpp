/*
 * Draws number badges into images and keeps each image in a map under its number, so that a
 * repeated request costs a lookup. Both getters share one drawing routine and differ in text,
 * colours and font size. The look of a version badge also depends on the scene's numbering scheme,
 * so its map is emptied when the scheme has changed.
 */
#include "Dialog/DynamicAssets.h"

#include "Core/Document.h"
#include "Core/SceneSettings.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Group.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Shape.h"

namespace {

constexpr double badgeHeight = 30;
constexpr double widthPerExtraCharacter = 6;
constexpr double pillInset = 2;
constexpr double textMiddle = 17;
constexpr double smallestText = 0.6;
/// Enough for a badge that is zoomed in on a dense screen, or printed.
constexpr double pixelRatio = 3;

constexpr double versionFontSize = 21;
constexpr double stopFontSize = 25;
constexpr double stopPillAlpha = 0.7;

// Three characters give an area 30 + 6 * 2 = 42 wide, a pill of 38 and 36 for the text, which
// shrinks to fit. An empty text counts as one character, so the area is never narrower than it is
// high.
QImage MakeBadge(const QString& text, const QColor& pillColor, const QColor& textColor, double fontSize) {
    const double extraCharacters = std::max(0.0, static_cast<double>(text.size()) - 1);
    const QRectF area(0, 0, badgeHeight + widthPerExtraCharacter * extraCharacters, badgeHeight);
    const QRectF pill = area.adjusted(pillInset, pillInset, -pillInset, -pillInset);

    auto& badge = Create<Group>();
    badge.Add<Shape>().DrawRoundRect(pill, pill.height() / 2, pillColor);
    const TextStyle style{.size = fontSize, .bold = true, .color = textColor};
    auto& label =
        badge.Add<Label>(text, TextFitting::Shrunk(style, text, pill.width() - pillInset, smallestText));
    const QSizeF size = label.TextSize();
    label.SetPosition((area.width() - size.width()) / 2, textMiddle - size.height() / 2);
    return badge.Snapshot(area, pixelRatio);
}

} // namespace

QImage DynamicAssets::MakeVersionIcon(int versionIndex) {
    const VersionNumbering scheme = theDoc.sceneSettings->versionNumbering;
    // Compares and remembers the scheme in one step. This must come before the lookup below,
    // because clearing the map would leave a reference into it dangling.
    if (std::exchange(oldVersionNumbering, scheme) != scheme)
        versionIconCache.clear();

    // A new index gets a null image here, which marks the badge as not drawn yet.
    QImage& badge = versionIconCache[versionIndex];
    if (badge.isNull())
        badge = MakeBadge(theDoc.MakeVersionNumber(versionIndex), Qt::black, Qt::white, versionFontSize);
    return badge;
}

QImage DynamicAssets::MakeCameraStopNumber(int number) {
    QImage& badge = cameraNumberCache[number];
    if (badge.isNull())
        badge = MakeBadge(QString::number(number), Rgb(0xFFFFFF, stopPillAlpha), Qt::black, stopFontSize);
    return badge;
}
