/*
 * Creates the buttons, reports their clicks through one signal and lays them out in a row.
 * ShrinkToFit belongs before Arrange, which centres the buttons at whatever widths they have then.
 */
#include "Dialog/ButtonStrip.h"

namespace {

constexpr double fontSize = 17;

} // namespace

PushButton& ButtonStrip::RegisterButton(const QString& title, double widthInUnits) {
    auto& button = Add<PushButton>(title, std::round(widthInUnits * localScale),
                                   std::round(buttonHeight * localScale), fontSize * localScale);
    buttonTitles.append(title);
    // The caption is looked up at the click, not at registration, so a button renamed to another
    // registered title reports that title's position.
    button.clicked.Connect(Bind(
        [this, &button] { pressed.Emit(static_cast<int>(buttonTitles.indexOf(button.Caption())), button); }));
    return button;
}

void ButtonStrip::PressFirstButton() {
    const auto buttons = Children<PushButton>();
    if (!buttons.empty() && buttons.front()->IsEnabled())
        buttons.front()->clicked.Emit();
}

double ButtonStrip::ButtonsWidth() const {
    double total = 0;
    for (const Element* button : Children())
        total += button->Width();
    return total;
}

void ButtonStrip::ShrinkToFit(double width, double spacing) {
    // Only the buttons shrink, not the gaps: three of 100 pixels with gaps of 10 in a width of 260
    // get the factor 240 / 300 = 0.8.
    const double factor = (width - GapsWidth(spacing)) / ButtonsWidth();
    if (factor >= 1)
        return;
    // Rounding down keeps the sum within the width.
    for (PushButton* button : Children<PushButton>())
        button->Resize(std::floor(button->Width() * factor), button->Height());
}

void ButtonStrip::Arrange(double width, double spacing) {
    double x = (width - ButtonsWidth() - GapsWidth(spacing)) / 2;
    for (Element* button : Children()) {
        // Only the position is rounded, while x runs on exactly, so rounding errors do not add up
        // along the row.
        button->SetX(std::round(x));
        x += button->Width() + spacing;
    }
}
