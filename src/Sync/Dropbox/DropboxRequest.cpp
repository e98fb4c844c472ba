/*
 * Turns the body of a reply into the model that resultType names. Decode() has ParseJson() parse
 * the body and passes the value to that model's decoder. A DropboxDecodeError from either step
 * becomes a DropboxFailure with the HTTP status and the reason.
 */
#include "Sync/Dropbox/DropboxRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonValue ParseJson(const QByteArray& text) {
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(text, &error);
    if (document.isNull())
        throw DropboxDecodeError("The reply is not JSON: " + error.errorString().toStdString());
    // Both forms are let through, because a reply may be a bare array as well as an object.
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

// The flag is set first, so IsAborted() is already true during call.Abort().
void DropboxRequest::Abort() {
    aborted = true;
    call.Abort();
}

DropboxEvent::ResultObject DropboxRequest::Decode(const HttpResponse& response) const {
    const QByteArray& body = response.body;
    try {
        switch (resultType) {
        case ResultType::AccountInfo: return AccountInfo::decode(ParseJson(body));
        case ResultType::File: return DropboxFile::decode(ParseJson(body));
        case ResultType::FileList: return DropboxFile::decodeList(ParseJson(body));
        case ResultType::Listing: return DropboxFile::decodeListing(ParseJson(body), pathReference);
        case ResultType::SharesInfo: return SharesInfo::decode(ParseJson(body));
        case ResultType::Delta: return Delta::decode(ParseJson(body));
        case ResultType::CopyRef: return CopyRef::decode(ParseJson(body));
        case ResultType::ChunkedUpload: return ChunkedUpload::decode(ParseJson(body));
        // Raw replies skip parsing and are returned below as the bytes received.
        case ResultType::Raw: break;
        }
    } catch (const DropboxDecodeError& error) {
        return DropboxFailure{response.status, error.what()};
    }
    return body;
}
