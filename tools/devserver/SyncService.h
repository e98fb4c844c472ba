#pragma once

#include "devserver/Exchange.h"
#include "devserver/Records.h"

#include <QJsonArray>

#include <optional>

namespace Dev {

class AccountService;

/// The stored files, the calls under /api/pvsync/v1/, and the signed per-file addresses. Users are
/// named by their keys. Paths that differ only in letter case name one file.
class SyncService {
public:
    explicit SyncService(const AccountService& accounts) : accounts(accounts) {}

    void Put(const QString& owner, const QString& path, const File& file);
    void Remove(const QString& owner, const QString& path);
    void Forget(const QString& owner) { files.remove(owner); }
    /// Forgets these paths of the owner's; all of them when none is named.
    void Forget(const QString& owner, const QStringList& paths);
    QMap<QString, File> FilesOf(const QString& owner) const;
    void Share(const QString& owner, const QString& folder, const QString& guest, Access access);
    void Unshare(const QString& owner, const QString& folder, const QString& guest);

    qint64 Now() const;
    void SetTime(qint64 seconds) { fixedTime = seconds; }
    /// A guest finds a share under "<folder>/<owner's key>/"; under "<owner's key>/" when it is empty.
    void ListSharesUnder(const QString& folder) { sharesFolder = folder; }

    /// No value for a request that is not this service's.
    std::optional<Reply> Handle(const Request& request);

private:
    struct Stored {
        QString path;
        File file;
        QString md5;
    };
    struct SharedFolder {
        QString owner;
        /// Ends with a slash.
        QString prefix;
        QString guest;
        Access access;
    };
    struct Place {
        QString owner;
        QString path;
    };

    /// The part of a guest's path before the owner's key.
    QString SharePrefix() const { return sharesFolder.isEmpty() ? QString() : sharesFolder + '/'; }
    /// Where a path of the user's listing really lies; no value when the user may not change it.
    std::optional<Place> WritablePlace(const QString& user, const QString& path) const;
    QString Grant(const QString& method, const Place& place) const;
    QString Address(const QString& origin, const QString& method, const Place& place) const;

    Reply List(const QString& user, const QString& origin) const;
    Reply PermitUploads(const QString& user, const QString& origin, const QJsonArray& paths) const;
    Reply Delete(const QString& user, const QJsonArray& paths);
    Reply Transfer(const Request& request);

    const AccountService& accounts;
    const QString signingKey = RandomToken();
    /// By owner, then by lower-case path.
    QMap<QString, QMap<QString, Stored>> files;
    QList<SharedFolder> shares;
    std::optional<qint64> fixedTime;
    QString sharesFolder;
};

} // namespace Dev
