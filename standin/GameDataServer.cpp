#include "standin/GameDataServer.h"

#include "standin/ReplyArray.h"
#include "standin/TextRules.h"

namespace standin {
namespace {
using Code = GameRetCode;

constexpr std::size_t kMaxCharacterNameBytes = 12;  // what the creation screen lets through
constexpr std::size_t kMaxSessions = 256;

std::string welcome(const World& world, int playerId) {
    return ReplyArray().add(Code::SUCCESS).addJson(world.loginReply(playerId)).text();
}
}  // namespace

GameDataServer::GameDataServer(World& world, LoopbackServer::Options options)
    : CommandServer("game data", options), m_world(world) {
    static constexpr Entry<GameDataServer> kCommands[] = {
        {"SS.LOGIN_SERVER", &GameDataServer::loginServer},
        {"SS.CREATE_C", &GameDataServer::createCharacter},
    };
    addCommands<GameDataServer>(this, kCommands);
}

GameDataServer::~GameDataServer() { stop(); }

int GameDataServer::sessionOf(int client) const {
    std::unique_lock<std::mutex> lock = lockState();
    auto found = m_sessions.find(client);
    return found == m_sessions.end() ? 0 : found->second;
}

void GameDataServer::openSession(int client, int playerId) {
    if (m_sessions.size() >= kMaxSessions)
        std::erase_if(m_sessions, [this](const auto& entry) { return !loopback().isClientOpen(entry.first); });
    m_sessions[client] = playerId;
}

void GameDataServer::enterGame(const Call& call, int playerId) {
    for (int older : m_pushClients.othersOf(loopback(), call.client, playerId)) {
        m_pushClients.push(loopback(), older, "SS.LOG_S_R", ReplyArray().add(GamePushes::kLoggedInElsewhere).text());
        m_pushClients.remove(older);
        m_sessions.erase(older);
    }
    m_pushClients.add(loopback(), call.client, playerId, call.request.version);
    for (const std::string& notice : m_pushes.welcome()) pushAfterReply("PO.SYS_NOTICE_N", notice);
}

std::string GameDataServer::loginServer(const Call& call) {
    std::optional<int> playerId = call.params.integer(0);
    std::optional<int> userId = call.params.integer(1);
    std::optional<std::string> accountName = call.params.text(2);
    if (!playerId || !userId || !accountName) return codeOnly(Code::FAILED);
    // Only what the account server vouched for: its player id, with that player's account.
    auto found = m_world.playerById(*playerId);
    if (!found || !m_world.isAdmitted(*playerId) || found->first.userId != *userId || found->first.name != *accountName)
        return codeOnly(Code::FAILED);
    openSession(call.client, *playerId);
    if (!found->second.character) return codeOnly(Code::NO_CHARACTER);
    m_world.setOnline(*playerId);
    enterGame(call, *playerId);
    return welcome(m_world, *playerId);
}

std::string GameDataServer::createCharacter(const Call& call) {
    std::optional<int> sex = call.params.integer(0);
    std::optional<int> portrait = call.params.integer(1);
    std::optional<std::string> name = call.params.text(2);
    std::optional<int> userId = call.params.integer(3);
    std::optional<std::string> accountName = call.params.text(4);
    if (!sex || !portrait || !name || !userId || !accountName) return codeOnly(Code::FAILED);
    auto session = m_sessions.find(call.client);
    if (session == m_sessions.end()) return codeOnly(Code::FAILED);
    auto found = m_world.playerById(session->second);
    if (!found || found->first.userId != *userId || found->first.name != *accountName) return codeOnly(Code::FAILED);
    if ((*sex != 0 && *sex != 1) || *portrait <= 0) return codeOnly(Code::FAILED);
    if (!text_rules::isCleanText(*name, kMaxCharacterNameBytes)) return codeOnly(Code::INVALID_NAME);
    switch (m_world.createCharacter(session->second, Character{*name, *portrait, *sex})) {
        case World::CreateResult::NameTaken:
            return codeOnly(Code::NAME_TAKEN);
        case World::CreateResult::NoPlayer:
        case World::CreateResult::HasCharacter:
            return codeOnly(Code::FAILED);
        case World::CreateResult::Created:
            break;
    }
    m_world.setOnline(session->second);
    enterGame(call, session->second);
    return welcome(m_world, session->second);
}

}  // namespace standin
