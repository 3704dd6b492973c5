/*
 * Serves clients from one thread whose loop, run(), waits in poll, accepts, reads, cuts requests,
 * calls the handler and writes. Other threads reach it through state under m_mutex: they append to
 * a client's outbox and wake the loop with a byte in a pipe, and the loop alone touches the client
 * sockets. The handler and ticker are called with the mutex released, because the functions they
 * use to answer take it themselves. Clients stay in the map after closing, so what they sent can
 * still be read. start() comes first, and stop() joins the thread before the pipe is closed.
 */
#include "standin/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace standin {
namespace {
constexpr int kPollMs = 20;
// Per pass, so one busy client cannot starve the others or the stop flag.
constexpr int kMaxAcceptsPerPass = 16;
constexpr int kMaxReadsPerPass = 16;
constexpr std::size_t kReadChunk = 65536;
}  // namespace

LoopbackServer::LoopbackServer() : LoopbackServer(Options{}) {}

LoopbackServer::LoopbackServer(Options options) : m_options(options) {}

LoopbackServer::~LoopbackServer() { stop(); }

bool LoopbackServer::start() {
    // A thread that ended at its run-time limit is still joinable, so stop() has to come before a
    // new start.
    if (m_thread.joinable()) return true;
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) {
        engine::log("LoopbackServer: socket failed: %s", std::strerror(errno));
        return false;
    }
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_options.port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // getsockname replaces the asked port in address with the bound one, which is how port 0 turns
    // into a real number for m_port.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listenFd, 16) != 0 ||
        ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        engine::log("LoopbackServer: cannot listen on 127.0.0.1:%u: %s", m_options.port, std::strerror(errno));
        ::close(m_listenFd);
        m_listenFd = -1;
        for (int& fd : m_wake) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
        return false;
    }
    m_port = ntohs(address.sin_port);
    // Both flags are set before the thread exists: an earlier stop() left m_stop true, and a later
    // store to m_running could overwrite the false that run() leaves at its end.
    m_stop.store(false);
    m_running.store(true);
    m_thread = std::thread(&LoopbackServer::run, this);
    return true;
}

// The pipe is closed only after the join, since run() still reads it; run() closes the sockets
// itself. Not for the handler or ticker, as a thread cannot join itself.
void LoopbackServer::stop() {
    if (!m_thread.joinable()) return;
    m_stop.store(true);
    wake();
    m_thread.join();
    for (int& fd : m_wake) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void LoopbackServer::setHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

void LoopbackServer::setTicker(std::chrono::milliseconds interval, Ticker ticker) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tickInterval = interval;
    m_ticker = std::move(ticker);
}

void LoopbackServer::reply(int client, const Request& request, std::string_view dataJson) {
    sendText(client, replyText(request.version, request.callId, request.command, dataJson));
}

void LoopbackServer::push(int client, std::string_view version, std::string_view command, std::string_view dataJson) {
    sendText(client, replyText(version, -1, command, dataJson));
}

void LoopbackServer::sendText(int client, std::string_view jsonText) {
    std::string frame = encodeReplyFrame(jsonText);
    if (frame.empty()) {
        engine::log("LoopbackServer: a %zu-byte reply does not fit one frame; not sent", jsonText.size());
        return;
    }
    queue(client, frame);
}

void LoopbackServer::sendRaw(int client, std::string_view bytes) { queue(client, bytes); }

void LoopbackServer::queue(int client, std::string_view bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_clients.find(client);
        // Bytes queued after closeClient() are dropped, so the outbox can only shrink and the
        // close is reached.
        if (found == m_clients.end() || !found->second.open || found->second.closeWhenSent) return;
        found->second.outbox.append(bytes);
    }
    wake();
}

void LoopbackServer::closeClient(int client) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_clients.find(client);
        if (found == m_clients.end()) return;
        found->second.closeWhenSent = true;
    }
    wake();
}

int LoopbackServer::acceptedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accepted;
}

int LoopbackServer::lastClient() const { return acceptedCount(); }

bool LoopbackServer::isClientOpen(int client) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_clients.find(client);
    return found != m_clients.end() && found->second.open;
}

std::vector<std::pair<int, Request>> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::string LoopbackServer::receivedBytes(int client) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_clients.find(client);
    return found == m_clients.end() ? std::string() : found->second.received;
}

int LoopbackServer::invalidFrameCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_invalid;
}

// An unknown client counts as sent, and so does a closed one, whose outbox is cleared. Sent means
// handed to the kernel, not read by the peer.
bool LoopbackServer::isSent(int client) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_clients.find(client);
    return found == m_clients.end() || found->second.outbox.empty();
}

// The wait functions rely on the loop's notify in each pass, so called from the handler they would
// hold up the very thread they wait for.
bool LoopbackServer::waitForClients(int accepted, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_accepted >= accepted; });
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

bool LoopbackServer::waitForClientClosed(int client, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        auto found = m_clients.find(client);
        return found != m_clients.end() && !found->second.open;
    });
}

bool LoopbackServer::waitForSent(int client, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] {
        auto found = m_clients.find(client);
        return found == m_clients.end() || found->second.outbox.empty();
    });
}

