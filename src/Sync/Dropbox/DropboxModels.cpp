/*
 * Builds the models from the JSON of Dropbox replies. `Object` and `Array` throw
 * `DropboxDecodeError` where a needed structure is missing, whereas most plain fields fall back to
 * empty, zero or false. Version-1 files and version-2 listing entries both end up as
 * `DropboxFile`, so callers handle one type. `ContentHash` computes locally the digest that a
 * listing gives for a file.
 */
#include "Sync/Dropbox/DropboxModels.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Part of Dropbox's definition of the digest: with another size, files longer than one block would
// never match.
constexpr qsizetype hashBlockSize = 4 * 1024 * 1024;

QJsonObject Object(const QJsonValue& value) {
    if (!value.isObject())
        throw DropboxDecodeError("The reply lacks an object.");
    return value.toObject();
}

QJsonArray Array(const QJsonValue& value) {
    if (!value.isArray())
        throw DropboxDecodeError("The reply lacks a list.");
    return value.toArray();
}

// Accepts both a JSON true and the text "true". Anything else, a missing field included, is false.
bool Flag(const QJsonValue& value) {
    return value.toBool() || value.toString() == "true";
}

DropboxFile ListingEntry(const QJsonObject& entry, const QString& folder) {
    const QString name = entry["name"].toString();
    // The name becomes the last component of a path, so a slash in it would put the entry in some
    // other folder.
    if (name.isEmpty() || name.contains('/'))
        throw DropboxDecodeError("A listed name is not valid.");
    // "a.txt" in "Work" gets the path "Work/a.txt". A folder has no size and gets 0, and a deleted
    // entry is never marked as a folder, since both marks come from the one tag.
    return {.bytes = entry["size"].toInteger(),
            .modified = QDateTime::fromString(entry["server_modified"].toString(), Qt::ISODate),
            .isDir = entry[".tag"] == "folder",
            .path = folder + '/' + name,
            .rev = entry["rev"].toString(),
            .isDeleted = entry[".tag"] == "deleted",
            .hash = entry["content_hash"].toString().toLower()};
}

} // namespace

DropboxFile DropboxFile::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    // Missing `contents` become an empty list before `decodeList` sees them, so a plain file does
    // not throw. Entries inside are decoded by this same method.
    return {.thumbExists = Flag(json["thumb_exists"]),
            .bytes = json["bytes"].toInteger(),
            .modified = QDateTime::fromString(json["modified"].toString(), Qt::RFC2822Date),
            .isDir = Flag(json["is_dir"]),
            .icon = json["icon"].toString(),
            .root = json["root"].toString(),
            .mimeType = json["mime_type"].toString(),
            .size = json["size"].toString(),
            .path = json["path"].toString(),
            .rev = json["rev"].toString(),
            .revision = json["revision"].toInteger(),
            .isDeleted = json["is_deleted"].toVariant().toBool(),
            .hash = json["hash"].toString(),
            .contents = decodeList(json["contents"].toArray())};
}

std::vector<DropboxFile> DropboxFile::decodeList(const QJsonValue& value) {
    std::vector<DropboxFile> files;
    for (const QJsonValue element : Array(value))
        files.push_back(decode(element));
    return files;
}

DropboxFile DropboxFile::decodeListing(const QJsonValue& value, const QString& path) {
    const QJsonObject json = Object(value);
    // The page is shown as a folder whose `hash` is the cursor, which `list_folder_continue` sends
    // back for the next page.
    DropboxFile folder{
        .isDir = true, .path = path, .hash = json["cursor"].toString(), .hasMore = Flag(json["has_more"])};
    for (const QJsonValue entry : Array(json["entries"]))
        folder.contents.push_back(ListingEntry(Object(entry), path));
    return folder;
}

// Hashes each block and then the joined binary digests: 9 MiB makes blocks of 4, 4 and 1 MiB, so
// the outer hash reads 3 times 32 bytes. The result is lower-case hex, as `ListingEntry` makes the
// listed hashes, so the two can be compared as text.
QString DropboxFile::ContentHash(const QByteArray& content) {
    QCryptographicHash whole(QCryptographicHash::Sha256);
    for (qsizetype start = 0; start < content.size(); start += hashBlockSize)
        whole.addData(
            QCryptographicHash::hash(content.mid(start, hashBlockSize), QCryptographicHash::Sha256));
    return whole.result().toHex();
}

AccountInfo AccountInfo::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    // The quota is the one nested part that must be there; without it the whole account is
    // rejected.
    const QJsonObject quota = Object(json["quota_info"]);
    return {.uid = json["uid"].toInteger(),
            .country = json["country"].toString(),
            .displayName = json["display_name"].toString(),
            .quotaInfo_normal = quota["normal"].toInteger(),
            .quotaInfo_quota = quota["quota"].toInteger(),
            .quotaInfo_shared = quota["shared"].toInteger(),
            .referral_link = json["referral_link"].toString(),
            .email = json["email"].toString()};
}

SharesInfo SharesInfo::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    return {.url = json["url"].toString(), .expires = json["expires"].toString()};
}

Delta Delta::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    Delta delta{.reset = Flag(json["reset"]),
                .cursor = json["cursor"].toString(),
                .has_more = Flag(json["has_more"])};
    for (const QJsonValue entry : Array(json["entries"])) {
        // A path paired with null is one that is gone.
        const QJsonArray pair = Array(entry);
        // Index 0 is the path and index 1 the file's data. If the second is missing altogether it
        // is undefined rather than null, so the entry goes to `decode` and throws instead of
        // passing for a deletion.
        delta.entries.push_back(pair.at(1).isNull()
                                    ? DropboxFile{.path = pair.at(0).toString(), .isDeleted = true}
                                    : DropboxFile::decode(pair.at(1)));
    }
    return delta;
}

ChunkedUpload ChunkedUpload::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    // The id is required because the following chunks and the commit name the upload by it.
    if (json["upload_id"].toString().isEmpty())
        throw DropboxDecodeError("The reply names no upload.");
    return {.uploadId = json["upload_id"].toString(),
            .offset = json["offset"].toInteger(),
            .expires = json["expires"].toString()};
}

CopyRef CopyRef::decode(const QJsonValue& value) {
    const QJsonObject json = Object(value);
    return {.copy_ref = json["copy_ref"].toString(), .expires = json["expires"].toString()};
}
