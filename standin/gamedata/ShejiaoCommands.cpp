// Friends, masters and apprentices: the apprentice request of the chat's invitations.
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;

constexpr int kAlreadyAsked = 32;
constexpr std::size_t kMaxRequestTextBytes = 200;

/// "SJO.BAISHI" [master id, 1, 7, text]: [0], [32] when this player asked that master before.
std::string askMaster(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    std::optional<int> master = call.params.integer(0);
    std::optional<std::string> text = call.params.text(3);
    if (me == 0 || !master || *master <= 0 || *master == me || !text ||
        !text_rules::isCleanText(*text, kMaxRequestTextBytes))
        return CommandServer::codeOnly(Code::FAILED);
    if (!server.world().askMaster(me, *master)) return CommandServer::codeOnly(kAlreadyAsked);
    return CommandServer::codeOnly(Code::SUCCESS);
}

constexpr GameDataCommand kCommands[] = {
    {"SJO.BAISHI", &askMaster},
};
}  // namespace

std::span<const GameDataCommand> shejiaoCommands() { return kCommands; }
}  // namespace standin::gamedata
