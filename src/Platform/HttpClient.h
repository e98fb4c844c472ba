#pragma once

#include "Platform/Callback.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>

class EventGuard;
class QNetworkAccessManager;
class QNetworkReply;

struct HttpHeader {
    QByteArray name;
    QByteArray value;
};

struct HttpRequest {
    QByteArray method = "GET";
    /// Anything but http and https fails.
    QString url = {};
    QByteArray contentType = {};
    /// A request with headers follows redirects only within its own origin, since they may be secret.
    QList<HttpHeader> headers = {};
    QByteArray body = {};
    /// Goes out at most once. Qt sends a request again when its connection closes before any reply,
    /// which for a kept-alive one happens whenever the server drops it as the request arrives; the
    /// first may have been carried out all the same. Such a request then fails instead.
    bool once = false;
};

struct HttpResponse {
    /// 0 when no answer came, or one that was cut short.
    int status = 0;
    /// Also that of an error status.
    QByteArray body;
    QList<HttpHeader> headers;
    /// What went wrong, for the user; empty on success.
    QString error;
    /// No answer came because the other side could not be trusted, not because it was out of reach.
    bool refused = false;

    bool Succeeded() const { return status >= 200 && status < 300; }
};

/// A request under way. Dropping the handle lets the request go on.
class HttpCall {
public:
    /// No callback of the request runs afterwards.
    void Abort();

private:
    friend class HttpClient;
    QPointer<QObject> transfer;
};

/// Sends HTTP requests. The answer always comes on a later turn of the event loop, and only once.
class HttpClient {
public:
    explicit HttpClient(EventGuard& guard);
    ~HttpClient();

    /// `progress` tells that bytes went in either direction. Time-outs are the caller's.
    HttpCall Send(const HttpRequest& request, Callback<void(const HttpResponse&)> done,
                  Callback<> progress = {});

    /// The body of an "application/x-www-form-urlencoded" post.
    static QByteArray FormEncode(const QList<std::pair<QString, QString>>& fields);

private:
    EventGuard& guard;
    std::unique_ptr<QNetworkAccessManager> network;
};
