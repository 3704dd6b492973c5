// The hero pages: the player's partner and statistics, the feeling sign and the portrait, and
// another player's page with the block list. The sample lives in "hero_pages.json".

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using rapidjson::Value;
using world_files::jsonOf;

constexpr std::size_t kMaxSampleBytes = 256 * 1024;
/// The feeling sign: at most 80 characters (of up to four bytes each).
constexpr std::size_t kMaxSignCharacters = 80;
constexpr std::size_t kMaxLinkBytes = 512;
/// The state's profile: [id, name, portrait, sex, sign, text, custom portrait].
constexpr rapidjson::SizeType kSign = 4;
constexpr rapidjson::SizeType kCustomPortrait = 6;
constexpr rapidjson::SizeType kProfileSize = 7;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "hero_pages.json", kMaxSampleBytes);
}

const Value* member(const Value& object, const char* key) {
    return object.IsObject() && object.HasMember(key) ? &object[key] : nullptr;
}

/// `key` of `object` as JSON text; `fallback` when it is missing.
std::string jsonAt(const Value& object, const char* key, const char* fallback = "[]") {
    const Value* value = member(object, key);
    return value ? jsonOf(*value) : fallback;
}

bool flagOf(const Value& object, const char* key) {
    const Value* value = member(object, key);
    return value && value->IsBool() && value->GetBool();
}

/// The sample's record of another player, or null.
const Value* samplePlayer(const World& world, int id) {
    const Value* players = member(sample(world), "players");
    if (!players || !players->IsArray()) return nullptr;
    for (const Value& entry : players->GetArray())
        if (world_files::intOf(entry, "id", 0) == id) return &entry;
    return nullptr;
}

/// UTF-8 characters of a text already known to be valid UTF-8.
std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

/// Changes one element of the player's profile (in the state) and answers [profile].
std::string changeProfile(GameDataServer& server, int player, rapidjson::SizeType index,
                          const std::function<void(Value& element, rapidjson::Document::AllocatorType& a)>& set) {
    const bool changed = server.world().changeState(player, [&](rapidjson::Document& state) {
        Value& profile = game_state::arrayAt(state, game_state::kProfile);
        auto& a = state.GetAllocator();
        while (profile.Size() < kProfileSize) profile.PushBack(Value("", a), a);
        set(profile[index], a);
        return true;
    });
    if (!changed) return "[]";
    // The login reply's profile: the character's name and portrait over the state's.
    return "[" + server.world().profile(player) + "]";
}

/// "PO.GET_ZJ_SHOWINFO" []: [partner record or [], statistics].
std::string showInfo(GameDataServer& server, const Call& call) {
    if (server.playerOf(call) == 0) return "[[],[]]";
    const Value* self = member(sample(server.world()), "self");
    const std::string partner = self ? jsonAt(*self, "partner") : "[]";
    const std::string stats = self ? jsonAt(*self, "stats", "[0,0,0,0,0,0,0,0,0]") : "[0,0,0,0,0,0,0,0,0]";
    return "[" + partner + "," + stats + "]";
}

/// "PO.CHANGE_FEELINGSIGN" [text]: a clean text of at most 80 characters (empty clears the
/// sign) -> [profile]; anything else -> [].
std::string changeSign(GameDataServer& server, const Call& call) {
    const int player = server.playerOf(call);
    std::optional<std::string> sign = call.params.text(0);
    if (player == 0 || !sign) return "[]";
    if (!sign->empty() &&
        (!text_rules::isCleanText(*sign, kMaxSignCharacters * 4) || characters(*sign) > kMaxSignCharacters))
        return "[]";
    return changeProfile(server, player, kSign, [&](Value& element, auto& a) {
        element.SetString(sign->c_str(), static_cast<rapidjson::SizeType>(sign->size()), a);
    });
}

/// "PO.CHANGE_PORTRAITE" [portrait id]: one of the hero portraits -> [profile] (the custom
/// picture dropped); anything else -> [].
std::string changePortrait(GameDataServer& server, const Call& call) {
    const int player = server.playerOf(call);
    std::optional<int> id = call.params.integer(0);
    const Value* portraits = member(sample(server.world()), "portraits");
    if (player == 0 || !id || !portraits || !portraits->IsArray()) return "[]";
    const auto list = portraits->GetArray();
    if (std::none_of(list.begin(), list.end(), [&](const Value& v) { return v.IsInt() && v.GetInt() == *id; }))
        return "[]";
    if (!server.world().savePortrait(player, *id)) return "[]";
    return changeProfile(server, player, kCustomPortrait, [](Value& element, auto& a) { element.SetString("", a); });
}

