// The game server's side of fights: the fight data of every fight type, and the adventure's
// fight reports and sweeps, over the player's game state. The rounds, scenes and bosses come
// from "pve.json" of the sample world (it matches assets/data/pve; a test checks they agree).
#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>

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
namespace gs = game_state;
using gs::intIn;

// Result codes of a refused report, as the client's texts know them.
constexpr int kLowStamina = 10001;
// Also the answer when the sample has no such scene or round, so it covers more than a place
// beyond the player's progress.
constexpr int kNotReached = 20001;
constexpr int kFarmingUsedUp = 20002;

constexpr int kCoins = 1;
constexpr SizeType kFightRecords = 41;  // {"results": {"type_id": result}, "wins": n, "nextCard": id}
constexpr std::size_t kMaxSampleBytes = 1 << 20;
// Boss cards get user card ids from 1701 to 1799. Once 1799 is held, a boss win leaves no card.
constexpr int kFirstCardId = 1701;
constexpr int kLastCardId = 1799;
// Farm counts 0 and 1 may still be farmed. A round whose count has reached 2 is refused until its
// stored count is lower.
constexpr int kMaxFarmCount = 2;
constexpr int kFragmentEvery = 3;

// Hero record: [0, level, exp, 0, 0, attack bonus, defence bonus, exp to next, bag, guild].
constexpr SizeType kHeroLevel = 1;
constexpr SizeType kHeroExp = 2;
constexpr SizeType kHeroExpToNext = 7;
// Formation slot: [0, position, formation, hero, ..., hero card id 8, attack 9-10, ...].
constexpr SizeType kSlotFormation = 2;
constexpr SizeType kSlotHero = 3;
constexpr SizeType kSlotHeroCardId = 8;
constexpr SizeType kSlotAttackLow = 9;

// `type` 0 is an ordinary round that needs `killNeed` wins; any other type is a boss fight that
// one win completes. `killNeed` must stay at least 1, because winFights clamps the kill count to
// 0..killNeed - 1. `boss` is an id in Sample::bosses.
struct Round {
    int id = 0, type = 0, energy = 0, killNeed = 1, exp = 0, coins = 0, boss = 0;
};
// Three zeros in the next fields mean that nothing follows; winFights then leaves the player in
// the same scene at round 1.
struct Scene {
    int id = 0, nextChapter = 0, nextLocation = 0, nextScene = 0;
};
// Each hero in `heroes` becomes one enemy unit, with a value rolled from minDef to maxDef. A
// `dropCard` of 0 means that the boss leaves no card.
struct Boss {
    std::vector<int> heroes;
    int minDef = 0, maxDef = 0, dropCard = 0;
};
struct Opponent {
    std::string name;
    int portrait = 0, sex = 1, level = 1;
};
// The place of a round in its vector is its number less one, so the order in the file matters;
// Round::id plays no part in the lookup.
struct Sample {
    std::map<std::string, std::vector<Round>> rounds;  // "c_l_s"
    std::map<std::string, std::vector<Scene>> scenes;  // "c_l"
    std::map<int, Boss> bosses;
    std::map<int, Opponent> opponents;
    std::map<int, std::vector<std::vector<int>>> opponentUnits;  // id -> [card id, low, high]
};

std::string key(std::initializer_list<int> parts) {
    std::string k;
    for (int p : parts) k += (k.empty() ? "" : "_") + std::to_string(p);
    return k;
}

