#pragma once

#include "Dialog/MenuItem.h"

class Label;

/// A row of wrapped white text on the box's own background; it takes no taps. The text is its title.
class MenuTextLabel : public MenuItem {
public:
    explicit MenuTextLabel(DialogBox& theBox);

    bool textCenter = false;
    bool bold = false;
    /// In layout units.
    double topMargin = 0;
    double bottomMargin = 0;

    void InitSizes() override;

private:
    Label& label;
};
