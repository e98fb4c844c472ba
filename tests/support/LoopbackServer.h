#pragma once

#include <QString>

#include <httplib.h>

#include <thread>

/// An HTTP server on a free loopback port. Add handlers to `http` first; they run on its own threads.
class LoopbackServer {
public:
    ~LoopbackServer() {
        http.stop();
        if (thread.joinable())
            thread.join();
    }

    /// Gives the base address.
    QString Start() {
        const int port = http.bind_to_any_port("127.0.0.1");
        http.set_keep_alive_max_count(1);
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running())
            std::this_thread::yield();
        return QString("http://127.0.0.1:%1").arg(port);
    }

    httplib::Server http;

private:
    std::thread thread;
};
