// The game server's side of the arena: the player's standing on a ladder of sample players,
// challenges settled from the result the server's own fight data recorded, the paid clearing
// of the cool-down, the rank reward and the prestige exchange. The ladder, the rewards, the
// exchange rows and the prices come from "arena.json" of the sample world (its rewards and
// rows match the arena tables of assets/data). Each player keeps his own copy of the ladder.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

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
using world_files::intOf;
using world_files::jsonOf;
namespace gs = game_state;
using gs::addClamped;
using gs::intIn;

// This code and the next replace the general failure code when the player cannot pay, so the
// client can tell a lack of means from a refused request.
constexpr int kShortOfIngots = 18;
constexpr int kShortOfPrestige = 30004;
constexpr int kIngots = 2;
constexpr int kStaminaPills = 11;
constexpr int kFragment = 10;
constexpr int kPrestige = 33;
constexpr int kCardKind = 30;    // the exchange reply's kind for a list of cards
constexpr int kSingleKind = 25;  // ... and for one reward
constexpr int kArenaFight = 1;
constexpr int kMaxCount = 99;
// Both ends belong to the range, which gives 49 user card ids for cards granted here. A grant that
// needs more free ids than remain is refused as a whole.
constexpr int kFirstCardId = 2101;
constexpr int kLastCardId = 2149;
constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kFightRecords = 41;  // the fight commands' {"results": {"type_id": result}}
// Our element: [{"rank", "cooldownEnds", "challenges", "prestige", "clears", "rewardReady",
// "rewardAt", "ladder": {"player id": rank}}].
constexpr SizeType kArenaState = 50;
// Hero record: [0, level, exp, ..., exp to next at 7].
constexpr SizeType kHeroLevel = 1;
constexpr SizeType kSlotFormation = 2;
constexpr SizeType kSlotAttackHigh = 10;

/// How far up a player of `rank` may challenge: the server's own rank groups.
int window(int rank) {
    struct Group {
        int from, to, step;
    };
    // Both ends of a group are inclusive. Rank 120 falls in 101 to 200 with step 15, so the
    // highest rank it may challenge is 105: 120 - 105 = 15 passes, while 104 is one too far.
    constexpr Group kGroups[] = {{1, 10, 5},     {11, 50, 5},     {51, 100, 5},         {101, 200, 15},
                                 {201, 500, 40}, {501, 1000, 60}, {1001, 10000000, 400}};
    for (const Group& g : kGroups)
        if (g.from <= rank && rank <= g.to) return g.step;
    // Reached by a rank outside the table, such as the 0 that a sample without a start rank gives.
    return 5;
}

// The returned document is shared between threads and must only be read. When the file could not
// be used it is an empty object, so the lookups below fall back to their defaults instead of
// failing.
const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "arena.json", kMaxSampleBytes);
}

