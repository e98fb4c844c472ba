/*
 * Hands out a byte array chunk by chunk and keeps the offset, the remaining resends and the upload
 * id.
 */
#include "Sync/Dropbox/ChunkedUploadSession.h"

#include <stdexcept>

ChunkedUploadSession::ChunkedUploadSession(const QString& path, const QString& fileName, QByteArray data,
                                           int retryCount, qint64 chunkedSize, DropboxUploadOptions options)
    : fileName(fileName),
      filePathWithName(path + '/' + fileName),
      options(std::move(options)),
      data(std::move(data)),
      chunkedSize(chunkedSize > 0 ? chunkedSize : defaultChunkedSize),
      retryCount(retryCount) {}

QByteArray ChunkedUploadSession::getNext() {
    // The offset moves on before the read: 10 bytes in chunks of 4 give starts 0, 4 and 8, then an
    // empty result.
    offset += chunkedSize;
    return data.mid(currentOffset(), chunkedSize);
}

bool ChunkedUploadSession::retry() {
    if (retryCount <= 0)
        return false;
    --retryCount;
    // The next getNext returns the same chunk again.
    offset -= chunkedSize;
    return true;
}

void ChunkedUploadSession::setUploadId(const QString& uploadId) {
    if (!id.isEmpty())
        throw std::logic_error("uploadId has been set, you cannot modify it!");
    id = uploadId;
}
