// The game server's side of card enhancement: upgrading a card with material cards and
// raising a capped card a stage, over the player's game state. Both replies carry no result
// code; a refusal is an empty array.
#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using rapidjson::SizeType;
namespace gs = game_state;

constexpr int kCoins = 1;
constexpr int kHeroPill = 24;
constexpr int kGearPill = 25;
constexpr int kHero = 5;
constexpr int kBook = 9;
constexpr int kLastStage = 7;
constexpr std::size_t kMaxMaterials = 50;

// Card row: [0, user card id, level, exp, in formation 1, in formation 2, type, card id,
// attack low, attack high, defence low, defence high, stage, rarity].
constexpr SizeType kRowId = 1;
constexpr SizeType kRowLevel = 2;
constexpr SizeType kRowExp = 3;
constexpr SizeType kRowInAttack = 4;
constexpr SizeType kRowInDefence = 5;
constexpr SizeType kRowType = 6;
constexpr SizeType kRowCardId = 7;
constexpr SizeType kRowAttackLow = 8;
constexpr SizeType kRowAttackHigh = 9;
constexpr SizeType kRowDefenceLow = 10;
constexpr SizeType kRowDefenceHigh = 11;
constexpr SizeType kRowStage = 12;
constexpr SizeType kRowRarity = 13;
// Shorter rows are passed over by rowOf, which is why the handlers can index any of these columns
// in a row it found.
constexpr SizeType kRowSize = 14;
constexpr SizeType kHeroLevel = 1;
constexpr SizeType kSlotCardFirst = 3;  // a formation slot's hero ... manual
constexpr SizeType kSlotCardLast = 7;

/// The shipped stage table (assets/data/sys_jieshu.json; a test checks they agree).
struct Stage {
    // The five factors belong to the stage being entered, while the level limit, player level and
    // cost belong to the stage being left. rebirthCard therefore reads two neighbouring rows.
    float hero, weapon, armor, horse, book;
    // The limit is compared after truncation, so the last row's 80.5 acts as 80.
    float levelLimit;
    float playerLevel;
    float cost;
};
constexpr Stage kStages[] = {
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 20.0f, 5.0f, 5000.0f},     {1.15f, 1.12f, 1.12f, 1.1f, 1.1f, 30.0f, 10.0f, 10000.0f},
    {1.3f, 1.24f, 1.24f, 1.2f, 1.2f, 40.0f, 15.0f, 15000.0f}, {1.45f, 1.36f, 1.36f, 1.3f, 1.3f, 50.0f, 20.0f, 20000.0f},
    {1.6f, 1.48f, 1.48f, 1.4f, 1.4f, 60.0f, 25.0f, 25000.0f}, {1.75f, 1.6f, 1.6f, 1.5f, 1.5f, 70.0f, 30.0f, 30000.0f},
    {1.9f, 1.72f, 1.72f, 1.6f, 1.6f, 80.5f, 35.0f, 35000.0f},
};

// Stages count from 1, so stage 1 is the first row. Null marks a stage outside the table, and
// asking for the one after the last stage is how rebirthCard finds that a card can't rise further.
const Stage* stageOf(int stage) { return stage >= 1 && stage <= kLastStage ? &kStages[stage - 1] : nullptr; }

float ratioOf(const Stage& stage, int type) {
    switch (type) {
        case 5:
            return stage.hero;
        case 6:
            return stage.weapon;
        case 7:
            return stage.armor;
        case 8:
            return stage.horse;
        case 9:
            return stage.book;
        default:
            return 0;
    }
}

// The shipped experience table (sys_cardexp.json): level l needs 100 + 20 (l - 1) to the
// next; levels 1 to 80.
constexpr int kLastLevel = 80;
// Level 1 needs 100 and level 2 needs 120; a level outside the table needs 0.
long long nextNeedExp(int level) { return level >= 1 && level <= kLastLevel ? 100 + 20LL * (level - 1) : 0; }
// This is the total experience needed to reach a level from level 1, the closed sum of nextNeedExp
// over the levels below. For level 3, n is 2 and the result is 200 + 20 = 220, which is 100 + 120.
long long baseExp(int level) {
    if (level < 1 || level > kLastLevel) return 0;
    const long long n = level - 1;
    return 100 * n + 10 * n * (n - 1);
}
// A total that exactly meets a threshold belongs to the higher level: 219 is still level 2, 220 is
// level 3. Totals past the table stay at the last level.
int levelAt(long long total) {
    for (int level = 1; level <= kLastLevel; ++level)
        if (total < baseExp(level) + nextNeedExp(level)) return level;
    return kLastLevel;
}

