#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Sync/SceneFolderScan.h"
#include "Sync/SyncProvider.h"

#include <QHash>

namespace {

QHash<QString, SyncRecord> ByKey(const std::deque<SyncRecord>& records) {
    QHash<QString, SyncRecord> byKey;
    for (const SyncRecord& record : records)
        byKey.insert(record.path, record);
    return byKey;
}

bool StaysInside(const QString& path) {
    // Some systems take a backslash for a separator, and all end a name at a null.
    const QStringList components = QString(path).replace('\\', '/').split('/');
    return !path.contains(QChar::Null) && std::ranges::none_of(components, [](const QString& name) {
        return name.isEmpty() || name == "." || name == "..";
    });
}

/// Of files that differ only in letter case, the one that has been synchronised so far; any other choice
/// would overwrite one with the other.
const LocalFile* TrackedFile(const QList<LocalFile>& files, const SyncRecord& record) {
    if (files.size() == 1)
        return &files.front();
    const auto tracked = std::ranges::find(files, record.pathAllCase, &LocalFile::path);
    return tracked == files.end() ? nullptr : &*tracked;
}

/// The same for the remote store, where the first is taken unless a later one is the record's own.
bool IsTrackedEntry(const RemoteFile& entry, const SyncRecord& before) {
    return entry.path == (before.remotePathAllCase.isEmpty() ? before.pathAllCase : before.remotePathAllCase);
}

} // namespace

Sync::PathValidity Sync::ValidatePath(const QString& path, bool isFolder) {
    static const QStringList ignorePaths{FileEssentials::defaultFilename.toLower(), "syncid.txt"};
    if (ignorePaths.contains(path) || !StaysInside(path))
        return PathValidity::Invalid;
    if (isFolder)
        return PathValidity::Valid;
    const QString name = path.section('/', -1);
    if (name == shareMarkerFilename)
        return PathValidity::ShareMarker;
    return !name.startsWith('.') && name.endsWith(FileEssentials::sceneExtension, Qt::CaseInsensitive)
               ? PathValidity::Valid
               : PathValidity::Invalid;
}

void Sync::FullSyncImplement() {
    theDoc.Trace();
    if (!database.OpenSyncDatabase())
        return CancelSync("Error");
    if (database.BelongsToAnotherAccount()) {
        if (const int count = ScenesToUpload(); count > 0)
            return AskToUploadForAccount(count);
        database.AdoptAccount();
    }
    if (const auto error = ScanLocal())
        return CancelWithAlert(*error);
    if (CancelOnDatabaseError())
        return;

    const bool nothingToHash = toBeIndexed.empty();
    indexer.Start(std::exchange(toBeIndexed, {}), run->Bind([this] { syncProvider->LoadFullState(); }));
    if (nothingToHash && run)
        SyncMessage(SyncIndexer::gettingReadyText);
}

bool Sync::CheckLocalChanges() {
    theDoc.Trace();
    const bool scanned = database.OpenSyncDatabase() && !ScanLocal();
    const bool changed = scanned && (!toBeIndexed.empty() || database.HasLocalChanges());
    toBeIndexed.clear();
    database.CloseSyncDatabase();
    return changed;
}

SafeFile::Error Sync::ScanLocal() {
    const SceneFolderScan scan = SceneFolderScan::Of(theDoc.files->documentsRoot);
    if (scan.error)
        return scan.error;
    leftOut = scan.leftOut;
    toBeIndexed.clear();

    database.InTransaction([&] {
        database.ResetDBFlags();
        const auto known = ByKey(database.AllRecords());
        for (auto entry = scan.files.begin(); entry != scan.files.end(); ++entry) {
            SyncRecord record = known.value(entry.key());
            if (entry->size() > 1) {
                theDoc.logging->LogError(
                    QString("\"%1\" and \"%2\" cannot both be synced: rename one of them")
                        .arg(entry->at(0).path, entry->at(1).path));
            }
            const LocalFile* file = TrackedFile(*entry, record);
            if (!file)
                leftOut << entry.key();
            if (IsLeftOut(entry.key()))
                continue;
            SyncDecision::NoteLocalFile(record, *file);
            database.WriteRecord(record);
            if (!SyncDecision::IsIndexed(record, *file))
                toBeIndexed.push_back({record, *file});
        }
        QList<QString> keys = scan.files.keys();
        database.KeepOriginsOf({keys.begin(), keys.end()});
        // What has gone out of sight has not been deleted.
        for (const SyncRecord& record : known) {
            if (IsLeftOut(record.path))
                database.DeleteRecord(record.path);
        }
    });
    return std::nullopt;
}

bool Sync::IsLeftOut(QString key) const {
    for (; !key.isEmpty(); key.truncate(key.lastIndexOf('/'))) {
        if (leftOut.contains(key))
            return true;
    }
    return false;
}

