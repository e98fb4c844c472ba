#pragma once

#include "Core/Realm.h"
#include "Platform/Owner.h"
#include "Platform/SafeFile.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Document;

/// Where everything lives on disk, and the files that protect the user's work: the crash marker, the
/// recovery copies and the trash. Every path is absolute, separated by "/" and fixed for the run.
class FileEssentials : public Owner {
public:
    /// The scene format that is written, and the newest that is read.
    static constexpr int fileVersion = 1;
    static constexpr int numRecoveryFiles = 3;

    static inline const QString sceneExtension = QStringLiteral(".qmr");
    static inline const QString sceneFolderName = QStringLiteral("Plotvane Scenes");
    static inline const QString myScenesName = QStringLiteral("My Scenes");
    static inline const QString partnerScenesName = QStringLiteral("Shared With Me");
    static inline const QString myTemplatesName = QStringLiteral("My Templates");
    static inline const QString importedName = QStringLiteral("Imported");
    static inline const QString trashName = QStringLiteral("Trash");
    static inline const QString defaultCoreFilename = QStringLiteral("Untitled Scene");
    static inline const QString defaultFilename = defaultCoreFilename + sceneExtension;
    static inline const QString factoryTemplatesParentName = QStringLiteral("Templates");
    static inline const QString factoryTemplatesName = QStringLiteral("Factory Templates");
    static inline const QString syncFolderName = QStringLiteral("Scene Sync Folder");
    static inline const QString startUpCrashFilename = QStringLiteral("StartupCrashDetection.txt");

    explicit FileEssentials(Document& theDoc);

    // Folders.

    void AutoCreateDefaultFolders() const;
    /// False, after telling the user, when the scenes folder is gone.
    bool CheckDefaultFolder();
    /// The file that a stored path stands for. An absolute path is itself; an unknown realm gives the
    /// scenes folder.
    QString Resolve(const QString& path, Realm realm) const;
    /// Makes a file that lies inside the scenes folder the current one, without saving the preferences.
    bool FileIsInDocumentsFolder(const QString& path);
    bool CurrentFilenameInImported() const;
    /// The text of a shipped file such as "HTML/about.html"; "" when there is none.
    QString LoadAppDirectoryFile(const QString& path) const;
    /// Tells the user that an output file could not be written.
    void FileWriteError();

    // File names.

    /// The last component, without ".qmr".
    static QString ExtractFilename(const QString& path);
    static QString ExtractExtension(const QString& name);
    static QString RecombineName(const QString& base, const QString& extension);
    static QString ExtractTopLevelFolder(const QString& path);
    /// The first free path of "Scene.qmr", "Scene-1.qmr", "Scene-2.qmr" ...
    static QString MakeFilenameUnique(const QString& path);
    /// The same, but nothing when a file met on the way holds that content already.
    static std::optional<QString> FindPlaceFor(const QString& path, const std::optional<QByteArray>& content);
    /// The path relative to the scenes folder; "" unless it lies inside.
    QString ExtractLocalPath(const QString& path) const;
    QString ExtractLocalScenesPath(const QString& path) const { return ExtractLocalPath(path); }
    /// The path relative to the user's documents folder; "" unless it lies inside.
    QString ExtractLocalDocumentsFolderPath(const QString& path) const;

    // A start that fails leaves a marker behind.

    /// Rescues the unsaved scene if the last start failed, and sets the marker.
    void StartCrashDetection();
    void EndCrashRecovery();
    /// Moves the unsaved scene's file to a free name in "Imported", out of reach of the next save.
    void SetAsideDefaultScene() const;

    // Recovery copies, newest first.

    /// Adds a copy of the current scene file and drops the oldest.
    void SaveRecoveryFile();
    bool CheckRecoveryFiles() const;
    QStringList GetRecoveryFileObjects() const;
    QStringList ReadRecoveryFiles() const;
    void ScheduleDeleteRecoveryFiles(bool now);

    // The trash, which mirrors the scenes folder.

    /// Where a copy went, relative to the trash; empty when it could not be kept.
    struct Kept {
        QString keptAs;
        SafeFile::Error error;
    };

    bool IsTrashPath(const QString& path) const;
    /// False when the file or folder stays where it is; a move that fails shows in the log line. The trash
    /// never gives up a copy for another: a file whose place there is taken by other content goes beside
    /// it under a free name, and one whose content is there already is not kept twice. `keptAs` receives
    /// the place, relative to the trash.
    bool MoveToTrash(const QString& path, QString* keptAs = nullptr);
    /// Puts a copy of the content at the scene's place in the trash, by the same rules.
    [[nodiscard]] Kept KeepInTrash(const QString& localPath, const QByteArray& content) const;
    /// The same from another place on, where a file whose content `mayReplace` accepts gives way to it.
    [[nodiscard]] Kept PutInTrash(const QString& localPath, const QByteArray& content,
                                  const std::function<bool(const QByteArray&)>& mayReplace) const;
    /// Removes the folders, up to the scenes folder, that a file left empty.
    void AutoDeleteParentDirectory(const QString& path) const;

    // Temporary files go together, two minutes after the last of them was queued.

    void ScheduleForDeletion(const QString& path);
    void ScheduledDeletion(bool force);

    const QString documentsDir; ///< The user's documents.
    const QString installationDir;
    const QString documentsRoot; ///< The scenes folder.
    const QString scenesDirectory;
    const QString partnerScenesDirectory;
    const QString myTemplatesDir;
    const QString importedDir;
    const QString trashDir;
    const QString factoryTemplatesParentDir;
    const QString factoryTemplatesDir;
    const QString settingsDir;
    const QString syncDBFile;
    const QString syncIDDocFile;
    const QString cameraFormatsJSON;
    const QString exportFolder;
    const std::array<QString, numRecoveryFiles> recoveryFiles;

private:
    /// A free place in the trash, or a taken one that fits.
    struct TrashPlace {
        QString path;
        bool taken = false;
    };

    /// The path itself when free; else "Cue-1", "Cue-2" ... after the whole name, passing over those that
    /// a scene in the same folder of the scenes folder is called, so that no copy passes for another's.
    TrashPlace PlaceInTrash(const QString& path, const std::function<bool(const QString&)>& fits) const;
    /// A folder joins a folder, whose other content stays; a file takes its place from `PlaceInTrash`,
    /// which `place` receives.
    SafeFile::Error MoveBeside(const QString& from, const QString& to, QString& place) const;
    void HandleLegacyPaths() const;
    void DefaultFolderButton(int index);
    bool RescueDefaultScene() const;

    Document& theDoc;
    /// The crash marker cannot be written or removed; that has been said once.
    bool markerUnusable = false;
    QStringList deleteMe;
    qint64 nextScheduledDelete = 0;
};
