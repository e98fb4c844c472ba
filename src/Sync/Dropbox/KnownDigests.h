#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// The engine compares contents by MD5, and Dropbox lists them by a digest of its own. This pairs the two
/// for the contents that a record has met. As text it is kept in the record's `remoteUrl`, for which the
/// back-end has no other use: it fetches files by their paths.
class KnownDigests {
public:
    explicit KnownDigests(QString text = {}) : text(std::move(text)) {}

    KnownDigests& Add(const QString& contentHash, const QString& md5);
    KnownDigests& Add(const QByteArray& content);
    std::optional<QString> Md5Of(const QString& contentHash) const;

    const QString& Text() const { return text; }

private:
    /// Lines of "<content hash> <MD5>".
    QString text;
};
