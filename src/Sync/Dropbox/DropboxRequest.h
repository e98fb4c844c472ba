#pragma once

#include "Platform/HttpClient.h"
#include "Sync/Dropbox/DropboxEvent.h"

/// One operation of the Dropbox client that is under way, and how its reply is to be read.
class DropboxRequest {
public:
    enum class ResultType {
        Raw,
        AccountInfo,
        File,
        FileList,
        Listing,
        SharesInfo,
        Delta,
        CopyRef,
        ChunkedUpload
    };

    DropboxRequest(DropboxTopic topic, ResultType resultType, QString pathReference = {})
        : topic(topic), resultType(resultType), pathReference(std::move(pathReference)) {}

    /// No event of the request follows.
    void Abort();
    bool IsAborted() const { return aborted; }

    /// The model of `resultType`, or a `DropboxFailure` that says why the reply is none.
    DropboxEvent::ResultObject Decode(const HttpResponse& response) const;

    DropboxTopic topic;
    ResultType resultType;
    /// The path that a listing concerns.
    const QString pathReference;

private:
    friend class DropboxClient;
    HttpCall call;
    bool aborted = false;
};