// The shipped rarity and pill tables (sys_rarelv.json, sys_jinjiedan.json), by rarity 1 to 7.
int costYin(int rarity) { return rarity >= 1 && rarity <= 7 ? 100 * rarity : 0; }
int minExp(int rarity) { return rarity >= 1 && rarity <= 7 ? 50 * rarity : 0; }
int pillsPerCopy(int rarity) { return rarity >= 1 && rarity <= 7 ? 2 * rarity : 0; }

using gs::intIn;

int clampInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

std::string refused() { return ReplyArray().text(); }

/// The index of the card row of `id`, or the row count.
SizeType rowOf(const rapidjson::Value& rows, int id) {
    // Not found is reported as the row count, so callers must compare with Size() before they
    // index.
    for (SizeType r = 0; r < rows.Size(); ++r)
        if (rows[r].IsArray() && rows[r].Size() >= kRowSize && intIn(rows[r], kRowId) == id) return r;
    return rows.Size();
}

// A card counts as used if either flag in its row is set or if a formation slot lists its id. Both
// handlers refuse to consume such a card, which would leave a slot naming a row that is gone.
bool inFormation(const rapidjson::Document& state, const rapidjson::Value& row) {
    if (intIn(row, kRowInAttack) != 0 || intIn(row, kRowInDefence) != 0) return true;
    const rapidjson::Value* formations = gs::arrayAt(state, gs::kFormations);
    if (!formations) return false;
    const int id = intIn(row, kRowId);
    for (const auto& slot : formations->GetArray())
        for (SizeType i = kSlotCardFirst; i <= kSlotCardLast; ++i)
            if (intIn(slot, i) == id) return true;
    return false;
}

/// The ids of an array parameter: all integers, none twice, at most `limit`.
std::optional<std::vector<int>> idsAt(const Params& params, std::size_t index, std::size_t limit) {
    std::optional<std::vector<int>> ids = params.integers(index, limit);
    if (!ids) return std::nullopt;
    std::set<int> seen;
    // A repeated id refuses the whole list. Otherwise one card would be counted twice, and
    // eraseRows would get the same index twice and remove a neighbour as well.
    for (int id : *ids)
        if (!seen.insert(id).second) return std::nullopt;
    return ids;
}

void eraseRows(rapidjson::Value& rows, std::vector<SizeType> at) {
    // Rows go from the highest index down, because each erase shifts the later rows. For rows 2
    // and 5, erasing 2 first would move the other to 4, and the wrong card would be removed.
    std::sort(at.rbegin(), at.rend());
    for (SizeType r : at) rows.Erase(rows.Begin() + r);
}

