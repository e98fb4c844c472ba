#pragma once

#include "SidePanels/SidePanelButton.h"

/// The title-bar button that slides its panel shut.
class CollapseButton : public SidePanelButton {
public:
    explicit CollapseButton(SidePanel& panel) : SidePanelButton(panel) {}

protected:
    Artwork AssignIcon() const override;
    void Action() override;
};
