/*
 * Plays the Dropbox service for tests, with the files held in a map from path to content, without
 * leading slashes. Handle takes each request through a fixed course: it is recorded, its
 * authorization checked, then a queued fault applied or the call served. Serve picks the operation
 * from the request line and works on the map. Tests fill the map, queue answers and read back
 * requests through the public methods, which share one mutex with Handle.
 */
#include "sync/DropboxStandIn.h"

#include "support/Driver.h"

#include <QJsonArray>
#include <QMessageAuthenticationCode>

using Dev::Reply;

namespace {

constexpr auto appKey = "app-key";
constexpr auto appSecret = "app secret";
// The HMAC key of OAuth: the app's secret percent-encoded, its space as "%20", then "&" and the
// token's secret, which is empty here.
constexpr auto signingKey = "app%20secret&";
// Three children in a folder are enough to need a second page.
constexpr int pageSize = 2;

// Dropbox hashes a file in blocks of 4 MiB and then hashes the joined block hashes. For content
// that fills no more than one block, that is this function applied twice.
QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

Reply Entry(const QString& path) {
    return Reply::Json({{"path", '/' + path}});
}

} // namespace

void DropboxStandIn::Configure(Driver& driver) const {
    // One listener plays all the hosts; the start of the path ("/1/", "/2/" or "/relay/") tells
    // them apart.
    for (const char* key : {"dropboxApiHost", "dropboxContentHost", "dropboxApiV2Host"})
        driver.SetSetting(key, listener.Url());
    driver.SetSetting("dropboxAuthorizeUrl", listener.Url() + "/relay/authorize");
    driver.SetSetting("dropboxRetrieveUrl", listener.Url() + "/relay/retrieve");
    driver.SetSetting("dropboxAppKey", appKey);
    driver.SetSetting("dropboxAppSecret", appSecret);
}

void DropboxStandIn::Put(const QString& path, const QByteArray& content) {
    const std::scoped_lock lock(mutex);
    files[path] = content;
}

void DropboxStandIn::Remove(const QString& path) {
    const std::scoped_lock lock(mutex);
    files.remove(path);
}

QMap<QString, QByteArray> DropboxStandIn::Files() const {
    const std::scoped_lock lock(mutex);
    return files;
}

void DropboxStandIn::Answer(const QString& pattern, const Reply& reply, int times) {
    const std::scoped_lock lock(mutex);
    faults.Add(pattern, reply, times);
}

void DropboxStandIn::LoseReply(const QString& pattern) {
    const std::scoped_lock lock(mutex);
    faults.Add(pattern, Dev::Fault::LoseReply, 1);
}

QList<Dev::Request> DropboxStandIn::Requests(const QString& pattern) const {
    const std::scoped_lock lock(mutex);
    QList<Dev::Request> matching = requests;
    // Filters a copy, so the record itself stays whole. The pattern may match anywhere in the
    // method and path.
    matching.removeIf([&](const Dev::Request& request) { return !request.Line().contains(pattern); });
    return matching;
}

void DropboxStandIn::ForgetRequests() {
    const std::scoped_lock lock(mutex);
    requests.clear();
}

Dev::Fields DropboxStandIn::Parameters(const Dev::Request& request) {
    Dev::Fields parameters = request.Query();
    // Only a form body holds parameters; that of an upload is file content.
    if (request.Header("Content-Type") == "application/x-www-form-urlencoded")
        parameters.insert(request.Form());
    return parameters;
}

Reply DropboxStandIn::Handle(const Dev::Request& request) {
    const std::scoped_lock lock(mutex);
    // Recorded before any check, so tests also see requests that are refused or made to fail.
    requests << request;
    // A refused request returns before the queue is asked and so uses up no queued answer.
    if (!IsAuthorized(request))
        return {.status = 401};
    const auto misbehaviour = faults.Next(request);
    // A queued reply is sent instead of serving the call, so the files stay as they were.
    if (misbehaviour && std::holds_alternative<Reply>(*misbehaviour))
        return std::get<Reply>(*misbehaviour);
    Reply reply = Serve(request);
    // Any other fault strikes after the call has been served: the change is kept and only the
    // reply is cut, as when a connection drops late.
    reply.cut = misbehaviour.has_value();
    return reply;
}

bool DropboxStandIn::IsAuthorized(const Dev::Request& request) {
    const QString header = request.Header("Authorization");
    if (!request.path.startsWith("/1/"))
        return request.path.startsWith("/relay/") || header == "Bearer " + token;

    // RFC 5849, section 3.4, from the request as it has arrived.
    Dev::Fields parameters = Parameters(request);
    // Splits fields of the form name="value" and decodes the values. The fields must follow each
    // other without a space after the comma, as it would become part of the name.
    for (const QString& field : header.section("OAuth ", 1).split(','))
        parameters[field.section('=', 0, 0)] = QUrl::fromPercentEncoding(field.section('"', 1, 1).toUtf8());
    // Taken out before the pairs are built, since a signature can't cover itself.
    const QString signature = parameters.take("oauth_signature");
    QByteArrayList pairs;
    // The standard wants the pairs sorted by name, which rests on the order in which Fields
    // iterates. Values are encoded here and once more with the joined string below.
    for (const auto& [name, value] : parameters.asKeyValueRange())
        pairs << name.toUtf8() + '=' + value.toUtf8().toPercentEncoding();
    // Uses the target as sent, still encoded, so a client that encodes the path one way for
    // signing and another for sending is refused.
    const QByteArray address =
        "http://" + request.Header("Host").toUtf8() + request.target.split('?').first();
    const QByteArray base = request.method.toUtf8() + '&' + address.toPercentEncoding() + '&' +
                            pairs.join('&').toPercentEncoding();

    // The nonce is noted even if the request then fails, so a client that repeats a request has to
    // sign it anew.
    const bool replayed = usedNonces.contains(parameters["oauth_nonce"]);
    usedNonces << parameters["oauth_nonce"];
    return !replayed && parameters["oauth_consumer_key"] == appKey && parameters["oauth_token"] == token &&
           signature ==
               QMessageAuthenticationCode::hash(base, signingKey, QCryptographicHash::Sha1).toBase64();
}

