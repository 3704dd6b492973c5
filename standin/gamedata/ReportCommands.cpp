// Battle reports: another player's formation with the records the report shows beside it. The
// formations come from the sample world's "formations.json", the hero, ranking and profile
// records from its "hero_pages.json".
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Log.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using rapidjson::Value;
using world_files::jsonOf;

constexpr std::size_t kMaxSampleBytes = 1 << 20;

const rapidjson::Document& sample(const World& world, const char* file) {
    return world_files::sampleObject(world.worldDir(), file, kMaxSampleBytes);
}

/// The entry of `id` in the sample's "players" list, or null.
const Value* samplePlayer(const Value& doc, int id) {
    if (!doc.IsObject() || !doc.HasMember("players") || !doc["players"].IsArray()) return nullptr;
    for (const Value& entry : doc["players"].GetArray())
        if (world_files::intOf(entry, "id", 0) == id) return &entry;
    return nullptr;
}

/// The array under `key` of `object`, or null.
const Value* arrayOf(const Value* object, const char* key) {
    if (!object || !object->IsObject() || !object->HasMember(key) || !(*object)[key].IsArray()) return nullptr;
    return &(*object)[key];
}

/// "FO.GETPVPUSERFORMATIONINFO" [player id, formation]: [0, hero record, slot detail packets,
/// ranking record, profile] of a sample player; [1] for anyone else or a formation he lacks.
std::string pvpFormation(GameDataServer& server, const Call& call) {
    const std::optional<int> playerId = call.params.integer(0);
    const std::optional<int> formation = call.params.integer(1);
    if (server.playerOf(call) == 0 || !playerId || !formation) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& pages = sample(server.world(), "hero_pages.json");
    const rapidjson::Document& formations = sample(server.world(), "formations.json");
    const Value* page = samplePlayer(pages, *playerId);
    const Value* formed = samplePlayer(formations, *playerId);
    const Value* slots = nullptr;
    if (formed && formed->HasMember("formations"))
        slots = arrayOf(&(*formed)["formations"], std::to_string(*formation).c_str());
    const Value* hero = arrayOf(page, "hero");
    const Value* rank = arrayOf(page, "rank");
    const Value* profile = arrayOf(page, "profile");
    if (!slots || !hero || !rank || !profile) return CommandServer::codeOnly(Code::FAILED);
    return ReplyArray()
        .add(Code::SUCCESS)
        .addJson(jsonOf(*hero))
        .addJson(jsonOf(*slots))
        .addJson(jsonOf(*rank))
        .addJson(jsonOf(*profile))
        .text();
}

constexpr GameDataCommand kCommands[] = {
    {"FO.GETPVPUSERFORMATIONINFO", &pvpFormation},
};
}  // namespace

std::span<const GameDataCommand> reportCommands() { return kCommands; }

}  // namespace standin::gamedata
