// The game server's side of a couple's intimacy: the couple record of the player and his
// partner, the six paid interactions, ring forging and divorce (by a letter, resource 17). The partner, the couple's
// luck and the ring level are the login state's elements 18, 19 and 22; the couple's heart stones and the interactions
// of the day live in the courtship element 73 as
// [{..., "intimacy": {"today", "day"}}]; the heart stones are the player's resource 28, which
// heart-seizing pays into as well. The tables are courtship.json's "intimacy"
// block (they match assets/data; a test checks they agree). Every gain and cost is the
// server's own: what the client computed only names the interaction.
#include <rapidjson/document.h>

#include <chrono>
#include <climits>
#include <string>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::intOf;
using world_files::textOf;
namespace gs = game_state;
using gs::intIn;
using gs::scalarAt;
using gs::setScalar;

constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kCourtship = 73;
constexpr int kHeartStones = 28;
constexpr SizeType kVipLevel = 2;
constexpr int kCoins = 1;
constexpr int kLetters = 17;
constexpr int kFailed = 1;
constexpr int kNotEnough = 18;
// This answer is kept for the day's limit alone. The other refusals in interact use the general
// code or the not-enough code.
constexpr int kNoneLeft = 50001;
constexpr int kExperienceType = 1;
constexpr int kCoinType = 2;

// When the file or its block can't be used, callers get a shared empty object. Every table then
// reads as empty, so no interaction matches and no ring row is found, and both commands refuse.
// The empty value is static because a reference to it is returned.
const Value& intimacyData(const World& world) {
    static const Value empty(rapidjson::kObjectType);
    const rapidjson::Document& data = world_files::sampleObject(world.worldDir(), "courtship.json", kMaxSampleBytes);
    if (!data.IsObject()) return empty;
    auto it = data.FindMember("intimacy");
    return it != data.MemberEnd() && it->value.IsObject() ? it->value : empty;
}

const Value& rowsOf(const Value& object, const char* key) {
    static const Value empty(rapidjson::kArrayType);
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? it->value : empty;
}

// Days are whole UTC days since the epoch, so the count turns over at midnight UTC. For example,
// 1,700,000,000 seconds divided by 86,400 truncates to day 19675.
int today() {
    const auto s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<int>(s / 86400);
}

/// The intimacy object in the courtship element, made (with the sample's heart stones) when
/// missing.
Value& intimacyOf(rapidjson::Document& state) {
    auto& a = state.GetAllocator();
    Value& holder = gs::arrayAt(state, kCourtship);
    // Anything other than an object in the first place is discarded, since the code below indexes
    // it by member name.
    if (holder.Empty() || !holder[0].IsObject()) {
        holder.Clear();
        holder.PushBack(Value(rapidjson::kObjectType), a);
    }
    Value& courtship = holder[0];
    if (!courtship.HasMember("intimacy") || !courtship["intimacy"].IsObject()) {
        // RapidJSON's AddMember does not look for an existing key, so a block of the wrong type
        // has to go first or the object would hold the name twice. Removing an absent member does
        // nothing.
        courtship.RemoveMember("intimacy");
        Value block(rapidjson::kObjectType);
        block.AddMember("today", 0, a);
        block.AddMember("day", today(), a);
        courtship.AddMember("intimacy", block, a);
    }
    // The block is looked up again because AddMember moves the value it is given, which leaves the
    // local above null.
    Value& block = courtship["intimacy"];
    // Either field is repaired on its own. A repaired day is 0, which differs from the current
    // day, so the check below also clears the count.
    for (const char* key : {"today", "day"})
        if (!block.HasMember(key) || !block[key].IsInt()) {
            block.RemoveMember(key);
            block.AddMember(Value(key, a), Value(0), a);
        }
    // The counter is reset lazily, on the first change made on a different day; no timer is
    // involved. Callers must get the block through this method before adding to the count.
    if (block["day"].GetInt() != today()) {
        block["day"].SetInt(today());
        block["today"].SetInt(0);
    }
    return block;
}

/// A copy of what one command reads of the player.
struct Couple {
    int id = 0;
    std::string name;
    int portrait = 0;
    // The value 1 makes the player the husband; anything else makes him the wife in the record and
    // in the check of the ids.
    int sex = 1;
    int partner = 0;
    int luck = 0;
    int ring = 0;
    int vip = 0;
    int stones = 0;
    // This is already 0 when the stored count belongs to another day.
    int todayCount = 0;
};

