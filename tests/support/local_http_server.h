#pragma once
// A local HTTP peer for the tests: a cpp-httplib server on 127.0.0.1 at a free
// port, serving in a thread of its own. Register the handlers on server(), then
// call start(); the destructor releases held handlers and stops the server.

#include <httplib.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

class LocalHttpServer {
public:
    LocalHttpServer() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            throw std::runtime_error("cannot bind a local HTTP server");
    }
    ~LocalHttpServer() {
        m_released = true;
        if (m_thread.joinable()) {
            while (!m_server.is_running())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            m_server.stop();
            m_thread.join();
        }
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    httplib::Server& server() { return m_server; }
    void start() {
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by the path.
    QString url(const QString& path = QStringLiteral("/")) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

    // For a handler that must not answer: waits until the server shuts down (or
    // the limit passes, so a forgotten release cannot hang the test run).
    void holdUntilReleased(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!m_released && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::atomic<bool> m_released = false;
};
