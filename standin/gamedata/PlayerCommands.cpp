// The game server's side of the player's own records: tutorial progress, settings and the
// account name after a guest bind.
#include <rapidjson/document.h>

#include "standin/ReplyArray.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;

constexpr std::size_t kMaxTutorialIdsBytes = 1024;
constexpr int kFirstSettingType = 1;
constexpr int kLastSettingType = 4;

/// True for the JSON text of an array of ints.
bool isIdList(const std::string& text) {
    if (text.size() > kMaxTutorialIdsBytes) return false;
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) return false;
    for (const auto& id : doc.GetArray())
        if (!id.IsInt()) return false;
    return true;
}

// Sent without a call id: carried out, never answered.
std::string saveTutorial(GameDataServer& server, const Call& call) {
    std::optional<int> step = call.params.integer(0);
    std::optional<std::string> ids = call.params.text(1);
    const int playerId = server.playerOf(call);
    if (!step || *step < 0 || !ids || !isIdList(*ids) || playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    if (!server.world().saveTutorial(playerId, *step, *ids)) return CommandServer::codeOnly(Code::FAILED);
    return CommandServer::codeOnly(Code::SUCCESS);
}

std::string updateSetting(GameDataServer& server, const Call& call) {
    std::optional<int> type = call.params.integer(0);
    std::optional<int> value = call.params.integer(1);
    const int playerId = server.playerOf(call);
    if (!type || *type < kFirstSettingType || *type > kLastSettingType || !value || (*value != 0 && *value != 1) ||
        playerId == 0)
        return CommandServer::codeOnly(Code::FAILED);
    if (!server.world().saveSetting(playerId, *type, *value)) return CommandServer::codeOnly(Code::FAILED);
    return CommandServer::codeOnly(Code::SUCCESS);
}

// Answers the profile record, with no code in front, once the account server has bound the
// player's guest account to the new name; [] otherwise.
std::string changeUserName(GameDataServer& server, const Call& call) {
    std::optional<std::string> newName = call.params.text(1);
    const int playerId = server.playerOf(call);
    if (!newName || playerId == 0) return ReplyArray().text();
    World& world = server.world();
    auto found = world.playerById(playerId);
    if (!found || found->first.guest || found->first.name != *newName) return ReplyArray().text();
    const std::string profile = world.profile(playerId);
    if (profile.empty()) return ReplyArray().text();
    return ReplyArray().addJson(profile).text();
}

constexpr GameDataCommand kCommands[] = {
    {"GUIDE.BAO_CUN_JIN_DU", &saveTutorial},
    {"PO.UPDATE_SET", &updateSetting},
    {"PO.CHANGE_USERNAME", &changeUserName},
};
}  // namespace

std::span<const GameDataCommand> playerCommands() { return kCommands; }

}  // namespace standin::gamedata
