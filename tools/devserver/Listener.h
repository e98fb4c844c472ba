#pragma once

#include "devserver/Exchange.h"

#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace Dev {

/// Serves HTTP on the loopback interface for as long as it lives.
class Listener {
public:
    /// Runs on the listener's threads, several at a time.
    using Handler = std::function<Reply(const Request&)>;

    /// Port 0 takes any free one. Throws when the port cannot be had.
    Listener(int port, Handler handler);
    ~Listener();

    /// Such as "http://127.0.0.1:8750".
    QString Url() const { return url; }

private:
    Handler handler;
    std::unique_ptr<httplib::Server> http;
    QString url;
    int boundPort = -1;
    std::thread thread;
};

} // namespace Dev
