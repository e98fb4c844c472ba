#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

SafeFile::Error TrashError(const SyncRecord& record, const SafeFile::Error& error) {
    if (!error)
        return std::nullopt;
    return QString("\"%1\" could not be kept in the trash, so it has not been replaced: %2")
        .arg(record.pathAllCase, *error);
}

/// "Act 1/Cue (last upload).qmr" for "Act 1/Cue.qmr".
QString LastUploadPlace(const QString& path) {
    const QString base = path.left(path.size() - FileEssentials::sceneExtension.size());
    return base + " (last upload)" + path.right(FileEssentials::sceneExtension.size());
}

} // namespace

void Sync::WriteRecord(const SyncRecord& record) {
    database.WriteRecord(record);
}

QString Sync::LocalPath(const SyncRecord& record) const {
    return theDoc.files->documentsRoot + '/' + record.pathAllCase;
}

void Sync::DeleteLocalFile(const SyncRecord& record) {
    const QString path = LocalPath(record);
    if (!QFileInfo(path).isFile())
        return;
    if (theDoc.preferences->PathIsCurrentDoc(record.pathAllCase)) {
        // Edits that cannot reach the file keep it out of the trash; the next run finds it as a new one.
        if (theDoc.IsLoading() || !theDoc.SaveDocument() || theDoc.globalErrorHappened)
            return;
        theDoc.ForceClose();
    }
    if (QString keptAs; theDoc.files->MoveToTrash(path, &keptAs)) {
        theDoc.files->AutoDeleteParentDirectory(path);
        trashNotice.Add(SyncTrashNotice::Reason::Deleted, record.pathAllCase, keptAs);
    }
}

void Sync::TellOfTrash() {
    if (trashNotice.IsEmpty() || theDoc.IsDialogBusy())
        return;
    theDoc.QuickAlert("Sync", trashNotice.Text());
    trashNotice.Clear();
}

std::optional<QByteArray> Sync::BeginUpload(SyncRecord& record) {
    auto content = SafeFile::Read(LocalPath(record));
    if (!content) {
        if (QFileInfo(LocalPath(record)).isFile())
            theDoc.logging->LogError(QString("\"%1\" could not be read").arg(record.pathAllCase));
        return std::nullopt;
    }
    SyncDecision::NoteSending(record, SyncIndexer::Hash(*content));
    WriteRecord(record);
    return content;
}

void Sync::FinishUpload(SyncRecord& record) {
    record.remotePathAllCase = record.RemotePath();
    record.remoteNewModTime = record.localNewModTime;
    record.remoteNewSize = record.localNewSize;
    record.remoteNewPresent = true;
    record.remoteHash.clear();
    record.uploadedHash = record.sentHash;
    SyncDecision::NoteInStep(record, record.sentHash);
    WriteRecord(record);
    database.NoteOrigin(record.path);
}

bool Sync::BeginDownload(const SyncRecord& record) {
    return IsAsScanned(record) &&
           (!theDoc.preferences->PathIsCurrentDoc(record.pathAllCase) || RescueOpenScene(record));
}

SafeFile::Error Sync::FinishDownload(SyncRecord& record, const QByteArray& content) {
    // The user may have opened or saved the scene while it was on its way.
    if (content.isEmpty() || content.size() != record.remoteNewSize || !BeginDownload(record))
        return std::nullopt;

    const QString path = LocalPath(record);
    const QString hash = SyncIndexer::Hash(content);
    // An edit that the service never had stays within reach, whichever side's clock made it lose. One that
    // came from the service is an older state of what comes, and would only bury the copies that were lost.
    if (QFileInfo(path).isFile()) {
        const auto local = SafeFile::Read(path);
        if (!local)
            return QString("\"%1\" could not be read").arg(record.pathAllCase);
        const QString localHash = SyncIndexer::Hash(*local);
        if (localHash != hash && localHash != record.syncedHash) {
            const FileEssentials::Kept kept = theDoc.files->KeepInTrash(record.pathAllCase, *local);
            if (auto error = TrashError(record, kept.error))
                return error;
            trashNotice.Add(SyncTrashNotice::Reason::Replaced, record.pathAllCase, kept.keptAs);
        } else if (localHash != hash && localHash == record.uploadedHash) {
            if (auto error = TrashError(record, KeepLastUpload(record, *local)))
                return error;
            record.keptUploadHash = localHash;
        }
    }
    QDir().mkpath(QFileInfo(path).path());
    if (const auto error = SafeFile::Write(path, content))
        return QString("\"%1\" could not be written: %2").arg(record.pathAllCase, *error);

    const LocalFile written = LocalFile::Of(record.pathAllCase, QFileInfo(path));
    SyncDecision::NoteLocalFile(record, written);
    SyncDecision::NoteIndexed(record, written, hash);
    SyncDecision::NoteInStep(record, hash);
    record.localModTime = written.modTime;
    WriteRecord(record);
    database.NoteOrigin(record.path);
    return std::nullopt;
}

