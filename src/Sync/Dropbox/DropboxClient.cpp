/*
 * Turns each operation into an HTTP request, sends it through the host and tells listeners of the
 * outcome as events. Version-1 operations pass their parameters through `Signed` and then to
 * `Start` or their own `Send`; listings go through `List` with a bearer token instead. Most
 * replies come back through `Answered`, while `putFile` and the chunks of an upload have callbacks
 * of their own. A chunked upload is a chain in which each reply sends the next chunk, until
 * `Commit` turns the same request into the final one. Events leave through `Raise`, which drops
 * those of an aborted request.
 */
#include "Sync/Dropbox/DropboxClient.h"

#include "Platform/Host.h"
#include "Sync/Dropbox/DropboxV2Request.h"

namespace {

using Request = DropboxClient::Request;
using Type = DropboxEvent::Type;
using OAuthHelper::Parameters;

namespace Status {
constexpr int none = 0;
constexpr int ok = 200;
constexpr int notModified = 304;
constexpr int unauthorized = 401;
} // namespace Status

QString Text(bool flag) {
    return flag ? "true" : "false";
}

/// Those that have a value.
Parameters Optional(Parameters parameters) {
    // An empty value counts as absent, so a parameter that must be sent even when empty has to
    // stay outside this call.
    parameters.removeIf([](const auto& parameter) { return parameter.second.isEmpty(); });
    return parameters;
}

// When deleted files are not wanted the parameter is left out altogether, rather than sent as
// "false".
Parameters IncludeDeleted(bool include) {
    return include ? Parameters{{"include_deleted", Text(true)}} : Parameters();
}

// `overwrite` survives the filter because its text is "true" or "false" and so never empty;
// `locale` and `parent_rev` go only when set.
Parameters UploadParameters(const DropboxUploadOptions& options) {
    return Optional({{"locale", options.locale},
                     {"overwrite", Text(options.overwrite)},
                     {"parent_rev", options.parent_rev}});
}

// "metadata", "dropbox" and "a/b.txt" give "/metadata/dropbox/a/b.txt". The slashes are added
// here, so a path that begins with one would have it doubled.
QString Rooted(const QString& operation, const QString& root, const QString& path) {
    return '/' + operation + '/' + root + '/' + path;
}

// Expects an address without a query, since it adds the question mark itself. It runs after
// signing, because the signature takes the address and the parameters separately.
HttpRequest WithQuery(HttpRequest request, const Parameters& parameters) {
    if (!parameters.isEmpty())
        request.url += '?' + HttpClient::FormEncode(parameters);
    return request;
}

// Takes what follows the last dot: "a.tar.gz" gives "application/gz", and "README", which has no
// dot, gives "application/file". The encoding keeps unusual characters of a file name out of the
// header.
QByteArray ContentTypeOf(const QString& fileName) {
    return "application/" +
           QUrl::toPercentEncoding(fileName.contains('.') ? fileName.section('.', -1) : "file");
}

/// The result or the fault that a reply amounts to.
DropboxEvent EventOf(const Request& request, const HttpResponse& response) {
    // Only a successful reply is decoded. Otherwise the body is kept as the failure's text, where
    // `IsNotFound` looks for the reason.
    auto result =
        response.Succeeded() ? request->Decode(response) : DropboxFailure{response.status, response.body};
    // A 401 is about the token whatever was asked, so it goes to the `AccessToken` listeners and
    // not to those of the operation. The topic is read when the reply comes, so a change made by
    // `Commit` counts.
    const Type type{response.status == Status::unauthorized ? DropboxTopic::AccessToken : request->topic,
                    std::holds_alternative<DropboxFailure>(result)};
    return {type, request, std::move(result)};
}

} // namespace

void DropboxClient::AddEventListener(Type type, Listener listener) {
    // Results and faults of one topic are separate keys, so a listener that wants both must be
    // added twice.
    listeners[type].Connect(std::move(listener));
}

// Goes through every event type, as the owner may have listeners under several, and also ends its
// connection to `progressed`.
void DropboxClient::RemoveEventListeners(const Owner& owner) {
    for (auto& [type, signal] : listeners)
        signal.Disconnect(owner);
    progressed.Disconnect(owner);
}

// Operations

Request DropboxClient::accountInfo() {
    return Start(DropboxTopic::AccountInfo, ResultType::AccountInfo, Get(config.server, "/account/info"));
}

