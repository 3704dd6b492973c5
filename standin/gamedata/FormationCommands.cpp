// Formations: putting cards into slots, taking equipment out, and other players' formations.
// The player's formations and cards live in their game state; other players' formations and
// what the server knows of heroes come from the sample world's "formations.json".

#include <algorithm>

#include "engine/base/Log.h"
#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::jsonOf;

constexpr int kAlreadyInFormation = 45;
constexpr int kDefenceFormationLevel = 20;
constexpr int kSkillsOpenLevel = 20;
constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kHeroLevel = 1;  // in the hero record of the state

// A card row: [0, user card id, level, exp, in formation 1, in formation 2, kind, card id, four
// fight values, stage, rarity]. A slot: [0, position, formation, hero, weapon, armour, horse,
// manual, hero card id, four fight values, skills, hero card].
constexpr SizeType kCardLevel = 2;
constexpr SizeType kCardKind = 6;
constexpr SizeType kCardConfigId = 7;
constexpr SizeType kFirstValue = 8;
constexpr SizeType kSlotPosition = 1;
constexpr SizeType kSlotFormation = 2;
constexpr SizeType kSlotHero = 3;
constexpr SizeType kSlotHeroCardId = 8;
constexpr SizeType kSlotFirstValue = 9;
constexpr SizeType kSlotSkills = 13;
constexpr SizeType kSlotHeroCard = 14;
constexpr SizeType kSlotLength = 15;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "formations.json", kMaxSampleBytes);
}

using game_state::intIn;

Value* findCard(rapidjson::Document& state, int userCardId) {
    return game_state::findCard(state, userCardId, kFirstValue + 4);
}

Value* slotAt(rapidjson::Document& state, int formation, int position) {
    for (Value& slot : game_state::arrayAt(state, game_state::kFormations).GetArray())
        if (slot.IsArray() && slot.Size() >= kSlotLength && intIn(slot, kSlotFormation) == formation &&
            intIn(slot, kSlotPosition) == position)
            return &slot;
    return nullptr;
}

/// The slot's element holding a card kind (5 hero ... 9 manual).
SizeType elementOfKind(int kind) { return kSlotHero + static_cast<SizeType>(kind - 5); }

/// True when `userCardId` stands in a slot of `formation` other than `except` as `kind`.
bool standsElsewhere(rapidjson::Document& state, int formation, const Value* except, int kind, int userCardId) {
    for (const Value& slot : game_state::arrayAt(state, game_state::kFormations).GetArray())
        if (&slot != except && slot.IsArray() && slot.Size() >= kSlotLength &&
            intIn(slot, kSlotFormation) == formation && intIn(slot, elementOfKind(kind)) == userCardId)
            return true;
    return false;
}

void setFlag(Value& card, int formation, int flag) { card[formation == 1 ? 4 : 5].SetInt(flag); }

/// The slot's fight values (the sums of its cards' values), hero card id and hero card again.
void recompute(rapidjson::Document& state, Value& slot) {
    auto& alloc = state.GetAllocator();
    int sums[4] = {0, 0, 0, 0};
    for (int kind = 5; kind <= 9; ++kind)
        if (const Value* card = findCard(state, intIn(slot, elementOfKind(kind))))
            for (SizeType i = 0; i < 4; ++i) sums[i] += intIn(*card, kFirstValue + i);
    for (SizeType i = 0; i < 4; ++i) slot[kSlotFirstValue + i].SetInt(sums[i]);
    const Value* hero = findCard(state, intIn(slot, kSlotHero));
    slot[kSlotHeroCardId].SetInt(hero ? intIn(*hero, kCardConfigId) : 0);
    if (hero)
        slot[kSlotHeroCard].CopyFrom(*hero, alloc);
    else
        slot[kSlotHeroCard].SetNull();
}

