#include "Sync/Sync.h"

#include "Core/Document.h"
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/SceneSettings.h"

#include <QDir>
#include <QFileInfo>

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
    if (theDoc.files->MoveToTrash(path))
        theDoc.files->AutoDeleteParentDirectory(path);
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
    SyncDecision::NoteInStep(record, record.sentHash);
    WriteRecord(record);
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
    // The copy that loses stays within reach, whichever side's clock made it lose.
    if (QFileInfo(path).isFile()) {
        const auto local = SafeFile::Read(path);
        if (!local)
            return QString("\"%1\" could not be read").arg(record.pathAllCase);
        if (SyncIndexer::Hash(*local) != hash) {
            if (auto error = KeepInTrash(record, *local))
                return error;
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

bool Sync::MustKeepRemoteCopy(const SyncRecord& record) {
    return record.command == SyncCommand::UploadChanged && record.remoteNewPresent &&
           (record.syncedHash.isEmpty() || record.remoteHash != record.syncedHash);
}

SafeFile::Error Sync::KeepInTrash(const SyncRecord& record, const QByteArray& content) {
    const QString path = QDir(theDoc.files->trashDir).filePath(record.pathAllCase);
    QDir().mkpath(QFileInfo(path).path());
    if (const auto error = SafeFile::Write(path, content)) {
        return QString("\"%1\" could not be kept in the trash, so it has not been replaced: %2")
            .arg(record.pathAllCase, *error);
    }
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

    // A scene that was opened read-only has no work to save.
    if (theDoc.sceneSettings->openMode != OpenMode::ReadOnly) {
        const FileEssentials& files = *theDoc.files;
        const QString copy =
            files.MakeFilenameUnique(QDir(files.importedDir).filePath(record.pathAllCase.section('/', -1)));
        const bool wasEdited = theDoc.GetEdited();
        theDoc.preferences->Set(Pref::currentFilename, files.ExtractLocalPath(copy));
        theDoc.SetEdited();
        if (!theDoc.SaveDocument() || !QFileInfo::exists(copy)) {
            theDoc.preferences->Set(Pref::currentFilename, record.pathAllCase);
            theDoc.SetEdited(wasEdited);
            return false;
        }
        text += QString("\n\nYour unsaved work has been saved in\n\"%1/%2\"")
                    .arg(FileEssentials::importedName, FileEssentials::ExtractFilename(copy));
    }
    theDoc.ForceClose();
    if (!theDoc.IsDialogBusy())
        theDoc.QuickAlert("Scene Closed", text);
    return true;
}
