/*
 * Tells missing files from other failures and gives event types their printable names.
 */
#include "Sync/Dropbox/DropboxEvent.h"

namespace {

constexpr int notFoundStatus = 404;
/// Version 2 answers every refusal with this status, and names the reason in the reply.
constexpr int refusedStatus = 409;

// Indexed by the topic's number, so the order must be that of `DropboxTopic`.
constexpr const char* topicNames[] = {
    "Connection",
    "RequestToken",
    "AccessToken",
    "AccountInfo",
    "PutFile",
    "FileCopy",
    "FileCreateFolder",
    "FileDelete",
    "FileMove",
    "GetFile",
    "Metadata",
    "Thumbnails",
    "Token",
    "AccountCreate",
    "Revision",
    "Restore",
    "Search",
    "Shares",
    "Media",
    "Delta",
    "CopyRef",
    "ChunkedUpload",
    "CommitChunkedUpload",
};
// Catches a missing name, but not two that are swapped.
static_assert(std::size(topicNames) == size_t(DropboxTopic::CommitChunkedUpload) + 1);

} // namespace

bool DropboxFailure::IsNotFound() const {
    // A 409 has many causes, so its text decides; a 404 needs no text.
    return httpStatus == notFoundStatus || (httpStatus == refusedStatus && text.contains("not_found"));
}

QString DropboxEvent::Type::Name() const {
    return QString("DropboxEvent_") + topicNames[size_t(topic)] + (isFault ? "Fault" : "Result");
}
