#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <stdexcept>
#include <vector>

/// Thrown by each `decode` below for a value that lacks the model's form.
class DropboxDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A file or a folder, in the terms of version 1.
struct DropboxFile {
    static DropboxFile decode(const QJsonValue& value);
    static std::vector<DropboxFile> decodeList(const QJsonValue& value);
    /// One page of a version-2 listing of the folder at `path`. Its `hash` is the listing's cursor, and a
    /// file's is the `ContentHash` of its bytes.
    static DropboxFile decodeListing(const QJsonValue& value, const QString& path);

    /// The digest by which Dropbox tells contents apart.
    static QString ContentHash(const QByteArray& content);

    /// The last component of the path.
    QString Name() const { return path.section('/', -1); }

    bool thumbExists = false;
    qint64 bytes = 0;
    QDateTime modified;
    bool isDir = false;
    QString icon;
    QString root;
    QString mimeType;
    /// For people, such as "2.1 KB".
    QString size;
    QString path;
    QString rev;
    qint64 revision = 0;
    bool isDeleted = false;
    QString hash;
    std::vector<DropboxFile> contents;
    /// Further pages of `contents` follow.
    bool hasMore = false;
};

struct AccountInfo {
    static AccountInfo decode(const QJsonValue& value);

    qint64 uid = 0;
    QString country;
    QString displayName;
    // In bytes.
    qint64 quotaInfo_normal = 0;
    qint64 quotaInfo_quota = 0;
    qint64 quotaInfo_shared = 0;
    QString referral_link;
    QString email;
};

/// A link to a file.
struct SharesInfo {
    static SharesInfo decode(const QJsonValue& value);

    QString url;
    QString expires;
};

/// What has changed since a cursor.
struct Delta {
    static Delta decode(const QJsonValue& value);

    std::vector<DropboxFile> entries;
    bool reset = false;
    QString cursor;
    bool has_more = false;
};

/// How far an upload in chunks has come.
struct ChunkedUpload {
    static ChunkedUpload decode(const QJsonValue& value);

    QString uploadId;
    qint64 offset = 0;
    QString expires;
};

/// Lets another account copy a file.
struct CopyRef {
    static CopyRef decode(const QJsonValue& value);

    QString copy_ref;
    QString expires;
};