Request DropboxClient::fileCopy(const QString& fromPath, const QString& toPath, const QString& root,
                                const QString& fromCopyRef) {
    // Exactly one source is sent: the reference if there is one, otherwise the path.
    const auto source = fromCopyRef.isEmpty() ? Parameters{{"from_path", fromPath}}
                                              : Parameters{{"from_copy_ref", fromCopyRef}};
    return Start(
        DropboxTopic::FileCopy, ResultType::File,
        Post(config.server, "/fileops/copy", Parameters{{"root", root}, {"to_path", toPath}} + source));
}

Request DropboxClient::fileCreateFolder(const QString& path, const QString& root) {
    return Start(DropboxTopic::FileCreateFolder, ResultType::File,
                 Post(config.server, "/fileops/create_folder", {{"root", root}, {"path", path}}));
}

Request DropboxClient::fileDelete(const QString& path, const QString& root) {
    return Start(DropboxTopic::FileDelete, ResultType::File,
                 Post(config.server, "/fileops/delete", {{"root", root}, {"path", path}}));
}

Request DropboxClient::fileMove(const QString& fromPath, const QString& toPath, const QString& root) {
    return Start(
        DropboxTopic::FileMove, ResultType::File,
        Post(config.server, "/fileops/move", {{"root", root}, {"from_path", fromPath}, {"to_path", toPath}}));
}

Request DropboxClient::metadata(const QString& path, int fileLimit, const QString& hash, bool list,
                                bool includeDeleted, const QString& rev, const QString& locale,
                                const QString& root) {
    // `hash` is sent even when empty, unlike `rev` and `locale`. A hash from an earlier answer
    // allows a 304 reply, which `Answered` treats as the end of the request.
    Parameters parameters{{"file_limit", QString::number(fileLimit)}, {"hash", hash}, {"list", Text(list)}};
    parameters += IncludeDeleted(includeDeleted) + Optional({{"rev", rev}, {"locale", locale}});
    // The path is also kept as the request's reference, so that a status report can say which
    // folder it concerns.
    return Start(DropboxTopic::Metadata, ResultType::File,
                 Get(config.server, Rooted("metadata", root, path), parameters), path);
}

Request DropboxClient::list_folder(const QJsonObject& body) {
    // The reference is the placed form of the path, not the one in the body; without a `path` it
    // stays empty.
    return List("/2/files/list_folder", body,
                body.contains("path") ? DropboxV2Request::PlacedPath(body["path"].toString()) : QString());
}

Request DropboxClient::list_folder_continue(const DropboxFile& page) {
    // The cursor was stored in the page's `hash` by `decodeListing`. The page's path is handed on
    // so that the entries of later pages are placed in the same folder.
    return List("/2/files/list_folder/continue", {{"cursor", page.hash}}, page.path);
}

Request DropboxClient::thumbnails(const QString& path, const QString& size, const QString& root) {
    return Start(DropboxTopic::Thumbnails, ResultType::Raw,
                 Get(config.contentServer, Rooted("thumbnails", root, path), {{"size", size}}));
}

Request DropboxClient::getFile(const QString& path, const QString& rev, const QString& root) {
    return Start(DropboxTopic::GetFile, ResultType::Raw,
                 Get(config.contentServer, Rooted("files", root, path), Optional({{"rev", rev}})));
}

Request DropboxClient::putFile(const QString& path, const QString& fileName, const QByteArray& data,
                               const DropboxUploadOptions& options) {
    const HttpRequest http = Upload("POST", Rooted("files_put", options.root, path + '/' + fileName),
                                    UploadParameters(options), fileName, data);
    // The request is built here and not by `Start`, because its reply bypasses `Answered`. Hence
    // there is no status report, and a lost connection is a `PutFile` fault with status 0 rather
    // than a `Connection` fault.
    auto request = std::make_shared<DropboxRequest>(DropboxTopic::PutFile, ResultType::File);
    Send(*request, http,
         Bind([this, request](const HttpResponse& response) { Raise(EventOf(request, response)); }));
    return request;
}

Request DropboxClient::revisions(const QString& path, const QString& root) {
    return Start(DropboxTopic::Revision, ResultType::FileList,
                 Get(config.server, Rooted("revisions", root, path)));
}

Request DropboxClient::restore(const QString& path, const QString& rev, const QString& locale,
                               const QString& root) {
    return Start(DropboxTopic::Restore, ResultType::File,
                 Post(config.server, Rooted("restore", root, path),
                      Parameters{{"rev", rev}} + Optional({{"locale", locale}})));
}

