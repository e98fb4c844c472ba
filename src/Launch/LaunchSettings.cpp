/*
 * Builds the settings menu to suit the system: the full screen row is left out of the desktop
 * version, and the viewfinder row needs a host with a camera roll.
 */
#include "Launch/LaunchSettings.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/Warnings.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogBox.h"
#include "Launch/PreferenceRows.h"
#include "Platform/Host.h"

namespace {

constexpr double menuWidth = 300;
constexpr double resetToastWidth = 250;

} // namespace

void LaunchSettings::Action() {
    theDoc.Trace();
    DialogBox* box = OpenMenu("Settings", menuWidth);
    if (!box)
        return;
    // This row has its own handler, because the screen has to change along with the setting; the
    // row below it merely stores a flag.
    if (!theDoc.desktopVersion) {
        box->AddCheck("Full Screen", theDoc.preferences->Get(Pref::fullScreen),
                      Bind([this](bool on) { MenuFullScreen(on); }));
    }
    if (theDoc.host.devices.cameraRoll)
        AddPreferenceCheck(*box, "Save Viewfinder Images", Pref::autoAddCameraRoll);
    box->AddRow("Reset Warnings", Bind([this] {
                    theDoc.warnings->ResetWarnings();
                    theDoc.alertFlash->FlashText("Warnings Reset", ToastStyle::Big, resetToastWidth);
                }));
    box->Build();
}

void LaunchSettings::MenuFullScreen(bool on) {
    // The switch comes first, so that the save and the new layout both work from the state it
    // leaves.
    theDoc.screen->ConfigureFullScreen(on);
    theDoc.preferences->SavePreferences();
    theDoc.screen->ResizeImplement();
}
