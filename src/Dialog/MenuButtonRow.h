#pragma once

#include "Dialog/ButtonStrip.h"
#include "Dialog/MenuItem.h"

/// A row of centred push buttons. A press closes the box (or clears it, with `slideExit`) and then
/// reports the button's index.
class MenuButtonRow : public MenuItem {
public:
    explicit MenuButtonRow(DialogBox& theBox);

    /// Space above and below the buttons, in layout units.
    double rowMargin = 15;
    /// Fills the row when valid.
    QColor alternateBackground;
    /// False leaves the box as it is.
    bool actionClose = true;

    /// The width, in layout units, of the buttons that are registered from now on without their own.
    void SetButtonWidth(double width) { butWidth = width; }
    PushButton& RegisterButton(const QString& title, std::optional<double> width = {});
    /// A button whose caption was changed to a text that was never registered reports -1.
    void MakeMenu(Callback<void(int button)> callback) { buttonCallback = std::move(callback); }
    void PressFirstButton() { buttons.PressFirstButton(); }

    void InitSizes() override;

private:
    void ButtonTap(int index, PushButton& button);

    ButtonStrip& buttons;
    double butWidth = 118;
    Callback<void(int)> buttonCallback;
};
