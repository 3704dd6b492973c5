#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "standin/AccountServer.h"
#include "standin/ChatServer.h"
#include "standin/ControlPort.h"
#include "standin/GameDataServer.h"
#include "standin/StandinConfig.h"
#include "standin/World.h"

namespace standin {

/// The account, game-data and chat servers over one sample world: what the play command runs
/// beside the game and what end-to-end tests start in-process (with ports 0).
class StandinServers {
public:
    struct Options {
        StandinConfig ports;
        std::string worldDir = STANDIN_WORLD_DIR;
        std::string stateDir;  ///< empty: changes stay in memory
        std::chrono::milliseconds maxRunTime = std::chrono::minutes(10);
        int controlPort = -1;  ///< the scripts' control port (0: any free one); -1: none
    };

    explicit StandinServers(Options options);
    ~StandinServers();
    StandinServers(const StandinServers&) = delete;
    StandinServers& operator=(const StandinServers&) = delete;

    /// Loads the world and starts the three servers (game data and chat first, so that the
    /// server list hands out their real ports); false (logged, all stopped) on any failure.
    bool start();
    /// Stops the three servers; harmless when not running.
    void stop();
    /// True while all three are running (each stops by itself after the run time).
    [[nodiscard]] bool running() const;

    [[nodiscard]] World& world() { return m_world; }
    [[nodiscard]] AccountServer& account() { return *m_account; }
    [[nodiscard]] GameDataServer& gameData() { return *m_gameData; }
    [[nodiscard]] ChatServer& chat() { return *m_chat; }
    /// The control port, or null when none was asked for.
    [[nodiscard]] ControlPort* control() { return m_control.get(); }
    /// Pushes `command` with `json` to every client logged in on "game" or "chat"; the count,
    /// or nothing for another server name.
    std::optional<int> pushToLoggedIn(const std::string& server, const std::string& command, const std::string& json);

private:
    Options m_options;
    World m_world;
    std::unique_ptr<AccountServer> m_account;
    std::unique_ptr<GameDataServer> m_gameData;
    std::unique_ptr<ChatServer> m_chat;
    std::unique_ptr<ControlPort> m_control;
};

}  // namespace standin
