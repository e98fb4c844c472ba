#pragma once

#include "Sync/Dropbox/DropboxClient.h"
#include "Sync/SyncProvider.h"

#include <QSet>

/// The sync back-end for a folder in the user's Dropbox, which the user authorises through the maker's relay.
/// It also finds the folders that other users have shared. The program itself never selects it.
class Dropbox : public SyncProvider {
public:
    /// The value of the preference `syncProvider` that stands for this back-end.
    static inline const QString preferenceValue = QStringLiteral("DROPBOX");
    // Keys of the encrypted store.
    static inline const QString bearerTokenKey = QStringLiteral("dropboxBearerToken");
    static inline const QString collaborationNameKey = QStringLiteral("collaborationName");

    explicit Dropbox(Document& theDoc);

    void Open() override;
    void Close() override;
    void CancelPriorRequests() override;
    bool IsAuthorized() const override;
    bool HasAddress() const override;
    void Deauthorize() override;
    void SetupPage(DialogBox& box) override;
    void RequestTimeout() override;

    void LoadFullState() override;
    void DoDownloads() override;
    void DoUploads() override;
    void DoRemoteDeletions() override;
    void RemoteAction(const SyncRecord& record, Callback<> success) override;

    /// Looks for shared folders that have not been received yet. Ends with
    /// `Sync::LoadDropboxShareMarkersComplete` or with `Sync::CancelSync`.
    void LoadShareMarkers();
    /// Moves one of those into "Shared With Me".
    void MoveReceivedFolder(const QString& name);

    /// Where a path relative to the scenes folder lies in the user's Dropbox, and the way back.
    static QString GetDropboxPath(const QString& scenesFolderPath);
    static QString GetScenesFolderPath(const QString& dropboxPath);

private:
    enum class Process { None, ScanScenes, ScanShareMarkers };
    using Handler = void (Dropbox::*)(const DropboxEvent&);

    // Requests and their faults (Dropbox.cpp)
    void RegisterAllEventListeners();
    void RegisterEventListener(DropboxEvent::Type type, Handler handler);
    void SaveRequest(const DropboxClient::Request& request);
    bool PurgeRequest(const DropboxClient::Request& request);
    void RestartWatchdog();
    void StoreBearerToken(const QString& token);
    void ConnectionFault(const DropboxEvent& event);
    void AccessTokenFault(const DropboxEvent& event);
    void FaultHandler(const DropboxEvent& event);

    // Signing in and out (DropboxSetup.cpp)
    void AddSignInForm(DialogBox& box);
    void SetupReturn(DialogBox& box);
    bool IsSignInInProgress() const;
    void MenuSignIn(const QString& typedName);
    void MenuSignOut();
    void CancelDropboxSetup();
    void RequestToken();
    void RequestTokenAgain();
    void AskForAuthorization(const QString& text);
    void AuthorizeDialogResult(int button);
    void GetAccessToken();
    void GetAccessTokenComplete(const QByteArray& reply);
    void GetAccessTokenError();

    // The two scans (DropboxScans.cpp)
    void StartScan(Process process);
    void SaveListingRequest(const DropboxClient::Request& request);
    void MetaDataResult(const DropboxEvent& event);
    void MetaDataFault(const DropboxEvent& event);
    void ContinueScan();
    void LoadRemoteStackItems();
    void ScanScenesMetaData(const DropboxFile& page);
    void ReportRemoteItem(const QString& path, const DropboxFile& entry);
    /// For a content that the device has never had, a text that differs from every MD5.
    QString RemoteMd5(const QString& path, const DropboxFile& entry) const;
    void LoadRemoteShareStack();
    void ScanShareMarkerMetaData(const DropboxFile& listing);
    void WrapScanShareMarkerMetaData();

    // Transfers (DropboxTransfers.cpp)
    void DoNextRecord(std::deque<SyncRecord>& records, const Callback<>& done);
    /// False when the command of `syncRecord` needs no request, and so is over already.
    bool StartCommand();
    DropboxClient::Request StartUpload(const QString& path);
    DropboxClient::Request StartDownload(const QString& path);
    void FileOperationSuccess(const DropboxEvent& event);
    void FileDeleteFault(const DropboxEvent& event);
    void FileOperationFailure(const DropboxEvent& event);

    /// Exists while the back-end is open.
    std::unique_ptr<DropboxClient> dropboxClient;
    /// What a cancel aborts and the watchdog waits for.
    QList<DropboxClient::Request> openRequests;
    /// The one among them that carries out the command of `syncRecord`.
    DropboxClient::Request recordRequest;

    Process dropboxProcess = Process::None;
    /// Folders that are still to be listed.
    QStringList remoteScanStack;
    /// Listings in flight.
    int pendingMetaData = 0;
    /// The scene folders in whose pages a marker has turned up.
    QSet<QString> markedFolders;
    /// The top-level folders that hold a marker, and those of them that can be received.
    QStringList shareMarkerDeepFolders;
    QStringList shareMarkerFolders;
};
