/*
 * Keeps the pairs as plain text, one per line, and searches them line by line.
 */
#include "Sync/Dropbox/KnownDigests.h"

#include "Sync/Dropbox/DropboxModels.h"
#include "Sync/SyncIndexer.h"

KnownDigests& KnownDigests::Add(const QString& contentHash, const QString& md5) {
    text += contentHash + ' ' + md5 + '\n';
    return *this;
}

KnownDigests& KnownDigests::Add(const QByteArray& content) {
    return Add(DropboxFile::ContentHash(content), SyncIndexer::Hash(content));
}

std::optional<QString> KnownDigests::Md5Of(const QString& contentHash) const {
    for (const QString& line : text.split('\n')) {
        // The space makes the whole hash match, not just a beginning of it. The first matching
        // line wins.
        if (line.startsWith(contentHash + ' '))
            return line.section(' ', 1);
    }
    return std::nullopt;
}
