/*
 * Fills the command table from the game data tables and keeps track of which player each client is
 * logged in as and when it entered the game. Command handlers receive this server and use its
 * session methods with the state lock held. Entering the game also registers the client for pushes
 * and displaces other clients of the same player.
 */
#include "standin/GameDataServer.h"

#include "standin/ReplyArray.h"
#include "standin/gamedata/Tables.h"

namespace standin {
namespace {
// The size at which closed clients are swept out of a map; open ones stay, so it is no hard cap.
constexpr std::size_t kMaxSessions = 256;
}  // namespace

GameDataServer::GameDataServer(World& world, LoopbackServer::Options options)
    : CommandServer("game data", options), m_world(world) {
// Each table named in Tables.inc expands to one addTable call; a command listed twice keeps its
// last entry.
#define STANDIN_GAME_DATA_TABLE(name) addTable(gamedata::name());
#include "standin/gamedata/Tables.inc"
#undef STANDIN_GAME_DATA_TABLE
}

GameDataServer::~GameDataServer() { stop(); }

void GameDataServer::addTable(std::span<const GameDataCommand> table) {
    for (const GameDataCommand& entry : table)
        setCommand(entry.command, [this, run = entry.run](const Call& call) { return run(*this, call); });
}

// Takes the lock itself, so it is for other threads; a command must use playerOf, which relies on
// the lock already held.
int GameDataServer::sessionOf(int client) const {
    std::unique_lock<std::mutex> lock = lockState();
    auto found = m_sessions.find(client);
    return found == m_sessions.end() ? 0 : found->second;
}

int GameDataServer::playerOf(const Call& call) const {
    auto found = m_sessions.find(call.client);
    return found == m_sessions.end() ? 0 : found->second;
}

void GameDataServer::openSession(const Call& call, int playerId) {
    if (m_sessions.size() >= kMaxSessions)
        std::erase_if(m_sessions, [this](const auto& entry) { return !loopback().isClientOpen(entry.first); });
    m_sessions[call.client] = playerId;
}

void GameDataServer::enterGame(const Call& call, int playerId) {
    // An older client is told first, then loses its push registration and session, so playerOf
    // gives 0 for it afterwards.
    for (int older : m_pushClients.othersOf(loopback(), call.client, playerId)) {
        m_pushClients.push(loopback(), older, "SS.LOG_S_R", ReplyArray().add(GamePushes::kLoggedInElsewhere).text());
        m_pushClients.remove(older);
        m_sessions.erase(older);
    }
    m_pushClients.add(loopback(), call.client, playerId, call.request.version);
    if (m_entered.size() >= kMaxSessions)
        std::erase_if(m_entered, [this](const auto& entry) { return !loopback().isClientOpen(entry.first); });
    m_entered[call.client] = std::chrono::steady_clock::now();
    // Queued rather than pushed, so the notices follow the reply; this method must therefore run
    // inside a command.
    for (const std::string& notice : m_pushes.welcome()) pushAfterReply("PO.SYS_NOTICE_N", notice);
}

int GameDataServer::secondsInGame(const Call& call) const {
    auto it = m_entered.find(call.client);
    // A client that has not entered counts as 0 seconds; otherwise fractions are cut, so 1.9
    // seconds gives 1.
    if (it == m_entered.end()) return 0;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - it->second).count());
}

}  // namespace standin
