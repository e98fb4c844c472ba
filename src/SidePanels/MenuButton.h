#pragma once

#include "SidePanels/SidePanelButton.h"

/// A title-bar button that shows the menu icon; a subclass opens the menu.
class MenuButton : public SidePanelButton {
public:
    explicit MenuButton(SidePanel& panel, double iconScale = defaultIconScale)
        : SidePanelButton(panel, iconScale) {}

protected:
    Artwork AssignIcon() const override { return Artwork::Icon("SidePanelMenu"); }
};
