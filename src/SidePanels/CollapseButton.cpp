/*
 * Gives the button an arrow that depends on the panel's side, and on a tap declares the panel's
 * state as 0 before it starts the collapse and cancels a dialog.
 */
#include "SidePanels/CollapseButton.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"
#include "SidePanels/SidePanel.h"

Artwork CollapseButton::AssignIcon() const {
    // The arrow points the way the panel will go.
    return Artwork::Icon(thePanel.alignment == PanelAlignment::Left ? "SidePanelExpand"
                                                                    : "SidePanelCollapse");
}

void CollapseButton::Action() {
    theDoc.Trace();
    thePanel.DeclareState(0);
    thePanel.AnimateExpandCollapse(false);
    theDoc.screen->AutoCancelDialog();
}
