#pragma once

#include "Platform/HttpClient.h"

#include <QJsonObject>

/// Builds a request of version 2 of the Dropbox API.
struct DropboxV2Request {
    /// Where a path of a request's body lies in the user's Dropbox.
    static QString PlacedPath(const QString& path);

    DropboxV2Request& Authorization(const QString& token);
    /// Makes it a POST of that body, whose `path`, if it has one, is placed first.
    DropboxV2Request& JSONPost(QJsonObject body);
    DropboxV2Request& EndPoint(const QString& address);
    DropboxV2Request& Method(const QByteArray& method);

    HttpRequest request;
};
