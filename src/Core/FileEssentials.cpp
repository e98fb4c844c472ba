/*
 * Works out where the program's files live and turns paths and names from one form into another.
 * The constructor derives the folders from those of the host, and they stay const for the other
 * methods to build on. Resolve makes a stored path and its realm absolute, and ExtractLocalPath
 * goes the other way for files inside the scenes folder. FindPlaceFor looks for a free name on
 * disk, using the small name helpers. If the scenes folder goes missing, CheckDefaultFolder asks
 * the user what to do.
 */
#include "Core/FileEssentials.h"

#include "Core/Document.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Dialog/DialogAlert.h"
#include "Platform/Host.h"
#include "Platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

constexpr double folderButtonWidth = 160;

// An absolute path wins over the folder: Join("/docs", "/other/a.qmr") gives "/other/a.qmr", while
// Join("/docs", "b/../a.qmr") gives "/docs/a.qmr".
QString Join(const QString& folder, const QString& path) {
    return QDir::cleanPath(QDir(folder).absoluteFilePath(path));
}

/// By whole components, so that neither "Scenes 2" nor "Scenes/.." counts as inside "Scenes".
QString PathInside(const QString& folder, const QString& path) {
    // The folder is expected to be clean already. Its slash is part of the prefix, so the folder
    // itself, which cleaning leaves without one, gives an empty string.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    const QString cleaned = QDir::cleanPath(path);
    return cleaned.startsWith(prefix) ? cleaned.mid(prefix.size()) : QString();
}

QString RecoveryFile(const QString& settingsDir, int number) {
    return Join(settingsDir, "Recovery" + QString::number(number) + FileEssentials::sceneExtension);
}

/// "Scene" gives "Scene-1", and "Scene-3" gives "Scene-4".
QString NextBaseName(const QString& base) {
    static const QRegularExpression leadingInteger(R"(^\s*\+?([0-9]+))");
    // Without a dash lastIndexOf gives -1, so the part starts at 0 and the whole name is tried:
    // "12" becomes "13".
    const qsizetype lastPart = base.lastIndexOf(u'-') + 1;
    bool isNumber = false;
    const qint64 number = leadingInteger.match(base.mid(lastPart)).captured(1).toLongLong(&isNumber);
    // A number too long for qint64 fails to convert, and the largest one could not be raised
    // without overflow; both get "-1" appended instead.
    if (!isNumber || number == std::numeric_limits<qint64>::max())
        return base + "-1";
    return base.left(lastPart) + QString::number(number + 1);
}

} // namespace

// Paths are built from earlier members, and the order of declaration in the class decides which
// come first: documentsRoot has to stay between documentsDir and scenesDirectory there.
FileEssentials::FileEssentials(Document& theDoc)
    : documentsDir(QDir::cleanPath(theDoc.host.GetFolders().documents.absolutePath())),
      installationDir(theDoc.host.GetFolders().installation.absolutePath()),
      documentsRoot(Join(documentsDir, sceneFolderName)),
      scenesDirectory(Join(documentsRoot, myScenesName)),
      partnerScenesDirectory(Join(documentsRoot, partnerScenesName)),
      myTemplatesDir(Join(documentsRoot, myTemplatesName)),
      importedDir(Join(documentsRoot, importedName)),
      trashDir(Join(documentsRoot, trashName)),
      factoryTemplatesParentDir(Join(installationDir, factoryTemplatesParentName)),
      factoryTemplatesDir(Join(factoryTemplatesParentDir, factoryTemplatesName)),
      settingsDir(theDoc.host.GetFolders().settings.absolutePath()),
      syncDBFile(Join(settingsDir, "SyncStateQMR.db")),
      syncIDDocFile(Join(documentsRoot, "syncid.txt")),
      cameraFormatsJSON(Join(settingsDir, "cameraFormats.json")),
      exportFolder(Join(theDoc.desktopVersion ? documentsDir : settingsDir, "Plotvane Exports")),
      recoveryFiles{RecoveryFile(settingsDir, 1), RecoveryFile(settingsDir, 2), RecoveryFile(settingsDir, 3)},
      theDoc(theDoc) {
    theDoc.Trace();
    QDir().mkpath(settingsDir);
    HandleLegacyPaths();
}

// Has to run before AutoCreateDefaultFolders, which makes "My Scenes": once that exists, an old
// "Scenes" folder is left where it is.
void FileEssentials::HandleLegacyPaths() const {
    const QString legacyScenes = Join(documentsRoot, "Scenes");
    if (QFileInfo(legacyScenes).isDir() && !QFileInfo::exists(scenesDirectory))
        QDir().rename(legacyScenes, scenesDirectory);
}

void FileEssentials::AutoCreateDefaultFolders() const {
    theDoc.Trace();
    for (const QString& folder :
         {documentsRoot, scenesDirectory, partnerScenesDirectory, myTemplatesDir, importedDir})
        QDir().mkpath(folder);
}