// This is the read-only counterpart of intimacyOf: it applies the same day rule but leaves the
// state as it is. The heart stones are read before the early returns, because they are a resource
// and exist without a courtship block.
void readIntimacy(const rapidjson::Document& state, Couple& c) {
    c.stones = gs::resource(state, kHeartStones);
    const Value* holder = gs::arrayAt(state, kCourtship);
    if (!holder || holder->Empty() || !(*holder)[0].IsObject()) return;
    const Value& courtship = (*holder)[0];
    auto it = courtship.FindMember("intimacy");
    if (it == courtship.MemberEnd() || !it->value.IsObject()) return;
    // A stored count of 3 for day 19675 reads as 0 on day 19676, even though the 3 stays in the
    // state until the next change.
    c.todayCount = intOf(it->value, "day", 0) == today() ? intOf(it->value, "today", 0) : 0;
}

// The values are copied so that handlers can work after the read callback has ended. If the
// callback doesn't run, the partner stays 0, which the handlers treat as having no partner.
Couple readCouple(GameDataServer& server, int id) {
    Couple c;
    c.id = id;
    server.world().readState(id, [&](const rapidjson::Document& state) {
        if (const Value* profile = gs::arrayAt(state, gs::kProfile)) {
            if (profile->Size() > 1 && (*profile)[1].IsString()) c.name = (*profile)[1].GetString();
            c.portrait = intIn(*profile, 2);
            c.sex = intIn(*profile, 3);
        }
        c.partner = scalarAt(state, gs::kPartner);
        c.luck = scalarAt(state, gs::kPartnerLuck);
        c.ring = scalarAt(state, gs::kRingLevel);
        if (const Value* vip = gs::arrayAt(state, gs::kVip)) c.vip = intIn(*vip, kVipLevel);
        readIntimacy(state, c);
    });
    return c;
}

/// The partner's name and portrait: his own state when he plays here, else the sample
/// world's fighters.
std::pair<std::string, int> profileOf(GameDataServer& server, int id) {
    std::pair<std::string, int> found{"", 0};
    server.world().readState(id, [&](const rapidjson::Document& state) {
        if (const Value* profile = gs::arrayAt(state, gs::kProfile);
            profile && profile->Size() > 1 && (*profile)[1].IsString()) {
            found = {(*profile)[1].GetString(), intIn(*profile, 2)};
        }
    });
    // An empty name counts as not found, so the lookup goes on to the fighters. If none has the id
    // either, the name stays empty.
    if (!found.first.empty()) return found;
    const rapidjson::Document& pve = world_files::sampleObject(server.world().worldDir(), "pve.json", kMaxSampleBytes);
    if (pve.IsObject())
        for (const Value& o : rowsOf(pve, "opponents").GetArray())
            if (intOf(o, "id", 0) == id) return {textOf(o, "name"), intOf(o, "portrait", 0)};
    return found;
}

// The record lists the husband first whichever of the two is asking. Player 7 with partner 9 gives
// 7, 9 when his sex is 1, and 9, 7 otherwise; names and portraits are swapped by the same test.
std::string coupleRecord(GameDataServer& server, const Couple& c) {
    const auto [partnerName, partnerPortrait] = profileOf(server, c.partner);
    const bool husband = c.sex == 1;
    const int husbandId = husband ? c.id : c.partner;
    const int wifeId = husband ? c.partner : c.id;
    const std::string& husbandName = husband ? c.name : partnerName;
    const std::string& wifeName = husband ? partnerName : c.name;
    const int husbandIcon = husband ? c.portrait : partnerPortrait;
    const int wifeIcon = husband ? partnerPortrait : c.portrait;
    // The fields are positional, 18 in all, so the constant ones must stay to keep the later ones
    // in place.
    return ReplyArray()
        .add(husbandId)
        .add(wifeId)
        .add(c.luck)
        .add(0)
        .add(c.stones)
        .add(c.ring)
        .add(c.todayCount)
        .add(husbandName)
        .add(0)
        .add(husbandIcon)
        .add(1)
        .add(wifeName)
        .add(0)
        .add(wifeIcon)
        .add(1)
        .add(0)
        .add("")
        .add("")
        .text();
}