Request DropboxClient::search(const QString& path, const QString& query, int fileLimit, bool includeDeleted,
                              const QString& root) {
    Parameters parameters = Parameters{{"query", query}} + IncludeDeleted(includeDeleted);
    // A limit of 0 leaves the choice to the server.
    if (fileLimit != 0)
        parameters.append({"file_limit", QString::number(fileLimit)});
    return Start(DropboxTopic::Search, ResultType::FileList,
                 Post(config.server, Rooted("search", root, path), parameters));
}

Request DropboxClient::shares(const QString& path, const QString& root) {
    return Start(DropboxTopic::Shares, ResultType::SharesInfo,
                 Get(config.server, Rooted("shares", root, path)));
}

Request DropboxClient::media(const QString& path, const QString& locale, const QString& root) {
    // The answer has the same link and expiry as that of `shares`, so both decode to `SharesInfo`.
    return Start(DropboxTopic::Media, ResultType::SharesInfo,
                 Post(config.server, Rooted("media", root, path), Optional({{"locale", locale}})));
}

Request DropboxClient::delta(const QString& cursor, const QString& locale) {
    // Without a cursor the parameter is left out, which asks for the changes from the very
    // beginning.
    return Start(DropboxTopic::Delta, ResultType::Delta,
                 Post(config.server, "/delta", Optional({{"cursor", cursor}, {"locale", locale}})));
}

Request DropboxClient::copyRef(const QString& path, const QString& root) {
    return Start(DropboxTopic::CopyRef, ResultType::CopyRef,
                 Get(config.server, Rooted("copy_ref", root, path)));
}

// Uploads in chunks

Request DropboxClient::chunkedUpload(const QString& path, const QString& fileName, const QByteArray& data,
                                     int retryCount, qint64 chunkedSize,
                                     const DropboxUploadOptions& options) {
    // One request serves all chunks and the commit, so aborting it stops the whole chain.
    auto request = std::make_shared<DropboxRequest>(DropboxTopic::ChunkedUpload, ResultType::ChunkedUpload);
    SendChunk(request,
              std::make_shared<ChunkedUploadSession>(path, fileName, data, retryCount, chunkedSize, options));
    return request;
}

void DropboxClient::SendChunk(const Request& request, const Session& session) {
    // The chunk is fetched before the offset is read below, so the session has to report the
    // offset that belongs to the chunk just handed out.
    const QByteArray chunk = session->getNext();
    // An empty chunk is the sign that the data has run out, and the upload is then committed.
    if (chunk.isEmpty()) {
        Commit(request, *session);
        return;
    }
    // The first chunk goes without a position, as the server has yet to name the upload. Later
    // ones carry its id and their offset.
    Parameters position;
    if (!session->uploadId().isEmpty())
        position = {{"upload_id", session->uploadId()},
                    {"offset", QString::number(session->currentOffset())}};
    // The callback shares ownership of the session, which nothing else holds between two chunks.
    Send(*request, Upload("PUT", "/chunked_upload", position, session->fileName, chunk),
         Bind([this, request, session](const HttpResponse& response) {
             ChunkAnswered(request, session, response);
         }));
}

void DropboxClient::ChunkAnswered(const Request& request, const Session& session,
                                  const HttpResponse& response) {
    // Sending the chunk again would not help when the request was refused or the token was not
    // accepted, so these skip the retries.
    const bool refused = response.refused || response.status == Status::unauthorized;
    // `retry` comes last in the condition so that it is asked only about failures that may be
    // repeated. A repeated chunk raises no event; listeners hear of the failure once the session
    // permits no more tries.
    if (!response.Succeeded() && !refused && session->retry()) {
        SendChunk(request, session);
        return;
    }

    const DropboxEvent event = EventOf(request, response);
    Raise(event);
    // Null for a fault, which ends the upload here. The abort is checked after `Raise` because a
    // listener may abort the request while it handles the event.
    const auto* state = event.As<ChunkedUpload>();
    if (!state || request->IsAborted())
        return;
    // Only the first reply sets the id; all later chunks and the commit refer to it.
    if (session->uploadId().isEmpty())
        session->setUploadId(state->uploadId);
    SendChunk(request, session);
}

void DropboxClient::Commit(const Request& request, const ChunkedUploadSession& session) {
    // Topic and result type must change before `Load`, since the reply is decoded and its event
    // named by them. From here the answer goes through `Answered`, unlike those of the chunks.
    request->topic = DropboxTopic::CommitChunkedUpload;
    request->resultType = ResultType::File;
    Load(request, Post(config.contentServer,
                       Rooted("commit_chunked_upload", session.options.root, session.filePathWithName),
                       Optional({{"upload_id", session.uploadId()}}) + UploadParameters(session.options)));
}

// Building requests

