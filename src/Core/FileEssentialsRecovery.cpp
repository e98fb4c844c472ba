#include "Core/FileEssentials.h"

#include "Core/Document.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Platform/Host.h"
#include "Platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr qint64 deletionDelayMs = 120'000;
constexpr qsizetype shortestRecoveryText = 3;

constexpr auto crashMarkerText =
    "Used for detecting failed startup. File is deleted after successful launch. The file must be saved in "
    "this directory and not in a temp directory, as it can indicate a corrupt PlotvanePreferences.xml and "
    "must stay beside it.";

bool IsRealFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

/// A folder joins a folder, whose other content stays. A file takes the first free name from `to` on,
/// unless one on the way has its content already: each copy in the trash may be the only one left.
SafeFile::Error MoveBeside(const QString& from, const QString& to) {
    if (!IsRealFolder(from) || !IsRealFolder(to)) {
        const auto place =
            FileEssentials::FindPlaceFor(to, IsRealFolder(from) ? std::nullopt : SafeFile::Read(from));
        if (place)
            return SafeFile::Move(from, *place);
        if (!QFile::remove(from))
            return QStringLiteral("The file could not be removed");
        return std::nullopt;
    }

    const QDir source(from);
    for (const QString& name :
         source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (auto error = MoveBeside(source.filePath(name), QDir(to).filePath(name)))
            return error;
    }
    if (!QDir().rmdir(from))
        return QStringLiteral("The folder could not be removed");
    return std::nullopt;
}

} // namespace

void FileEssentials::StartCrashDetection() {
    theDoc.Trace();
    const QString marker = QDir(settingsDir).filePath(startUpCrashFilename);
    const QFileInfo found(marker);
    const bool failedStart = found.isFile();
    // A marker that cannot be replaced, a folder for one, cannot tell one start from the next: were it
    // counted, every start would reset the preferences.
    const auto error = found.exists() && !found.isFile()
                           ? QStringLiteral("Something that is not a file is in its place.")
                           : SafeFile::Write(marker, crashMarkerText);
    if (error) {
        markerUnusable = true;
        theDoc.logging->LogError("Failed starts cannot be noticed, as \"" + QDir::toNativeSeparators(marker) +
                                 "\" cannot be written: " + *error);
        return;
    }
    // The marker may be that of the copy that is running still.
    if (failedStart && !theDoc.host.GetSettingsClaim().shared) {
        theDoc.recoveredFromCrash = true;
        theDoc.recoveredScene = RescueDefaultScene();
    }
}

bool FileEssentials::RescueDefaultScene() const {
    const QString unsaved = Resolve(defaultFilename, Realm::Docs);
    if (!QFileInfo::exists(unsaved))
        return false;
    // The user is told this name, so an earlier rescue makes way.
    const QString rescued = QDir(importedDir).filePath("Recovered Scene" + sceneExtension);
    if (QFileInfo::exists(rescued) && SafeFile::Move(rescued, MakeFilenameUnique(rescued)))
        return false;
    return !SafeFile::Move(unsaved, rescued);
}

void FileEssentials::EndCrashRecovery() {
    if (markerUnusable)
        return;
    QDir folder(settingsDir);
    if (!folder.remove(startUpCrashFilename) && folder.exists(startUpCrashFilename)) {
        markerUnusable = true;
        theDoc.logging->LogError("Failed starts cannot be noticed, as \"" +
                                 QDir::toNativeSeparators(folder.filePath(startUpCrashFilename)) +
                                 "\" cannot be removed.");
    }
}

void FileEssentials::SetAsideDefaultScene() const {
    const QString unsaved = Resolve(defaultFilename, Realm::Docs);
    if (!QFileInfo::exists(unsaved))
        return;
    const QString target = MakeFilenameUnique(QDir(importedDir).filePath(defaultFilename));
    if (const auto error = SafeFile::Move(unsaved, target))
        theDoc.logging->LogError("The unsaved scene could not be set aside: " + *error);
    else
        theDoc.logging->Log("The unsaved scene's file was moved to \"" + ExtractLocalPath(target) + "\"");
}

void FileEssentials::SaveRecoveryFile() {
    theDoc.Trace();
    const QString scene = theDoc.preferences->ResolveCurrentFilename();
    if (!QFileInfo(scene).isFile())
        return;

    bool failed = false;
    for (int older = numRecoveryFiles - 1; older > 0; --older) {
        const QString& newer = recoveryFiles[older - 1];
        if (QFileInfo::exists(newer) && SafeFile::Copy(newer, recoveryFiles[older]))
            failed = true;
    }
    if (SafeFile::Copy(scene, recoveryFiles.front()) || failed)
        theDoc.logging->LogError("Error making recovery file");
}

bool FileEssentials::CheckRecoveryFiles() const {
    return !GetRecoveryFileObjects().isEmpty();
}

QStringList FileEssentials::GetRecoveryFileObjects() const {
    QStringList existing;
    for (const QString& file : recoveryFiles) {
        if (QFileInfo::exists(file))
            existing << file;
    }
    return existing;
}

QStringList FileEssentials::ReadRecoveryFiles() const {
    QStringList texts;
    for (const QString& file : recoveryFiles) {
        const QString text = QString::fromUtf8(SafeFile::Read(file).value_or(QByteArray()));
        if (text.size() >= shortestRecoveryText)
            texts << text;
    }
    return texts;
}

void FileEssentials::ScheduleDeleteRecoveryFiles(bool now) {
    theDoc.Trace();
    for (const QString& file : GetRecoveryFileObjects())
        ScheduleForDeletion(file);
    if (now)
        ScheduledDeletion(true);
}

bool FileEssentials::IsTrashPath(const QString& path) const {
    return ExtractTopLevelFolder(ExtractLocalPath(path)) == trashName;
}

bool FileEssentials::MoveToTrash(const QString& path) {
    theDoc.Trace();
    const QString localPath = ExtractLocalPath(path);
    if (localPath.isEmpty() || IsTrashPath(path))
        return false;
    const auto error = MoveBeside(Resolve(localPath, Realm::Docs), QDir(trashDir).filePath(localPath));
    if (error)
        theDoc.logging->LogError(
            QString("\"%1\" could not be moved to the trash: %2").arg(localPath, *error));
    return !error;
}

SafeFile::Error FileEssentials::KeepInTrash(const QString& localPath, const QByteArray& content) const {
    const auto place = FindPlaceFor(QDir(trashDir).filePath(localPath), content);
    if (!place)
        return std::nullopt;
    if (!QDir().mkpath(QFileInfo(*place).path()))
        return QStringLiteral("The folder could not be made");
    return SafeFile::Write(*place, content);
}

void FileEssentials::AutoDeleteParentDirectory(const QString& path) const {
    if (QFileInfo(path).isDir())
        return;
    // rmdir refuses a folder that holds anything.
    QString folder = QFileInfo(path).absolutePath();
    while (!ExtractLocalPath(folder).isEmpty() && QDir().rmdir(folder))
        folder = QFileInfo(folder).absolutePath();
}

void FileEssentials::ScheduleForDeletion(const QString& path) {
    if (!deleteMe.contains(path))
        deleteMe << path;
    nextScheduledDelete = theDoc.Now() + deletionDelayMs;
}

void FileEssentials::ScheduledDeletion(bool force) {
    if (deleteMe.isEmpty() || (!force && theDoc.Now() < nextScheduledDelete))
        return;
    theDoc.Trace();
    for (const QString& path : std::exchange(deleteMe, {})) {
        if (IsRealFolder(path))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}
