#pragma once

#include "Platform/Callback.h"
#include "Platform/Display/Artwork.h"
#include "Platform/SafeFile.h"
#include "Sync/SyncDatabase.h"
#include "Sync/SyncDecision.h"
#include "Sync/SyncIndexer.h"
#include "Sync/SyncTrashNotice.h"

#include <QHash>
#include <QMap>
#include <QSet>

class DialogBox;
class Document;
class Dropbox;
class SyncProvider;

/// Keeps the scenes folder in step with a remote store. A run scans the folder, hashes what changed,
/// gets the back-end's listing, decides a command per file, and then deletes locally, uploads, downloads
/// and deletes remotely, while the user keeps working. It may be cut short at any point.
class Sync : public Owner {
public:
    enum class PathValidity { Invalid, Valid, ShareMarker };

    static inline const QString shareMarkerFilename = QStringLiteral(".plotvane");

    explicit Sync(Document& theDoc);
    ~Sync() override;

    // Starting and ending runs (Sync.cpp)

    /// Selects the service back-end.
    void Init();
    /// Closes the present back-end and opens this one.
    void OpenSyncProvider(std::shared_ptr<SyncProvider> provider);
    void SyncSetup(DialogBox& box);
    /// Coming to the front starts nothing: automatic runs follow their schedule.
    void AppActivate();

    bool IsSyncProviderAuthorized() const;
    bool CheckOKToSync() const;
    /// The status box shows: a run is in progress, or has just failed.
    bool IsBusy() const;
    /// Whether a scene was made, saved or deleted since the last completed run.
    bool CheckLocalChangesIfAuthorized();

    /// Starts a run if an automatic one is due and would disturb nothing.
    void ScheduledSync();
    void SyncNow();
    /// `ApplyCallback`, then a run unless one is in progress. Does nothing unless `CheckOKToSync`.
    void SyncNowWithCallback(const QString& message, Callback<> afterSync, Callback<> onFailure);
    /// Replaces the callbacks of the run, of which one is called. A message shows in a modal box that
    /// can cancel the run, and that the callbacks must replace.
    void ApplyCallback(const QString& message, Callback<> afterSync, Callback<> onFailure);

    /// Ends the run as failed; the status box shows the reason for four seconds.
    void CancelSync(const QString& reason);
    /// Ends the run at once and without a callback.
    void ForceCancelSync();

    /// Forgets all that is known about the files, so that the next run deletes nothing.
    void RemoveDatabase();
    SyncDatabase& Database() { return database; }

    // The status box (Sync.cpp)

    void StartSyncPanel();
    void StopSyncPanel(qint64 delay = 0, Callback<> closed = {});
    /// Without an icon the spinner turns.
    void SyncMessage(const QString& text, const Artwork& icon = {});
    /// The record's name with its command's icon.
    void SyncMessage(const SyncRecord& record);
    static QString CleanSyncFilename(const QString& path);
    static Artwork DetermineSyncIcon(SyncCommand command, bool isFolder);

    // For a back-end's listing (SyncRun.cpp)

    /// Whether a lower-case path, relative to the scenes folder, takes part.
    static PathValidity ValidatePath(const QString& path, bool isFolder);
    /// The key of the account that shares the folder holding the path: the folder below "Shared With
    /// Me", or a top folder that `isSharer` names. Empty for the user's own files.
    static QString SharerOf(const QString& path, const std::function<bool(const QString&)>& isSharer);
    /// `md5` is empty when the store has none.
    void CreateUpdateRemoteItem(const QString& path, bool isFolder, qint64 size, const QString& md5,
                                qint64 modified, const QString& url);
    /// Everything below that path is on the store as it was in the last run.
    void SetRemoteFolderUnchanged(const QString& folderPath);
    /// The listing is complete: decides the commands and starts the phases.
    void ProcessSyncStatus();

    // For a back-end's transfers (SyncFiles.cpp)

    void WriteRecord(const SyncRecord& record);
    /// The absolute path of the record's file.
    QString LocalPath(const SyncRecord& record) const;
    /// The content to send; none when the row is to be passed over.
    std::optional<QByteArray> BeginUpload(SyncRecord& record);
    /// The store has confirmed that content.
    void FinishUpload(SyncRecord& record);
    /// If the file is the open scene, saves that under "Imported" and closes it. False when the row is
    /// to be passed over, because the scene could not be saved or the file changed during the run.
    bool BeginDownload(const SyncRecord& record);
    /// Replaces the file as a whole and records that, after keeping in the trash a local edit that the
    /// service never had, or this device's own last upload. Content of another size than the listed one is
    /// passed over, as is whatever `BeginDownload` would refuse by now; neither is an error.
    [[nodiscard]] SafeFile::Error FinishDownload(SyncRecord& record, const QByteArray& content);
    /// The upload replaces a copy on the service that this device has never had: another device's
    /// edit, which must first be kept in the trash.
    static bool MustKeepRemoteCopy(const SyncRecord& record);
    /// Keeps the service's copy that an upload is about to replace in the trash.
    [[nodiscard]] SafeFile::Error KeepInTrash(const SyncRecord& record, const QByteArray& content);

