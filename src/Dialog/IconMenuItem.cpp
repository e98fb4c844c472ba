#include "Dialog/IconMenuItem.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Label.h"

namespace {

constexpr double heightToWidth = 1.2;
constexpr double captionSize = 12;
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
    if (icon) {
        const double side = itemWidth * (icon.scale > 0 ? icon.scale : 1);
        const double margin = (itemWidth - side) / 2;
        icon.AddTo(itemContent, {margin, margin, side, side});
    }
    if (!iconCenter)
        DrawCaption();
    DrawDividers(Rgb(gridColor));
}

void IconMenuItem::DrawCaption() {
    const double margin = captionMargin * theDoc.screen->guiScale;
    const double width = itemWidth - margin;
    TextStyle style{.size = Units(captionSize),
                    .color = Rgb(itemEnabled ? 0 : disabledColor),
                    .align = TextAlign::Center,
                    .lineHeight = 1};
    // A smaller caption reads better than a broken word.
    for (const QString& word : Title().split(' '))
        style = TextFitting::Shrunk(style, word, width);

    auto& label = itemContent.Add<Label>(Title(), style);
    label.SetWidth(width);
    label.SetPosition(margin / 2, std::round(itemHeight - margin - label.TextSize().height()));
}
