/*
 * Offers export and sync from one menu. The export box keeps no choices of its own: its rows write
 * straight to the preferences, and `StartExport` reads them back when the button is pressed.
 * Sharing folders may first wait for a running sync or ask about unsynced changes; those paths end
 * in `MenuShareFolderRedirectAsk`, in `MenuShareFolderCancel`, or in nothing when the user
 * cancels.
 */
#include "Launch/LaunchShare.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/WebLinks.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogBox.h"
#include "Dialog/MenuButtonRow.h"
#include "Export/BatchExporter.h"
#include "Launch/PreferenceRows.h"
#include "Sync/Sync.h"

namespace {

// Layout units.
constexpr double menuWidth = 250;
constexpr double exportWidth = 310;

// The two numbers differ so that the two pairs of radio rows in the export box are chosen
// independently.
constexpr int scopeGroup = 1;
constexpr int methodGroup = 2;

} // namespace

void LaunchShare::Action() {
    theDoc.Trace();
    if (DialogBox* box = OpenMenu(Caption(), menuWidth))
        ImplementShareMenu(*box);
}

// Sets the title itself, so the menu does not depend on the title under which the caller opened
// the box.
void LaunchShare::ImplementShareMenu(DialogBox& box) {
    box.SetTitle(Caption());
    box.AddSection("Export");
    box.AddRow("Export Scene(s)...", Bind([this] { ExportOptions(); }));
    if (!theDoc.preferences->disableSync)
        AddSyncRows(box);
    box.Build();
}

// The rows save as they are pressed, so closing the box without exporting still keeps the choices
// for the next time.
void LaunchShare::ExportOptions() {
    auto& box = DialogBox::Open(theDoc, "Export", exportWidth, Modality::Modeless);
    box.AddSection("Export Scene / Folder");
    AddPreferenceChoice(box, scopeGroup, "Export Current Scene", "Export Current Folder",
                        Pref::shareFolderMode);
    box.AddSection("Export As");
    AddPreferenceCheck(box, "Export As Scene File", Pref::exportAsSceneFile);
    AddPreferenceCheck(box, "Export As JPG", Pref::exportAsJPG);
    AddPreferenceCheck(box, "Export As PDF", Pref::exportAsPDF);
    AddPreferenceCheck(box, "Export As Excel", Pref::exportAsCSV);
    // The desktop version does not offer this choice, though `StartExport` passes the stored flag
    // on there too.
    if (!theDoc.desktopVersion) {
        box.AddSection("Export Method");
        AddPreferenceChoice(box, methodGroup, "Email", "Sharing Panel", Pref::sharingPanel);
    }
    // Below the list, so that a small window has to scroll for the options but never for the button.
    auto& exportRow = ::Create<MenuButtonRow>(box);
    exportRow.RegisterButton("Export");
    // The row holds a single button, so the handler has no use for the index it receives.
    exportRow.MakeMenu(Bind([this](int) { StartExport(); }));
    box.RegisterItemInFooter(exportRow);
    box.Build();
}

void LaunchShare::StartExport() {
    theDoc.Trace();
    // When `AutoNoFile` returns true the export ends here, before the options are read.
    if (theDoc.AutoNoFile())
        return;
    const Preferences& preferences = *theDoc.preferences;
    // Collected at the press of the button, so changes made while the box was open count. The
    // folder flag selects the scope, and the four before it the formats.
    const BatchExporter::Options options{.exportScene = preferences.Get(Pref::exportAsSceneFile),
                                         .exportJPG = preferences.Get(Pref::exportAsJPG),
                                         .exportPDF = preferences.Get(Pref::exportAsPDF),
                                         .exportCSV = preferences.Get(Pref::exportAsCSV),
                                         .exportFolder = preferences.Get(Pref::shareFolderMode),
                                         .exportPanel = preferences.Get(Pref::sharingPanel)};
    // With no format ticked there is nothing to write, and the exporter is not started.
    if (options.HasFormat())
        theDoc.batchExporter->StartExport(preferences.ResolveCurrentFilename(), options);
}

void LaunchShare::AddSyncRows(DialogBox& box) {
    box.AddSection("Sync");
    box.AddRow("Sync Setup...", Bind([this] { SyncSetup(); }));
    // Asked while the menu is being built: until a provider is authorized, the section consists of
    // the setup row alone.
    if (!theDoc.sync->IsSyncProviderAuthorized())
        return;
    box.AddRow("Share Folders...", Bind([this] { MenuShareFolder(); }));
    box.AddRow("Sync Now", Bind([this] { MenuSyncNow(); }));
    AddPreferenceCheck(box, "Auto Sync", Pref::autoSync2);
}

void LaunchShare::SyncSetup() {
    theDoc.sync->SyncSetup(DialogBox::Open(theDoc, "Sync Setup", menuWidth, Modality::Modeless));
}

void LaunchShare::MenuSyncNow() {
    // A press during a running sync is dropped, not queued.
    if (!theDoc.sync->IsBusy())
        theDoc.sync->SyncNow();
}

// Takes one of three ways: a running sync is waited for, local changes raise a question, and
// otherwise the web site is offered at once. The busy test comes first, so the question about
// changes is not put while a sync is still at work.
void LaunchShare::MenuShareFolder() {
    theDoc.Trace();
    if (theDoc.sync->IsBusy()) {
        theDoc.sync->ApplyCallback("Waiting for sync to finish...",
                                   Bind([this] { MenuShareFolderRedirectAsk(); }),
                                   Bind([this] { MenuShareFolderCancel(); }));
    } else if (theDoc.sync->CheckLocalChangesIfAuthorized()) {
        DialogAlert::Ask(theDoc, "Unsynced Changes",
                         "You have unsynced changes. You should sync before sharing folders.",
                         {"Sync Now", "Ignore", "Cancel"}, Bind([this](int button) { UnsyncedOK(button); }),
                         AlertSize::Large);
    } else {
        MenuShareFolderRedirectAsk();
    }
}

void LaunchShare::UnsyncedOK(int button) {
    // Follows the order of the buttons in the question: 0 is Sync Now and 1 is Ignore. Cancel is
    // 2, matches neither branch, and so ends the matter without a message.
    enum { SyncNow, Ignore };
    if (button == SyncNow) {
        // The site is offered from the callback, not right after this call, so that it waits for
        // the sync.
        theDoc.sync->SyncNowWithCallback("Syncing before sharing folders...",
                                         Bind([this] { MenuShareFolderRedirectAsk(); }),
                                         Bind([this] { MenuShareFolderCancel(); }));
    } else if (button == Ignore) {
        MenuShareFolderRedirectAsk();
    }
}

void LaunchShare::MenuShareFolderRedirectAsk() {
    DialogAlert::Ask(theDoc, "Share Folders", "Folder sharing is managed on the\nQuillmoor website.",
                     {{"Go To Website...", 160}, "Cancel"}, Bind([this](int button) {
                         // Button 0 is the web site; Cancel arrives as 1 and does nothing.
                         if (button == 0)
                             WebLinks::OpenSitePage(theDoc, "/plotvane-sync.html");
                     }));
}

void LaunchShare::MenuShareFolderCancel() {
    theDoc.QuickAlert("Sync", "Sync did not run!");
}
