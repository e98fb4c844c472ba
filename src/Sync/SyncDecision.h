#pragma once

#include "Sync/SyncRecord.h"

class QFileInfo;

/// A file as the scan finds it on the device.
struct LocalFile {
    static LocalFile Of(const QString& path, const QFileInfo& info);

    /// Relative to the scenes folder.
    QString path;
    qint64 size = 0;
    qint64 modTime = 0;
    /// `modTime` in milliseconds.
    qint64 stamp = 0;
};

/// An entry of the remote store's listing.
struct RemoteFile {
    QString path;
    bool isFolder = false;
    qint64 size = 0;
    QString md5;
    qint64 modTime = 0;
    QString url;
};

/// How the scan and the listing fill in a record, and what follows from it. A record without a path
/// stands for a file that is not known yet.
namespace SyncDecision {

void NoteLocalFile(SyncRecord& record, const LocalFile& file);
void NoteRemoteFile(SyncRecord& record, const RemoteFile& file);
/// `hash` is that of the file in this state.
void NoteIndexed(SyncRecord& record, const LocalFile& file, const QString& hash);
bool IsIndexed(const SyncRecord& record, const LocalFile& file);
/// An upload of this content begins; an unconfirmed one before it may still land.
void NoteSending(SyncRecord& record, const QString& hash);
/// The service holds an older upload of this device's, which a later one has replaced.
bool IsSupersededUpload(const SyncRecord& record);
/// Both sides have this content. That holds from now on, even if the run is cut short.
void NoteInStep(SyncRecord& record, const QString& hash);

/// The command of the first rule that holds.
SyncCommand Decide(const SyncRecord& record, bool safeMode);

} // namespace SyncDecision
