/*
 * Builds a dark title bar as a list item: icons go in from the left and the title takes the width
 * that remains. Each added icon moves leftMargin to the right, and DrawContent reads that field,
 * so icons have to be added before the content is drawn. A press darkens an icon, and a release on
 * it runs the shared callback.
 */
#include "Dialog/SectionHeader.h"

#include "Dialog/DialogBox.h"
#include "Dialog/TextFitting.h"
#include "Platform/Display/Label.h"

namespace {

// Layout units.
constexpr double barHeight = 30;
constexpr double sideMargin = 6;
constexpr double iconGap = 5;
constexpr double fontSize = 16;

constexpr quint32 barColor = 0x333333;
constexpr ColorTransform darkened{.redMultiplier = 0.6, .greenMultiplier = 0.6, .blueMultiplier = 0.6};

} // namespace

SectionHeader::SectionHeader(DialogBox& theBox) : ListItem(theBox), leftMargin(Units(sideMargin)) {
    SetBackground(Rgb(barColor));
}

void SectionHeader::InitSizes() {
    ListItem::InitSizes();
    itemHeight = Units(barHeight);
}

void SectionHeader::AddIcon(const RowIcon& icon, Callback<> callback) {
    hitCallBack = std::move(callback);
    // A scale of zero or less counts as 1 and gives an icon as high as the bar; 0.8 gives 24 of
    // the 30 units.
    const double side = Units(barHeight) * (icon.scale > 0 ? icon.scale : 1);
    auto& button = Add<Group>();
    button.SetSize(side, side);
    // Centred in the bar, then raised by 1 and rounded to whole coordinates.
    button.SetPosition(QPointF(leftMargin, (Units(barHeight) - side) / 2 - 1).toPoint());
    icon.AddTo(button, {0, 0, side, side});
    leftMargin += side + Units(iconGap);

    button.On(PointerEventType::Down, Bind([&button](PointerEvent&) { button.SetColorTransform(darkened); }));
    button.On(PointerEventType::Out, Bind([&button](PointerEvent&) { button.SetColorTransform({}); }));
    button.On(PointerEventType::Up, Bind([this, &button](PointerEvent&) {
                  button.SetColorTransform({});
                  hitCallBack();
              }));
}

void SectionHeader::DrawContent() {
    const double width = itemWidth - leftMargin - Units(sideMargin);
    auto& label =
        itemContent.Add<Label>(title, TextStyle{.size = Units(fontSize), .bold = true, .color = Qt::white});
    // The fitting may shrink the font, so the height used for centring is read after it.
    TextFitting::FitOnOneLine(label, width);
    label.SetPosition(leftMargin, std::round((itemHeight - label.TextSize().height()) / 2 + Units(1)));
}
