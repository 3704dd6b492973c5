// The game server's side of signing in: the game-server login and character creation.
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;

constexpr std::size_t kMaxCharacterNameBytes = 12;  // what the creation screen lets through

// Both sign-in paths end with this reply, [SUCCESS, login data], so a new character gets the same
// shape as a returning one.
std::string welcome(const World& world, int playerId) {
    return ReplyArray().add(Code::SUCCESS).addJson(world.loginReply(playerId)).text();
}

std::string loginServer(GameDataServer& server, const Call& call) {
    std::optional<int> playerId = call.params.integer(0);
    std::optional<int> userId = call.params.integer(1);
    std::optional<std::string> accountName = call.params.text(2);
    if (!playerId || !userId || !accountName) return CommandServer::codeOnly(Code::FAILED);
    // Only what the account server vouched for: its player id, with that player's account.
    World& world = server.world();
    auto found = world.playerById(*playerId);
    if (!found || !world.isAdmitted(*playerId) || found->first.userId != *userId || found->first.name != *accountName)
        return CommandServer::codeOnly(Code::FAILED);
    // Opened before the character check, so a player turned away with NO_CHARACTER already has a
    // session. createCharacter relies on that order: it takes the player from
    // server.playerOf(call) and refuses 0.
    server.openSession(call, *playerId);
    if (!found->second.character) return CommandServer::codeOnly(Code::NO_CHARACTER);
    world.setOnline(*playerId);
    server.enterGame(call, *playerId);
    return welcome(world, *playerId);
}

// The parameters are sex, portrait, name, user id and account name. The player id is not among
// them: it comes from the session, and the user id and account name must then match that player's
// record.
std::string createCharacter(GameDataServer& server, const Call& call) {
    std::optional<int> sex = call.params.integer(0);
    std::optional<int> portrait = call.params.integer(1);
    std::optional<std::string> name = call.params.text(2);
    std::optional<int> userId = call.params.integer(3);
    std::optional<std::string> accountName = call.params.text(4);
    if (!sex || !portrait || !name || !userId || !accountName) return CommandServer::codeOnly(Code::FAILED);
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    World& world = server.world();
    auto found = world.playerById(playerId);
    if (!found || found->first.userId != *userId || found->first.name != *accountName)
        return CommandServer::codeOnly(Code::FAILED);
    if ((*sex != 0 && *sex != 1) || *portrait <= 0) return CommandServer::codeOnly(Code::FAILED);
    if (!text_rules::isCleanText(*name, kMaxCharacterNameBytes)) return CommandServer::codeOnly(Code::INVALID_NAME);
    // The world decides on name clashes and existing characters in the same call that creates one.
    // A player who already has a character gets FAILED and never reaches the online step, while a
    // taken name gets its own code.
    switch (world.createCharacter(playerId, Character{*name, *portrait, *sex})) {
        case World::CreateResult::NameTaken:
            return CommandServer::codeOnly(Code::NAME_TAKEN);
        case World::CreateResult::NoPlayer:
        case World::CreateResult::HasCharacter:
            return CommandServer::codeOnly(Code::FAILED);
        case World::CreateResult::Created:
            break;
    }
    // From here the steps and their order are those of loginServer once it has found a character:
    // online, enter the game, then the reply.
    world.setOnline(playerId);
    server.enterGame(call, playerId);
    return welcome(world, playerId);
}

constexpr GameDataCommand kCommands[] = {
    {"SS.LOGIN_SERVER", &loginServer},
    {"SS.CREATE_C", &createCharacter},
};
}  // namespace

std::span<const GameDataCommand> signInCommands() { return kCommands; }

}  // namespace standin::gamedata
