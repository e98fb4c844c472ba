#pragma once

#include "Platform/Signal.h"
#include "Sync/Dropbox/ChunkedUploadSession.h"
#include "Sync/Dropbox/DropboxConfig.h"
#include "Sync/Dropbox/DropboxRequest.h"
#include "Sync/Dropbox/OAuthHelper.h"

#include <QJsonObject>

#include <map>

/// Speaks the Dropbox HTTP API: the signed file operations of version 1 and the folder listing of version 2.
/// An operation gives the request it has started and answers through events. Unless it is aborted, every
/// request ends with one result or one fault: its own, `Connection`, or `AccessToken` for a refused token.
class DropboxClient : public Owner {
public:
    using Request = std::shared_ptr<DropboxRequest>;
    using Listener = Callback<void(const DropboxEvent&)>;

    static constexpr int defaultSearchLimit = 1000;

    DropboxClient(Host& host, DropboxConfig config) : config(std::move(config)), host(host) {}

    void AddEventListener(DropboxEvent::Type type, Listener listener);
    void RemoveEventListeners(const Owner& owner);

    Request accountInfo();

    /// With a copy reference, that is the source and `fromPath` is not sent.
    Request fileCopy(const QString& fromPath, const QString& toPath,
                     const QString& root = DropboxConfig::DROPBOX, const QString& fromCopyRef = {});
    Request fileCreateFolder(const QString& path, const QString& root = DropboxConfig::DROPBOX);
    Request fileDelete(const QString& path, const QString& root = DropboxConfig::DROPBOX);
    Request fileMove(const QString& fromPath, const QString& toPath,
                     const QString& root = DropboxConfig::DROPBOX);

    Request metadata(const QString& path, int fileLimit, const QString& hash, bool list,
                     bool includeDeleted = false, const QString& rev = {}, const QString& locale = {},
                     const QString& root = DropboxConfig::DROPBOX);
    /// The body's `path` is relative to the top-level folder. Answers with `Metadata` events.
    Request list_folder(const QJsonObject& body);
    /// The page that follows one whose `hasMore` is set.
    Request list_folder_continue(const DropboxFile& page);

    Request thumbnails(const QString& path, const QString& size = {},
                       const QString& root = DropboxConfig::DROPBOX);
    Request getFile(const QString& path, const QString& rev = {},
                    const QString& root = DropboxConfig::DROPBOX);
    Request putFile(const QString& path, const QString& fileName, const QByteArray& data,
                    const DropboxUploadOptions& options = {});
    /// Raises a `ChunkedUpload` result per chunk and ends with a `CommitChunkedUpload` event. The request
    /// stands for the whole upload.
    Request chunkedUpload(const QString& path, const QString& fileName, const QByteArray& data,
                          int retryCount = ChunkedUploadSession::defaultRetryCount,
                          qint64 chunkedSize = ChunkedUploadSession::defaultChunkedSize,
                          const DropboxUploadOptions& options = {});

    Request revisions(const QString& path, const QString& root = DropboxConfig::DROPBOX);
    Request restore(const QString& path, const QString& rev, const QString& locale = {},
                    const QString& root = DropboxConfig::DROPBOX);
    Request search(const QString& path, const QString& query, int fileLimit = defaultSearchLimit,
                   bool includeDeleted = false, const QString& root = DropboxConfig::DROPBOX);
    Request shares(const QString& path, const QString& root = DropboxConfig::DROPBOX);
    Request media(const QString& path, const QString& locale = {},
                  const QString& root = DropboxConfig::DROPBOX);
    Request delta(const QString& cursor = {}, const QString& locale = {});
    Request copyRef(const QString& path, const QString& root = DropboxConfig::DROPBOX);

    /// Read anew for every request.
    DropboxConfig config;
    /// Bytes of some request went in either direction.
    Signal<> progressed;

private:
    using Parameters = OAuthHelper::Parameters;
    using ResultType = DropboxRequest::ResultType;
    using Session = std::shared_ptr<ChunkedUploadSession>;

    QString Address(const QString& server, const QString& path) const;
    HttpRequest Signed(const QByteArray& method, const QString& address, const Parameters& parameters) const;
    HttpRequest Get(const QString& server, const QString& path, const Parameters& parameters = {}) const;
    HttpRequest Post(const QString& server, const QString& path, const Parameters& parameters) const;
    HttpRequest Upload(const QByteArray& method, const QString& path, const Parameters& parameters,
                       const QString& fileName, const QByteArray& data) const;
    Request List(const QString& endPoint, const QJsonObject& body, const QString& path);

    Request Start(DropboxTopic topic, ResultType resultType, const HttpRequest& http,
                  const QString& pathReference = {});
    void Load(const Request& request, const HttpRequest& http);
    void Send(DropboxRequest& request, const HttpRequest& http, Callback<void(const HttpResponse&)> done);
    void Answered(const Request& request, const HttpResponse& response);
    void Raise(const DropboxEvent& event);

    void SendChunk(const Request& request, const Session& session);
    void ChunkAnswered(const Request& request, const Session& session, const HttpResponse& response);
    void Commit(const Request& request, const ChunkedUploadSession& session);

    Host& host;
    std::map<DropboxEvent::Type, Signal<const DropboxEvent&>> listeners;
};
