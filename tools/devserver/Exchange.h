#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

namespace Dev {

using Fields = QMap<QString, QString>;

/// Decodes a query or a form body.
Fields ParseFields(const QByteArray& encoded);

struct Request {
    QString method;
    /// Decoded, without the query.
    QString path;
    /// The path and query as they were sent.
    QByteArray target;
    /// By lower-case name.
    Fields headers;
    QByteArray body;

    /// Such as "GET /pvalert.html".
    QString Line() const { return method + ' ' + path; }
    QString Header(const QString& name) const { return headers.value(name.toLower()); }
    Fields Query() const;
    Fields Form() const { return ParseFields(body); }
    /// Empty when the body is no JSON object.
    QJsonObject Json() const;
};

struct Reply {
    int status = 200;
    QByteArray body = {};
    QByteArray contentType = "text/plain; charset=utf-8";
    Fields headers = {};
    /// The connection breaks after half of the body.
    bool cut = false;
    /// The connection closes before any of the reply is sent.
    bool reset = false;

    static Reply Json(const QJsonObject& object, int status = 200);
    static Reply Error(const QString& code, const QString& message, int status = 200);
    static Reply NotFound() { return {.status = 404, .body = "Not found"}; }
};

/// 128 unguessable bits as hexadecimal text.
QString RandomToken();

} // namespace Dev
