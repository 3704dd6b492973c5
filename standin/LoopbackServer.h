#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "standin/WireFormat.h"

namespace standin {

/// A TCP server on 127.0.0.1 that speaks the server side of the wire, for the stand-in servers
/// and the tests.
///
/// One thread polls the listening socket and every client: it accepts, reads request frames,
/// hands each decoded request to the handler (on that thread) and writes what was queued. The
/// scripting and inspection functions may be called from any thread, the handler included.
/// Clients are numbered from 1 in the order they were accepted. The thread stops by itself
/// after the run-time limit, and the destructor stops and joins it. It touches no engine
/// object: everything it reads and writes is plain text.
class LoopbackServer {
public:
    struct Options {
        std::uint16_t port = 0;  ///< 0: any free port (see port())
        int maxClients = 16;     ///< more connections at once are closed at accept
        std::chrono::milliseconds maxRunTime = std::chrono::minutes(10);
    };
    /// Called on the server thread for every request, in arrival order.
    using Handler = std::function<void(LoopbackServer& server, int client, const Request& request)>;

    LoopbackServer();
    explicit LoopbackServer(Options options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    /// Binds, listens and starts the thread; false (logged) when the port cannot be had.
    bool start();
    /// Ends the thread and closes every socket; harmless when not running.
    void stop();
    [[nodiscard]] std::uint16_t port() const { return m_port; }
    [[nodiscard]] bool running() const { return m_running.load(); }

    /// Without a handler the server stays silent: it only records what it receives.
    void setHandler(Handler handler);
    /// Called on the server thread about every `interval` (at the pace of its loop), for what
    /// a server does by itself; what it queues goes out at once.
    using Ticker = std::function<void(LoopbackServer& server)>;
    void setTicker(std::chrono::milliseconds interval, Ticker ticker);

    // --- scripting: queued, written by the server thread in order -----------------------
    /// Answers `request` with [its version, its call id, its command, data].
    void reply(int client, const Request& request, std::string_view dataJson);
    /// Pushes [version, -1, command, data].
    void push(int client, std::string_view version, std::string_view command, std::string_view dataJson);
    /// Sends `jsonText` as one reply frame.
    void sendText(int client, std::string_view jsonText);
    /// Sends bytes as they are: partial frames, crafted headers, garbage.
    void sendRaw(int client, std::string_view bytes);
    /// Closes the client once everything queued for it has been written.
    void closeClient(int client);

    // --- inspection -----------------------------------------------------------------------
    [[nodiscard]] int acceptedCount() const;
    /// Number of the newest client, 0 before the first.
    [[nodiscard]] int lastClient() const;
    [[nodiscard]] bool isClientOpen(int client) const;
    /// Every request received so far, in arrival order, with its client.
    [[nodiscard]] std::vector<std::pair<int, Request>> requests() const;
    /// Every byte a client sent.
    [[nodiscard]] std::string receivedBytes(int client) const;
    /// Frames that did not hold a request array, and streams given up as broken.
    [[nodiscard]] int invalidFrameCount() const;
    /// True when nothing waits to be written to `client`.
    [[nodiscard]] bool isSent(int client) const;

    /// Waits (bounded) until the condition holds; false on time-out.
    bool waitForClients(int accepted, std::chrono::milliseconds timeout) const;
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitForClientClosed(int client, std::chrono::milliseconds timeout) const;
    bool waitForSent(int client, std::chrono::milliseconds timeout) const;

private:
    struct Client {
        int fd = -1;
        bool open = true;
        bool closeWhenSent = false;
        std::string outbox;
        std::string received;
        RequestReader reader;
    };

    void run();
    void queue(int client, std::string_view bytes);
    void acceptClients();
    /// Reads what `client` sent; appends complete requests to `arrived`.
    void readClient(int id, Client& client, std::vector<std::pair<int, Request>>& arrived);
    void cutRequests(int id, Client& client, std::vector<std::pair<int, Request>>& arrived);
    void writeClients();
    void closeFd(Client& client);
    void wake();

    Options m_options;
    std::uint16_t m_port = 0;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Handler m_handler;
    Ticker m_ticker;
    std::chrono::milliseconds m_tickInterval{0};
    std::map<int, Client> m_clients;
    std::vector<std::pair<int, Request>> m_requests;
    int m_accepted = 0;
    int m_invalid = 0;
};

}  // namespace standin