/// A new hero's skills: the first always, the others from the level that opens them.
void resetSkills(rapidjson::Document& state, Value& slot, const rapidjson::Document& known) {
    auto& alloc = state.GetAllocator();
    Value skills(rapidjson::kArrayType);
    if (const Value* hero = findCard(state, intIn(slot, kSlotHero))) {
        int count = 1;
        const std::string id = std::to_string(intIn(*hero, kCardConfigId));
        if (known.HasMember("heroSkills") && known["heroSkills"].IsObject() &&
            known["heroSkills"].HasMember(id.c_str()) && known["heroSkills"][id.c_str()].IsInt())
            count = std::clamp(known["heroSkills"][id.c_str()].GetInt(), 1, 8);
        for (int i = 0; i < count; ++i)
            skills.PushBack(i == 0 || intIn(*hero, kCardLevel) >= kSkillsOpenLevel ? 1 : 0, alloc);
    }
    slot[kSlotSkills] = skills;
}

bool isRecruit(const rapidjson::Document& known, int cardId) {
    if (!known.HasMember("nonRecruits") || !known["nonRecruits"].IsArray()) return true;
    for (const Value& id : known["nonRecruits"].GetArray())
        if (id.IsInt() && id.GetInt() == cardId) return false;
    return true;
}

std::string slotsOf(rapidjson::Document& state, int formation) {
    Value list(rapidjson::kArrayType);
    for (const Value& slot : game_state::arrayAt(state, game_state::kFormations).GetArray())
        if (slot.IsArray() && (formation == 0 || intIn(slot, kSlotFormation) == formation))
            list.PushBack(Value(slot, state.GetAllocator()), state.GetAllocator());
    return jsonOf(list);
}

std::string flagsOf(const Value& card) {
    return "{\"isatk\":" + std::to_string(intIn(card, 4)) + ",\"isdef\":" + std::to_string(intIn(card, 5)) + "}";
}

/// "FO.UPTOFORMATION" [kind, user card id, formation, position, old id]: the player's card of
/// that kind into an open slot (a hero only when it is a recruit, equipment only beside a hero).
/// [0, 0, formation, position, in, out, the formation's slots, in's flags, out's flags]; 45
/// [formation, position] when the hero stands in another slot of the formation already.
std::string upToFormation(GameDataServer& server, const Call& call) {
    const int player = server.playerOf(call);
    const std::optional<int> kind = call.params.integer(0);
    const std::optional<int> id = call.params.integer(1);
    const std::optional<int> formation = call.params.integer(2);
    const std::optional<int> position = call.params.integer(3);
    if (player == 0 || !kind || *kind < 5 || *kind > 9 || !id || !formation || (*formation != 1 && *formation != 2) ||
        !position)
        return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& known = sample(server.world());
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(player, [&](rapidjson::Document& state) {
        const Value& hero = game_state::arrayAt(state, game_state::kHero);
        if (*formation == 2 && intIn(hero, kHeroLevel) < kDefenceFormationLevel) return false;
        Value* slot = slotAt(state, *formation, *position);
        Value* card = findCard(state, *id);
        if (!slot || !card || intIn(*card, kCardKind) != *kind) return false;
        if (*kind == 5) {
            if (!isRecruit(known, intIn(*card, kCardConfigId))) return false;
            if (standsElsewhere(state, *formation, slot, 5, *id)) {
                code = kAlreadyInFormation;
                return false;
            }
        } else if (intIn(*slot, kSlotHero) <= 0) {
            return false;
        }
        const SizeType element = elementOfKind(*kind);
        const int out = intIn(*slot, element);
        // A piece of equipment moves: the slot it stood in gives it up.
        if (*kind != 5)
            for (Value& other : game_state::arrayAt(state, game_state::kFormations).GetArray())
                if (&other != slot && other.IsArray() && other.Size() >= kSlotLength &&
                    intIn(other, kSlotFormation) == *formation && intIn(other, element) == *id) {
                    other[element].SetInt(0);
                    recompute(state, other);
                }
        (*slot)[element].SetInt(*id);
        if (*kind == 5 && out != *id) resetSkills(state, *slot, known);
        recompute(state, *slot);
        setFlag(*card, *formation, 1);
        Value* outCard = out != *id ? findCard(state, out) : nullptr;
        if (outCard && !standsElsewhere(state, *formation, nullptr, *kind, out)) setFlag(*outCard, *formation, 0);
        ReplyArray answer;
        answer.add(Code::SUCCESS).add(0).add(*formation).add(*position).add(*id).add(out > 0 ? out : 0);
        answer.addJson(slotsOf(state, *formation)).addJson(flagsOf(*card));
        if (outCard) answer.addJson(flagsOf(*outCard));
        reply = answer.text();
        code = Code::SUCCESS;
        return true;
    });
    if (code == Code::SUCCESS) return reply;
    if (code == kAlreadyInFormation) return ReplyArray().add(code).add(*formation).add(*position).text();
    return CommandServer::codeOnly(code);
}