void LoopbackServer::run() {
    auto deadline = std::chrono::steady_clock::now() + m_options.maxRunTime;
    std::vector<pollfd> fds;
    std::vector<std::pair<int, Request>> arrived;
    auto nextTick = std::chrono::steady_clock::now();
    while (!m_stop.load() && std::chrono::steady_clock::now() < deadline) {
        fds.clear();
        fds.push_back({m_listenFd, POLLIN, 0});
        fds.push_back({m_wake[0], POLLIN, 0});
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Poll results are not looked at: poll only ends the sleep, and the pass then tries
            // each open client without blocking. POLLOUT is asked for only with bytes waiting, or
            // a writable idle socket would end each poll at once.
            for (const auto& [id, client] : m_clients)
                if (client.open)
                    fds.push_back({client.fd, static_cast<short>(POLLIN | (client.outbox.empty() ? 0 : POLLOUT)), 0});
        }
        if (::poll(fds.data(), fds.size(), kPollMs) < 0 && errno != EINTR) break;
        char drained[64];
        // Unread bytes would make each later poll return at once; the non-blocking read ends this
        // loop when the pipe is empty.
        while (::read(m_wake[0], drained, sizeof drained) > 0) {
        }

        arrived.clear();
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            acceptClients();
            for (auto& [id, client] : m_clients)
                if (client.open) readClient(id, client, arrived);
            // Recorded before the handler runs, so requests() called from the handler already
            // includes the request.
            m_requests.insert(m_requests.end(), arrived.begin(), arrived.end());
            writeClients();
            handler = m_handler;
        }
        m_changed.notify_all();
        if (handler) {
            for (const auto& [id, request] : arrived) handler(*this, id, request);
            if (!arrived.empty()) {
                std::lock_guard<std::mutex> lock(m_mutex);
                writeClients();  // answers go out without waiting for the next pass
            }
            m_changed.notify_all();
        }
        Ticker ticker;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto now = std::chrono::steady_clock::now();
            if (m_ticker && now >= nextTick) {
                ticker = m_ticker;
                // Counted from now, not from the old due time, so a late pass delays later ticks
                // instead of causing a burst: with 100 ms, a tick due at 100 but run at 115 puts
                // the next at 215.
                nextTick = now + m_tickInterval;
            }
        }
        if (ticker) {
            ticker(*this);
            std::lock_guard<std::mutex> lock(m_mutex);
            writeClients();
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [id, client] : m_clients) closeFd(client);
        ::close(m_listenFd);
        m_listenFd = -1;
    }
    m_running.store(false);
    m_changed.notify_all();
}

void LoopbackServer::acceptClients() {
    for (int i = 0; i < kMaxAcceptsPerPass; ++i) {
        int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int open = 0;
        // Closed clients stay in the map, so its size would count them too.
        for (const auto& [id, client] : m_clients) open += client.open;
        if (open >= m_options.maxClients) {
            ::close(fd);
            continue;
        }
        Client& client = m_clients[++m_accepted];
        client.fd = fd;
    }
}

void LoopbackServer::readClient(int id, Client& client, std::vector<std::pair<int, Request>>& arrived) {
    char chunk[kReadChunk];
    // Requests that arrived just before the peer closed still count: cut them first.
    bool peerGone = false;
    for (int i = 0; i < kMaxReadsPerPass; ++i) {
        ssize_t got = ::recv(client.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        // A recv of 0 means the peer ended its sending side. Requests it sent before that still
        // reach the handler, but queue() drops the answers.
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            peerGone = true;
            break;
        }
        if (got < 0) break;
        client.received.append(chunk, static_cast<std::size_t>(got));
        client.reader.feed(chunk, static_cast<std::size_t>(got));
    }
    cutRequests(id, client, arrived);
    if (peerGone) closeFd(client);
}

void LoopbackServer::cutRequests(int id, Client& client, std::vector<std::pair<int, Request>>& arrived) {
    for (;;) {
        Request request;
        RequestReader::Result result = client.reader.next(request);
        if (result == RequestReader::Result::Request) {
            arrived.emplace_back(id, std::move(request));
        } else if (result == RequestReader::Result::Invalid) {
            // Invalid is counted and the loop goes on to the next frame; Broken gives up the
            // stream, so the client is closed.
            ++m_invalid;
        } else {
            if (result == RequestReader::Result::Broken) {
                ++m_invalid;
                closeFd(client);
            }
            return;
        }
    }
}

void LoopbackServer::writeClients() {
    for (auto& [id, client] : m_clients) {
        if (!client.open) continue;
        while (!client.outbox.empty()) {
            // MSG_NOSIGNAL turns a write to a closed peer into an error here instead of SIGPIPE,
            // which would end the process by default.
            ssize_t sent = ::send(client.fd, client.outbox.data(), client.outbox.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent <= 0) {
                // A full socket buffer leaves the rest in the outbox for a later pass; other
                // errors mean the connection is lost.
                if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) closeFd(client);
                break;
            }
            client.outbox.erase(0, static_cast<std::size_t>(sent));
        }
        // Also reached with nothing queued, so closeClient() works on an idle client.
        if (client.open && client.closeWhenSent && client.outbox.empty()) closeFd(client);
    }
}

void LoopbackServer::closeFd(Client& client) {
    if (client.fd >= 0) ::close(client.fd);
    // The kernel may give the number to another socket, which a second close would then hit.
    client.fd = -1;
    client.open = false;
    client.outbox.clear();
}

void LoopbackServer::wake() {
    if (m_wake[1] < 0) return;
    char byte = 1;
    // A failed write on a full pipe loses nothing, since the bytes already in it wake the poll.
    [[maybe_unused]] ssize_t written = ::write(m_wake[1], &byte, 1);
}

}  // namespace standin