// A missing member and one that is not an int both read as 0, so callers can't tell them from a
// real 0.
int field(const Value& row, const char* name) {
    auto it = row.IsObject() ? row.FindMember(name) : row.MemberEnd();
    return row.IsObject() && it != row.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

// The empty array is static because the result is a reference and has to outlive the call.
const Value& arrayOr(const Value& v) {
    static const Value empty(rapidjson::kArrayType);
    return v.IsArray() ? v : empty;
}

// On failure the sample comes back empty instead of raising an error. Every later lookup then
// misses, and the commands refuse their calls.
Sample loadSample(const std::string& worldDir) {
    Sample sample;
    rapidjson::Document doc;
    std::string text;
    const std::string path = (std::filesystem::path(worldDir) / "pve.json").string();
    if (world_files::readFile(path, text, kMaxSampleBytes) == world_files::FileRead::Read) doc.Parse(text.c_str());
    // A file that could not be read leaves `doc` null without a parse error, so the object test is
    // what catches that case.
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("standin fights: no sound pve.json in the world folder");
        return sample;
    }
    if (auto it = doc.FindMember("rounds"); it != doc.MemberEnd() && it->value.IsObject())
        for (const auto& scene : it->value.GetObject())
            for (const Value& r : arrayOr(scene.value).GetArray())
                sample.rounds[scene.name.GetString()].push_back(
                    {field(r, "id"), field(r, "type"), field(r, "energy"), std::max(1, field(r, "killneed")),
                     field(r, "expreward"), field(r, "coinreward"), field(r, "bossid")});
    if (auto it = doc.FindMember("scenes"); it != doc.MemberEnd() && it->value.IsObject())
        for (const auto& location : it->value.GetObject())
            for (const Value& s : arrayOr(location.value).GetArray())
                sample.scenes[location.name.GetString()].push_back(
                    {field(s, "id"), field(s, "nextChapterId"), field(s, "nextLocalId"), field(s, "nextSceneId")});
    if (auto it = doc.FindMember("bosses"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& b : it->value.GetArray()) {
            Boss boss{{}, field(b, "minDef"), field(b, "maxDef"), field(b, "dropCard")};
            if (auto h = b.FindMember("npcHeroRefIdList"); h != b.MemberEnd() && h->value.IsArray())
                for (const Value& id : h->value.GetArray())
                    if (id.IsInt()) boss.heroes.push_back(id.GetInt());
            // Plain assignment: of two bosses with the same id, the later one in the file wins.
            sample.bosses[field(b, "id")] = boss;
        }
    if (auto it = doc.FindMember("opponents"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& o : it->value.GetArray()) {
            auto name = o.FindMember("name");
            sample.opponents[field(o, "id")] = {
                name != o.MemberEnd() && name->value.IsString() ? name->value.GetString() : "", field(o, "portrait"),
                field(o, "sex"), std::max(1, field(o, "level"))};
            // A unit must be exactly three integers; other entries are skipped, and the opponent
            // keeps the rest of its units.
            if (auto u = o.FindMember("units"); u != o.MemberEnd() && u->value.IsArray())
                for (const Value& unit : u->value.GetArray())
                    if (unit.IsArray() && unit.Size() == 3 && unit[0].IsInt() && unit[1].IsInt() && unit[2].IsInt())
                        sample.opponentUnits[field(o, "id")].push_back(
                            {unit[0].GetInt(), unit[1].GetInt(), unit[2].GetInt()});
        }
    return sample;
}

// Loads each world folder's sample once and keeps it for the life of the process, an empty one
// after a failed load included, so later edits of pve.json go unseen. The lock is held during the
// load so that two first callers don't both read the file. The returned reference outlives the
// lock because map nodes don't move and no entry is erased.
const Sample& sample(const World& world) {
    static std::mutex mutex;
    static std::map<std::string, Sample> samples;
    std::lock_guard lock(mutex);
    auto it = samples.find(world.worldDir());
    if (it == samples.end()) it = samples.emplace(world.worldDir(), loadSample(world.worldDir())).first;
    return it->second;
}

// The engine has no lock of its own. Draw through roll, which holds a mutex around each use.
std::mt19937& random() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Both ends are included. The distribution needs low <= high, so a reversed or single-value range
// skips the draw: roll(5, 3) gives 5.
int roll(int low, int high) {
    if (high <= low) return low;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int>(low, high)(random());
}

/// A unit [card id, 1, real value, [], low, high] as JSON text, appended to `list`.
void addUnit(std::string& list, int cardId, int low, int high, int& total) {
    const int real = roll(low, high);
    // The sum is taken in 64 bits and stops at INT_MAX, so many large units can't turn a side's
    // total negative.
    total = static_cast<int>(std::min<long long>(static_cast<long long>(total) + real, INT_MAX));
    // Callers start `list` with "[", so a size above 1 means that a unit is already in it and a
    // comma is due.
    list += (list.size() > 1 ? "," : "") +
            ReplyArray().add(cardId).add(1).add(real).add(ReplyArray()).add(low).add(high).text();
}

/// The player's own units: one per hero of formation 1, from its attack range.
std::string ownUnits(const rapidjson::Document& state, int& attack) {
    // The units' values are added to `attack`, which the caller must have set to 0. With no hero
    // in formation 1 the result is "[]" and the attack stays as it was.
    std::string units = "[";
    if (const Value* formations = gs::arrayAt(state, gs::kFormations))
        for (const Value& slot : formations->GetArray())
            if (intIn(slot, kSlotFormation) == 1 && intIn(slot, kSlotHero) > 0)
                addUnit(units, intIn(slot, kSlotHeroCardId), intIn(slot, kSlotAttackLow),
                        intIn(slot, kSlotAttackLow + 1), attack);
    return units + "]";
}

/// Who wins: a side of at most two thirds of the other's value always loses; between, the
/// chance follows the share.
int decide(int attack, int defence) {
    // In 64 bits the products can't overflow. 150 against 100 wins outright: 450 >= 401 and 300 >=
    // 300. For totals of zero or more, the first test matters only at 0 against 0, which it keeps
    // from counting as a win.
    const long long a = attack, d = defence;
    if (3 * a >= 4 * d + 1 && 2 * a >= 3 * d) return 1;
    // Equality loses too: 60 against 90 gives 180 <= 180. Two empty sides, 0 against 0, also end
    // here as a loss.
    if (3 * a <= 2 * d) return 0;
    // The attacker wins a of the a + d equally likely numbers: 100 against 100 draws from 1 to 200
    // and wins up to 100, an even chance.
    return roll(1, static_cast<int>(std::max<long long>(1, std::min<long long>(a + d, INT_MAX)))) <= a ? 1 : 0;
}

Value& records(rapidjson::Document& state) {
    Value& all = gs::arrayAt(state, kFightRecords);  // made an array: our element is its one object
    auto& a = state.GetAllocator();
    // An element of another shape is thrown away and replaced by an empty object. After that only
    // missing members are added, so stored results and the win count survive.
    if (all.Empty() || !all[0].IsObject()) {
        all.Clear();
        all.PushBack(Value(rapidjson::kObjectType), a);
    }
    Value& object = all[0];
    if (!object.HasMember("results")) object.AddMember("results", Value(rapidjson::kObjectType), a);
    if (!object.HasMember("wins")) object.AddMember("wins", 0, a);
    return object;
}

// Rolls both sides, decides the fight at once and stores the result in the player's state before
// replying. For a boss round this call has to come before attackEnemy, which accepts only the
// stored result. Types 1 and 3 look the id up among the opponents; types 0, 2 and 4 among the
// bosses.
std::string loadFightData(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    const std::optional<int> type = call.params.integer(1);
    if (playerId == 0 || !id || !type || *type < 0 || *type > 4) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server.world());
    const bool withOpponent = *type == 1 || *type == 3;
    const auto boss = data.bosses.find(*id);
    const auto opponent = data.opponents.find(*id);
    if (withOpponent ? opponent == data.opponents.end() : boss == data.bosses.end())
        return CommandServer::codeOnly(Code::FAILED);
    int attack = 0, defence = 0, result = 0;
    std::string own, enemies;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // addUnit adds to these totals, so each run of the callback has to start them from 0.
        attack = defence = 0;
        own = ownUnits(state, attack);
        enemies = "[";
        if (withOpponent) {
            auto units = data.opponentUnits.find(*id);
            if (units != data.opponentUnits.end())
                for (const auto& u : units->second) addUnit(enemies, u[0], u[1], u[2], defence);
        } else {
            for (int hero : boss->second.heroes)
                addUnit(enemies, hero, boss->second.minDef, boss->second.maxDef, defence);
        }
        enemies += "]";
        result = decide(attack, defence);
        Value& results = records(state)["results"];
        // Boss 7 in a type 0 fight is stored as "0_7". Loading the same fight again overwrites the
        // entry, so only the latest result counts.
        const std::string k = key({*type, *id});
        auto& a = state.GetAllocator();
        if (results.HasMember(k.c_str()))
            results[k.c_str()].SetInt(result);
        else {
            // The name is copied with the state's allocator because `k` ends with this block while
            // the state keeps the member.
            Value name(k.c_str(), a);
            results.AddMember(name, Value(result), a);
        }
        return true;
    });
    if (!done) return CommandServer::codeOnly(Code::FAILED);
    ReplyArray reply;
    reply.add(Code::SUCCESS).add(*type).add(result).addJson(own).addJson(enemies);
    if (withOpponent) {
        const Opponent& o = opponent->second;
        // Has the length of a hero record, ten elements, with the opponent's level at kHeroLevel
        // and zeros elsewhere.
        reply.add(ReplyArray().add(0).add(o.level).add(0).add(0).add(0).add(0).add(0).add(0).add(0).add(0));
        reply.add(ReplyArray().add(*id).add(o.name).add(o.portrait).add(o.sex));
    }
    return reply.text();
}

