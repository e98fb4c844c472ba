#include "Dialog/ButtonStrip.h"

namespace {

constexpr double fontSize = 17;

} // namespace

PushButton& ButtonStrip::RegisterButton(const QString& title, double widthInUnits) {
    auto& button = Add<PushButton>(title, std::round(widthInUnits * localScale),
                                   std::round(buttonHeight * localScale), fontSize * localScale);
    buttonTitles.append(title);
    button.clicked.Connect(Bind(
        [this, &button] { pressed.Emit(static_cast<int>(buttonTitles.indexOf(button.Caption())), button); }));
    return button;
}

void ButtonStrip::Arrange(double width, double spacing) {
    const auto buttons = Children();
    double total = -spacing;
    for (const Element* button : buttons)
        total += button->Width() + spacing;

    double x = (width - total) / 2;
    for (Element* button : buttons) {
        button->SetX(std::round(x));
        x += button->Width() + spacing;
    }
}
