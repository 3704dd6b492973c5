#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "standin/LoopbackServer.h"
#include "standin/Params.h"

namespace standin {

/// One stand-in server: a loopback server whose requests are answered from a table of
/// commands. Every command runs on the server's thread with the server's state lock held, so
/// a command reads and writes its server's state freely. An unknown command is answered [1]
/// and logged. A request without a call id (-1) is carried out but not answered: the client
/// would take an answer with id -1 for a push.
class CommandServer {
public:
    /// What a command gets: who asked, the request and its parameters.
    struct Call {
        int client;
        const Request& request;
        const Params& params;
    };
    /// Returns the reply's data as JSON text (usually [code, ...]).
    using Command = std::function<std::string(const Call& call)>;

    /// `name` labels the log lines ("account", "game data", "chat").
    CommandServer(std::string name, LoopbackServer::Options options);
    virtual ~CommandServer();
    CommandServer(const CommandServer&) = delete;
    CommandServer& operator=(const CommandServer&) = delete;

    /// Listens on 127.0.0.1 and starts answering; false (logged) when the port cannot be had.
    bool start();
    /// Stops answering and closes every connection; harmless when not running.
    void stop();
    [[nodiscard]] std::uint16_t port() const { return m_server.port(); }
    [[nodiscard]] bool running() const { return m_server.running(); }

    /// Adds or replaces the command `command` (tests replace one to script an answer).
    void setCommand(const std::string& command, Command run);
    /// Runs `tick` on the server's thread about every `interval`, with the state lock held.
    void setTimer(std::chrono::milliseconds interval, std::function<void()> tick);
    /// The wire underneath, for inspection and for pushes.
    [[nodiscard]] LoopbackServer& loopback() { return m_server; }

    /// The text of a reply holding only `code`.
    [[nodiscard]] static std::string codeOnly(int code);

protected:
    /// One line of a server's command table.
    template <class Server>
    struct Entry {
        const char* command;
        std::string (Server::*run)(const Call& call);
    };

    /// Puts every line of a derived server's table into the command table.
    template <class Server>
    void addCommands(Server* self, std::span<const Entry<Server>> table) {
        for (const Entry<Server>& entry : table)
            setCommand(entry.command, [self, run = entry.run](const Call& call) { return (self->*run)(call); });
    }

    /// Queues a push for the client of the running command, written right after its reply
    /// with that request's version (the client drops a push that comes before it is ready).
    /// Only from inside a command.
    void pushAfterReply(std::string command, std::string dataJson);

    /// Held by every command; derived servers take it to read their state from other threads.
    [[nodiscard]] std::unique_lock<std::mutex> lockState() const { return std::unique_lock<std::mutex>(m_stateMutex); }

private:
    void handle(LoopbackServer& server, int client, const Request& request);

    std::string m_name;
    LoopbackServer m_server;
    mutable std::mutex m_stateMutex;
    std::map<std::string, Command, std::less<>> m_commands;         // guarded by m_stateMutex
    std::vector<std::pair<std::string, std::string>> m_afterReply;  // guarded by m_stateMutex
};

}  // namespace standin
