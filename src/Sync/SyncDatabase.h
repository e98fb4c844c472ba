#pragma once

#include "Platform/SqlDatabase.h"
#include "Sync/SyncRecord.h"

#include <QHash>
#include <QSet>

#include <deque>

class Document;

/// The sync engine's memory: one row per file, valid for one scenes folder and one account. It is open
/// only while it is worked on; every operation on rows opens it.
class SyncDatabase {
public:
    explicit SyncDatabase(Document& theDoc) : theDoc(theDoc) {}

    /// A damaged file is replaced. Rows that describe another folder or account are dropped, which makes
    /// the next run a safe one that only copies. False, after telling the user, when it cannot be used.
    bool OpenSyncDatabase();
    void CloseSyncDatabase() {
        sql.Close();
        origins.reset();
    }
    /// Makes the next run a safe one.
    void ResetSyncDatabase();
    /// The rows describe what another account has synced; nothing is to be uploaded for this one
    /// before the user agrees.
    bool BelongsToAnotherAccount() const { return sql.IsOpen() && otherAccount; }
    /// Gives the database to the account now signed in, without rows, so that its next run only copies.
    void AdoptAccount();
    void RemoveDatabase();
    /// Why a statement has failed since the database was opened; its rows are then not to be trusted.
    const std::optional<QString>& Error() const { return sql.Error(); }

    // Which account each scene that came down or went up belongs to. This outlives the rows, since it is
    // what keeps one account's scenes out of another's after a change of account; scenes made here and
    // never synced have none.

    /// The scene came from, or went to, the account now signed in.
    void NoteOrigin(const QString& key);
    /// "" for a scene made on this device and never synced; none when it cannot be read.
    std::optional<QString> OriginOf(const QString& key);
    /// Forgets the origins of the scenes that have left the device.
    void KeepOriginsOf(const QSet<QString>& keys);

    /// "" for a key that is not stored.
    QString GetDBKey(const QString& key);
    void SetDBKey(const QString& key, const QString& value);

    std::deque<SyncRecord> AllRecords();
    std::optional<SyncRecord> FindRecord(const QString& key);
    std::deque<SyncRecord> RecordsWithCommand(SyncCommand command) {
        return RecordsWithCommand(command, command);
    }
    std::deque<SyncRecord> RecordsWithCommand(SyncCommand one, SyncCommand other);
    /// The first `limit` rows that carry a command; all for -1.
    std::deque<SyncRecord> PendingRecords(int limit = -1);
    /// Whether the latest scan differs from the last completed run.
    bool HasLocalChanges();

    /// Inserts or replaces the row.
    void WriteRecord(const SyncRecord& record);
    void DeleteRecord(const QString& key);
    /// Whatever `work` writes is stored together or not at all.
    void InTransaction(const std::function<void()>& work);

    /// Clears what a run finds and decides.
    void ResetDBFlags();
    void SetRemoteFolderUnchanged(const QString& folderPath);
    /// A deletion's row goes; any other takes its new values as the old ones.
    void FinalizeRecord(const QString& key);
    void FinalizeRemainingRecords();

private:
    bool OpenFile();
    void CreateTables();
    void RequireColumn(const QString& name, const QString& type);
    bool CheckIdentity();
    void DeleteSyncIDFile() const;
    void Execute(const QString& statement, const SqlRow& parameters = {});
    std::deque<SyncRecord> GetRecordsWhere(const QString& selection, const SqlRow& parameters = {});
    void FinalizeWhere(const QString& selection, const SqlRow& parameters = {});

    Document& theDoc;
    SqlDatabase sql;
    bool otherAccount = false;
    /// The origins table while the database is open, read at the first look; a run looks at every row's.
    std::optional<QHash<QString, QString>> origins;
};