    // Other ways to carry out the decided commands (SyncApproval.cpp)

    /// True when they are harmless. Otherwise the run stops and the user is asked whether to go on.
    bool SyncApproval();
    /// Carries them out row by row through `SyncProvider::RemoteAction`.
    void ExecuteSyncOld();

    // Receiving the folders that others share through Dropbox (SyncSharedFolders.cpp)

    /// Scans for them and lets the user choose. Does nothing during a run, or with another back-end.
    void LoadDropboxShareMarkers();
    /// The back-end's scan has found these.
    void LoadDropboxShareMarkersComplete(const QStringList& folders);

    /// Asks the launch screen for its notice about a reset database.
    bool syncDatabaseReset = false;

private:
    using Phase = void (Sync::*)();

    void FullSync();
    void BeginRun();
    void DropRun();
    void RunFailureCallback();
    /// Ends the run if a statement has failed in it.
    bool CancelOnDatabaseError();
    void CancelWithAlert(const QString& text);

    void FullSyncImplement();
    /// Scenes outside the folders that others share, made here or come from the account signed in.
    int ScenesToUpload();
    /// The scene came from or went to an account other than the one signed in, and stays out of this
    /// one. So does a scene whose origin cannot be read.
    bool IsFromOtherAccount(const QString& key);
    /// A scene of the account signed in, outside what others share.
    bool IsOwnScene(const SyncRecord& record);
    /// Under a folder that someone shares, or once shared.
    bool IsShared(const QString& path) const;
    void NoteOriginIfInStep(const SyncRecord& record);
    void AskToUploadForAccount(int sceneCount);
    void AccountAnswered(int button);
    /// Under a folder that someone shares, though not with the account now signed in: it came to this
    /// device through another account.
    bool IsForeignShare(const QString& path) const;
    bool IsListedShare(const QString& path) const;
    bool IsShareFolder(const QString& folder) const;
    /// The account's own synced scenes that the decided commands take off the device because the listing
    /// no longer names them, by key.
    struct Vanished {
        QMap<QString, QString> paths;
        int synced = 0;
        /// So many that the store may have lost them, rather than other devices deleted them.
        bool AreMany() const;
    };
    Vanished VanishedScenes(const QHash<QString, SyncRecord>& records);
    /// Applies the answer to the scenes that it was about, unless others have gone since, too many to
    /// take without asking. False when it must be asked again.
    bool ApplyVanishedAnswer(QHash<QString, SyncRecord>& records, const Vanished& vanished);
    void AskAboutVanished(const Vanished& vanished);
    void VanishedAnswered(int button, const QSet<QString>& keys);
    bool CheckLocalChanges();
    /// Brings the rows up to date with the scenes folder and fills `toBeIndexed`.
    [[nodiscard]] SafeFile::Error ScanLocal();
    bool IsLeftOut(QString key) const;
    void StartExecuteSync();
    void ExecuteSync();
    void ExecuteDeleteLocal();
    void ExecuteUpload();
    void ExecuteDownload();
    void ExecuteDeleteRemote();
    void FinishRun();

    void DeleteLocalFile(const SyncRecord& record);
    /// Tells of what runs have put in the trash, unless a dialog is in the way.
    void TellOfTrash();
    bool IsAsScanned(const SyncRecord& record) const;
    /// Keeps this device's own last upload, which a download replaces, as the scene's one such copy.
    [[nodiscard]] SafeFile::Error KeepLastUpload(const SyncRecord& record, const QByteArray& content);
    bool RescueOpenScene(const SyncRecord& record);

    void ShowApproval(const std::deque<SyncRecord>& records);
    void ApprovalAnswered(int button);
    void ExecuteRecord(const SyncRecord& record);
    /// Only once every file in it has reached the trash.
    void TrashFolder(const QString& path);
    void ExecuteSuccess(const QString& key);

    Dropbox* SelectedDropbox() const;
    void LoadDropboxShareMarkersFailure();
    void LoadDropboxShareMarkersCancel();
    void MenuReceiveFoldersOK(const QStringList& folders);

    Document& theDoc;
    SyncDatabase database;
    SyncIndexer indexer;
    std::shared_ptr<SyncProvider> syncProvider;
    Callback<> afterSyncCallback;
    Callback<> syncFailureCallback;

    /// Exists while a run goes on. Its later steps are bound to this, and so end with it.
    std::unique_ptr<Owner> run;
    std::deque<SyncIndexer::Job> toBeIndexed;
    /// The keys of files and folders that this run must not touch on either side.
    QSet<QString> leftOut;
    std::vector<RemoteFile> listing;
    std::deque<Phase> syncPhases;
    /// What the user answered about vanished scenes, for the run that the answer starts: it acts on a
    /// listing made after the answer.
    struct VanishedAnswer {
        bool uploadAgain = false;
        QSet<QString> keys;
    };
    std::optional<VanishedAnswer> vanishedAnswer;
    SyncTrashNotice trashNotice;
};
