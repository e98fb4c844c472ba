/*
 * Fills an HttpRequest step by step; each method returns the builder, so that calls can be
 * chained.
 */
#include "Sync/Dropbox/DropboxV2Request.h"

#include "Sync/SyncConstants.h"

#include <QJsonDocument>

QString DropboxV2Request::PlacedPath(const QString& path) {
    return SyncConstants::dropboxTopLevelFolder + '/' + path;
}

DropboxV2Request& DropboxV2Request::Authorization(const QString& token) {
    request.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    return *this;
}

DropboxV2Request& DropboxV2Request::JSONPost(QJsonObject body) {
    // Without this test, insert() would add a path to bodies that have none. The body is a copy,
    // so the caller's object keeps its unplaced path.
    if (body.contains("path"))
        body.insert("path", PlacedPath(body.value("path").toString()));
    request.contentType = "application/json";
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return Method("POST");
}

DropboxV2Request& DropboxV2Request::EndPoint(const QString& address) {
    request.url = address;
    return *this;
}

DropboxV2Request& DropboxV2Request::Method(const QByteArray& method) {
    request.method = method;
    return *this;
}
