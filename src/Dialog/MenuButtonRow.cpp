/*
 * Lays out a strip of push buttons as one dialog row and handles their presses. The box is closed
 * or cleared before the callback runs, so what the callback builds is not cleared away again.
 */
#include "Dialog/MenuButtonRow.h"

#include "Core/Document.h"
#include "Core/StackTrace.h"
#include "Dialog/DialogBox.h"

MenuButtonRow::MenuButtonRow(DialogBox& theBox)
    : MenuItem(theBox), buttons(Add<ButtonStrip>(theBox.LocalScale())) {
    buttons.pressed.Connect(Bind([this](int index, PushButton& button) { ButtonTap(index, button); }));
}

PushButton& MenuButtonRow::RegisterButton(const QString& title, std::optional<double> width) {
    return buttons.RegisterButton(title, width.value_or(butWidth));
}

void MenuButtonRow::InitSizes() {
    MenuItem::InitSizes();
    itemHeight = Units(ButtonStrip::buttonHeight + 2 * rowMargin);
    SetBackground(alternateBackground);
    buttons.SetY(std::round(Units(rowMargin)));
    // Needs the final `itemWidth`, which the base call above settles.
    buttons.Arrange(itemWidth, Units(ButtonStrip::buttonSpacing));
}

void MenuButtonRow::ButtonTap(int index, PushButton& button) {
    theDoc.stackTrace->Push(button.Caption());
    // `slideExit` counts only together with `actionClose`; without it the press just calls back.
    if (actionClose && slideExit != Slide::None)
        theBox.ForceSlide(slideExit);
    else if (actionClose)
        theBox.CloseAnswered();
    buttonCallback(index);
}
