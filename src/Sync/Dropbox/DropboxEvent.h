#pragma once

#include "Sync/Dropbox/DropboxModels.h"

#include <memory>
#include <variant>

class DropboxRequest;

/// What an event is about. `Connection` and `AccessToken` have only faults, which any request may meet.
enum class DropboxTopic {
    Connection,
    RequestToken,
    AccessToken,
    AccountInfo,
    PutFile,
    FileCopy,
    FileCreateFolder,
    FileDelete,
    FileMove,
    GetFile,
    Metadata,
    Thumbnails,
    Token,
    AccountCreate,
    Revision,
    Restore,
    Search,
    Shares,
    Media,
    Delta,
    CopyRef,
    ChunkedUpload,
    CommitChunkedUpload,
};

/// The reply had another status than 200. Unless that is 304 for a listing, another event follows.
struct DropboxStatusReport {
    int httpStatus = 0;
    QString path;
};

struct DropboxFailure {
    /// 0 when no reply came.
    int httpStatus = 0;
    /// What the reply held, or why it could not be decoded.
    QString text;

    bool IsNotFound() const;
};

/// What the Dropbox client tells its listeners.
struct DropboxEvent {
    struct Type {
        static constexpr Type Result(DropboxTopic topic) { return {topic, false}; }
        static constexpr Type Fault(DropboxTopic topic) { return {topic, true}; }

        /// Such as "DropboxEvent_MetadataResult".
        QString Name() const;
        auto operator<=>(const Type&) const = default;

        DropboxTopic topic;
        bool isFault;
    };

    /// A fault always carries a `DropboxFailure`; a `QByteArray` is a raw reply.
    using ResultObject =
        std::variant<DropboxFailure, DropboxStatusReport, QByteArray, AccountInfo, DropboxFile,
                     std::vector<DropboxFile>, SharesInfo, Delta, CopyRef, ChunkedUpload>;

    /// Null when the event carries something else.
    template <class Model>
    const Model* As() const {
        return std::get_if<Model>(&resultObject);
    }

    Type type;
    std::shared_ptr<DropboxRequest> request;
    ResultObject resultObject;
};
