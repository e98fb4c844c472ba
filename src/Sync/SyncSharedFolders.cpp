/*
 * Offers the shared folders that a Dropbox scan has found and has the back-end move those the user
 * ticks. The scan runs behind a modal notice, and completion, failure and cancelling each have
 * their own handler. Completion swaps the notice for a list of checkboxes, whose answer moves the
 * folders and schedules a sync.
 */
#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/FormRows.h"
#include "Sync/Dropbox/Dropbox.h"

namespace {

constexpr auto title = "Receive Shared Folders";
constexpr int secondsToNextSync = 3;
constexpr double iconScale = 0.6;

// Layout units.
constexpr double dialogWidth = 400;
constexpr double buttonWidth = 100;
constexpr double labelTopMargin = 20;
constexpr double labelBottomMargin = 15;

} // namespace

// Null unless the preference names Dropbox and the current back-end really is one, so callers must
// test the result.
Dropbox* Sync::SelectedDropbox() const {
    return theDoc.preferences->Get(Pref::syncProvider) == Dropbox::preferenceValue
               ? dynamic_cast<Dropbox*>(syncProvider.get())
               : nullptr;
}

void Sync::LoadDropboxShareMarkers() {
    theDoc.Trace();
    Dropbox* dropbox = SelectedDropbox();
    if (IsBusy() || !dropbox)
        return;
    theDoc.CloseDialog();
    DialogAlert::Ask(theDoc, title, "Scanning for received shared folders...", {{"Cancel", buttonWidth}},
                     Bind([this](int) { LoadDropboxShareMarkersCancel(); }), AlertSize::Normal,
                     Modality::Modal);
    StartSyncPanel();
    SyncMessage("Scanning...");
    // Set before the scan starts, so that a failure reported at once finds its handler.
    ApplyCallback({}, {}, Bind([this] { LoadDropboxShareMarkersFailure(); }));
    dropbox->LoadShareMarkers();
}

void Sync::LoadDropboxShareMarkersFailure() {
    theDoc.screen->AutoCancelDialog();
    DialogAlert::Ask(theDoc, title, "No network connection!", {"OK"}, {}, AlertSize::Normal, Modality::Modal);
}

void Sync::LoadDropboxShareMarkersCancel() {
    theDoc.CloseDialog();
    ForceCancelSync();
}

void Sync::LoadDropboxShareMarkersComplete(const QStringList& folders) {
    theDoc.Trace();
    // The scan has succeeded, so a later failure must not bring up its network alert.
    syncFailureCallback = nullptr;
    StopSyncPanel();
    theDoc.CloseDialog();
    if (folders.isEmpty()) {
        DialogAlert::Ask(theDoc, "No Folders Found", "No shared folders found to receive.",
                         {{"OK", buttonWidth}});
        return;
    }

    auto& box = DialogBox::Open(theDoc, title, dialogWidth, Modality::Modal);
    AddCenteredText(
        box, "Please select which of the following of your friends' shared folders you want to receive:",
        labelTopMargin, labelBottomMargin);
    // Shared by the handlers of the checkboxes and buttons, which run after this function has
    // returned.
    const auto chosen = std::make_shared<QStringList>();
    for (const QString& folder : folders) {
        const auto choose = [chosen, folder](bool ticked) {
            // Removing first keeps each folder in the list once, however often its box is ticked.
            chosen->removeAll(folder);
            if (ticked)
                chosen->append(folder);
        };
        box.AddCheck(folder, false, Bind(choose), {"SyncPlus", iconScale});
    }
    box.AddButtons({"Receive", "Cancel"}, Bind([this, chosen](int button) {
                       if (button == 0)
                           MenuReceiveFoldersOK(*chosen);
                   }));
    box.Build();
}

void Sync::MenuReceiveFoldersOK(const QStringList& folders) {
    // Looked up afresh, so that no raw pointer is held while the dialog is open. With nothing
    // ticked, no sync is scheduled either.
    Dropbox* dropbox = SelectedDropbox();
    if (!dropbox || folders.isEmpty())
        return;
    for (const QString& folder : folders)
        dropbox->MoveReceivedFolder(folder);
    theDoc.preferences->ScheduleNextAutoSync(secondsToNextSync);
}