std::string upgradeCards(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> targetId = call.params.integer(0);
    const std::optional<std::vector<int>> materials = idsAt(call.params, 1, kMaxMaterials);
    if (playerId == 0 || !targetId || !materials || materials->empty()) return refused();
    ReplyArray reply;
    // Every check comes before the first write, so a refusal leaves the cards and coins as they
    // were.
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        rapidjson::Value* rows = &gs::cardRows(state);
        const SizeType at = rowOf(*rows, *targetId);
        if (at == rows->Size()) return false;
        rapidjson::Value& target = (*rows)[at];
        const Stage* stage = stageOf(intIn(target, kRowStage));
        const int level = intIn(target, kRowLevel);
        // A card level is whole: the limit counts truncated.
        if (!stage || level >= static_cast<int>(stage->levelLimit)) return false;
        long long gain = 0;
        long long cost = 0;
        std::vector<SizeType> spent;
        for (int id : *materials) {
            const SizeType m = rowOf(*rows, id);
            // One unsuitable material refuses the whole upgrade; it isn't skipped.
            if (id == *targetId || m == rows->Size() || inFormation(state, (*rows)[m])) return false;
            const rapidjson::Value& material = (*rows)[m];
            const int rarity = intIn(material, kRowRarity);
            const int materialLevel = intIn(material, kRowLevel);
            // A material above level 1 passes on 80% of its total experience, and every material
            // adds the amount for its rarity. Level 3 with 30 experience and rarity 2 gives (220 +
            // 30) * 0.8 + 100 = 300, for 200 coins. A level 1 material gives only the rarity
            // amount.
            if (materialLevel != 1)
                gain += static_cast<long long>(static_cast<double>(baseExp(materialLevel) + intIn(material, kRowExp)) *
                                               0.8);
            gain += minExp(rarity);
            cost += costYin(rarity);
            spent.push_back(m);
        }
        const int coins = gs::resource(state, kCoins);
        if (coins < cost) return false;
        // Levels are worked out on the running total, so one upgrade can cross several. Level 2
        // with 50 experience and a gain of 300 makes 100 + 50 + 300 = 450, which is level 4 with
        // 90 left over.
        const long long total = baseExp(level) + intIn(target, kRowExp) + gain;
        int newLevel = levelAt(total);
        long long exp = total - baseExp(newLevel);
        const int limit = static_cast<int>(stage->levelLimit);
        // Experience beyond the stage's limit is lost: the card stops at the limit with 0.
        if (newLevel >= limit) {
            newLevel = limit;
            exp = 0;
        }
        exp = std::min(exp, nextNeedExp(newLevel) - 1);
        const int gained = newLevel - level;
        // Each level gained adds a twentieth of the value held before the upgrade, without
        // compounding inside one upgrade. Multiplying before dividing keeps the remainder: 130
        // over 3 levels gains 390 / 20 = 19, where dividing first would give 18. The wider type
        // keeps the product from overflowing.
        const auto grow = [gained](int value) { return clampInt(value + static_cast<long long>(value) * gained / 20); };
        const int attackLow = grow(intIn(target, kRowAttackLow));
        const int attackHigh = grow(intIn(target, kRowAttackHigh));
        const int defenceLow = grow(intIn(target, kRowDefenceLow));
        const int defenceHigh = grow(intIn(target, kRowDefenceHigh));
        target[kRowLevel].SetInt(newLevel);
        target[kRowExp].SetInt(clampInt(exp));
        target[kRowAttackLow].SetInt(attackLow);
        target[kRowAttackHigh].SetInt(attackHigh);
        target[kRowDefenceLow].SetInt(defenceLow);
        target[kRowDefenceHigh].SetInt(defenceHigh);
        const int left = clampInt(coins - cost);
        gs::setResource(state, kCoins, left);
        // Erasing comes after the last use of the target reference, because removing an earlier
        // row shifts another card into the place it refers to.
        eraseRows(*rows, spent);
        // The reply pairs the lows and then the highs, unlike the row, which keeps both attack
        // values together.
        reply.add(ReplyArray().add(kCoins).add(clampInt(-cost)).add(left).add(0))
            .add(*targetId)
            .add(clampInt(exp))
            .add(newLevel)
            .add(attackLow)
            .add(defenceLow)
            .add(attackHigh)
            .add(defenceHigh);
        return true;
    });
    return done ? reply.text() : refused();
}

