#pragma once

#include "Sync/Dropbox/DropboxConfig.h"

#include <QByteArray>

/// How an upload treats what is there already, and where its path is named from.
struct DropboxUploadOptions {
    QString locale = {};
    bool overwrite = true;
    QString parent_rev = {};
    QString root = DropboxConfig::DROPBOX;
};

/// One upload in chunks that is in progress.
class ChunkedUploadSession {
public:
    static constexpr int defaultRetryCount = 3;
    static constexpr qint64 defaultChunkedSize = 4194304;

    ChunkedUploadSession(const QString& path, const QString& fileName, QByteArray data, int retryCount,
                         qint64 chunkedSize, DropboxUploadOptions options);

    /// Empty when all has been read.
    QByteArray getNext();
    /// Where the chunk that was read last begins.
    qint64 currentOffset() const { return offset - chunkedSize; }
    /// Steps back one chunk; false when no resend is left.
    bool retry();

    /// Empty until the first chunk has been answered.
    const QString& uploadId() const { return id; }
    /// Throws the second time.
    void setUploadId(const QString& uploadId);

    const QString fileName;
    const QString filePathWithName;
    const DropboxUploadOptions options;

private:
    const QByteArray data;
    const qint64 chunkedSize;
    int retryCount;
    qint64 offset = 0;
    QString id;
};
