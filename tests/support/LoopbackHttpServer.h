/*
 * Runs a small HTTP server on a thread of its own so that download code can be tested without a
 * network. The constructor binds and starts the thread; serve() accepts connections in turn, and
 * answer() reads a request, looks up its path and sends the stored reply. The test thread adds
 * routes and reads the request list while the server runs, so both are guarded by one mutex. An
 * atomic stop flag ends the loops before the destructor joins the thread.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

using Clock = std::chrono::steady_clock;

/// A tiny HTTP/1.1 server on 127.0.0.1 (port 0) answering from a table of canned replies, one
/// connection at a time. Every wait is bounded; the destructor stops and joins it.
class LoopbackHttpServer {
public:
    struct Reply {
        std::string head;             // status line and headers, without the blank line
        std::string body;             // sent after the head
        // Not counted in the Content-Length that text() writes, so a reply with filler needs a
        // head that announces the full size itself.
        std::size_t fillerBytes = 0;  // then this many 'x' bytes, streamed
        bool hold = false;            // answer nothing; keep the connection open for a while
    };

    LoopbackHttpServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, and getsockname() below reads back which one
        // it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        // On failure no thread starts and port() stays 0, which a test can check.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 16) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        // The flag must be set before the join, or serve() would never end. The listener is closed
        // only after the join because the thread still polls it.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listener >= 0) ::close(m_listener);
    }

    /// Answers `path` with `body` and `status`.
    void route(const std::string& path, const std::string& body, int status = 200) { route(path, text(status, body)); }
    // Can be called while the server runs. A second reply for the same path replaces the first.
    void route(const std::string& path, Reply reply) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_routes[path] = std::move(reply);
    }
    [[nodiscard]] std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] int port() const { return m_port; }
    /// The paths requested so far, in order.
    [[nodiscard]] std::vector<std::string> served() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_served;
    }

    // The head ends with the line break of its last header, and answer() adds the blank line.
    // Extra headers must therefore each end in a line break too. A body of "abc" gives
    // Content-Length: 3.
    static Reply text(int status, const std::string& body, const std::string& extraHeaders = "") {
        Reply reply;
        reply.head = "HTTP/1.1 " + std::to_string(status) +
                     " Status\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders +
                     "Connection: close\r\n";
        reply.body = body;
        return reply;
    }
    static Reply redirect(const std::string& location) { return text(302, "", "Location: " + location + "\r\n"); }

private:
    void serve() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            // Waking every 50 ms lets the loop notice the stop flag even when nobody connects.
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            answer(connection);
            ::close(connection);
        }
    }

    // Serves one request and returns; serve() closes the connection on every way out. While this
    // runs no other connection is answered, so a held reply delays the next client.
    void answer(int connection) {
        std::string request;
        const auto deadline = Clock::now() + std::chrono::seconds(3);
        // Reading ends at the blank line after the headers, once 16384 bytes are in, or after
        // three seconds. A request body is not waited for.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && Clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t start = request.find(' ');
        // The path lies between the first two spaces. In "GET /a HTTP/1.1" they are at 3 and 6, so
        // two characters from position 4 give "/a". Without a second space the connection is
        // dropped unanswered.
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end == std::string::npos) return;
        const std::string path = request.substr(start + 1, end - start - 1);
        Reply reply = text(404, "no such page");
        {
            // The lock covers only the lookup and the copy of the reply, so a slow or held
            // connection doesn't block route() or served().
            std::lock_guard<std::mutex> lock(m_mutex);
            // Recorded before the lookup, so paths that end in a 404 are listed as well.
            m_served.push_back(path);
            // The match is exact and includes any query: "/a?x=1" does not find a route for "/a".
            if (auto found = m_routes.find(path); found != m_routes.end()) reply = found->second;
        }
        if (reply.hold) {
            const auto holdUntil = Clock::now() + std::chrono::seconds(5);
            while (!m_stop && Clock::now() < holdUntil) {
                pollfd closed{connection, POLLIN, 0};
                char byte;
                // Bytes that still arrive are thrown away one at a time; a result of 0 or less
                // means the connection is gone.
                if (::poll(&closed, 1, 20) > 0 && ::recv(connection, &byte, 1, 0) <= 0) return;  // client gave up
            }
            return;
        }
        if (!sendAll(connection, reply.head + "\r\n" + reply.body)) return;
        const std::string chunk(64 * 1024, 'x');
        // The filler goes out in pieces of at most 65536 bytes, so a large reply is never held in
        // memory whole. 150000 bytes become 65536, 65536 and 18928.
        for (std::size_t left = reply.fillerBytes; left > 0 && !m_stop;) {
            const std::size_t n = std::min(left, chunk.size());
            if (!sendAll(connection, chunk.substr(0, n))) return;
            left -= n;
        }
    }

    // Returns true only when all the data was handed over. The five seconds apply to each call, so
    // a long filler gets a new limit for every piece.
    bool sendAll(int connection, const std::string& data) const {
        std::size_t sent = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (sent < data.size() && !m_stop && Clock::now() < deadline) {
            pollfd writable{connection, POLLOUT, 0};
            if (::poll(&writable, 1, 50) <= 0) continue;
            // send() may take only part of the data, so the offset moves on by what was accepted.
            // MSG_NOSIGNAL turns a closed connection into an error return instead of a signal that
            // would end the test process.
            const ssize_t n = ::send(connection, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == data.size();
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Guards m_routes and m_served; mutable so that the const served() can lock it.
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_routes;
    std::vector<std::string> m_served;
};

}  // namespace testing_support