std::string rebirthCard(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> targetId = call.params.integer(0);
    const std::optional<std::vector<int>> copies = idsAt(call.params, 1, kLastStage);
    if (playerId == 0 || !targetId || !copies) return refused();
    ReplyArray reply;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        rapidjson::Value* rows = &gs::cardRows(state);
        const SizeType at = rowOf(*rows, *targetId);
        if (at == rows->Size()) return false;
        rapidjson::Value& target = (*rows)[at];
        const int stageNumber = intIn(target, kRowStage);
        const Stage* stage = stageOf(stageNumber);
        const Stage* next = stageOf(stageNumber + 1);
        const int type = intIn(target, kRowType);
        // The card must have reached its stage's limit, the very point at which upgradeCards
        // refuses to go on. Books can't be raised.
        if (!stage || !next || type == kBook || intIn(target, kRowLevel) < static_cast<int>(stage->levelLimit))
            return false;
        // The stage number is also the number of copies needed, and pills stand in for those not
        // sent. A rarity 4 card at stage 3 with one copy needs 8 * 2 = 16 pills.
        const int needed = stageNumber;
        if (static_cast<int>(copies->size()) > needed) return false;
        std::vector<SizeType> spent;
        for (int id : *copies) {
            const SizeType c = rowOf(*rows, id);
            // A copy must be the same card as the target, not just the same type, and neither the
            // target itself nor in a formation.
            if (id == *targetId || c == rows->Size() || inFormation(state, (*rows)[c]) ||
                intIn((*rows)[c], kRowCardId) != intIn(target, kRowCardId))
                return false;
            spent.push_back(c);
        }
        const int pillType = type == kHero ? kHeroPill : kGearPill;
        const long long pills = static_cast<long long>(pillsPerCopy(intIn(target, kRowRarity))) *
                                (needed - static_cast<int>(copies->size()));
        const int ownedPills = gs::resource(state, pillType);
        const int coins = gs::resource(state, kCoins);
        // The cast selects the const overload, which returns a pointer that can be null. A missing
        // hero element then counts as level 0, below what any stage requires.
        const rapidjson::Value* hero = gs::arrayAt(static_cast<const rapidjson::Document&>(state), gs::kHero);
        const int playerLevel = hero ? intIn(*hero, kHeroLevel) : 0;
        if (ownedPills < pills || static_cast<float>(coins) < stage->cost ||
            static_cast<float>(playerLevel) < stage->playerLevel)
            return false;
        const float ratio = ratioOf(*next, type);
        // The factor is added on top of the old value and truncated. A horse entering stage 6 has
        // 1.5, so 101 becomes 101 + 151 = 252.
        const auto grow = [ratio](int value) {
            return clampInt(static_cast<long long>(value) + static_cast<long long>(ratio * static_cast<float>(value)));
        };
        const int attackLow = grow(intIn(target, kRowAttackLow));
        const int attackHigh = grow(intIn(target, kRowAttackHigh));
        const int defenceLow = grow(intIn(target, kRowDefenceLow));
        const int defenceHigh = grow(intIn(target, kRowDefenceHigh));
        target[kRowStage].SetInt(stageNumber + 1);
        // Only the experience is cleared; the level carries over into the new stage with its
        // higher limit.
        target[kRowExp].SetInt(0);
        target[kRowAttackLow].SetInt(attackLow);
        target[kRowAttackHigh].SetInt(attackHigh);
        target[kRowDefenceLow].SetInt(defenceLow);
        target[kRowDefenceHigh].SetInt(defenceHigh);
        const int cost = static_cast<int>(stage->cost);
        gs::setResource(state, kCoins, coins - cost);
        reply.add(ReplyArray().add(kCoins).add(-cost).add(coins - cost).add(0));
        if (pills > 0) {
            gs::setResource(state, pillType, clampInt(ownedPills - pills));
            reply.add(ReplyArray().add(pillType).add(clampInt(-pills)).add(clampInt(ownedPills - pills)).add(0));
        } else {
            // The null holds the place of the pill entry, so the fields after it keep their
            // positions when the copies cover everything.
            reply.addJson("null");
        }
        eraseRows(*rows, spent);
        reply.add(*targetId).add(stageNumber + 1).add(attackLow).add(defenceLow).add(attackHigh).add(defenceHigh);
        return true;
    });
    return done ? reply.text() : refused();
}

constexpr GameDataCommand kCommands[] = {
    {"CO.UPGRADE_CARDS", &upgradeCards},
    {"CO.ZHUANSHENG_CARDS", &rebirthCard},
};
}  // namespace

std::span<const GameDataCommand> enhanceCommands() { return kCommands; }

}  // namespace standin::gamedata