QString DropboxClient::Address(const QString& server, const QString& path) const {
    // With port 80 and version 1, "/account/info" becomes the server followed by
    // "/1/account/info"; with port 8080, ":8080" comes before the "/1".
    const QString port = config.port == DropboxConfig::PORT ? QString() : ':' + QString::number(config.port);
    const QUrl url(server + port + '/' + QString::number(config.apiVersion) + OAuthHelper::encodeURL(path));
    // Addresses are normalised when they are sent, and the signature must be of what is sent.
    return url.toEncoded();
}

// The parameters given here must be exactly those that are then sent in the query or the form, or
// the server computes another signature. The stamp is taken anew for each request.
HttpRequest DropboxClient::Signed(const QByteArray& method, const QString& address,
                                  const Parameters& parameters) const {
    const QByteArray header = OAuthHelper::buildHeader(
        {method, address, parameters},
        {.consumer = {config.consumerKey, config.consumerSecret}, .token = {.key = config.accessCode}},
        OAuthHelper::Stamp::Now(host));
    return {.method = method, .url = address, .headers = {{"Authorization", header}}};
}

HttpRequest DropboxClient::Get(const QString& server, const QString& path,
                               const Parameters& parameters) const {
    return WithQuery(Signed("GET", Address(server, path), parameters), parameters);
}

HttpRequest DropboxClient::Post(const QString& server, const QString& path,
                                const Parameters& parameters) const {
    // The parameters travel in the body, so the address stays without a query, but they are signed
    // all the same.
    HttpRequest http = Signed("POST", Address(server, path), parameters);
    http.contentType = "application/x-www-form-urlencoded";
    http.body = HttpClient::FormEncode(parameters);
    return http;
}

HttpRequest DropboxClient::Upload(const QByteArray& method, const QString& path, const Parameters& parameters,
                                  const QString& fileName, const QByteArray& data) const {
    // The body is the file itself, so the parameters have to go into the query. The signature
    // covers them and not the file's bytes.
    HttpRequest http = WithQuery(Signed(method, Address(config.contentServer, path), parameters), parameters);
    http.contentType = ContentTypeOf(fileName);
    http.body = data;
    return http;
}

Request DropboxClient::List(const QString& endPoint, const QJsonObject& body, const QString& path) {
    DropboxV2Request listing;
    // Version 2 takes the token as it is and a JSON body, so neither `Signed` nor `Address` has a
    // part in this.
    listing.Authorization(config.accessCode).JSONPost(body).EndPoint(config.v2Server + endPoint);
    return Start(DropboxTopic::Metadata, ResultType::Listing, listing.request, path);
}

// Sending, and reading the replies

Request DropboxClient::Start(DropboxTopic topic, ResultType resultType, const HttpRequest& http,
                             const QString& pathReference) {
    auto request = std::make_shared<DropboxRequest>(topic, resultType, pathReference);
    Load(request, http);
    return request;
}

void DropboxClient::Load(const Request& request, const HttpRequest& http) {
    // The callback holds the request, so it lives until the reply even if the caller drops the
    // pointer.
    Send(*request, http,
         Bind([this, request](const HttpResponse& response) { Answered(request, response); }));
}

void DropboxClient::Send(DropboxRequest& request, const HttpRequest& http,
                         Callback<void(const HttpResponse&)> done) {
    // The call is stored in the request, and each chunk replaces the one before it. `progressed`
    // does not say which request moved.
    request.call = host.Http().Send(http, std::move(done), Bind([this] { progressed.Emit(); }));
}

void DropboxClient::Answered(const Request& request, const HttpResponse& response) {
    // Without a status there was no reply to decode, so the fault carries the transport's error
    // text and the operation's own topic gets no event.
    if (response.status == Status::none) {
        Raise({Type::Fault(DropboxTopic::Connection), request, DropboxFailure{.text = response.error}});
        return;
    }
    // The report is raised as a result of the topic even when the status is an error, so a result
    // listener must check with `As` what it was given. A 404 for `metadata` gives this report and
    // then a `Metadata` fault.
    if (response.status != Status::ok)
        Raise({Type::Result(request->topic), request,
               DropboxStatusReport{response.status, request->pathReference}});
    // A 304 for a listing means that nothing has changed and there is nothing to decode, so the
    // report above is the last event.
    if (response.status != Status::notModified || request->topic != DropboxTopic::Metadata)
        Raise(EventOf(request, response));
}

void DropboxClient::Raise(const DropboxEvent& event) {
    // Asked for each event, so an abort by a listener of the status report also silences the event
    // that would follow it.
    if (!event.request->IsAborted())
        listeners[event.type].Emit(event);
}