SafeFile::Error Sync::KeepLastUpload(const SyncRecord& record, const QByteArray& content) {
    // Turn by turn, the other device built on it, and so does this one from now on. Only if both sent at
    // once has it gone from the service unseen, and then this is the one copy left: kept without a word,
    // one per scene, under a name that no losing copy takes.
    const QString earlier = record.keptUploadHash;
    return theDoc.files
        ->PutInTrash(
            LastUploadPlace(record.pathAllCase), content,
            [&](const QByteArray& held) { return !earlier.isEmpty() && SyncIndexer::Hash(held) == earlier; })
        .error;
}

bool Sync::MustKeepRemoteCopy(const SyncRecord& record) {
    // An upload of this device's own that landed late is an older state of what replaces it.
    return record.command == SyncCommand::UploadChanged && record.remoteNewPresent &&
           (record.syncedHash.isEmpty() || record.remoteHash != record.syncedHash) &&
           !SyncDecision::IsSupersededUpload(record);
}

SafeFile::Error Sync::KeepInTrash(const SyncRecord& record, const QByteArray& content) {
    const FileEssentials::Kept kept = theDoc.files->KeepInTrash(record.pathAllCase, content);
    if (auto error = TrashError(record, kept.error))
        return error;
    trashNotice.Add(SyncTrashNotice::Reason::Superseded, record.pathAllCase, kept.keptAs);
    return std::nullopt;
}

bool Sync::IsAsScanned(const SyncRecord& record) const {
    const QFileInfo info(LocalPath(record));
    if (!record.localNewPresent)
        return !info.exists();
    return info.isFile() && SyncDecision::IsIndexed(record, LocalFile::Of(record.pathAllCase, info));
}

bool Sync::RescueOpenScene(const SyncRecord& record) {
    theDoc.Trace();
    if (theDoc.IsLoading())
        return false;
    QString text =
        QString("The scene \"%1\" is being edited somewhere else, and has been closed on this device.")
            .arg(CleanSyncFilename(record.pathAllCase));

    // Saved work is in the file, which goes to the trash if it loses. A scene that was opened read-only
    // has no work to save.
    const bool unsaved = theDoc.GetEdited() && theDoc.sceneSettings->openMode != OpenMode::ReadOnly;
    if (unsaved) {
        const FileEssentials& files = *theDoc.files;
        const QString copy =
            files.MakeFilenameUnique(QDir(files.importedDir).filePath(record.pathAllCase.section('/', -1)));
        theDoc.preferences->Set(Pref::currentFilename, files.ExtractLocalPath(copy));
        if (!theDoc.SaveDocument() || !QFileInfo::exists(copy)) {
            theDoc.preferences->Set(Pref::currentFilename, record.pathAllCase);
            theDoc.SetEdited();
            return false;
        }
        text += QString("\n\nYour unsaved work has been saved in\n\"%1/%2\"")
                    .arg(FileEssentials::importedName, FileEssentials::ExtractFilename(copy));
    }
    // On the home screen nothing closes before the user's eyes.
    const bool shown = unsaved || theDoc.majorMode != MajorMode::Launcher;
    theDoc.ForceClose();
    if (shown && !theDoc.IsDialogBusy())
        theDoc.QuickAlert("Scene Closed", text);
    return true;
}