void Sync::CreateUpdateRemoteItem(const QString& path, bool isFolder, qint64 size, const QString& md5,
                                  qint64 modified, const QString& url) {
    const QString key = path.toLower();
    if (run && ValidatePath(key, isFolder) == PathValidity::Valid && !IsLeftOut(key))
        listing.push_back({path, isFolder, size, md5, modified, url});
}

bool Sync::IsShareFolder(const QString& folder) const {
    return theDoc.preferences->GetSharedFolderName(folder) != folder;
}

QString Sync::SharerOf(const QString& path, const std::function<bool(const QString&)>& isSharer) {
    const QStringList folders = path.split('/').mid(0, path.count('/'));
    if (folders.size() >= 2 &&
        folders[0].compare(FileEssentials::partnerScenesName, Qt::CaseInsensitive) == 0)
        return folders[1];
    return !folders.isEmpty() && isSharer(folders[0]) ? folders[0] : QString();
}

bool Sync::IsForeignShare(const QString& path) const {
    const QString sharer = SharerOf(path, [this](const QString& folder) { return IsShareFolder(folder); });
    return !sharer.isEmpty() && !syncProvider->sharingKeys.contains(sharer);
}

bool Sync::IsListedShare(const QString& path) const {
    const QString sharer = SharerOf(path, [this](const QString& folder) { return IsShareFolder(folder); });
    return !sharer.isEmpty() && syncProvider->sharingKeys.contains(sharer);
}

bool Sync::IsFromOtherAccount(const QString& key) {
    const std::optional<QString> origin = database.OriginOf(key);
    return !origin || (!origin->isEmpty() && *origin != theDoc.preferences->Get(Pref::userKey));
}

void Sync::NoteOriginIfInStep(const SyncRecord& record) {
    // The service of the account signed in holds it as it is here, so it is this account's, whatever the
    // device knew of it before.
    const bool inStep = record.localNewPresent && record.remoteNewPresent && !record.localHash.isEmpty() &&
                        record.localHash == record.remoteHash;
    if (inStep && database.OriginOf(record.path) != theDoc.preferences->Get(Pref::userKey) &&
        !IsShared(record.pathAllCase))
        database.NoteOrigin(record.path);
}

bool Sync::IsShared(const QString& path) const {
    return !SharerOf(path, [this](const QString& folder) { return IsShareFolder(folder); }).isEmpty();
}

bool Sync::IsOwnScene(const SyncRecord& record) {
    return !record.isFolder && !IsShared(record.pathAllCase) && !IsFromOtherAccount(record.path);
}

int Sync::ScenesToUpload() {
    const SceneFolderScan scan = SceneFolderScan::Of(theDoc.files->documentsRoot);
    return int(std::ranges::count_if(scan.files, [this](const QList<LocalFile>& files) {
        const QString& path = files.front().path;
        return !IsShared(path) && !IsFromOtherAccount(path);
    }));
}

void Sync::SetRemoteFolderUnchanged(const QString& folderPath) {
    database.SetRemoteFolderUnchanged(folderPath);
}

void Sync::ProcessSyncStatus() {
    theDoc.Trace();
    if (!run)
        return;
    auto records = ByKey(database.AllRecords());
    QHash<QString, RemoteFile> entries;
    for (const RemoteFile& entry : std::exchange(listing, {})) {
        const QString key = entry.path.toLower();
        if (!entries.contains(key) || IsTrackedEntry(entry, records.value(key)))
            entries.insert(key, entry);
    }
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry)
        SyncDecision::NoteRemoteFile(records[entry.key()], *entry);

    // In the order of their names, which is the order in which the user sees them go by.
    QStringList keys = records.keys();
    keys.sort();
    const bool safeMode = syncProvider->safeMode;
    database.InTransaction([&] {
        for (const QString& key : keys) {
            SyncRecord& record = records[key];
            // An empty listing of our own files says nothing about a share that is listed: its files
            // follow the share's own part of the listing.
            const bool safe = safeMode && !IsListedShare(record.pathAllCase);
            // Recorded at once, so that a refill cut short goes on in the next run instead of taking the
            // files that it has not sent yet for deletions elsewhere.
            if (safe && record.remotePresent && !record.remoteNewPresent)
                record.remotePresent = false;
            record.command = SyncDecision::Decide(record, safe);
            const bool uploads =
                record.command == SyncCommand::UploadNew || record.command == SyncCommand::UploadChanged;
            if (uploads && (IsForeignShare(record.pathAllCase) || IsFromOtherAccount(key)))
                record.command = SyncCommand::None;
            database.WriteRecord(record);
            NoteOriginIfInStep(record);
        }
    });
    const Vanished vanished = VanishedScenes(records);
    if (!ApplyVanishedAnswer(records, vanished))
        return AskAboutVanished(vanished);
    StartExecuteSync();
}

