#include "BottomBar/BottomMenuButton.h"

#include "Core/Document.h"
#include "Core/ScreenInteraction.h"

BottomMenuButton::BottomMenuButton(BottomBar& theBar) : BottomButton(theBar, {}) {
    UseAlternateIcon(false);
}

void BottomMenuButton::UseAlternateIcon(bool use) {
    SetIcon(Artwork::Icon(use ? "ToolbarUnsaved" : "ToolbarHome"));
}

void BottomMenuButton::Action(bool /*force*/) {
    theDoc.Trace();
    if (theDoc.IsDialogBusy())
        return;
    // Leaving the editor saves the scene; the spinner shows before that begins.
    theDoc.screen->StartSpinner();
    theDoc.screen->RegisterShortDelay(Bind([this] { theDoc.SetMajorMode(MajorMode::Launcher); }));
}