/// "PO.CHANGE_CUSTOM_PORTRAITE" [link]: an http or https link of bounded length -> [profile];
/// anything else -> [].
std::string changeCustomPortrait(GameDataServer& server, const Call& call) {
    const int player = server.playerOf(call);
    std::optional<std::string> link = call.params.text(0);
    if (player == 0 || !link || !text_rules::isCleanText(*link, kMaxLinkBytes)) return "[]";
    if (link->rfind("http://", 0) != 0 && link->rfind("https://", 0) != 0) return "[]";
    return changeProfile(server, player, kCustomPortrait, [&](Value& element, auto& a) {
        element.SetString(link->c_str(), static_cast<rapidjson::SizeType>(link->size()), a);
    });
}

/// "FO.GETPVPUSERINFO" [id]: the 17-element record of the player or of a sample player; [1]
/// for anyone else.
std::string playerInfo(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    std::optional<int> id = call.params.integer(0);
    if (me == 0 || !id) return CommandServer::codeOnly(Code::FAILED);
    World& world = server.world();
    if (*id == me) {
        const Value* self = member(sample(world), "self");
        std::string hero = "[]";
        world.readState(me, [&](const rapidjson::Document& state) {
            if (const Value* found = game_state::arrayAt(state, game_state::kHero)) hero = jsonOf(*found);
        });
        const std::string profile = world.profile(me);
        if (profile.empty() || !self) return CommandServer::codeOnly(Code::FAILED);
        return ReplyArray()
            .add(Code::SUCCESS)
            .addJson(hero)
            .addJson(jsonAt(*self, "rank"))
            .addJson(profile)
            .add(1)
            .addFlag(false)
            .addFlag(false)
            .addFlag(false)
            .add(world_files::intOf(*self, "power", 0))
            .add(world_files::intOf(*self, "disciples", 0))
            .add(world_files::intOf(*self, "discipleLimit", 0))
            .addJson("[]")
            .addJson(jsonAt(*self, "partner"))
            .add(world_files::intOf(*self, "charm", 0))
            .add("")
            .add(0)
            .add(0)
            .text();
    }
    const Value* other = samplePlayer(world, *id);
    if (!other) return CommandServer::codeOnly(Code::FAILED);
    const bool blocked = world.blockedInRun(me, *id).value_or(flagOf(*other, "blocked"));
    return ReplyArray()
        .add(Code::SUCCESS)
        .addJson(jsonAt(*other, "hero"))
        .addJson(jsonAt(*other, "rank"))
        .addJson(jsonAt(*other, "profile"))
        .add(world_files::intOf(*other, "online", 0))
        .addFlag(flagOf(*other, "friend"))
        .addFlag(flagOf(*other, "apprentice"))
        .addFlag(blocked)
        .add(world_files::intOf(*other, "power", 0))
        .add(world_files::intOf(*other, "disciples", 0))
        .add(world_files::intOf(*other, "discipleLimit", 0))
        .addJson(jsonAt(*other, "master"))
        .addJson(jsonAt(*other, "partner"))
        .add(world_files::intOf(*other, "charm", 0))
        .add(world_files::textOf(*other, "refusal"))
        .add(world_files::intOf(*other, "partnerLevel", 0))
        .add(world_files::intOf(*other, "callerValue", 0))
        .text();
}

/// "SJO.SET_BLACKLIST" / "SJO.DEL_BLACKLIST" [id]: [0] for a sample player, who is then
/// blocked or no longer; [1] for anyone else.
std::string setBlock(GameDataServer& server, const Call& call, bool blocked) {
    const int me = server.playerOf(call);
    std::optional<int> id = call.params.integer(0);
    if (me == 0 || !id || *id == me || !samplePlayer(server.world(), *id)) return CommandServer::codeOnly(Code::FAILED);
    server.world().setBlocked(me, *id, blocked);
    return CommandServer::codeOnly(Code::SUCCESS);
}

std::string block(GameDataServer& server, const Call& call) { return setBlock(server, call, true); }
std::string unblock(GameDataServer& server, const Call& call) { return setBlock(server, call, false); }

constexpr GameDataCommand kCommands[] = {
    {"PO.GET_ZJ_SHOWINFO", &showInfo},        {"PO.CHANGE_FEELINGSIGN", &changeSign},
    {"PO.CHANGE_PORTRAITE", &changePortrait}, {"PO.CHANGE_CUSTOM_PORTRAITE", &changeCustomPortrait},
    {"FO.GETPVPUSERINFO", &playerInfo},       {"SJO.SET_BLACKLIST", &block},
    {"SJO.DEL_BLACKLIST", &unblock},
};
}  // namespace

std::span<const GameDataCommand> heroCommands() { return kCommands; }
}  // namespace standin::gamedata