// The pointer leads into the object itself, and null stands for both "no such member" and "not an
// object". Adding members to that object may move its storage, so do not keep the pointer across
// an AddMember.
const Value* member(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

Value* member(Value& object, const char* key) {
    if (!object.IsObject() || !object.HasMember(key)) return nullptr;
    return &object[key];
}

const Value* arrayOf(const Value& object, const char* key) {
    const Value* v = member(object, key);
    return v && v->IsArray() ? v : nullptr;
}

// Reads a number two levels down, such as "start" then "rank". A missing section, a missing key
// and a value that is no int all give 0, so no caller needs its own check.
int setting(const Value& doc, const char* object, const char* key) {
    const Value* o = member(doc, object);
    return o && o->IsObject() ? intOf(*o, key, 0) : 0;
}

// Wall clock time in whole seconds since the epoch. The state stores end times on this scale, not
// remaining times, so nothing has to count them down.
long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Turns a stored end time into the seconds left. An end 90 seconds ahead gives 90, one 5 seconds
// ago gives 0, and so does a value that is no integer; the upper clamp keeps a far future time
// within an int.
int secondsUntil(const Value& at) {
    const long long left = (at.IsInt64() ? at.GetInt64() : 0) - now();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

/// Whether our element holds every member, of its kind.
bool complete(const Value& arena) {
    if (!arena.IsObject()) return false;
    // The handlers call GetInt and SetInt on these members without looking first, and rapidjson
    // asserts on a missing member or a wrong kind. A member added to the element and read that way
    // belongs in this check too.
    for (const char* key : {"rank", "challenges", "prestige", "clears", "rewardReady"}) {
        const Value* v = member(arena, key);
        if (!v || !v->IsInt()) return false;
    }
    for (const char* key : {"cooldownEnds", "rewardAt"}) {
        const Value* v = member(arena, key);
        if (!v || !v->IsInt64()) return false;
    }
    const Value* ladder = member(arena, "ladder");
    return ladder && ladder->IsObject();
}

/// Our element of the state, made from the sample's start at first use.
Value& arenaOf(rapidjson::Document& state, const Value& doc) {
    Value& all = gs::arrayAt(state, kArenaState);
    auto& a = state.GetAllocator();
    // One missing or mistyped member is enough to discard the whole element, ladder included, and
    // begin again from the sample. SetArray then drops the old content, so the new element is at
    // index 0.
    if (all.Empty() || !complete(all[0])) {
        all.SetArray();
        Value arena(rapidjson::kObjectType), ladder(rapidjson::kObjectType);
        arena.AddMember("rank", setting(doc, "start", "rank"), a);
        arena.AddMember("cooldownEnds", Value(static_cast<int64_t>(0)), a);
        arena.AddMember("challenges", setting(doc, "start", "challenges"), a);
        arena.AddMember("prestige", setting(doc, "start", "prestige"), a);
        arena.AddMember("clears", 0, a);
        arena.AddMember("rewardReady", setting(doc, "start", "rewardReady"), a);
        arena.AddMember("rewardAt", Value(static_cast<int64_t>(now() + setting(doc, "start", "rewardEvery"))), a);
        // The ladder holds the sample players only. The player's own rank is kept apart in "rank",
        // so a won fight has to write to both places.
        if (const Value* players = arrayOf(doc, "ladder"))
            for (const Value& p : players->GetArray()) {
                const std::string id = std::to_string(intOf(p, "id", 0));
                // JSON member names are strings, so the id is stored as text. Passing the
                // allocator copies the characters into the state; without it the name would point
                // into `id`, which is gone after this pass of the loop.
                ladder.AddMember(Value(id.c_str(), a), Value(intOf(p, "rank", 0)), a);
            }
        arena.AddMember("ladder", ladder, a);
        all.PushBack(arena, a);
    }
    // The element lies in the storage of this inner array, so other parts of the state can grow
    // while a handler holds the reference. Pushing into this same array could move it.
    Value& arena = all[0];
    // A rank reward falls due again once its time has come.
    if (arena["rewardReady"].GetInt() == 0 && secondsUntil(arena["rewardAt"]) == 0) arena["rewardReady"].SetInt(1);
    return arena;
}

int cooldownLeft(const Value& arena) { return secondsUntil(arena["cooldownEnds"]); }

// The client gets the seconds left of the cool-down, not its end time. Handlers build this text
// after their last change to the element, since it is a snapshot and later changes would not show
// in it.
std::string recordJson(const Value& arena) {
    return ReplyArray()
        .add(arena["rank"].GetInt())
        .add(0)
        .add(cooldownLeft(arena))
        .add(arena["challenges"].GetInt())
        .add(arena["prestige"].GetInt())
        .add(arena["clears"].GetInt())
        .add(arena["rewardReady"].GetInt())
        .text();
}

// Adds up the high attack value of the slots in formation 1 and passes over the rest: slots of
// 1200 and 900 in formation 1 and one of 700 in formation 2 give 2100. The sum is kept in 64 bits
// and capped, so it cannot wrap to a negative power.
int ownPower(const rapidjson::Document& state) {
    long long power = 0;
    if (const Value* slots = gs::arrayAt(state, gs::kFormations))
        for (const Value& slot : slots->GetArray())
            if (intIn(slot, kSlotFormation) == 1) power += intIn(slot, kSlotAttackHigh);
    return static_cast<int>(std::min<long long>(power, INT_MAX));
}

/// [first list (players above), second list (the player and those below)] as JSON texts.
std::pair<std::string, std::string> opponentLists(const rapidjson::Document& state, const Value& arena,
                                                  const Value& doc, int playerId) {
    struct Row {
        int rank;
        std::string json;
    };
    std::vector<Row> rows;
    const Value& ladder = arena["ladder"];
    if (const Value* players = arrayOf(doc, "ladder"))
        for (const Value& p : players->GetArray()) {
            const std::string id = std::to_string(intOf(p, "id", 0));
            // The rank comes from the player's own ladder, because fights move it; the "rank" in
            // the sample is just the start. A sample player missing from that ladder is left out
            // of the lists.
            auto at = ladder.FindMember(id.c_str());
            if (at == ladder.MemberEnd() || !at->value.IsInt()) continue;
            rows.push_back({at->value.GetInt(), ReplyArray()
                                                    .add(intOf(p, "id", 0))
                                                    .add(world_files::textOf(p, "name"))
                                                    .add(0)
                                                    .add(intOf(p, "level", 1))
                                                    .add(intOf(p, "portrait", 0))
                                                    .add(world_files::textOf(p, "custom"))
                                                    .add(0)
                                                    .add(intOf(p, "power", 0))
                                                    .add(at->value.GetInt())
                                                    .text()});
        }
    // Each part of the profile is tested before use, so a state without a profile or hero still
    // yields a row, with empty texts, portrait 0 and level 1.
    const Value* profile = gs::arrayAt(state, gs::kProfile);
    const Value* hero = gs::arrayAt(state, gs::kHero);
    const int rank = arena["rank"].GetInt();
    std::string name, custom;
    if (profile && profile->Size() > 1 && (*profile)[1].IsString()) name = (*profile)[1].GetString();
    if (profile && profile->Size() > 6 && (*profile)[6].IsString()) custom = (*profile)[6].GetString();
    rows.push_back({rank, ReplyArray()
                              .add(playerId)
                              .add(name)
                              .add(0)
                              .add(hero ? intIn(*hero, kHeroLevel) : 1)
                              .add(profile ? intIn(*profile, 2) : 0)
                              .add(custom)
                              .add(0)
                              .add(ownPower(state))
                              .add(rank)
                              .text()});
    // Stable, so rows of equal rank keep the order they were added in, with the player's row after
    // the others.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.rank < y.rank; });
    std::string above = "[", below = "[";
    for (const Row& r : rows) {
        // The comparison is strict, which puts the player's own row into the second list. With own
        // rank 50 and others at 45, 48 and 52, the first list holds 45 and 48 and the second 50
        // and 52.
        std::string& list = r.rank < rank ? above : below;
        if (list.size() > 1) list += ",";
        list += r.json;
    }
    return {above + "]", below + "]"};
}

/// [type, delta, new value, 0] after adding `delta` of resource `type`.
std::string changeResource(rapidjson::Document& state, int type, long long delta) {
    // Nothing is refused here. Callers settle beforehand that the state holds this type and that a
    // negative delta can be paid; the clamping only keeps the numbers within range.
    const int value = addClamped(gs::resource(state, type), delta);
    gs::setResource(state, type, value);
    return ReplyArray()
        .add(type)
        .add(static_cast<int>(std::clamp<long long>(delta, INT_MIN, INT_MAX)))
        .add(value)
        .add(0)
        .text();
}

/// The free user card ids of our range, at most `n`.
std::vector<int> freeCardIds(rapidjson::Document& state, int n) {
    // One flag for each id of the range, set from the cards now in the bag, so the id of a card
    // that was removed becomes free again.
    std::vector<bool> taken(kLastCardId - kFirstCardId + 1, false);
    for (const Value& row : gs::cardRows(state).GetArray()) {
        const int id = intIn(row, 1);
        if (id >= kFirstCardId && id <= kLastCardId) taken[static_cast<std::size_t>(id - kFirstCardId)] = true;
    }
    std::vector<int> ids;
    // Lowest free ids first: with 2101 and 2103 taken and n = 2 the result is 2102 and 2104. The
    // list is shorter than `n` when the range runs out, and the caller must compare the sizes.
    for (int id = kFirstCardId; id <= kLastCardId && static_cast<int>(ids.size()) < n; ++id)
        if (!taken[static_cast<std::size_t>(id - kFirstCardId)]) ids.push_back(id);
    return ids;
}

/// Adds a card of `cardId` (card type `type`) under `userCardId`; its row as JSON.
std::string addCard(rapidjson::Document& state, int userCardId, int type, int cardId) {
    ReplyArray card;
    // The order is the card row layout that the card commands read by index. The zeros at 4 and 5
    // mean the card is in no formation, and the last value, 3 at index 13, is its rarity, so a
    // card granted here sells for 1800 coins.
    card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(type).add(cardId);
    card.add(120).add(150).add(90).add(110).add(1).add(3);
    rapidjson::Document row;
    row.Parse(card.text().c_str());
    auto& a = state.GetAllocator();
    // The parsed row owns its memory through its own allocator and dies on return. Building a new
    // Value with the state's allocator makes a deep copy that lives as long as the state.
    gs::cardRows(state).PushBack(Value(row, a), a);
    return card.text();
}

bool isCardType(int type) { return type >= 5 && type <= 9; }

/// Grants `amount` of a reward [type, amount, id] (cards: one record each, into `records`);
/// false when it cannot be given (no card ids left, a type the state does not hold).
bool grant(rapidjson::Document& state, Value& arena, int type, long long amount, int id,
           std::vector<std::string>& records) {
    auto& a = state.GetAllocator();
    if (isCardType(type)) {
        const std::vector<int> ids = freeCardIds(state, static_cast<int>(amount));
        // Tested before the first card is added, so a refusal leaves the bag as it was: an amount
        // of 3 with two free ids adds none.
        if (static_cast<long long>(ids.size()) < amount) return false;
        for (int userCardId : ids)
            records.push_back(
                ReplyArray().add(type).add(1).add(1).addJson(addCard(state, userCardId, type, id)).text());
        return true;
    }
    // Prestige is kept in the arena element and not among the general resources, so it needs its
    // own branch ahead of the resource lookup at the end.
    if (type == kPrestige) {
        const int value = addClamped(arena["prestige"].GetInt(), amount);
        arena["prestige"].SetInt(value);
        records.push_back(ReplyArray().add(kPrestige).add(static_cast<int>(amount)).add(value).add(0).text());
        return true;
    }
    if (type == kFragment) {
        Value& parts = gs::arrayAt(state, gs::kBookParts);
        const int part = 1;
        // Rows are [id, part, count], and a matching row has its count raised in place. If none
        // matches, or the match has no int count, a new row is appended below.
        for (Value& row : parts.GetArray())
            if (intIn(row, 0) == id && intIn(row, 1) == part && row.Size() > 2 && row[2].IsInt()) {
                row[2].SetInt(addClamped(row[2].GetInt(), amount));
                records.push_back(ReplyArray()
                                      .add(kFragment)
                                      .add(static_cast<int>(amount))
                                      .add(0)
                                      .addJson("[" + jsonOf(row) + "]")
                                      .text());
                return true;
            }
        Value row(rapidjson::kArrayType);
        row.PushBack(id, a).PushBack(part, a).PushBack(static_cast<int>(amount), a);
        // The record must be written before the row is pushed: PushBack moves the value into the
        // array and leaves `row` null, so its JSON would then read "null".
        records.push_back(
            ReplyArray().add(kFragment).add(static_cast<int>(amount)).add(0).addJson("[" + jsonOf(row) + "]").text());
        parts.PushBack(row, a);
        return true;
    }
    if (type == kStaminaPills) {
        // The pill count sits at index 4 of the stamina array, and a shorter array is first filled
        // up with zeros so that the index exists. The record carries both the new count and the
        // whole array.
        Value& stamina = gs::arrayAt(state, gs::kStamina);
        while (stamina.Size() < 5) stamina.PushBack(0, a);
        stamina[4].SetInt(addClamped(intIn(stamina, 4), amount));
        records.push_back(ReplyArray()
                              .add(kStaminaPills)
                              .add(static_cast<int>(amount))
                              .add(stamina[4].GetInt())
                              .addJson(jsonOf(stamina))
                              .text());
        return true;
    }
    // What is left must be a resource with a place in the state. Without this test an unknown type
    // would be reported to the client as granted.
    if (!gs::resourcePosition(type)) return false;
    records.push_back(changeResource(state, type, amount));
    return true;
}

std::string joined(const std::vector<std::string>& records) {
    std::string out = "[";
    for (const std::string& r : records) out += (out.size() > 1 ? "," : "") + r;
    return out + "]";
}

// --- commands --------------------------------------------------------------------------------

std::string getInfo(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& doc = sample(server.world());
    std::string reply;
    // Even this query runs as a state change, because arenaOf may create the element or mark a
    // rank reward as due, and both belong in the player's state.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& arena = arenaOf(state, doc);
        const auto [above, below] = opponentLists(state, arena, doc, playerId);
        // A reward that waits to be collected reports 0; otherwise this is the time until the next
        // one falls due.
        const int untilReward = arena["rewardReady"].GetInt() != 0 ? 0 : secondsUntil(arena["rewardAt"]);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .addJson(recordJson(arena))
                    .addJson(above)
                    .addJson(below)
                    .add(untilReward)
                    .text();
        return true;
    });
    // The reply is filled just before the lambda returns true, so an empty one means that the
    // change was refused or did not run. The other handlers here rely on the same sign.
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

/// The result the fight data of `opponent` recorded, taken so that one fight settles once; -1
/// when no arena fight against him was loaded.
int takeRecordedResult(rapidjson::Document& state, int opponent) {
    Value& all = gs::arrayAt(state, kFightRecords);
    if (all.Empty() || !all[0].IsObject()) return -1;
    Value* results = member(all[0], "results");
    if (!results || !results->IsObject()) return -1;
    // Keys join the fight type and the opponent's id: arena fight 1 against player 3007 is
    // "1_3007".
    const std::string key = std::to_string(kArenaFight) + "_" + std::to_string(opponent);
    Value* it = member(*results, key.c_str());
    if (!it || !it->IsInt() || it->GetInt() < 0) return -1;
    const int result = it->GetInt();
    // The key stays and its result becomes -1, which the test above treats like no result. A
    // second claim for the same fight therefore finds nothing until a new result is recorded.
    it->SetInt(-1);
    return result;
}

std::string fightPos(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    // The rank is the one the client saw the opponent at. It has to equal the stored rank, so a
    // request made from an outdated list is turned down.
    const std::optional<int> rank = call.params.integer(0);
    const std::optional<int> opponent = call.params.integer(1);
    if (playerId == 0 || !rank || !opponent) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& doc = sample(server.world());
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& arena = arenaOf(state, doc);
        Value& ladder = arena["ladder"];
        const std::string key = std::to_string(*opponent);
        Value* at = member(ladder, key.c_str());
        // Kept in a local because a win swaps the two ranks and the old one is still needed after
        // the check. From rank 120 a win against rank 110 puts the opponent at 120 and the player
        // at 110.
        const int own = arena["rank"].GetInt();
        // The ladder moved, the opponent is out of reach, or the player may not fight now.
        if (!at || !at->IsInt() || at->GetInt() != *rank || *rank >= own || own - *rank > window(own) ||
            cooldownLeft(arena) > 0 || arena["challenges"].GetInt() <= 0)
            return false;
        // Taken only after the checks above have passed, so a request refused for its rank, the
        // cool-down or a lack of challenges does not use up the recorded result.
        const int result = takeRecordedResult(state, *opponent);
        if (result < 0) return false;
        // Only 1 counts as a win; any other result that is not negative settles as a loss. That
        // choice also picks the sample section from which prestige and experience are read.
        const bool won = result == 1;
        const char* side = won ? "win" : "loss";
        const int prestige = setting(doc, side, "prestige");
        if (won) {
            at->SetInt(own);
            arena["rank"].SetInt(*rank);
        }
        arena["prestige"].SetInt(addClamped(arena["prestige"].GetInt(), prestige));
        arena["challenges"].SetInt(arena["challenges"].GetInt() - 1);
        // The cool-down starts and a challenge is spent after a loss as well as after a win. The
        // count was checked to be above 0, so it cannot become negative.
        arena["cooldownEnds"].SetInt64(now() + intOf(doc, "cooldown", 0));
        std::string name;
        if (const Value* players = arrayOf(doc, "ladder"))
            for (const Value& p : players->GetArray())
                if (intOf(p, "id", 0) == *opponent) name = world_files::textOf(p, "name");
        const int exp = setting(doc, side, "exp");
        // Experience is added before the lists are built, because the player's own row takes its
        // level from the hero record. The lists also have to follow the rank swap to show the new
        // order.
        const std::string expPacket = gs::gainExperience(state, exp);
        const auto [above, below] = opponentLists(state, arena, doc, playerId);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .addJson(recordJson(arena))
                    .add(prestige)
                    .addJson(above)
                    .addJson(below)
                    .add(won ? 1 : 0)
                    .add(name)
                    .add(exp)
                    .addJson(expPacket)
                    .text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

std::string clearCd(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& doc = sample(server.world());
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& arena = arenaOf(state, doc);
        if (cooldownLeft(arena) <= 0) return false;
        // Each clearing costs one step more than the last: with the default step of 2 the first
        // costs 2 ingots, the second 4 and the third 6. The product is formed in 64 bits so that a
        // large count cannot overflow it.
        const long long price = (static_cast<long long>(arena["clears"].GetInt()) + 1) * intOf(doc, "clearPrice", 2);
        if (gs::resource(state, kIngots) < price) {
            code = kShortOfIngots;
            return false;
        }
        const std::string payment = changeResource(state, kIngots, -price);
        arena["clears"].SetInt(addClamped(arena["clears"].GetInt(), 1));
        // Zero lies in the past, so cooldownLeft gives 0 at once, and a repeated request is
        // refused before anything is charged.
        arena["cooldownEnds"].SetInt64(0);
        reply = ReplyArray().add(Code::SUCCESS).addJson(recordJson(arena)).addJson(payment).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

std::string getRankReward(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const rapidjson::Document& doc = sample(server.world());
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& arena = arenaOf(state, doc);
        if (arena["rewardReady"].GetInt() == 0) return false;
        const int rank = arena["rank"].GetInt();
        // The first band that holds the rank wins, with both ends inclusive. A rank outside the
        // bands finds no row, and the request fails with the reward still marked as ready.
        const Value* row = nullptr;
        if (const Value* rows = arrayOf(doc, "rankRewards"))
            for (const Value& r : rows->GetArray())
                if (intOf(r, "rankStart", 0) <= rank && rank <= intOf(r, "rankEnd", 0)) {
                    row = &r;
                    break;
                }
        const Value* rewards = row ? arrayOf(*row, "rewards") : nullptr;
        if (!rewards) return false;
        std::vector<std::string> records;
        for (const Value& r : rewards->GetArray())
            if (!grant(state, arena, intIn(r, 0), intIn(r, 1), intIn(r, 2), records)) return false;
        // Cleared only after each grant has succeeded, since a refused one returns above. The next
        // due time counts from the moment of collection, so waiting does not pile up several
        // rewards.
        arena["rewardReady"].SetInt(0);
        arena["rewardAt"].SetInt64(now() + setting(doc, "start", "rewardEvery"));
        reply = ReplyArray().add(Code::SUCCESS).addJson(joined(records)).addJson(recordJson(arena)).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

std::string exchangeReward(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    const std::optional<int> count = call.params.integer(1);
    if (playerId == 0 || !id || !count || *count < 1 || *count > kMaxCount)
        return CommandServer::codeOnly(Code::FAILED);
    // The row can be looked up before the state is opened and used inside the lambda, because the
    // sample document is not changed and stays in place for the run.
    const rapidjson::Document& doc = sample(server.world());
    const Value* row = nullptr;
    if (const Value* rows = arrayOf(doc, "exchange"))
        for (const Value& r : rows->GetArray())
            if (intOf(r, "id", 0) == *id) row = &r;
    const Value* reward = row ? arrayOf(*row, "reward") : nullptr;
    if (!reward) return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& arena = arenaOf(state, doc);
        // The server's own price: the row's cost for each unit.
        const long long total = static_cast<long long>(intOf(*row, "cost", 0)) * *count;
        if (arena["prestige"].GetInt() < total) {
            code = kShortOfPrestige;
            return false;
        }
        const int type = intIn(*reward, 0);
        std::vector<std::string> records;
        // The count multiplies the amount, so three units of a one-card reward make three card
        // rows with three ids. Payment follows the grant, and a reward that cannot be given costs
        // no prestige.
        if (!grant(state, arena, type, static_cast<long long>(intIn(*reward, 1)) * *count, intIn(*reward, 2), records))
            return false;
        arena["prestige"].SetInt(addClamped(arena["prestige"].GetInt(), -total));
        // Cards come as a list, one record each; anything else as one reward.
        const bool cards = isCardType(type);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .add(cards ? kCardKind : kSingleKind)
                    .addJson(joined(records))
                    .addJson(recordJson(arena))
                    .text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

constexpr GameDataCommand kCommands[] = {
    {"ARENA.GET_INFO", &getInfo},
    {"ARENA.FIGHT_POS", &fightPos},
    {"ARENA.CLEAR_CD", &clearCd},
    {"ARENA.GET_RANK_REWARD", &getRankReward},
    {"ARENA.EXCHANGE_REWARD", &exchangeReward},
};
}  // namespace

// The span only views the table, which has static storage and so outlives every holder of the
// span.
std::span<const GameDataCommand> arenaCommands() { return kCommands; }
}  // namespace standin::gamedata
