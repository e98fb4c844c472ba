#include "Dialog/IconMenuItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Label.h"

#include <algorithm>

namespace {

constexpr double heightToWidth = 1.2;
constexpr double captionSize = 12;
/// Tighter than this, a descender of one line touches the capitals of the next.
constexpr double captionLineHeight = 1.2;
constexpr double captionMargin = 3;
constexpr quint32 disabledColor = 0xC0C0C0;
constexpr quint32 gridColor = 0xAAAAAA;

} // namespace

IconMenuItem::IconMenuItem(DialogBox& theBox) : MenuItem(theBox) {
    ListenForTaps();
}

void IconMenuItem::InitSizes() {
    MenuItem::InitSizes();
    itemHeight = heightToWidth * itemWidth;
}

void IconMenuItem::DrawBackground() {
    SetBackground(IsSelected() ? PressedColor() : QColor(Qt::white));
}

void IconMenuItem::DrawContent() {
    // A name of two lines or more would run into the icon: the icon moves up, and only where the tile's
    // top stops it does it shrink, so that the icons of a palette keep one size.
    const double margin = captionMargin * theDoc.screen->guiScale;
    const double iconBottom = iconCenter ? itemWidth : DrawCaption() - margin;
    if (icon) {
        double side = itemWidth * (icon.scale > 0 ? icon.scale : 1);
        const double centredTop = (itemWidth - side) / 2;
        const double top = std::max(std::min(centredTop, iconBottom - side), std::min(margin, centredTop));
        side = std::clamp(iconBottom - top, 0.0, side);
        icon.AddTo(itemContent, {(itemWidth - side) / 2, top, side, side});
    }
    DrawDividers(Rgb(gridColor));
}

double IconMenuItem::DrawCaption() {
    const double margin = captionMargin * theDoc.screen->guiScale;
    const double width = itemWidth - margin;
    TextStyle style{.size = Units(captionSize),
                    .color = Rgb(itemEnabled ? 0 : disabledColor),
                    .align = TextAlign::Center,
                    .lineHeight = captionLineHeight};
    // A smaller caption reads better than a broken word.
    for (const QString& word : Title().split(' '))
        style = TextFitting::Shrunk(style, word, width);

    auto& label = itemContent.Add<Label>(Title(), style);
    label.SetWidth(width);
    label.SetPosition(margin / 2, std::round(itemHeight - margin - label.TextSize().height()));
    return label.Y();
}