Sync::Vanished Sync::VanishedScenes(const QHash<QString, SyncRecord>& records) {
    // What others share, or no longer share, says nothing about whether the service keeps ours.
    const auto isSynced = [this](const SyncRecord& record) {
        return record.localNewPresent && record.remotePresent && IsOwnScene(record);
    };
    Vanished vanished;
    for (const SyncRecord& record : records) {
        if (record.command == SyncCommand::DeleteLocal && isSynced(record))
            vanished.paths.insert(record.path, record.pathAllCase);
    }
    // Only then does the share of all count.
    if (vanished.paths.size() >= 2)
        vanished.synced = int(std::ranges::count_if(records, isSynced));
    return vanished;
}

bool Sync::Vanished::AreMany() const {
    // A service that has lost files looks just like many deletions on other devices. A few are part of
    // ordinary work, and the trash keeps them.
    constexpr int fewVanished = 5;
    const auto count = int(paths.size());
    return count > fewVanished || (count >= 2 && count * 2 >= synced);
}

bool Sync::ApplyVanishedAnswer(QHash<QString, SyncRecord>& records, const Vanished& vanished) {
    const std::optional<VanishedAnswer> answer = std::exchange(vanishedAnswer, std::nullopt);
    const bool answered = answer && std::ranges::all_of(vanished.paths.keys(), [&](const QString& key) {
                              return answer->keys.contains(key);
                          });
    if (!answered && vanished.AreMany())
        return false;
    if (!answer || !answer->uploadAgain)
        return true;
    // They go back as new files, so that a later run cut short does not take them for deletions. Those
    // back on the service by now are in step already.
    database.InTransaction([&] {
        for (const QString& key : vanished.paths.keys()) {
            SyncRecord& record = records[key];
            if (!answer->keys.contains(key))
                continue;
            record.remotePresent = false;
            record.command = SyncCommand::UploadNew;
            database.WriteRecord(record);
        }
    });
    return true;
}

void Sync::StartExecuteSync() {
    BeginRun();
    if (!database.OpenSyncDatabase())
        return CancelSync("Error");
    syncPhases = {&Sync::ExecuteDeleteLocal, &Sync::ExecuteUpload, &Sync::ExecuteDownload,
                  &Sync::ExecuteDeleteRemote};
    ExecuteSync();
}

void Sync::ExecuteSync() {
    theDoc.Trace();
    if (CancelOnDatabaseError())
        return;
    if (syncPhases.empty())
        return FinishRun();
    const Phase phase = syncPhases.front();
    syncPhases.pop_front();
    (this->*phase)();
}

void Sync::ExecuteDeleteLocal() {
    const auto records = database.RecordsWithCommand(SyncCommand::DeleteLocal);
    // The rows go at once: after a failed run they would pass for the user's own deletions, and take
    // with them any new scene of the same name.
    database.InTransaction([&] {
        for (const SyncRecord& record : records) {
            DeleteLocalFile(record);
            database.DeleteRecord(record.path);
        }
    });
    ExecuteSync();
}

void Sync::ExecuteUpload() {
    syncProvider->uploadRecords =
        database.RecordsWithCommand(SyncCommand::UploadNew, SyncCommand::UploadChanged);
    syncProvider->uploadCallback = run->Bind([this] { ExecuteSync(); });
    syncProvider->DoUploads();
}

void Sync::ExecuteDownload() {
    syncProvider->downloadRecords =
        database.RecordsWithCommand(SyncCommand::DownloadNew, SyncCommand::DownloadChanged);
    syncProvider->downloadCallback = run->Bind([this] { ExecuteSync(); });
    syncProvider->DoDownloads();
}

void Sync::ExecuteDeleteRemote() {
    syncProvider->deleteRecords = database.RecordsWithCommand(SyncCommand::DeleteRemote);
    // Should the confirmation be lost, the next run must not take this for another device's deletion and
    // trash a scene that has been given the name since.
    database.InTransaction([this] {
        for (SyncRecord& record : syncProvider->deleteRecords) {
            record.remotePresent = false;
            record.remoteHash.clear();
            database.WriteRecord(record);
        }
    });
    syncProvider->deleteCallback = run->Bind([this] { ExecuteSync(); });
    syncProvider->DoRemoteDeletions();
}

void Sync::FinishRun() {
    database.FinalizeRemainingRecords();
    if (CancelOnDatabaseError())
        return;
    DropRun();
    syncProvider->EndRemoteAction();
    syncFailureCallback = nullptr;
    StopSyncPanel();
    // A caller that goes on with a dialog comes first; the notice then waits for it.
    std::exchange(afterSyncCallback, nullptr)();
    TellOfTrash();
}
