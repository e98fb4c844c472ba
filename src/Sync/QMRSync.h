#pragma once

#include "Platform/HttpClient.h"
#include "Platform/Timer.h"
#include "Sync/SyncProvider.h"

#include <QHash>
#include <QJsonObject>

/// The back-end for the maker's sync service (docs/SERVICES.md): JSON calls that carry the account's
/// token, and whole files that move to and from the addresses it hands out. One request is in flight at
/// a time.
class QMRSync : public SyncProvider {
public:
    explicit QMRSync(Document& theDoc);

    void Close() override;
    void CancelPriorRequests() override;
    bool IsAuthorized() const override;
    bool HasAddress() const override;
    void SetupPage(DialogBox& box) override;
    void RequestTimeout() override;

    void LoadFullState() override;
    void DoDownloads() override;
    void DoUploads() override;
    void DoRemoteDeletions() override;

private:
    using ReplyHandler = Callback<void(const QJsonObject&)>;
    using ContentHandler = Callback<void(const QByteArray&)>;

    void RemoteDirectoryListingDone(const QJsonObject& reply);
    void GotUploadPermissions(const QJsonObject& reply);
    void DoNextUpload();
    /// False when the row is passed over.
    bool StartUpload();
    void RemoteCopyReceived(const QByteArray& content);
    /// What this run's listing promised for the row.
    static bool IsListedContent(const SyncRecord& record, const QByteArray& content);
    void DoNextDownload();
    void DownloadComplete(const QByteArray& content);
    void RemoteDeleteComplete();

    /// A call without a body is a GET.
    void SyncAPI(const QString& name, const std::optional<QJsonObject>& body, const ReplyHandler& handler);
    void APILoadComplete(const HttpResponse& response, const ReplyHandler& handler);
    void APIError(const QString& detail, const QString& reason = "Error");
    void Transfer(const HttpRequest& request, const ContentHandler& handler);
    void TransferError(const QString& detail, const QString& reason = "Error");
    void Send(const HttpRequest& request, Callback<void(const HttpResponse&)> done);

    HttpCall loader;
    /// Runs from the moment a request is sent until it ends.
    Timer timer;
    SyncRecord transferRecord;
    /// The download addresses of the rows to upload, by key, which the upload addresses replace.
    QHash<QString, QString> listedAddresses;
};
