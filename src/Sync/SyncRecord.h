#pragma once

#include <QString>

/// What a run does about one file. The numbers are stored in the state database.
enum class SyncCommand {
    None = 0,
    DeleteRemote = 1,
    /// Moves the file to the trash.
    DeleteLocal = 2,
    UploadNew = 3,
    DownloadNew = 4,
    UploadChanged = 5,
    DownloadChanged = 6,
    /// Never decided: when both sides changed, the newer copy wins.
    ChangeConflict = 7,
};

/// What is known about one synchronised file: how it stood at the end of the last completed run, and
/// what this run has found ("New"). Times are seconds since 1970; hashes are MD5 as lower-case
/// hexadecimal text, and empty when unknown. A record is a copy of its row until it is written.
struct SyncRecord {
    /// The key: relative to the scenes folder, in lower case.
    QString path;
    /// The same as it is spelled on the device, or on the service while the device lacks the file.
    QString pathAllCase;
    bool isFolder = false;

    qint64 localModTime = 0;
    qint64 localNewModTime = 0;
    qint64 localSize = 0;
    qint64 localNewSize = 0;
    bool localPresent = false;
    bool localNewPresent = false;
    QString localHash;
    /// The state of the file when `localHash` was computed.
    qint64 indexModTime = 0;
    qint64 indexFileSize = 0;
    /// `indexModTime` in milliseconds, which tells two saves within one second apart.
    qint64 indexStamp = 0;

    qint64 remoteModTime = 0;
    qint64 remoteNewModTime = 0;
    qint64 remoteSize = 0;
    qint64 remoteNewSize = 0;
    bool remotePresent = false;
    bool remoteNewPresent = false;
    QString remoteHash;
    /// The download address from the listing; during an upload, the upload address.
    QString remoteUrl;
    /// The path as the service last spelled it.
    QString remotePathAllCase;

    /// The content that both sides last had in common. A side that still has it has not changed,
    /// whatever the clocks say.
    QString syncedHash;
    /// The content of an upload that the service has not confirmed.
    QString sentHash;
    /// Contents of earlier uploads from this device that a later one replaced, separated by spaces. A
    /// hung upload may still land after its successor: the service then holds an older edit of ours.
    QString supersededHashes;
    /// The content of the last upload that reached the service. Another device may have replaced it there
    /// before it saw it, so it is no older state of what comes next.
    QString uploadedHash;
    /// The content of this device's own upload that a download replaced, kept silently in the trash as the
    /// scene's one such copy: the other device may have replaced it unseen. The next one takes its place.
    QString keptUploadHash;

    SyncCommand command = SyncCommand::None;

    /// The path to name in requests, so that a rename of letter case makes no second file there.
    const QString& RemotePath() const { return remoteNewPresent ? remotePathAllCase : pathAllCase; }
};