/// The partner level a luck value reaches (0 below the first).
int levelOf(const Value& data, int luck) {
    // The highest reached level wins, so the rows need no order. With thresholds of 100 for level
    // 1 and 300 for level 2, a luck of 250 gives level 1. A row without a threshold counts as
    // INT_MAX.
    int reached = 0;
    for (const Value& row : rowsOf(data, "levels").GetArray())
        if (intOf(row, "luckValue", INT_MAX) <= luck) reached = std::max(reached, intOf(row, "level", 0));
    return reached;
}

// The match is exact, and a row without a ring level reads as -1, so it can't pass for ring 0.
// Null means there is no such stage, which forge uses to find the end of the table.
const Value* ringRow(const Value& data, int ring) {
    for (const Value& row : rowsOf(data, "rings").GetArray())
        if (intOf(row, "hunjielevel", -1) == ring) return &row;
    return nullptr;
}

std::string coupleData(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    const Couple c = readCouple(server, id);
    if (c.partner <= 0) return ReplyArray().text();
    return ReplyArray().addJson(coupleRecord(server, c)).text();
}

/// The interaction the client means: the row of its cost and luck whose kind gives what the
/// client said it gives. The client's numbers choose, they never pay.
const Value* interactionOf(const Value& data, int cost, int luck, int experience, int coins) {
    // Exactly one of the two gains must be positive to name a kind: 500 experience and 0 coins is
    // kind 1, while both positive or both zero give 0.
    const int kind = experience > 0 && coins == 0 ? kExperienceType : coins > 0 && experience == 0 ? kCoinType : 0;
    for (const Value& row : rowsOf(data, "interactions").GetArray())
        if (intOf(row, "cost", -1) == cost && intOf(row, "addLuckValue", -1) == luck && intOf(row, "type", 0) == kind)
            return &row;
    return nullptr;
}

std::string interact(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const Value& data = intimacyData(server.world());
    // All seven parameters must be integers. The first two are the husband's and wife's ids, then
    // come cost and luck; the last two are the experience and coins that help to pick the row.
    int p[7];
    for (int i = 0; i < 7; ++i) {
        const std::optional<int> v = call.params.integer(static_cast<std::size_t>(i));
        if (!v) return ReplyArray().add(kFailed).text();
        p[i] = *v;
    }
    if (id == 0) return ReplyArray().add(kFailed).text();
    const Couple c = readCouple(server, id);
    const bool husband = c.sex == 1;
    // The ids sent must be this very couple in husband, wife order, as coupleRecord lists them.
    if (c.partner <= 0 || p[0] != (husband ? id : c.partner) || p[1] != (husband ? c.partner : id))
        return ReplyArray().add(kFailed).text();
    const Value* row = interactionOf(data, p[2], p[3], p[5], p[6]);
    if (!row || c.vip < intOf(*row, "vipLevel", 0)) return ReplyArray().add(kFailed).text();
    if (c.todayCount >= intOf(data, "dailyInteractions", 3)) return ReplyArray().add(kNoneLeft).text();

    // The level comes from the luck held before this interaction, so luck gained now raises only
    // later rewards.
    const int level = levelOf(data, c.luck);
    const int moneyType = intOf(*row, "moneyType", 2);
    const int cost = intOf(*row, "cost", 0);
    // The reward is a part per level plus a fixed part. A ratio of 2 at level 3 with 5 fixed gives
    // 2 * 3 + 5 = 11 stones; at level 0 only the fixed 5 remain.
    const int stones = intOf(*row, "getXinshiRatio", 0) * level + intOf(*row, "shiGuding", 0);
    const bool experienceKind = intOf(*row, "type", 0) == kExperienceType;
    const int experience = experienceKind ? intOf(*row, "getExpRatio", 0) * level + intOf(*row, "expGuding", 0) : 0;
    const int coins = experienceKind ? 0 : intOf(*row, "getYinRatio", 0) * level + intOf(*row, "yinGuding", 0);
    // The reply starts as the not-enough answer, and only a completed payment replaces it.
    std::string reply = ReplyArray().add(kNotEnough).text();
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int money = gs::resource(state, moneyType);
        if (money < cost) return false;
        gs::setResource(state, moneyType, money - cost);
        ReplyArray paid;
        // The balance is recorded before any reward. If the price is in coins, 1000 coins less 200
        // shows 800 here, and a reward of 50 then shows 850 in the later coin entry.
        paid.add(moneyType).add(-cost).add(money - cost).add(0);
        Value& block = intimacyOf(state);
        gs::setResource(state, kHeartStones, gs::addClamped(gs::resource(state, kHeartStones), stones));
        block["today"].SetInt(block["today"].GetInt() + 1);
        const int luck = gs::addClamped(scalarAt(state, gs::kPartnerLuck), intOf(*row, "addLuckValue", 0));
        setScalar(state, gs::kPartnerLuck, luck);
        const std::string packet = gs::gainExperience(state, experience);
        // Coins are read afresh after the payment. Using an earlier balance would give back a
        // price that was paid in coins.
        const int ownCoins = gs::addClamped(gs::resource(state, kCoins), coins);
        gs::setResource(state, kCoins, ownCoins);
        reply = ReplyArray()
                    .add(0)
                    .add(paid)
                    .add(gs::resource(state, kHeartStones))
                    .add(luck)
                    .addJson(packet)
                    .add(ReplyArray().add(kCoins).add(coins).add(ownCoins).add(0))
                    .add(block["today"].GetInt())
                    .text();
        return true;
    });
    return reply;
}

