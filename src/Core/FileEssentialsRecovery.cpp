/*
 * Protects the user's scene from failed starts and crashes, and moves items into the trash without
 * overwriting what lies there, unless a caller's mayReplace allows it. A marker file written at
 * start and removed by EndCrashRecovery tells the next start that the last one failed. Recovery
 * copies form a row with the newest in front. Both ways into the trash, moving an item and writing
 * content, get their names from PlaceInTrash. Deletions wait in deleteMe until a call of
 * ScheduledDeletion finds the shared deadline passed or is forced.
 */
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

// Sizes are compared first, so a file of another length is never read. A failed read yields no
// value and so equals no content, not even empty content.
bool HoldsContent(const QString& path, const QByteArray& content) {
    const QFileInfo file(path);
    return file.isFile() && file.size() == content.size() && SafeFile::Read(path) == content;
}

// isDir() follows links, so a link to a folder has to be ruled out separately. Otherwise moving or
// deleting would descend into the folder it points to.
bool IsRealFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

} // namespace

void FileEssentials::StartCrashDetection() {
    theDoc.Trace();
    const QString marker = QDir(settingsDir).filePath(startUpCrashFilename);
    const QFileInfo found(marker);
    // Must be settled before the write below, which creates the very file that is being looked
    // for.
    const bool failedStart = found.isFile();
    // A marker that cannot be replaced, a folder for one, cannot tell one start from the next: were it
    // counted, every start would reset the preferences.
    const auto error = found.exists() && !found.isFile()
                           ? QStringLiteral("Something that is not a file is in its place.")
                           : SafeFile::Write(marker, crashMarkerText);
    if (error) {
        // Makes EndCrashRecovery return at once, as there is no marker of this start to remove.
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

// True only if the unsaved scene was really moved. SafeFile::Move returns an error or nothing, so
// a true value means failure. If the earlier rescue cannot make way, the unsaved scene stays where
// it is.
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
    // A marker that is already gone also makes remove() fail, so only one that still exists counts
    // as an error.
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
    // Without a scene file the older copies are not shifted either, so none of them is lost for
    // nothing.
    if (!QFileInfo(scene).isFile())
        return;

    bool failed = false;
    // Runs from the oldest slot down. With three slots, 1 is copied to 2, then 0 to 1, and then
    // the scene to 0. In the other direction the newest copy would spread over all the slots.
    for (int older = numRecoveryFiles - 1; older > 0; --older) {
        const QString& newer = recoveryFiles[older - 1];
        if (QFileInfo::exists(newer) && SafeFile::Copy(newer, recoveryFiles[older]))
            failed = true;
    }
    // The copy has to stand left of the ||, or an earlier failure would skip it and the current
    // scene would not be kept.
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
        // An unreadable file becomes an empty text and is dropped below. The result can therefore
        // be shorter than GetRecoveryFileObjects(), and positions in the two lists need not match.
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
    // Forcing empties the whole queue, including paths that others have scheduled.
    if (now)
        ScheduledDeletion(true);
}

bool FileEssentials::IsTrashPath(const QString& path) const {
    return ExtractTopLevelFolder(ExtractLocalPath(path)) == trashName;
}

bool FileEssentials::MoveToTrash(const QString& path, QString* keptAs) {
    theDoc.Trace();
    const QString localPath = ExtractLocalPath(path);
    if (localPath.isEmpty() || IsTrashPath(path))
        return false;
    QString place;
    const auto error = MoveBeside(Resolve(localPath, Realm::Docs), QDir(trashDir).filePath(localPath), place);
    if (error)
        theDoc.logging->LogError(
            QString("\"%1\" could not be moved to the trash: %2").arg(localPath, *error));
    // Set even when the move failed, so callers must look at the return value first.
    if (keptAs)
        *keptAs = QDir(trashDir).relativeFilePath(place);
    return !error;
}

FileEssentials::Kept FileEssentials::KeepInTrash(const QString& localPath, const QByteArray& content) const {
    return PutInTrash(localPath, content, {});
}

FileEssentials::Kept
FileEssentials::PutInTrash(const QString& localPath, const QByteArray& content,
                           const std::function<bool(const QByteArray&)>& mayReplace) const {
    // A place in use is accepted if it already holds these bytes, or if mayReplace agrees to give
    // up what it holds. Without mayReplace nothing different is ever overwritten.
    const TrashPlace place = PlaceInTrash(QDir(trashDir).filePath(localPath), [&](const QString& candidate) {
        if (HoldsContent(candidate, content))
            return true;
        const auto held = mayReplace ? SafeFile::Read(candidate) : std::nullopt;
        return held && mayReplace(*held);
    });
    const QString keptAs = QDir(trashDir).relativeFilePath(place.path);
    // A taken place may also be one that mayReplace gave up, and that one still has to be written.
    if (place.taken && HoldsContent(place.path, content))
        return {.keptAs = keptAs};
    if (!QDir().mkpath(QFileInfo(place.path).path()))
        return {.error = QStringLiteral("The folder could not be made")};
    if (auto error = SafeFile::Write(place.path, content))
        return {.error = std::move(error)};
    return {.keptAs = keptAs};
}

// Tries the plain name, then "-1", "-2" and so on before the extension, until a name is free or
// holds a file that fits. A folder in the way never fits.
FileEssentials::TrashPlace
FileEssentials::PlaceInTrash(const QString& path, const std::function<bool(const QString&)>& fits) const {
    const QFileInfo file(path);
    const QString extension = ExtractExtension(file.fileName());
    const QString base = file.completeBaseName();
    const QDir sceneFolder(
        QDir::cleanPath(QDir(documentsRoot).filePath(QDir(trashDir).relativeFilePath(file.path()))));
    for (qint64 number = 0;; ++number) {
        const QString name =
            RecombineName(number == 0 ? base : base + '-' + QString::number(number), extension);
        // Numbered names must also be free in the matching folder of the documents. The plain name
        // is exempt, since an item being moved still sits there itself.
        if (number > 0 && QFileInfo::exists(sceneFolder.filePath(name)))
            continue;
        const QString candidate = file.dir().filePath(name);
        if (!QFileInfo::exists(candidate))
            return {.path = candidate};
        if (QFileInfo(candidate).isFile() && fits && fits(candidate))
            return {.path = candidate, .taken = true};
    }
}

// Merges a folder into an existing folder of the same name, entry by entry. Anything else moves
// whole to a place of its own.
SafeFile::Error FileEssentials::MoveBeside(const QString& from, const QString& to, QString& place) const {
    if (!IsRealFolder(from) || !IsRealFolder(to)) {
        // Stays empty for a folder or an unreadable file. No candidate then counts as equal, and a
        // free name is used.
        const auto content = IsRealFolder(from) ? std::nullopt : SafeFile::Read(from);
        const TrashPlace free = PlaceInTrash(
            to, [&](const QString& candidate) { return content && HoldsContent(candidate, *content); });
        place = free.path;
        if (!free.taken)
            return SafeFile::Move(from, free.path);
        // The trash already holds the same bytes, so only the source has to go.
        if (!QFile::remove(from))
            return QStringLiteral("The file could not be removed");
        return std::nullopt;
    }

    place = to;
    const QDir source(from);
    QString inside;
    // Hidden and system entries must be listed too, as one left behind would make the rmdir below
    // fail. An error ends the merge midway, and entries moved before it stay in the trash.
    for (const QString& name :
         source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (auto error = MoveBeside(source.filePath(name), QDir(to).filePath(name), inside))
            return error;
    }
    if (!QDir().rmdir(from))
        return QStringLiteral("The folder could not be removed");
    return std::nullopt;
}

void FileEssentials::AutoDeleteParentDirectory(const QString& path) const {
    if (QFileInfo(path).isDir())
        return;
    // rmdir refuses a folder that holds anything.
    QString folder = QFileInfo(path).absolutePath();
    // Climbs until a folder cannot be removed or the local path is empty, which keeps the root
    // itself.
    while (!ExtractLocalPath(folder).isEmpty() && QDir().rmdir(folder))
        folder = QFileInfo(folder).absolutePath();
}

void FileEssentials::ScheduleForDeletion(const QString& path) {
    if (!deleteMe.contains(path))
        deleteMe << path;
    // One deadline serves the whole queue, and each call moves it, even for a path already listed.
    // With A added at 0 s and B at 90 s, both wait until 210 s.
    nextScheduledDelete = theDoc.Now() + deletionDelayMs;
}

void FileEssentials::ScheduledDeletion(bool force) {
    if (deleteMe.isEmpty() || (!force && theDoc.Now() < nextScheduledDelete))
        return;
    theDoc.Trace();
    // The queue is emptied before the work starts, so a path that cannot be deleted is not tried
    // again unless it is scheduled anew.
    for (const QString& path : std::exchange(deleteMe, {})) {
        if (IsRealFolder(path))
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}
