#pragma once

#include <chrono>
#include <map>
#include <span>

#include "standin/CommandServer.h"
#include "standin/PushCommands.h"
#include "standin/World.h"

namespace standin {

/// Result codes of the game server's login and character creation.
struct GameRetCode {
    static constexpr int SUCCESS = 0;
    static constexpr int FAILED = 1;         ///< any refusal without a code of its own
    static constexpr int NO_CHARACTER = 6;   ///< the account has no character on this server
    static constexpr int INVALID_NAME = 10;  ///< empty, too long or not clean text
    static constexpr int NAME_TAKEN = 11;    ///< another character of this server has the name
};

class GameDataServer;

/// One line of a feature area's command table (standin/gamedata/*Commands.cpp).
struct GameDataCommand {
    const char* command;
    std::string (*run)(GameDataServer& server, const CommandServer::Call& call);
};

/// The stand-in game-data server. Its commands come from one table per feature area
/// (standin/gamedata/, listed in standin/gamedata/Tables.inc). The sign-in table takes a login
/// only for a player id the account server handed out in this run, with that player's account
/// id and name; the connection then belongs to that player.
class GameDataServer : public CommandServer {
public:
    GameDataServer(World& world, LoopbackServer::Options options);
    ~GameDataServer() override;

    /// Id of the player logged in on `client`; 0 when none.
    [[nodiscard]] int sessionOf(int client) const;
    /// The clients in the game, for pushes.
    [[nodiscard]] PushClients& pushClients() { return m_pushClients; }
    /// The pushes of a game login; its notices are read before the server starts.
    [[nodiscard]] GamePushes& pushes() { return m_pushes; }

    // For the commands, which run with the state lock held.
    [[nodiscard]] World& world() { return m_world; }
    /// Id of the player logged in on the caller's connection; 0 when none.
    [[nodiscard]] int playerOf(const Call& call) const;
    /// The caller's connection belongs to `playerId` from now on.
    void openSession(const Call& call, int playerId);

    /// A player enters the game on the calling client: an older connection of the same player
    /// is told so and loses its session; the welcome notices follow the reply.
    void enterGame(const Call& call, int playerId);
    /// Whole seconds since the caller's connection entered the game; 0 when it has not.
    [[nodiscard]] int secondsInGame(const Call& call) const;

private:
    void addTable(std::span<const GameDataCommand> table);

    World& m_world;
    std::map<int, int> m_sessions;                                   // client -> player id
    std::map<int, std::chrono::steady_clock::time_point> m_entered;  // client -> game entered
    PushClients m_pushClients;
    GamePushes m_pushes;
};

}  // namespace standin
