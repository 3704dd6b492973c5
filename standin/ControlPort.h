#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace standin {

/// A line-based control socket on 127.0.0.1 for scripts: each line
///   game|chat COMMAND JSON
/// has the named server push COMMAND with the data JSON to every client logged in on it, and
/// is answered "ok N" (N clients pushed to) or "error WHAT". Off unless started; lines are
/// capped, a few connections at a time, and it stops by itself after its run time.
class ControlPort {
public:
    /// Pushes on the named server; the count pushed to, or nothing for an unknown server.
    using Pusher = std::function<std::optional<int>(const std::string& server, const std::string& command,
                                                    const std::string& json)>;

    static constexpr std::size_t kMaxLineBytes = 32 * 1024;
    static constexpr int kMaxConnections = 4;

    ControlPort(Pusher pusher, std::chrono::milliseconds maxRunTime);
    ~ControlPort();
    ControlPort(const ControlPort&) = delete;
    ControlPort& operator=(const ControlPort&) = delete;

    /// Listens on 127.0.0.1:`port` (0: any free port); false (logged) when it cannot.
    bool start(std::uint16_t port);
    void stop();
    [[nodiscard]] std::uint16_t port() const { return m_port; }

    /// The answer to one line (without its newline), as the socket gives it.
    [[nodiscard]] std::string handleLine(const std::string& line) const;

private:
    void run();

    Pusher m_pusher;
    std::chrono::milliseconds m_maxRunTime;
    std::uint16_t m_port = 0;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};

}  // namespace standin
