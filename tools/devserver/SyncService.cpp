#include "devserver/SyncService.h"

#include "devserver/AccountService.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QUrl>

#include <algorithm>

namespace Dev {
namespace {

constexpr auto callRoot = "/api/pvsync/v1/";
constexpr auto fileRoot = "/files/";

bool IsPlainPath(const QString& path) {
    return std::ranges::none_of(
        path.split('/'), [](const QString& name) { return name.isEmpty() || name == "." || name == ".."; });
}

} // namespace

void SyncService::Put(const QString& owner, const QString& path, const File& file) {
    files[owner][path.toLower()] = {path, file,
                                    QCryptographicHash::hash(file.content, QCryptographicHash::Md5).toHex()};
}

void SyncService::Remove(const QString& owner, const QString& path) {
    files[owner].remove(path.toLower());
}

void SyncService::Forget(const QString& owner, const QStringList& paths) {
    if (paths.isEmpty())
        return Forget(owner);
    for (const QString& path : paths)
        Remove(owner, path);
}

QMap<QString, File> SyncService::FilesOf(const QString& owner) const {
    QMap<QString, File> result;
    for (const Stored& stored : files[owner])
        result[stored.path] = stored.file;
    return result;
}

void SyncService::Share(const QString& owner, const QString& folder, const QString& guest, Access access) {
    shares.append({owner, folder + '/', guest, access});
}

void SyncService::Unshare(const QString& owner, const QString& folder, const QString& guest) {
    shares.removeIf([&](const SharedFolder& share) {
        return share.owner == owner && share.prefix == folder + '/' && share.guest == guest;
    });
}

qint64 SyncService::Now() const {
    return fixedTime.value_or(QDateTime::currentSecsSinceEpoch());
}

std::optional<SyncService::Place> SyncService::WritablePlace(const QString& user, const QString& path) const {
    if (!IsPlainPath(path))
        return std::nullopt;
    const QString prefix = SharePrefix();
    if (!path.startsWith(prefix, Qt::CaseInsensitive))
        return Place{user, path};
    const QString inShares = path.mid(prefix.size());
    const Place shared{inShares.section('/', 0, 0), inShares.section('/', 1)};
    bool underOwnerKey = false;
    for (const SharedFolder& share : shares) {
        if (share.guest != user || share.owner != shared.owner)
            continue;
        if (share.access == Access::ReadWrite && shared.path.startsWith(share.prefix, Qt::CaseInsensitive))
            return shared;
        underOwnerKey = true;
    }
    return underOwnerKey ? std::nullopt : std::optional(Place{user, path});
}

QString SyncService::Grant(const QString& method, const Place& place) const {
    const QString permitted = method + ' ' + place.owner + '/' + place.path;
    return QMessageAuthenticationCode::hash(permitted.toUtf8(), signingKey.toUtf8(), QCryptographicHash::Sha1)
        .toHex();
}

QString SyncService::Address(const QString& origin, const QString& method, const Place& place) const {
    return origin + fileRoot + place.owner + '/' + QUrl::toPercentEncoding(place.path) +
           "?grant=" + Grant(method, place);
}

std::optional<Reply> SyncService::Handle(const Request& request) {
    if (request.path.startsWith(fileRoot))
        return Transfer(request);
    if (!request.path.startsWith(callRoot))
        return std::nullopt;

    const auto user = accounts.Authenticate(request);
    if (!user)
        return AccountService::DeadSession();
    const QString origin = "http://" + request.Header("Host");
    const QString call = request.Line().remove(callRoot);
    if (call == "GET GetDirectoryListing")
        return List(*user, origin);
    if (call != "POST RequestUploads" && call != "POST DeleteFiles")
        return std::nullopt;

    const QJsonValue paths = request.Json().value("files");
    if (!paths.isArray())
        return Reply::Error("validation-error", "The request lists no files.");
    return call == "POST DeleteFiles" ? Delete(*user, paths.toArray())
                                      : PermitUploads(*user, origin, paths.toArray());
}

Reply SyncService::List(const QString& user, const QString& origin) const {
    QJsonObject entries;
    const auto list = [&](const QString& owner, const QString& prefix, const QString& shownUnder) {
        for (const Stored& stored : files[owner]) {
            if (!stored.path.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            entries.insert(shownUnder + stored.path,
                           QJsonObject{{"size", qint64(stored.file.content.size())},
                                       {"md5", stored.md5},
                                       {"modified", stored.file.modified},
                                       {"url", Address(origin, "GET", {owner, stored.path})}});
        }
    };
    list(user, "", "");

    QJsonArray owners;
    for (const SharedFolder& share : shares) {
        if (share.guest != user)
            continue;
        list(share.owner, share.prefix, SharePrefix() + share.owner + '/');
        const QJsonObject owner{{"key", share.owner}, {"name", accounts.FullName(share.owner)}};
        if (!owners.contains(owner))
            owners.append(owner);
    }
    return Reply::Json({{"directoryListing", QJsonObject{{"files", entries}, {"sharingUserInfos", owners}}}});
}

Reply SyncService::PermitUploads(const QString& user, const QString& origin, const QJsonArray& paths) const {
    QJsonArray permissions;
    for (const auto& path : paths) {
        const auto place = WritablePlace(user, path.toString());
        permissions.append(
            QJsonObject{{"requested", path},
                        {"uploadUrl", place ? QJsonValue(Address(origin, "PUT", *place)) : QJsonValue()}});
    }
    return Reply::Json({{"uploadPermissions", permissions}});
}

Reply SyncService::Delete(const QString& user, const QJsonArray& paths) {
    for (const auto& path : paths) {
        if (const auto place = WritablePlace(user, path.toString()))
            Remove(place->owner, place->path);
    }
    return Reply::Json({});
}

Reply SyncService::Transfer(const Request& request) {
    const Place place{request.path.section('/', 2, 2), request.path.section('/', 3)};
    if (request.Query().value("grant") != Grant(request.method, place))
        return {.status = 403, .body = "Forbidden"};
    if (request.method == "PUT") {
        Put(place.owner, place.path, {request.body, Now()});
        return {};
    }
    const auto& owned = files[place.owner];
    const auto stored = owned.find(place.path.toLower());
    if (stored == owned.end())
        return Reply::NotFound();
    return {.body = stored->file.content, .contentType = "application/octet-stream"};
}

} // namespace Dev