Reply DropboxStandIn::Serve(const Dev::Request& request) {
    // "GET /1/files/dropbox/act/a.qmr" splits into the call "GET /1/files" and the path
    // "act/a.qmr". Without "/dropbox/" the whole line is the call and the path is empty.
    const QString call = request.Line().section("/dropbox/", 0, 0);
    const QString path = request.path.section("/dropbox/", 1);
    const Dev::Fields parameters = Parameters(request);

    if (call == "GET /relay/retrieve")
        return Reply::Json({{"status", 100}, {"code", token}});
    if (call == "POST /2/files/list_folder")
        return ListPage(request.Json().value("path").toString().mid(1), 0);
    if (call == "POST /2/files/list_folder/continue") {
        // A cursor such as "2:act" continues folder "act" at its third child. All after the first
        // colon is the folder, so its name may hold colons.
        const QString cursor = request.Json().value("cursor").toString();
        return ListPage(cursor.section(':', 1), cursor.section(':', 0, 0).toInt());
    }
    if (call == "GET /1/metadata")
        return Metadata(path);
    if (call == "GET /1/files" && files.contains(path))
        return {.body = files[path]};
    if (call == "POST /1/files_put")
        return Store(path, request.body);
    if (call == "POST /1/fileops/delete" && files.remove(parameters["path"]))
        return Entry(parameters["path"]);
    if (call == "POST /1/fileops/move")
        return Move(parameters["from_path"], parameters["to_path"]);
    if (call == "PUT /1/chunked_upload") {
        // Cutting at the offset makes a repeated chunk replace itself: "1234" sent twice at offset
        // 0 remains "1234", and "5678" at 4 then gives "12345678". There is one buffer, so uploads
        // can't overlap.
        chunks = chunks.left(parameters["offset"].toInt()) + request.body;
        return Reply::Json({{"upload_id", "id+1"}, {"offset", qint64(chunks.size())}});
    }
    if (call == "POST /1/commit_chunked_upload")
        return Store(path, parameters["upload_id"] == "id+1" ? chunks : QByteArray());
    return Reply::NotFound();
}

QMap<QString, bool> DropboxStandIn::Children(const QString& folder) const {
    const QString prefix = folder.isEmpty() ? folder : folder + '/';
    QMap<QString, bool> children;
    for (const QString& path : files.keys()) {
        // Folders exist only through the files in them. With "act/a.qmr" and "act/x/b.qmr", the
        // children of "act" are "a.qmr" (false) and "x" (true).
        if (const QString rest = path.mid(prefix.size()); path.startsWith(prefix))
            children[rest.section('/', 0, 0)] = rest.contains('/');
    }
    return children;
}

Reply DropboxStandIn::ListPage(const QString& folder, int first) const {
    const auto children = Children(folder);
    if (children.isEmpty())
        return Reply::Json({{"error_summary", "path/not_found/"}}, 409);
    QJsonArray entries;
    for (const QString& name : children.keys().mid(first, pageSize)) {
        const QByteArray content = files[folder + '/' + name];
        // Far ahead of every device's clock, so that a time can never stand in for a comparison of contents.
        entries << QJsonObject{{".tag", children[name] ? "folder" : "file"},
                               {"name", name},
                               {"size", qint64(content.size())},
                               {"server_modified", "2099-01-01T00:00:00Z"},
                               {"content_hash", QString(Sha256(Sha256(content)).toHex())}};
    }
    // With five children the pages start at 0, 2 and 4; the last has 6 < 5 false and so ends the
    // listing.
    return Reply::Json({{"entries", entries},
                        {"cursor", QString::number(first + pageSize) + ':' + folder},
                        {"has_more", first + pageSize < children.size()}});
}

Reply DropboxStandIn::Metadata(const QString& folder) const {
    const auto children = Children(folder);
    // Only the top folder may be empty; any other without files counts as missing.
    if (children.isEmpty() && !folder.isEmpty())
        return Reply::NotFound();
    QJsonArray contents;
    // Cleaning the path removes the double slash that arises at the top, where the folder is
    // empty.
    for (const auto& [name, isFolder] : children.asKeyValueRange())
        contents << QJsonObject{{"path", QDir::cleanPath('/' + folder + '/' + name)}, {"is_dir", isFolder}};
    return Reply::Json({{"path", '/' + folder}, {"is_dir", true}, {"contents", contents}});
}

Reply DropboxStandIn::Store(const QString& path, const QByteArray& content) {
    files[path] = content;
    return Entry(path);
}

Reply DropboxStandIn::Move(const QString& from, const QString& to) {
    for (const QString& path : files.keys()) {
        // The slash keeps "act 1" from matching "act 10/a.qmr". Moving "a" to "b" turns "a/x.qmr"
        // into "b/x.qmr"; the loop runs over a copy of the keys, so the map may change meanwhile.
        if (path.startsWith(from + '/'))
            files.insert(to + path.mid(from.size()), files.take(path));
    }
    return Entry(to);
}
