/*
 * Sizes a text row to fit its wrapped text. `InitSizes` sets text, style and width before it
 * measures, because the height depends on all three. The label belongs to the row and not to
 * `itemContent`, so it outlasts `DestroyPicture`.
 */
#include "Dialog/MenuTextLabel.h"

#include "Platform/Display/Label.h"

namespace {

constexpr double sideMargin = 10;
constexpr double fontSize = 14;

} // namespace

MenuTextLabel::MenuTextLabel(DialogBox& theBox) : MenuItem(theBox), label(Add<Label>()) {}

void MenuTextLabel::InitSizes() {
    MenuItem::InitSizes();
    label.SetText(Title());
    label.SetStyle({.size = Units(fontSize),
                    .bold = bold,
                    .color = Qt::white,
                    .align = textCenter ? TextAlign::Center : TextAlign::Left});
    label.SetWidth(itemWidth - Units(2 * sideMargin));
    label.SetPosition(Units(sideMargin), std::round(Units(topMargin)));
    itemHeight = label.TextSize().height() + Units(topMargin + bottomMargin);
}
