/*
 * Switches the program between the launch screen, the editor and the viewfinder. SetMajorMode ends
 * what the old mode had under way, calls the one Show function for the new mode, then saves; each
 * Show function hides the other two screens and sets up the bottom bar. They use services that
 * Reset creates, so no switch may come before that.
 */
#include "Core/Document.h"

#include "BottomBar/BottomAddButton.h"
#include "BottomBar/BottomBar.h"
#include "Canvas/Canvas.h"
#include "Core/KeyboardInteraction.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/PanelTrigger.h"
#include "Launch/LaunchScreen.h"
#include "Pictures/ViewFinder.h"
#include "SidePanels/ShotList.h"
#include "Time/TimeSlices.h"

void Document::SetMajorMode(MajorMode mode) {
    Trace();
    // A drag under way has to be dropped while its object shows, or the move would not be saved.
    screen->EndPress();
    // The prompt leaves with the toolbar, and must not go on taking taps unseen.
    screen->StopNextStepMode();
    // Set before the Show functions run, so that whatever they call already finds the new mode.
    majorMode = mode;
    timeSlices->StopPlayback();
    if (timeSlices->TimelineIsActive())
        timeSlices->ChangeTimelineMode(TimelineMode::Pause);

    switch (mode) {
    case MajorMode::Launcher: ShowLauncher(); break;
    case MajorMode::Editor: ShowEditor(); break;
    case MajorMode::ViewFinder: ShowViewFinder(); break;
    }

    screen->StopSpinner();
    SaveDocument();
    preferences->SavePreferences();
}

void Document::ShowLauncher() {
    // First, so that the launch screen finds the scene in its file.
    if (!preferences->IsNoFile())
        SaveDocument();
    SetDiagramVisible(false);
    viewfinder->Suspend();
    bottomBar->SetMajorMode(ToolbarMode::PlainText);
    if (!launchScreen->IsVisible())
        launchScreen->Resume();
}

void Document::ShowEditor() {
    screen->ResetBackgroundFunctions();
    launchScreen->Suspend();
    screen->AutoCancelDialog();
    if (!shotList->IsExpandedBoolean())
        shotList->panelTrigger->AutoTriggerTitle(true);
    // Fits only while mustAutoFit is set, so coming back from the launch screen to the same scene
    // keeps the user's view. It runs before the diagram shows.
    AutoFit();
    SetDiagramVisible(true);
    bottomBar->SetMajorMode(ToolbarMode::Toolbar);
    viewfinder->Suspend();
    keyboard->RegisterBackButton(Bind([this] { EditorBackButtonAction(); }), MajorMode::Editor);
    keyboard->RegisterMenuButton(Bind([this] { EditorMenuButtonAction(); }), MajorMode::Editor);
}

void Document::ShowViewFinder() {
    SetDiagramVisible(false);
    launchScreen->Suspend();
    bottomBar->SetMajorMode(ToolbarMode::None);
    viewfinder->Activate();
}

void Document::SetDiagramVisible(bool visible) {
    canvas->SetVisible(visible);
    shotList->SetVisible(visible);
    for (const Ref<PanelTrigger>& trigger : panelTriggers)
        trigger->SetVisible(visible);
}

void Document::EditorBackButtonAction() {
    Trace();
    // Goes through SetMajorMode rather than ShowLauncher, so that playback stops and the
    // preferences are saved too.
    SetMajorMode(MajorMode::Launcher);
}

void Document::EditorMenuButtonAction() {
    Trace();
    // While the timeline is expanded, the menu button does nothing.
    if (!bottomBar->IsTimelineExpanded())
        bottomBar->addButton->Action();
}

void Document::CloseAllPanels() {
    shotList->SetState(0);
}

void Document::SetAllInitialPanelStates() {
    shotList->SetInitialState();
}
