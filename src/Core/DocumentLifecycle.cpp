/*
 * Takes the program through activation, quitting and the aftermath of an uncaught error. A quit
 * request runs from ExitingEvent through GracefulExit, which saves, and SyncBeforeExit, which
 * waits for or offers a sync, to FinalizeExit and DelayedFinalize. After an error, DisableAutoSave
 * shows a banner, and a tap on it leads to SceneRecoveryOK, which empties the scene, allows saving
 * again and reloads the file.
 */
#include "Core/Document.h"

#include "Core/FileEssentials.h"
#include "Core/GlobalError.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Clock.h"
#include "Platform/Display/Color.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/Stage.h"
#include "Platform/Host.h"
#include "Platform/Window.h"
#include "Sync/Sync.h"
#include "Time/TimeSlices.h"

namespace {

constexpr int exitDelay = 100;
constexpr double exitButtonWidth = 120;

Group& MakeAutoSaveBanner(const ScreenInteraction& screen) {
    constexpr quint32 background = 0x962424;
    const double padding = 12 * screen.guiScale;
    const double fontSize = std::floor(14 * screen.guiScale * (screen.smartPhone ? 0.7 : 1));

    auto& banner = Create<Group>();
    auto& label = banner.Add<Label>(
        "Saving is disabled for safety reasons! Tap\nhere to roll back to the last saved version.",
        TextStyle{.size = fontSize, .bold = true, .color = Qt::white, .align = TextAlign::Center});
    label.SetPosition(padding, padding);
    banner.SetSize(std::ceil(label.Width() + 2 * padding), std::ceil(label.Height() + 2 * padding));
    banner.SetBackground(Rgb(background));
    return banner;
}

} // namespace

// Services are null until Init has created them, so the handlers test sync, timeSlices or
// initialized before they use them.
void Document::ListenToLifecycle() {
    Window& window = host.GetWindow();
    window.activated.Connect(Bind([this] { ActivateEvent(); }));
    window.deactivated.Connect(Bind([this] { DeactivateEvent(); }));
    window.closing.Connect(Bind([this] { ExitingEvent(); }));
    host.exiting.Connect(Bind([this] { ExitingEvent(); }));
}

void Document::ActivateEvent() {
    Trace();
    activated = true;
    if (sync)
        sync->AppActivate();
}

void Document::DeactivateEvent() {
    Trace();
    activated = false;
    if (timeSlices)
        timeSlices->AppDeactivate();
}

void Document::ExitingEvent() {
    Trace();
    // Until Reset has finished, services and screens that GracefulExit relies on may be missing,
    // so the program ends at once, with no save and no question.
    if (initialized)
        GracefulExit();
    else
        host.Quit();
}

void Document::GracefulExit() {
    Trace();
    if (SaveDocument()) {
        SyncBeforeExit();
        return;
    }
    CloseDialog();
    DialogAlert::Ask(*this, "Scene Not Saved",
                     "The scene could not be saved: " + LastSaveError() +
                         "\n\nIf you quit now, your latest changes will be lost.",
                     {{"Quit Anyway", 140}, "Cancel"}, Bind([this](int button) {
                         // Button numbers follow the order of the list, so 0 is "Quit Anyway". The
                         // sync question may still follow, and DelayedFinalize tries to save once
                         // more.
                         if (button == 0)
                             SyncBeforeExit();
                     }),
                     AlertSize::Large);
}

void Document::SyncBeforeExit() {
    Trace();
    if (sync->IsBusy()) {
        CloseDialog();
        // Escape leaves the quit waiting for the sync rather than forcing it.
        DialogAlert::Ask(*this, "Syncing", "Waiting for sync to finish...", {{"Force Quit", exitButtonWidth}},
                         Bind([this](int button) { ForceQuitSync(button); }))
            .Box()
            .escapeCloses = true;
        sync->ApplyCallback({}, Bind([this] { FinalizeExit(); }), Bind([this] { FinalSyncFailure(); }));
    } else if (sync->CheckLocalChangesIfAuthorized()) {
        CloseDialog();
        DialogAlert::Ask(*this, "Unsynced Changes",
                         "You have unsynced changes. You should sync before quitting.",
                         {"Sync Now", "Quit", "Cancel"},
                         Bind([this](int button) { GracefulExitOKSync(button); }), AlertSize::Large);
    } else {
        FinalizeExit();
    }
}

