#pragma once

#include "Dialog/TapArea.h"
#include "Platform/Display/Artwork.h"

class SidePanel;

/// A button in a side panel's title bar. It answers only while the panel is fully open.
class SidePanelButton : public TapArea {
public:
    void Initialize() override;

protected:
    /// The icon's side as a fraction of the button's height.
    static constexpr double defaultIconScale = 0.6;

    explicit SidePanelButton(SidePanel& panel, double iconScale = defaultIconScale);

    virtual Artwork AssignIcon() const { return {}; }
    /// A press was completed.
    virtual void Action() {}

    SidePanel& thePanel;

private:
    void PositionIcon();

    const double iconScale;
};
