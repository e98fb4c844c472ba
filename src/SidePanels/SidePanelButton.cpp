/*
 * Builds a title bar button from its panel's measures: the constructor ties presses and taps to
 * the panel's expanded state and to Action(), and Initialize() sets the size before it centres the
 * icon, which is scaled from that height.
 */
#include "SidePanels/SidePanelButton.h"

#include "Platform/Display/Color.h"
#include "SidePanels/SidePanel.h"

namespace {

constexpr double iconAlpha = 0.5;
constexpr double highlightAlpha = 0.15;

} // namespace

SidePanelButton::SidePanelButton(SidePanel& panel, double iconScale)
    : TapArea(panel.theDoc, Rgb(0xFFFFFF, highlightAlpha)), thePanel(panel), iconScale(iconScale) {
    acceptPress = Bind([this] { return thePanel.IsExpandedBoolean(); });
    tapCallback = Bind([this] { Action(); });
}

void SidePanelButton::Initialize() {
    SetSize(thePanel.panelButtonWidth, thePanel.titleBarHeight);
    PositionIcon();
}

void SidePanelButton::PositionIcon() {
    const double side = Height() * iconScale;
    auto& icon = Add<VectorImage>(AssignIcon(), side, side);
    icon.SetAlpha(iconAlpha);
    // Rounding down puts the icon on whole coordinates.
    icon.SetPosition(std::floor((Width() - side) / 2),
                     std::floor((Height() - side) / 2 - thePanel.localScale));
}
