/*
 * Turns what the scan, the hashing and the remote listing found into one command per record.
 * Fields with "New" in their name hold what this run saw, and their counterparts hold the state it
 * is compared with. The scan and the hashing must be noted before the listing, because
 * NoteRemoteFile compares its hash with localHash to find files that are already in step. Decide
 * comes last and changes nothing in the record.
 */
#include "Sync/SyncDecision.h"

#include "Toolbox/MyMath.h"

#include <QDateTime>
#include <QFileInfo>

LocalFile LocalFile::Of(const QString& path, const QFileInfo& info) {
    const QDateTime modified = info.lastModified().toUTC();
    return {.path = path,
            .size = info.size(),
            .modTime = MyMath::MakeEpochTime(modified),
            .stamp = modified.toMSecsSinceEpoch()};
}

namespace SyncDecision {
namespace {

// Which sides have left the last common state. One alone settles the direction; both or neither
// leave it to DecideDirection's other rules.
struct Changes {
    bool local = false;
    bool remote = false;
};

bool HashesKnown(const SyncRecord& record) {
    return !record.localHash.isEmpty() && !record.remoteHash.isEmpty();
}

// With all three hashes known, content alone counts and clocks are ignored. Otherwise a side has
// changed only if its time is later and its size differs: from time 100 and size 10, time 200 with
// size 10 is no change, with size 12 it is one. An old time of 0 means there is nothing to compare
// with.
Changes FindChanges(const SyncRecord& record) {
    if (HashesKnown(record) && !record.syncedHash.isEmpty())
        return {.local = record.localHash != record.syncedHash,
                .remote = record.remoteHash != record.syncedHash};
    return {.local = record.localModTime != 0 && record.localNewModTime > record.localModTime &&
                     record.localNewSize != record.localSize,
            .remote = record.remoteModTime != 0 && record.remoteNewModTime > record.remoteModTime &&
                      record.remoteNewSize != record.remoteSize};
}

/// For a file that both sides have, with different hashes.
SyncCommand DecideDirection(const SyncRecord& record) {
    const Changes changed = FindChanges(record);
    if (changed.local != changed.remote && !record.isFolder)
        return changed.local ? SyncCommand::UploadChanged : SyncCommand::DownloadChanged;

    // Without the service's hash only a size tells two contents apart.
    if (!HashesKnown(record) &&
        (record.localNewSize == record.remoteNewSize || record.localNewModTime == record.remoteNewModTime))
        return SyncCommand::None;
    // Of two copies of one time the service's wins, as it does on every other device that meets it; the
    // loser is kept either way.
    return record.localNewModTime > record.remoteNewModTime ? SyncCommand::UploadChanged
                                                            : SyncCommand::DownloadChanged;
}

} // namespace

void NoteLocalFile(SyncRecord& record, const LocalFile& file) {
    // Must be read before the path is set below, since an empty path is what marks a new record.
    const bool isNew = record.path.isEmpty();
    record.path = file.path.toLower();
    record.pathAllCase = file.path;
    record.localNewModTime = file.modTime;
    record.localNewSize = file.size;
    record.localNewPresent = true;
    // A first sighting becomes its own old state, so times and sizes show no change. A new file
    // gets localPresent false; if it vanishes before it was ever in step, Decide does not take
    // that for a deletion.
    if (record.localModTime == 0) {
        record.localPresent = !isNew;
        record.localModTime = file.modTime;
        record.localSize = file.size;
    }
}

void NoteRemoteFile(SyncRecord& record, const RemoteFile& file) {
    record.path = file.path.toLower();
    record.isFolder = file.isFolder;
    record.remotePathAllCase = file.path;
    // LocalPath is built from pathAllCase, so the spelling found on the device has to win where
    // there is a local file.
    if (!record.localNewPresent)
        record.pathAllCase = file.path;
    record.remoteNewModTime = file.modTime;
    record.remoteNewSize = file.size;
    record.remoteNewPresent = true;
    record.remoteUrl = file.url;
    if (record.remoteModTime == 0) {
        record.remotePresent = true;
        record.remoteModTime = file.modTime;
        record.remoteSize = file.size;
    }
    if (file.md5.isEmpty())
        return;

    // Lower case, because hashes are compared as plain text and SyncIndexer::Hash yields
    // lower-case hex.
    record.remoteHash = file.md5.toLower();
    // An upload that arrived although its confirmation did not.
    if (record.remoteHash == record.sentHash)
        record.uploadedHash = record.sentHash;
    // Runs after uploadedHash is set, as NoteInStep clears sentHash. If the file was edited after
    // sending, localHash still differs from the new syncedHash, and the edit goes up as a local
    // change.
    if ((record.localNewPresent && record.remoteHash == record.localHash) ||
        record.remoteHash == record.sentHash)
        NoteInStep(record, record.remoteHash);
}

void NoteIndexed(SyncRecord& record, const LocalFile& file, const QString& hash) {
    record.localHash = hash;
    record.indexModTime = file.modTime;
    record.indexFileSize = file.size;
    record.indexStamp = file.stamp;
}

// The stored hash stands for the file only while both stamp and size are those it was computed
// for.
bool IsIndexed(const SyncRecord& record, const LocalFile& file) {
    return !record.localHash.isEmpty() && record.indexStamp == file.stamp &&
           record.indexFileSize == file.size;
}

void NoteSending(SyncRecord& record, const QString& hash) {
    constexpr qsizetype kept = 8;
    // NoteInStep clears sentHash, so one still set here belongs to an upload without confirmation.
    // Sending the same content again adds nothing to the list.
    if (!record.sentHash.isEmpty() && record.sentHash != hash) {
        QStringList superseded = record.supersededHashes.split(' ', Qt::SkipEmptyParts);
        // Removing before appending keeps each hash once, with the newest last. The cut then drops
        // the oldest: of 9 hashes mid(1) keeps 8, while 3 hashes give max(0, -5) and all stay.
        superseded.removeAll(record.sentHash);
        superseded.append(record.sentHash);
        record.supersededHashes = superseded.mid(std::max<qsizetype>(0, superseded.size() - kept)).join(' ');
    }
    record.sentHash = hash;
}

bool IsSupersededUpload(const SyncRecord& record) {
    return !record.remoteHash.isEmpty() && record.remoteHash != record.localHash &&
           record.supersededHashes.split(' ', Qt::SkipEmptyParts).contains(record.remoteHash);
}

void NoteInStep(SyncRecord& record, const QString& hash) {
    // Copied before sentHash is cleared, since `hash` may refer to that very field, as it does in
    // FinishUpload.
    record.syncedHash = hash;
    record.sentHash.clear();
    record.localPresent = true;
    record.remotePresent = true;
}

SyncCommand Decide(const SyncRecord& record, bool safeMode) {
    if (record.localPresent && !record.localNewPresent)
        return SyncCommand::DeleteRemote;
    // In safe mode a file that is still here passes this rule and ends as UploadNew below.
    if (record.remotePresent && !record.remoteNewPresent && !safeMode)
        return SyncCommand::DeleteLocal;

    // The hash of a file that has left the device must not hold back its download.
    if (!record.localNewPresent)
        return record.remoteNewPresent && !record.remoteHash.isEmpty() ? SyncCommand::DownloadNew
                                                                       : SyncCommand::None;
    // A copy that the service no longer lists is sent again, whatever it listed before: it may have
    // lost its files.
    if (!record.remoteNewPresent)
        return SyncCommand::UploadNew;
    // Must precede the comparison of changes. Say A was sent unconfirmed, then B was sent and
    // confirmed, and A lands late: only the remote side differs from syncedHash, so
    // DecideDirection would download A over B.
    if (IsSupersededUpload(record))
        return SyncCommand::UploadChanged;
    return record.localHash == record.remoteHash ? SyncCommand::None : DecideDirection(record);
}

} // namespace SyncDecision