void Document::GracefulExitOKSync(int button) {
    Trace();
    if (button == 0) {
        sync->SyncNowWithCallback("Syncing before quitting...", Bind([this] { FinalizeExit(); }),
                                  Bind([this] { FinalSyncFailure(); }));
    } else if (button == 1) {
        FinalizeExit();
    }
}

void Document::FinalSyncFailure() {
    Trace();
    DialogAlert::Ask(*this, "Sync", "Sync did not run!",
                     {{"Quit", exitButtonWidth}, {"Cancel", exitButtonWidth}},
                     Bind([this](int button) { ForceQuitSync(button); }));
}

// Answers both the "Force Quit" dialog and the one in FinalSyncFailure, so the button that quits
// has to stay first in both lists.
void Document::ForceQuitSync(int button) {
    Trace();
    if (button == 0)
        FinalizeExit();
}

void Document::FinalizeExit() {
    Trace();
    // The delay lets the dialog or sync callback that led here return before the host is told to
    // quit.
    host.GetClock().After(exitDelay, Bind([this] { DelayedFinalize(); }));
}

void Document::DelayedFinalize() {
    Trace();
    // The user may have gone on working while a sync held up the exit.
    SaveDocument();
    // Quitting before the launch screen has started is no failed start.
    files->EndCrashRecovery();
    host.Quit();
}

void Document::ForceClose() {
    Trace();
    // Has to come before the mode switch, which saves: with no current file, ShowLauncher skips
    // its save and the dropped scene is not written back.
    preferences->Set(Pref::currentFilename, {});
    if (majorMode != MajorMode::Launcher)
        SetMajorMode(MajorMode::Launcher);
    launchScreen->Rebuild();
}

void Document::DisableAutoSave() {
    Trace();
    // Raised before the early return, so that a further error stops saving even while the banner
    // of an earlier one is still up.
    globalErrorHappened = true;
    if (autoSaveBanner)
        return;
    autoSaveBanner = MakeAutoSaveBanner(*screen);
    // Takes the dialog layer's place in the child order and moves that layer one up, so dialogs
    // stay in front of the banner.
    app.AddChildAt(*autoSaveBanner, app.IndexOf(*dialogContainer));
    PositionAutoSaveBanner();
    autoSaveBanner->On(PointerEventType::Down, Bind([this](PointerEvent& event) {
                           event.Stop();
                           AutoSaveBannerClick();
                       }));
}

void Document::AutoSaveBannerClick() {
    Trace();
    screen->AutoCancelDialog();
    DialogAlert::Ask(
        *this, "Reload Scene",
        "If the scene fails to reload, please go to \"About -> Scene Recovery\" to send the scene "
        "to us for repair and analysis.\n\nThere's nothing that helps us more than getting a copy "
        "of a scene that crashed. Please send the scene if you can.",
        {"OK"}, Bind([this](int) { SceneRecoveryOK(); }), AlertSize::Large, Modality::Modal);
}

// The order matters: the scene that met the error is emptied before saving is allowed again, so it
// cannot overwrite the last saved version, and the reload comes last.
void Document::SceneRecoveryOK() {
    Trace();
    ClearDocument();
    SetDocumentReady(true);
    globalError->ResetErrorCount();
    ReenableAutoSave();
    if (!preferences->IsNoFile())
        LoadDocument({}, /*interactive=*/true);
}

void Document::ReenableAutoSave() {
    globalErrorHappened = false;
    Trace();
    // The member is emptied because DisableAutoSave builds a new banner only while this reference
    // is empty.
    if (const Ref<Group> banner = std::exchange(autoSaveBanner, nullptr))
        banner->RemoveFromParent();
}

void Document::PositionAutoSaveBanner() {
    // Sets only x, in whole units: a stage 1000 wide and a banner 301 wide give 349.5, rounded to
    // 350.
    if (autoSaveBanner)
        autoSaveBanner->SetX(std::round((app.Width() - autoSaveBanner->Width()) / 2));
}
