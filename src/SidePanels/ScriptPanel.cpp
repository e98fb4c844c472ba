/*
 * Sets up a left-hand panel with a menu button on its inner side and a collapse button on its
 * outer side; its width follows the layout scale and its height is what the bottom bar leaves
 * free.
 */
#include "SidePanels/ScriptPanel.h"

#include "BottomBar/BottomBar.h"
#include "Core/Document.h"
#include "Platform/Display/Stage.h"
#include "SidePanels/CollapseButton.h"
#include "SidePanels/MenuButton.h"

namespace {

constexpr double panelWidth = 250;

} // namespace

ScriptPanel::ScriptPanel(Document& theDoc) : SidePanel(theDoc, PanelAlignment::Left, "Script") {}

void ScriptPanel::Init() {
    SidePanel::Init();
    RegisterButton(Create<MenuButton>(*this), Side::Inner);
    RegisterButton(Create<CollapseButton>(*this), Side::Outer);
}

double ScriptPanel::BoxWidth() const {
    return panelWidth * localScale;
}

double ScriptPanel::BoxHeight() const {
    return theDoc.app.Height() - theDoc.bottomBar->bottomBarHeight;
}