std::string forge(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const Value& data = intimacyData(server.world());
    const std::optional<int> asked = call.params.integer(2);
    if (id == 0 || !asked) return ReplyArray().text();
    const Couple c = readCouple(server, id);
    const Value* ring = ringRow(data, c.ring);
    // Only the ring the couple has now forges, at the table's price, to a stage that exists.
    if (c.partner <= 0 || *asked != c.ring || !ring || !ringRow(data, c.ring + 1)) return ReplyArray().text();
    // A ring row without a required level defaults to INT_MAX, so incomplete data blocks forging
    // and doesn't open it to everyone. The prices below use the same default.
    if (levelOf(data, c.luck) < intOf(*ring, "level", INT_MAX)) return ReplyArray().text();
    const int needStones = intOf(*ring, "costXinshi", INT_MAX);
    const int needCoins = intOf(*ring, "costYinliang", INT_MAX);
    const bool forged = server.world().changeState(id, [&](rapidjson::Document& state) {
        intimacyOf(state);
        const int coins = gs::resource(state, kCoins);
        const int stones = gs::resource(state, kHeartStones);
        // Both balances are checked before either is reduced, so a shortage of one never costs the
        // other.
        if (stones < needStones || coins < needCoins) return false;
        gs::setResource(state, kHeartStones, stones - needStones);
        gs::setResource(state, kCoins, coins - needCoins);
        setScalar(state, gs::kRingLevel, c.ring + 1);
        return true;
    });
    if (!forged) return ReplyArray().text();
    // The couple is read again because the copy above still holds the old ring level and heart
    // stones.
    return ReplyArray().addJson(coupleRecord(server, readCouple(server, id))).text();
}

std::string divorce(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().add(kFailed).text();
    const bool done = server.world().changeState(id, [&](rapidjson::Document& state) {
        // The partner is checked before the letter is taken, so a player without one doesn't lose
        // a letter.
        if (scalarAt(state, gs::kPartner) <= 0) return false;
        const int letters = gs::resource(state, kLetters);
        if (letters < 1) return false;
        gs::setResource(state, kLetters, letters - 1);
        Value& holder = gs::arrayAt(state, kCourtship);
        // Only the intimacy block is dropped, and with it the day's count; other members of the
        // courtship object stay. The heart stones are a resource and are kept.
        if (!holder.Empty() && holder[0].IsObject()) holder[0].RemoveMember("intimacy");
        // A partner of 0 is what makes the other three commands refuse from now on.
        setScalar(state, gs::kPartner, 0);
        setScalar(state, gs::kPartnerLuck, 0);
        setScalar(state, gs::kRingLevel, 0);
        return true;
    });
    return ReplyArray().add(done ? 0 : kFailed).text();
}

constexpr GameDataCommand kCommands[] = {
    {"QIANGQIN.GET_XIALV_QINMI_DATA", &coupleData},
    {"QIANGQIN.QINMI_HUDONG", &interact},
    {"QIANGQIN.DAZAO_HUNJIE", &forge},
    {"QIANGQIN.SHIYONG_XIUSHU", &divorce},
};
}  // namespace

// The span points into the table above, which has static storage, so it stays valid after the
// return.
std::span<const GameDataCommand> courtshipIntimacyCommands() { return kCommands; }
}  // namespace standin::gamedata