// --- reports ---------------------------------------------------------------------------------

struct Place {
    // The round `r` counts from 1, so the vectors and farm counts are indexed with r - 1.
    int c = 0, l = 0, s = 0, r = 0;
};

/// -1 before, 0 equal, 1 beyond (chapter, location, scene, round in that order).
int compare(const Place& a, const Place& b) {
    // The first difference decides: 1-2-1-9 lies before 1-3-1-1 because the locations differ,
    // whatever the rounds are.
    const int x[] = {a.c, a.l, a.s, a.r}, y[] = {b.c, b.l, b.s, b.r};
    for (int i = 0; i < 4; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

/// The farm record of a scene in state element 11 ([c, l, s, [counts], [values]]), made when missing.
Value& farmOf(rapidjson::Document& state, const Place& p, int rounds) {
    // The returned reference points into the farms array and holds only until that array grows, so
    // don't add another farm record while using it.
    Value& farms = gs::arrayAt(state, gs::kFarms);
    auto& a = state.GetAllocator();
    for (Value& f : farms.GetArray())
        if (intIn(f, 0) == p.c && intIn(f, 1) == p.l && intIn(f, 2) == p.s && f.Size() >= 5 && f[3].IsArray()) return f;
    Value record(rapidjson::kArrayType), counts(rapidjson::kArrayType), values(rapidjson::kArrayType);
    for (int i = 0; i < rounds; ++i) {
        counts.PushBack(0, a);
        values.PushBack(0, a);
    }
    record.PushBack(p.c, a).PushBack(p.l, a).PushBack(p.s, a).PushBack(counts, a).PushBack(values, a);
    farms.PushBack(record, a);
    // PushBack moves `record` into the array and leaves the local value null, so the new entry has
    // to be read back from the end.
    return farms[farms.Size() - 1];
}

// `code` explains a refusal and stays SUCCESS when the fights go through. `extra` and `farm` are
// JSON text put into the reply as they stand, hence the word null as default and not an empty
// string.
struct Outcome {
    int code = Code::SUCCESS;
    std::vector<std::string> rewards;  // one reward per fight won
    std::string extra = "null";
    std::string farm = "null";
};

/// Applies `fights` won fights of round `round` at `p` (farming or not) with kill progress
/// `kill`: stamina, coins, experience, drops, progress and farm records.
bool winFights(rapidjson::Document& state, const Sample& data, const Place& p, int kill, int fights, bool sweep,
               Outcome& out) {
    // All refusals come before the stamina is charged, so a refused call has taken no stamina and
    // given no reward.
    const auto rounds = data.rounds.find(key({p.c, p.l, p.s}));
    if (rounds == data.rounds.end() || p.r < 1 || p.r > static_cast<int>(rounds->second.size())) {
        out.code = kNotReached;
        return false;
    }
    const Round& round = rounds->second[static_cast<std::size_t>(p.r - 1)];
    // The progress record is [chapter, location, scene, round, kills in that round, all cleared].
    // The first four form the place that `p` is compared with.
    Value& progress = gs::arrayAt(state, gs::kPveProgress);
    const Place at{intIn(progress, 0), intIn(progress, 1), intIn(progress, 2), intIn(progress, 3)};
    const bool allCleared = intIn(progress, 5) == 1;
    const int order = compare(p, at);
    if (order > 0 && !allCleared) {
        out.code = kNotReached;
        return false;
    }
    // Places already passed are farmed, and once all is cleared every place is. Only a fight at
    // the player's exact place moves the progress on.
    const bool farming = order < 0 || allCleared;
    int multiple = 1;
    Value* farm = nullptr;
    if (farming) {
        farm = &farmOf(state, p, static_cast<int>(rounds->second.size()));
        const Value& counts = (*farm)[3];
        const int count = intIn(counts, static_cast<SizeType>(p.r - 1));
        if (count >= kMaxFarmCount) {
            out.code = kFarmingUsedUp;
            return false;
        }
        // The first farming of a round counts double and the second fourfold: count 0 gives 2,
        // count 1 gives 4. The factor applies to stamina cost, coins and experience alike.
        multiple = 1 << (count + 1);
    }
    // At the player's current place the stored kill count replaces the caller's; the caller's
    // number counts only in farming.
    if (!farming) kill = intIn(progress, 4);
    // At least one win is left to do after this, so a sweep has one fight or more and its reward
    // list isn't empty.
    kill = std::clamp(kill, 0, round.killNeed - 1);
    // A sweep fights until the round is done: with killNeed 5 and 2 kills it makes 3 fights, and
    // the caller's `fights` is ignored.
    if (sweep) fights = round.type != 0 ? 1 : round.killNeed - kill;
    Value& stamina = gs::arrayAt(state, gs::kStamina);
    // The price covers all the fights together, so a sweep is paid in full or refused, not cut
    // short. Energy 2 at factor 4 for 3 fights costs 24.
    const long long cost = static_cast<long long>(round.energy) * multiple * fights;
    if (intIn(stamina, 0) < cost) {
        out.code = kLowStamina;
        return false;
    }
    auto& a = state.GetAllocator();
    stamina[0].SetInt(intIn(stamina, 0) - static_cast<int>(cost));
    Value& hero = gs::arrayAt(state, gs::kHero);
    Value& fightRecords = records(state);
    // Each pass reads coins, hero and win count back from the state, so a later fight builds on
    // the gains of the one before and its reward shows the totals at that moment.
    for (int f = 0; f < fights; ++f) {
        const int coinGain = round.coins * multiple;
        const int expGain = round.exp * multiple;
        const int coins = static_cast<int>(std::min<long long>(gs::resource(state, kCoins) + 1LL * coinGain, INT_MAX));
        gs::setResource(state, kCoins, coins);
        int level = intIn(hero, kHeroLevel), exp = intIn(hero, kHeroExp) + expGain, next = intIn(hero, kHeroExpToNext);
        // One fight raises the level by at most one, and the surplus is kept: 950 + 100 with 1000
        // needed leaves 50, and the next level needs 1300. A `next` of 0 means no level-up.
        if (next > 0 && exp >= next) {
            exp -= next;
            ++level;
            next += 300;
        }
        while (hero.Size() <= kHeroExpToNext) hero.PushBack(0, a);
        hero[kHeroLevel].SetInt(level);
        hero[kHeroExp].SetInt(exp);
        hero[kHeroExpToNext].SetInt(next);
        // Boss wins count here too, although only ordinary rounds leave fragments. A third win
        // that falls on a boss therefore gives no fragment.
        const int wins = fightRecords["wins"].GetInt() + 1;
        fightRecords["wins"].SetInt(wins);
        int kind = 0;
        std::string item = "null";
        const auto boss = data.bosses.find(round.boss);
        if (round.type != 0 && boss != data.bosses.end() && boss->second.dropCard > 0) {
            // A boss leaves its card, under a user card id of the fights' range.
            Value& rows = gs::cardRows(state);
            // Ends one above the highest id held in the range: with 1701 and 1703 in the rows it
            // gives 1704, so gaps aren't filled.
            int userCardId = kFirstCardId;
            for (const Value& row : rows.GetArray())
                if (intIn(row, 1) >= userCardId && intIn(row, 1) <= kLastCardId) userCardId = intIn(row, 1) + 1;
            if (userCardId <= kLastCardId) {
                kind = 3;
                ReplyArray card;
                // The order is that of the card rows FormationCommands.cpp reads: user card id,
                // level 1, no experience, in neither formation, kind 5 for a hero, card id, four
                // fight values, stage and rarity. Keep both files in step.
                card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(boss->second.dropCard);
                card.add(120).add(150).add(90).add(110).add(1).add(3);
                item = card.text();
                rapidjson::Document row;
                // Parsing the reply's own text makes the stored row and the one sent equal. The
                // row is then copied with the state's allocator, since this document ends with the
                // block.
                row.Parse(item.c_str());
                rows.PushBack(Value(row, a), a);
            }
        } else if (round.type == 0 && wins % kFragmentEvery == 0) {
            // Every third win leaves a fragment of the sample's manual.
            kind = 4;
            // Parts run in a cycle: win 3 gives part 1, win 15 part 5, win 18 part 0, win 21 part
            // 1 again.
            const int part = (wins / kFragmentEvery) % 6;
            Value& parts = gs::arrayAt(state, gs::kBookParts);
            bool found = false;
            for (Value& row : parts.GetArray())
                if (intIn(row, 0) == 14009 && intIn(row, 1) == part && row.Size() > 2 && row[2].IsInt()) {
                    row[2].SetInt(row[2].GetInt() + 1);
                    found = true;
                }
            if (!found) {
                Value row(rapidjson::kArrayType);
                row.PushBack(14009, a).PushBack(part, a).PushBack(1, a);
                parts.PushBack(row, a);
            }
            // The 1 is the number gained by this win, not the total the player now holds.
            item = ReplyArray().add(14009).add(part).add(1).text();
        }
        // Built after the charge and the level step, so it shows the hero as this fight leaves
        // them. The stamina a boss gives back comes after the loop and isn't in it yet.
        const std::string expPacket = "[0," + std::to_string(expGain) + "," + jsonOf(hero) + "," + jsonOf(stamina) +
                                      "," + jsonOf(gs::arrayAt(state, gs::kInnerEnergy)) + "]";
        out.rewards.push_back("[0," + std::to_string(kind) + ",[1," + std::to_string(coinGain) + "," +
                              std::to_string(coins) + ",0]," + std::to_string(expGain) + "," + expPacket + "," + item +
                              "]");
    }
    // Where the fights leave the player.
    int nextRound = p.r, nextKill = kill + fights;
    // Without a change below, the player stays in this round with the higher kill count.
    Place next = p;
    bool sceneOn = false;
    if (round.type != 0) {
        nextKill = 0;
        nextRound = 1;
        sceneOn = true;
    } else if (nextKill >= round.killNeed) {
        // The round is complete: 2 kills and 1 fight with killNeed 3 start the next round at 0.
        // This 0 also tells the farm record below that the round was finished.
        nextKill = 0;
        if (p.r < static_cast<int>(rounds->second.size())) {
            nextRound = p.r + 1;
        } else {
            nextRound = 1;
            // Farming the last round goes no further, since the player's own progress lies
            // elsewhere or is complete.
            sceneOn = !farming;
        }
    }
    next.r = nextRound;
    if (sceneOn) {
        // Scenes are listed by chapter and location, and the one with this id names its successor.
        // If none is found, `next` keeps this scene with the round set above, which is 1.
        const auto scenes = data.scenes.find(key({p.c, p.l}));
        if (scenes != data.scenes.end())
            for (const Scene& s : scenes->second)
                if (s.id == p.s && (s.nextChapter || s.nextLocation || s.nextScene))
                    next = {s.nextChapter, s.nextLocation, s.nextScene, 1};
    }
    if (round.type != 0) {
        // A boss gives a little stamina back.
        constexpr int kStaminaGift = 5;
        stamina[0].SetInt(std::min(intIn(stamina, 0) + kStaminaGift, INT_MAX - 1));
        out.extra = ReplyArray().add(0).add(11).add(kStaminaGift).text();
    }
    if (farming) {
        // A farm count rises per finished round, not per fight, so the factor stays the same
        // through all the kills of one round.
        if (nextKill == 0) {
            Value& counts = (*farm)[3];
            // A record kept from before may hold fewer counts than the sample has rounds, hence
            // the check of the index.
            const auto at2 = static_cast<SizeType>(p.r - 1);
            if (at2 < counts.Size() && counts[at2].IsInt()) counts[at2].SetInt(counts[at2].GetInt() + 1);
        }
        out.farm = jsonOf(*farm);
    } else {
        while (progress.Size() < 6) progress.PushBack(0, a);
        // `next` and the kill count are written together, because the count belongs to the round
        // the player now stands in.
        progress[0].SetInt(next.c);
        progress[1].SetInt(next.l);
        progress[2].SetInt(next.s);
        progress[3].SetInt(next.r);
        progress[4].SetInt(nextKill);
    }
    return true;
}

// Takes the client's report of one fight. Ordinary rounds are reported only when won; a boss round
// may be reported lost too, and then costs stamina without moving the player.
std::string attackEnemy(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    Place p;
    const std::optional<int> c = call.params.integer(0), l = call.params.integer(1), s = call.params.integer(2),
                             r = call.params.integer(3), result = call.params.integer(4);
    if (playerId == 0 || !c || !l || !s || !r || !result) return CommandServer::codeOnly(Code::FAILED);
    p = {*c, *l, *s, *r};
    const std::vector<int> position = call.params.integers(5, 8).value_or(std::vector<int>{});
    // Counts only when farming, as winFights prefers its own record at the current place. A short
    // or missing list means 0 kills.
    const int kill = position.size() > 4 ? position[4] : 0;
    const Sample& data = sample(server.world());
    const auto rounds = data.rounds.find(key({p.c, p.l, p.s}));
    // Points into the cached sample, which outlives the call, so the callback below may use it.
    const Round* round = rounds != data.rounds.end() && p.r >= 1 && p.r <= static_cast<int>(rounds->second.size())
                             ? &rounds->second[static_cast<std::size_t>(p.r - 1)]
                             : nullptr;
    if (!round) return CommandServer::codeOnly(kNotReached);
    Outcome out;
    std::string staminaText, progressText;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        if (round->type != 0) {
            // A boss fight's result is the one its fight data decided.
            const Value& results = records(state)["results"];
            // The leading 0 is the fight type, so only a result that loadFightData stored for type
            // 0 is accepted here.
            const std::string k = key({0, round->boss});
            // A reported result other than 1 is compared as a loss, 0. HasMember has to come
            // first, as reading an absent member is not allowed.
            if (!results.HasMember(k.c_str()) || results[k.c_str()].GetInt() != (*result == 1 ? 1 : 0)) {
                out.code = Code::FAILED;
                return false;
            }
        } else if (*result != 1) {
            out.code = Code::FAILED;
            return false;
        }
        if (*result == 1) {
            if (!winFights(state, data, p, kill, 1, false, out)) return false;
        } else {
            // A lost fight costs its stamina and keeps the place.
            Value& stamina = gs::arrayAt(state, gs::kStamina);
            // Only boss fights get here, since a lost ordinary round was refused above. The plain
            // energy is charged, without the farming factor.
            if (intIn(stamina, 0) < round->energy) {
                out.code = kLowStamina;
                return false;
            }
            stamina[0].SetInt(intIn(stamina, 0) - round->energy);
        }
        // Turned into text inside the callback, after all changes, because the state is at hand
        // only there and the reply needs the new values.
        staminaText = jsonOf(gs::arrayAt(state, gs::kStamina));
        progressText = jsonOf(gs::arrayAt(state, gs::kPveProgress));
        return true;
    });
    // If the change failed without a reason being set, the code is still SUCCESS, and sending it
    // would tell the client that the fight had counted.
    if (!done) return CommandServer::codeOnly(out.code == Code::SUCCESS ? Code::FAILED : out.code);
    ReplyArray reply;
    reply.add(Code::SUCCESS).addJson(staminaText);
    if (*result == 1)
        reply.addJson(out.rewards.front()).addJson(out.extra);
    else
        reply.addJson("null").addJson("null");
    reply.addJson(progressText).add(0).addJson(*result == 1 ? out.farm : "null");
    return reply.text();
}

