/*
 * Turns an HttpRequest into a running Qt transfer and hands its outcome to the caller as one
 * HttpResponse. Send connects the reply's signals to lambdas that capture the client, so both
 * Abort and the destructor disconnect a reply before it is ended. An address that is refused takes
 * the same way through a timer, so that `done` is not called from inside Send. Callbacks run
 * inside `guard`. Status 0 marks a transfer without a usable answer.
 */
#include "Platform/HttpClient.h"

#include "Platform/EventGuard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

/// A body that cannot be rewound once it has been read, which is how Qt is kept from sending it again.
/// Not a QBuffer, whose bytes Qt would take directly.
class OnceBody : public QIODevice {
public:
    explicit OnceBody(QByteArray content) : content(std::move(content)) { open(QIODevice::ReadOnly); }

    qint64 size() const override { return content.size(); }
    // Only forward moves succeed: after ten bytes have been read, seek(0) is false because 0 < 10.
    // Before the first read it still works.
    bool seek(qint64 position) override { return position >= pos() && QIODevice::seek(position); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // QIODevice moves pos() on after each read, so no offset is kept here. At the end the
        // count is 0.
        const qint64 count = std::min(maxSize, content.size() - pos());
        std::copy_n(content.constData() + pos(), count, data);
        return count;
    }
    qint64 writeData(const char* /*data*/, qint64 /*maxSize*/) override { return -1; }

private:
    const QByteArray content;
};

bool IsWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

QNetworkRequest Translate(const HttpRequest& request) {
    QNetworkRequest result{QUrl(request.url)};
    result.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        request.headers.isEmpty() ? QNetworkRequest::NoLessSafeRedirectPolicy
                                                  : QNetworkRequest::SameOriginRedirectPolicy);
    // A body without a type is labelled as plain bytes, which keeps Qt from assuming a form.
    if (!request.contentType.isEmpty() || !request.body.isEmpty()) {
        result.setRawHeader("Content-Type",
                            request.contentType.isEmpty() ? "application/octet-stream" : request.contentType);
    }
    // Set last, so a Content-Type among the caller's headers replaces the one above.
    for (const HttpHeader& header : request.headers)
        result.setRawHeader(header.name, header.value);
    return result;
}

QNetworkReply& Start(QNetworkAccessManager& network, const HttpRequest& request) {
    if (request.once && !request.body.isEmpty()) {
        auto* body = new OnceBody(request.body);
        QNetworkReply* reply = network.sendCustomRequest(Translate(request), request.method, body);
        // Qt does not take over the device, which must last as long as the transfer reads from it.
        // As the reply's child it is deleted with it.
        body->setParent(reply);
        return *reply;
    }
    if (request.method == "GET")
        return *network.get(Translate(request));
    if (request.method == "POST")
        return *network.post(Translate(request), request.body);
    return *network.sendCustomRequest(Translate(request), request.method, request.body);
}

/// Qt overlooks this when the last bytes and the end of the connection arrive together.
bool IsShorterThanAnnounced(const QNetworkReply& reply, const QByteArray& body) {
    // Qt unpacks a compressed body, whose size then says nothing about the announced one. Without
    // a Content-Length the number is 0, and no body is shorter than that.
    return !reply.hasRawHeader("Content-Encoding") &&
           body.size() < reply.rawHeader("Content-Length").toLongLong();
}

HttpResponse ResponseOf(QNetworkReply& reply) {
    // Without an HTTP answer the attribute is missing and converts to 0. A reply that has been
    // closed cannot be read.
    HttpResponse response{.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                          .body = reply.isReadable() ? reply.readAll() : QByteArray()};
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.headers.append({name, value});
    response.refused = reply.error() == QNetworkReply::SslHandshakeFailedError;
    // A transfer that breaks off after its "200 OK" has not succeeded.
    if (response.Succeeded() && reply.error() != QNetworkReply::NoError)
        response.status = 0;
    // A 404 keeps its body and gets "HTTP 404", while a broken transfer gets Qt's own text. A body
    // that is merely too short, say 600 of 1000 bytes, is dropped together with its headers,
    // leaving status 0.
    if (!response.Succeeded())
        response.error = response.status == 0 ? reply.errorString() : QString("HTTP %1").arg(response.status);
    else if (IsShorterThanAnnounced(reply, response.body))
        return {.error = "Connection closed"};
    return response;
}

} // namespace

void HttpCall::Abort() {
    if (!transfer)
        return;
    // Must come first, because abort() emits finished() at once and would run `done`.
    transfer->disconnect();
    // A reply that has met an error already objects to a second one; deleting it ends it as well.
    if (auto* reply = qobject_cast<QNetworkReply*>(transfer.data()); reply && !reply->error())
        reply->abort();
    transfer->deleteLater();
    transfer.clear();
}

HttpClient::HttpClient(EventGuard& guard)
    : guard(guard), network(std::make_unique<QNetworkAccessManager>()) {}

HttpClient::~HttpClient() {
    // Deleting the manager deletes its replies, and one still running could then emit finished()
    // into a client that is half destroyed.
    for (auto* reply : network->findChildren<QNetworkReply*>())
        reply->disconnect();
}

HttpCall HttpClient::Send(const HttpRequest& request, Callback<void(const HttpResponse&)> done,
                          Callback<> progress) {
    // Serves replies and the refusal timer alike. The transfer is emitting the signal that led
    // here, so it may only be deleted later.
    const auto finish = [this, done = std::move(done)](QObject& transfer, const HttpResponse& response) {
        transfer.disconnect();
        transfer.deleteLater();
        guard.Run([&] { done(response); });
    };

    HttpCall call;
    if (!IsWebAddress(QUrl(request.url))) {
        auto* refusal = new QTimer(network.get());
        QObject::connect(refusal, &QTimer::timeout, refusal,
                         [=] { finish(*refusal, {.error = "The address is not a web address."}); });
        // The timer would repeat, but `finish` disconnects it at its first timeout.
        refusal->start(0);
        // Lets Abort cancel the refusal too.
        call.transfer = refusal;
        return call;
    }

    QNetworkReply* reply = &Start(*network, request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [=] { finish(*reply, ResponseOf(*reply)); });
    if (progress) {
        const auto report = [this, progress = std::move(progress)] { guard.Run([&] { progress(); }); };
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, report);
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, report);
    }
    call.transfer = reply;
    return call;
}

// Order and repeated names are kept. The pair "a b" and "c&d" becomes a%20b=c%26d, so a separator
// inside a value cannot split it.
QByteArray HttpClient::FormEncode(const QList<std::pair<QString, QString>>& fields) {
    QByteArrayList pairs;
    for (const auto& [name, value] : fields)
        pairs << QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    return pairs.join('&');
}