/// "FO.XIEXIA_ITEM" [kind, user card id, formation, position] (equipment only):
/// [0, both formations' slots, 0, user card id, formation, position].
std::string unequip(GameDataServer& server, const Call& call) {
    const int player = server.playerOf(call);
    const std::optional<int> kind = call.params.integer(0);
    const std::optional<int> id = call.params.integer(1);
    const std::optional<int> formation = call.params.integer(2);
    const std::optional<int> position = call.params.integer(3);
    if (player == 0 || !kind || *kind < 6 || *kind > 9 || !id || *id <= 0 || !formation || !position)
        return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    const bool done = server.world().changeState(player, [&](rapidjson::Document& state) {
        Value* slot = slotAt(state, *formation, *position);
        const SizeType element = elementOfKind(*kind);
        if (!slot || intIn(*slot, element) != *id) return false;
        (*slot)[element].SetInt(0);
        recompute(state, *slot);
        if (Value* card = findCard(state, *id))
            if (!standsElsewhere(state, *formation, nullptr, *kind, *id)) setFlag(*card, *formation, 0);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .addJson(slotsOf(state, 0))
                    .add(0)
                    .add(*id)
                    .add(*formation)
                    .add(*position)
                    .text();
        return true;
    });
    return done ? reply : CommandServer::codeOnly(Code::FAILED);
}

/// "FO.GETPLAYFORMATIONDATA" [user id, formation]: [0, 0, slot detail packets] of a sample
/// player; [1] for anyone else.
std::string playerFormation(GameDataServer& server, const Call& call) {
    const std::optional<int> userId = call.params.integer(0);
    const std::optional<int> formation = call.params.integer(1);
    if (server.playerOf(call) == 0 || !userId || !formation) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& known = sample(server.world());
    if (!known.HasMember("players") || !known["players"].IsArray()) return CommandServer::codeOnly(Code::FAILED);
    const std::string key = std::to_string(*formation);
    for (const Value& entry : known["players"].GetArray()) {
        if (!entry.IsObject() || world_files::intOf(entry, "id", 0) != *userId) continue;
        if (!entry.HasMember("formations") || !entry["formations"].IsObject() ||
            !entry["formations"].HasMember(key.c_str()) || !entry["formations"][key.c_str()].IsArray())
            break;
        return ReplyArray().add(Code::SUCCESS).add(0).addJson(jsonOf(entry["formations"][key.c_str()])).text();
    }
    return CommandServer::codeOnly(Code::FAILED);
}

constexpr GameDataCommand kCommands[] = {
    {"FO.UPTOFORMATION", &upToFormation},
    {"FO.XIEXIA_ITEM", &unequip},
    {"FO.GETPLAYFORMATIONDATA", &playerFormation},
};
}  // namespace

std::span<const GameDataCommand> formationCommands() { return kCommands; }

}  // namespace standin::gamedata
