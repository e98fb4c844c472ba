/*
 * Starts and ends sync runs and shows their progress, while the provider does the remote work. A
 * request goes through the checks in SyncNowWithCallback to FullSync, which opens the panel and
 * starts the work after a short delay. However a run is cancelled, DropRun takes its state down.
 * `run` exists only for the length of a run, whereas being busy is judged by the panel.
 */
#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Sync/QMRSync.h"
#include "Sync/SyncPanel.h"

namespace {

constexpr qint64 cancelReasonDuration = 4000;

} // namespace

Sync::Sync(Document& theDoc) : theDoc(theDoc), database(theDoc), indexer(theDoc) {}
Sync::~Sync() = default;

void Sync::Init() {
    theDoc.Trace();
    theDoc.preferences->Set(Pref::syncProvider, "QMR");
    OpenSyncProvider(Share(Create<QMRSync>(theDoc)));
}

void Sync::AppActivate() {
    theDoc.Trace();
}

void Sync::OpenSyncProvider(std::shared_ptr<SyncProvider> provider) {
    // The old provider is closed while it is still held, and the new one is opened only once it is
    // in place.
    if (syncProvider)
        syncProvider->Close();
    syncProvider = std::move(provider);
    syncProvider->Open();
}

void Sync::SyncSetup(DialogBox& box) {
    syncProvider->SetupPage(box);
}

bool Sync::IsSyncProviderAuthorized() const {
    // Having no provider counts as authorized.
    return !syncProvider || syncProvider->IsAuthorized();
}

bool Sync::CheckOKToSync() const {
    return !theDoc.preferences->disableSync && theDoc.activated && IsSyncProviderAuthorized();
}

bool Sync::IsBusy() const {
    // The panel can outlast the run: while it shows why a sync was cancelled, `run` is already
    // gone but this is still true.
    return theDoc.syncPanel && !theDoc.preferences->disableSync;
}

bool Sync::CheckLocalChangesIfAuthorized() {
    // The check resets the rows that a run works on.
    return !theDoc.preferences->disableSync && IsSyncProviderAuthorized() && !IsBusy() && CheckLocalChanges();
}

void Sync::ScheduledSync() {
    if (!IsBusy())
        TellOfTrash();
    const Preferences& preferences = *theDoc.preferences;
    // Without an address a scheduled sync isn't even started.
    if (preferences.Get(Pref::autoSync2) && preferences.IsTimeForAutoSync() && !theDoc.IsBusy() &&
        syncProvider->HasAddress())
        SyncNow();
}

void Sync::SyncNow() {
    // Calling on while busy would replace the callbacks of whoever waits for the present run with
    // empty ones.
    if (!IsBusy())
        SyncNowWithCallback({}, {}, {});
}

void Sync::SyncNowWithCallback(const QString& message, Callback<> afterSync, Callback<> onFailure) {
    // When sync isn't allowed, neither callback is run.
    if (!CheckOKToSync())
        return;
    ApplyCallback(message, std::move(afterSync), std::move(onFailure));
    // During a run no second one starts; the callbacks just set are attached to the one under way.
    if (!IsBusy())
        FullSync();
}

void Sync::ApplyCallback(const QString& message, Callback<> afterSync, Callback<> onFailure) {
    afterSyncCallback = std::move(afterSync);
    syncFailureCallback = std::move(onFailure);
    if (message.isEmpty())
        return;
    theDoc.CloseDialog();
    DialogAlert::Ask(theDoc, "Syncing", message, {"Cancel"}, Bind([this](int) { CancelSync("Canceled"); }),
                     AlertSize::Normal, Modality::Modal);
}

void Sync::FullSync() {
    theDoc.Trace();
    // Set at the start, so a run that fails also waits for its next turn.
    theDoc.preferences->ScheduleNextAutoSync();
    BeginRun();
    // Bound to `run` and not to this object, as the start belongs to the run that DropRun may end
    // before the delay is over.
    theDoc.screen->RegisterShortDelay(run->Bind([this] { FullSyncImplement(); }));
}