// The answer goes to DefaultFolderButton. The result is false even if the folder is then found or
// made, so the caller has to try again.
bool FileEssentials::CheckDefaultFolder() {
    if (QFileInfo(documentsRoot).isDir())
        return true;
    theDoc.Trace();
    DialogAlert::Ask(
        theDoc, "Scene Folder Moved!",
        "You appear to have moved your scene folder away from \"Documents/Plotvane Scenes\".\r\n\r\n"
        "Plotvane depends on having complete control over this folder, and it should never be moved or "
        "edited directly. Only use the file functions inside Plotvane.\r\n\r\n"
        "Please immediately move it back, then hit \"Check Again\". You can also make a new Plotvane Scenes "
        "folder.",
        {{"Check Again", folderButtonWidth}, {"Make New", folderButtonWidth}},
        Bind([this](int index) { DefaultFolderButton(index); }), AlertSize::Large, Modality::Modal);
    return false;
}

void FileEssentials::DefaultFolderButton(int index) {
    constexpr int checkAgain = 0;
    if (index == checkAgain)
        CheckDefaultFolder();
    else
        AutoCreateDefaultFolders();
}

QString FileEssentials::Resolve(const QString& path, Realm realm) const {
    switch (realm) {
    case Realm::Docs: return Join(documentsRoot, path);
    case Realm::Factory: return Join(factoryTemplatesParentDir, path);
    case Realm::External: return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : documentsRoot;
    case Realm::Unknown: break;
    }
    return documentsRoot;
}

bool FileEssentials::FileIsInDocumentsFolder(const QString& path) {
    const QString localPath = ExtractLocalPath(path);
    if (localPath.isEmpty())
        return false;
    // Set as a pair, because the name is relative and Resolve needs the realm to place it; a path
    // outside leaves both untouched.
    theDoc.preferences->Set(Pref::currentFileRealm, Realm::Docs);
    theDoc.preferences->Set(Pref::currentFilename, localPath);
    return true;
}

bool FileEssentials::CurrentFilenameInImported() const {
    return theDoc.preferences->CurrentFilename().startsWith(importedName + u'/');
}

QString FileEssentials::LoadAppDirectoryFile(const QString& path) const {
    return QString::fromUtf8(SafeFile::Read(Join(installationDir, path)).value_or(QByteArray()));
}

void FileEssentials::FileWriteError() {
    theDoc.Trace();
    theDoc.screen->MakeWayForNotice();
    DialogAlert::Ask(theDoc, "Error",
                     "The file could not be written. Please make sure it isn't open in another application.",
                     {"OK"}, {}, AlertSize::Large);
}

QString FileEssentials::ExtractFilename(const QString& path) {
    // A backslash separates only when there is no slash: "C:\a\b.qmr" gives "b". With no separator
    // the name starts at 0.
    const QChar separator = path.contains(u'/') ? u'/' : u'\\';
    const QString name = path.mid(path.lastIndexOf(separator) + 1);
    return name.endsWith(sceneExtension) ? name.chopped(sceneExtension.size()) : name;
}

QString FileEssentials::ExtractExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString FileEssentials::RecombineName(const QString& base, const QString& extension) {
    return extension.isEmpty() ? base : base + u'.' + extension;
}

QString FileEssentials::ExtractTopLevelFolder(const QString& path) {
    return path.section(u'/', 0, 0);
}

QString FileEssentials::MakeFilenameUnique(const QString& path) {
    // Never empty, since without content FindPlaceFor has no way to return nothing.
    return *FindPlaceFor(path, std::nullopt);
}

std::optional<QString> FileEssentials::FindPlaceFor(const QString& path,
                                                    const std::optional<QByteArray>& content) {
    const QFileInfo file(path);
    const QString extension = ExtractExtension(file.fileName());
    QString base = file.completeBaseName();
    QString candidate = path;
    // Tries the path itself, then numbered names, until one is free: with "Scene.qmr" and
    // "Scene-1.qmr" taken it returns "Scene-2.qmr".
    for (QFileInfo taken(candidate); taken.exists(); taken.setFile(candidate)) {
        // The size is compared first to spare reading files that cannot match; a folder or an
        // unreadable file counts as taken by something else.
        if (content && taken.isFile() && taken.size() == content->size() &&
            SafeFile::Read(candidate) == content)
            return std::nullopt;
        base = NextBaseName(base);
        candidate = file.dir().filePath(RecombineName(base, extension));
    }
    return candidate;
}

QString FileEssentials::ExtractLocalPath(const QString& path) const {
    return PathInside(documentsRoot, path);
}

// Starts one level higher than ExtractLocalPath, so a scene's result begins with "Plotvane
// Scenes/".
QString FileEssentials::ExtractLocalDocumentsFolderPath(const QString& path) const {
    return PathInside(documentsDir, path);
}
