/*
 * Saves the scene through SaveAs, which calls SceneSaved when it is done. That renews the icon row
 * and the bottom text, counts the save and, at the fifth, adds a reminder with backup advice for
 * the platform.
 */
#include "Launch/LaunchSave.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Dialog/DialogAlert.h"
#include "Launch/LaunchScreen.h"
#include "Launch/SceneActions.h"

namespace {

constexpr int savesUntilReminder = 5;

} // namespace

void LaunchSave::Action() {
    theDoc.Trace();
    SceneActions::SaveAs(theDoc, Bind([this] { SceneSaved(); }));
}

void LaunchSave::SceneSaved() {
    // The current file name has changed, and the row and the bottom text depend on it.
    theScreen.BuildScrollGroup();
    theScreen.PositionForeground();
    theScreen.PrintBottomText();
    // Compared for equality, so the reminder comes at 5 and not again at 6. The count is kept in
    // the preferences and goes on across starts.
    if (CountUse(Pref::saveAsCount) == savesUntilReminder) {
        DialogAlert::Ask(theDoc, "Reminder", "Remember to make backups of your scenes. " + BackupAdvice(),
                         {"OK"}, {}, AlertSize::Large);
    }
}

QString LaunchSave::BackupAdvice() const {
    if (theDoc.desktopVersion) {
        return "\r\rYour scenes are in your Documents folder, in a folder called \"Plotvane Scenes\". If you "
               "don't normally back up your computer, make sure to manually make a copy of this folder once "
               "in "
               "a while.";
    }
    const QString warning =
        "\r\rDO NOT EVER uninstall/reinstall the app, your scenes may be deleted. Make a backup first.";
    if (theDoc.mobileOS == MobileOS::IOS) {
        return "Connect your device to iTunes, click your device in the list, go to Apps -> File Sharing, "
               "then "
               "copy the folder \"Plotvane Scenes\" to your computer. You can also use iCloud." +
               warning;
    }
    if (theDoc.mobileOS == MobileOS::Android) {
        return "Connect your device to your computer in USB Mass Storage mode. Your files are stored in "
               "\"/sdcard/Plotvane Scenes\". " +
               warning;
    }
    // On any other system the reminder ends after its first sentence.
    return {};
}