// Finishes an ordinary round in one call, with one reward per fight. Boss rounds are refused, as
// their result has to come from loadFightData.
std::string attackEnemyAuto(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> c = call.params.integer(0), l = call.params.integer(1), s = call.params.integer(2),
                             r = call.params.integer(3);
    if (playerId == 0 || !c || !l || !s || !r) return CommandServer::codeOnly(Code::FAILED);
    const Place p{*c, *l, *s, *r};
    const Sample& data = sample(server.world());
    const auto rounds = data.rounds.find(key({p.c, p.l, p.s}));
    if (rounds == data.rounds.end() || p.r < 1 || p.r > static_cast<int>(rounds->second.size()) ||
        rounds->second[static_cast<std::size_t>(p.r - 1)].type != 0)
        return CommandServer::codeOnly(Code::FAILED);
    Outcome out;
    std::string staminaText, progressText;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // The two zeros are placeholders: winFights works out the number of fights and takes the
        // stored kills at the current place. In farming the kills stay 0, so killNeed 4 means 4
        // fights.
        if (!winFights(state, data, p, 0, 0, true, out)) return false;
        staminaText = jsonOf(gs::arrayAt(state, gs::kStamina));
        progressText = jsonOf(gs::arrayAt(state, gs::kPveProgress));
        return true;
    });
    if (!done) return CommandServer::codeOnly(out.code == Code::SUCCESS ? Code::FAILED : out.code);
    std::string fights = "[";
    for (std::size_t i = 0; i < out.rewards.size(); ++i) fights += (i ? "," : "") + out.rewards[i];
    fights += "]";
    return ReplyArray()
        .add(Code::SUCCESS)
        .addJson(staminaText)
        .addJson(fights)
        .add(0)
        .addJson(progressText)
        .add(0)
        .addJson(out.farm)
        .text();
}

constexpr GameDataCommand kCommands[] = {
    {"JH.LOAD_FIGHT_DATA", &loadFightData},
    {"PVE.ATK_ENEMY", &attackEnemy},
    {"PVE.ATK_ENEMY_AUTO", &attackEnemyAuto},
};
}  // namespace

// The span refers to a constant array that lasts as long as the program, so callers may keep it.
std::span<const GameDataCommand> fightCommands() { return kCommands; }

}  // namespace standin::gamedata