void Sync::BeginRun() {
    if (!run)
        run = std::make_unique<Owner>();
    theDoc.screen->activeBackgroundTask = BackgroundTask::Sync;
    StartSyncPanel();
}

// Also reached without a run, since signing out cancels the sync whether or not one is going.
void Sync::DropRun() {
    theDoc.screen->activeBackgroundTask = BackgroundTask::None;
    run.reset();
    indexer.Stop();
    listing.clear();
    syncPhases.clear();
    // An answer is for the run that it started.
    vanishedAnswer.reset();
    database.CloseSyncDatabase();
}

void Sync::CancelSync(const QString& reason) {
    theDoc.Trace();
    SyncMessage(reason, SyncPanel::SpinnerPicture());
    syncProvider->CancelPriorRequests();
    // Whoever starts waiting while the reason shows must hear of the failure too.
    StopSyncPanel(cancelReasonDuration, Bind([this] { RunFailureCallback(); }));
    DropRun();
    // Tells those waiting now; the panel's callback tells those who came later. A caller who joins
    // two seconds into the four that the reason shows is told when the panel closes.
    RunFailureCallback();
    TellOfTrash();
}

// Ends the run without telling anyone: the callbacks are dropped first, and no reason is shown.
void Sync::ForceCancelSync() {
    afterSyncCallback = nullptr;
    syncFailureCallback = nullptr;
    StopSyncPanel();
    if (syncProvider)
        syncProvider->CancelPriorRequests();
    DropRun();
}

void Sync::RunFailureCallback() {
    afterSyncCallback = nullptr;
    // Emptied before it is called, so the callback may register a new one without losing it, and a
    // second pass doesn't repeat the old one.
    std::exchange(syncFailureCallback, nullptr)();
}

void Sync::CancelWithAlert(const QString& text) {
    theDoc.QuickAlert("Sync Error", text);
    CancelSync("Error");
}

// True means that the run has already been cancelled, so the caller must not go on with it.
bool Sync::CancelOnDatabaseError() {
    const auto error = database.Error();
    if (error)
        CancelWithAlert("The sync database cannot be used: " + *error);
    return error.has_value();
}

void Sync::RemoveDatabase() {
    theDoc.Trace();
    // The run is ended first, as it works on the database about to be removed.
    if (run)
        CancelSync("Canceled");
    database.RemoveDatabase();
}

void Sync::StartSyncPanel() {
    Create<SyncPanel>(theDoc).StartPanel();
}

void Sync::StopSyncPanel(qint64 delay, Callback<> closed) {
    // Without a panel, `closed` is never run.
    if (theDoc.syncPanel)
        theDoc.syncPanel->StopPanel(delay, std::move(closed));
}

void Sync::SyncMessage(const QString& text, const Artwork& icon) {
    if (theDoc.syncPanel)
        theDoc.syncPanel->SetMessage(text, icon);
}

void Sync::SyncMessage(const SyncRecord& record) {
    SyncMessage(CleanSyncFilename(record.pathAllCase), DetermineSyncIcon(record.command, record.isFolder));
}

QString Sync::CleanSyncFilename(const QString& path) {
    // Takes what follows the last slash, or the whole path if there is none: "Caves/Hall" gives
    // "Hall". The default file's name is put in parentheses.
    QString name = path.section('/', -1);
    if (name.endsWith(FileEssentials::sceneExtension, Qt::CaseInsensitive))
        name.chop(FileEssentials::sceneExtension.size());
    return name == FileEssentials::defaultCoreFilename ? '(' + name + ')' : name;
}

// A folder gets the plus in both directions, and a command not listed here gets an empty picture.
Artwork Sync::DetermineSyncIcon(SyncCommand command, bool isFolder) {
    switch (command) {
    case SyncCommand::DeleteRemote:
    case SyncCommand::DeleteLocal: return Artwork::Icon("RowDelete");
    case SyncCommand::UploadNew:
    case SyncCommand::UploadChanged: return Artwork::Icon(isFolder ? "SyncPlus" : "SyncUpload");
    case SyncCommand::DownloadNew:
    case SyncCommand::DownloadChanged: return Artwork::Icon(isFolder ? "SyncPlus" : "SyncDownload");
    default: return {};
    }
}
