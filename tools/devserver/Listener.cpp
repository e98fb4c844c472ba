#include "devserver/Listener.h"

#include <httplib.h>

#include <QDir>

#include <netinet/in.h>
#include <sys/socket.h>

#include <stdexcept>

namespace Dev {
namespace {

constexpr auto loopback = "127.0.0.1";
constexpr size_t maxBodyBytes = 256 << 20;
constexpr time_t patience = 3600;

Request Translate(const httplib::Request& from, const QByteArray& body) {
    Request request{.method = QString::fromStdString(from.method),
                    .path = QString::fromStdString(from.path),
                    .target = QByteArray::fromStdString(from.target),
                    .body = body};
    for (const auto& [name, value] : from.headers)
        request.headers[QString::fromStdString(name).toLower()] = QString::fromStdString(value);
    return request;
}

int PortOf(int socket, int (*name)(int, sockaddr*, socklen_t*)) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    return name(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 && address.sin_family == AF_INET
               ? ntohs(address.sin_port)
               : -1;
}

/// The library does not hand out the sockets of its connections, so they are found by their ports. A
/// negative `remotePort` stands for every connection to `localPort`. The library closes a socket
/// itself once it finds that it cannot read or write.
void CloseConnections(int localPort, int remotePort) {
    for (const QString& entry : QDir("/proc/self/fd").entryList(QDir::Files | QDir::System)) {
        const int socket = entry.toInt();
        if (PortOf(socket, getsockname) != localPort)
            continue;
        const int peer = PortOf(socket, getpeername);
        if (peer >= 0 && (remotePort < 0 || peer == remotePort)) {
            shutdown(socket, SHUT_RDWR);
            if (remotePort >= 0)
                return;
        }
    }
}

void CloseConnection(const httplib::Request& request) {
    CloseConnections(request.local_port, request.remote_port);
}

void Send(const Reply& reply, const httplib::Request& request, httplib::Response& response) {
    if (reply.reset)
        return CloseConnection(request);
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers.asKeyValueRange())
        response.set_header(name.toStdString(), value.toStdString());
    if (reply.body.isEmpty() && !reply.cut)
        return;

    // A cut reply announces more than it delivers, also when it has nothing to deliver.
    const QByteArray sent = reply.cut ? reply.body.left(reply.body.size() / 2) : reply.body;
    response.set_content_provider(
        std::max<size_t>(reply.body.size(), 1), reply.contentType.toStdString(),
        [sent, cut = reply.cut](size_t offset, size_t length, httplib::DataSink& sink) {
            const QByteArray part = sent.mid(offset, length);
            return sink.write(part.data(), part.size()) && !cut && !part.isEmpty();
        });
}

/// The library's default would let a second server share the port unnoticed.
void ReuseAddressOnly(int socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

} // namespace

Listener::Listener(int port, Handler onRequest)
    : handler(std::move(onRequest)), http(std::make_unique<httplib::Server>()) {
    // Bodies are read here because the library refuses forms of more than 8 KB.
    const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& read) {
        QByteArray body;
        const auto append = [&body](const char* bytes, size_t count) {
            body.append(bytes, qsizetype(count));
            return true;
        };
        const bool complete = !request.is_multipart_form_data() && read(append);
        Send(complete ? handler(Translate(request, body)) : Reply{.status = 400}, request, response);
    };
    http->Post(".*", withBody).Put(".*", withBody);
    http->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Send(handler(Translate(request, {})), request, response);
    });
    http->set_socket_options(ReuseAddressOnly).set_tcp_nodelay(true).set_payload_max_length(maxBodyBytes);
    // The library closes, unanswered, a connection whose request is slower than its timeouts, and a
    // request sent only once then fails; on a busy machine that would be the clock's doing. So the
    // timeouts are out of reach, and the shutdown closes idle connections instead of waiting them out.
    http->set_keep_alive_max_count(1)
        .set_keep_alive_timeout(patience)
        .set_read_timeout(patience)
        .set_write_timeout(patience);

    const int bound = port == 0                            ? http->bind_to_any_port(loopback)
                      : http->bind_to_port(loopback, port) ? port
                                                           : -1;
    if (bound < 0)
        throw std::runtime_error("Cannot listen on port " + std::to_string(port));
    url = QString("http://%1:%2").arg(loopback).arg(bound);
    boundPort = bound;

    thread = std::thread([this] { http->listen_after_bind(); });
    while (!http->is_running())
        std::this_thread::yield();
}

Listener::~Listener() {
    http->stop();
    // No connection is accepted after the stop, so none escapes this.
    CloseConnections(boundPort, -1);
    thread.join();
}

} // namespace Dev
