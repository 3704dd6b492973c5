/*
 * Runs a small web server on its own thread, so that a test can fetch real URLs without an outside
 * network. The constructor opens the listener and starts `serve()`, which passes each connection
 * to `answer()` and then closes it. Tests add replies and read the request log from their own
 * thread, and a mutex guards both tables.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ui_testing {

/// A tiny HTTP/1.1 server on 127.0.0.1 (port 0) answering GETs from a table of bodies, one
/// connection at a time; unknown paths get 404. Every wait is bounded; the destructor stops
/// and joins it.
class LoopbackHttpServer {
public:
    // Port 0 lets the system choose a free port, which `getsockname` reads back. If any step
    // fails, the port stays 0 and no thread starts.
    LoopbackHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackHttpServer() {
        // The order matters: the thread is joined before the listener closes, so it cannot poll a
        // closed descriptor.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// Answers `path` (query included) with `status` and `body`.
    void route(const std::string& path, const std::string& body, int status = 200) {
        // Routes may be added or replaced while the server runs.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = {status, body};
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] int port() const { return m_port; }
    /// Paths requested so far, in order.
    [[nodiscard]] std::vector<std::string> served() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_served;
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Reply {
        int status = 404;
        std::string body = "no such page";
    };

    void serve() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            // Waking every 50 ms lets the loop notice `m_stop` with no client around.
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            answer(connection);
            ::close(connection);
        }
    }

    void answer(int connection) {
        std::string request;
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && Clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            // The client closed or failed before finishing its headers; it gets no reply and is
            // not logged.
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ');
        // A missing first space leaves `end` at npos too, so one check covers both. In "GET /a?b=1
        // HTTP/1.1" the spaces are at 3 and 10, giving the six characters "/a?b=1".
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos) return;
        const std::string path = request.substr(start + 1, end - start - 1);
        Reply reply;
        {
            // Logs the path before replying, so a client holding its answer finds it in
            // `served()`. The reply is copied, so sending needs no lock.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_served.push_back(path);
            if (auto found = m_routes.find(path); found != m_routes.end()) reply = found->second;
        }
        const std::string data = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " Status\r\nContent-Length: " + std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
        std::size_t sent = 0;
        const auto sendDeadline = Clock::now() + std::chrono::seconds(5);
        while (sent < data.size() && !m_stop && Clock::now() < sendDeadline) {
            pollfd writable{connection, POLLOUT, 0};
            if (::poll(&writable, 1, 50) <= 0) continue;
            // May send only part, hence the loop. MSG_NOSIGNAL turns a vanished client into an
            // error instead of a SIGPIPE that would end the process.
            const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Mutable so that the const `served()` can lock it.
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::vector<std::string> m_served;
};

}  // namespace ui_testing
