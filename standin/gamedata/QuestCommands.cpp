// The game server's side of quests, daily actions, the online-time reward and the six-day
// welcome gift. Quest rewards and chains, the daily actions and the online rewards are those
// of the shipped tables (assets/data/sys_quest.json, sys_dailyaction.json,
// sys_onlinereward.json; a test checks they agree); the gift's days come with the state.
#include "standin/gamedata/QuestCommands.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using world_files::jsonOf;
using Value = rapidjson::Value;
namespace gs = game_state;

// Answers the player commands that claim rewards, and lets the server mark a quest as finished. A
// claim writes to the player's state inside a World::changeState callback, which returns false
// when the claim is refused; give books the reward there and returns the change record that goes
// into the reply. A quest is paid by getQuestReward only while it stands in both the finished and
// the current list, and finishQuest is what puts a current quest into the finished one. Daily
// action counts and claimed chests are kept outside that state, in one DailyBook for the process
// with a mutex of its own.
constexpr int kCoins = 1;
constexpr int kIngots = 2;
constexpr int kStaminaPills = 11;
constexpr int kInnerEnergyPills = 12;
// Position of the held count inside a stamina or inner-energy record, so such a record needs at
// least five elements before it is read or written here.
constexpr rapidjson::SizeType kPillsHeld = 4;
constexpr int kCodeTooEarly = 35;
// Positions in the player's state. The day states at 27 and the day contents at 28 run in
// parallel, so one day index is used for both.
constexpr rapidjson::SizeType kDailyOnceStates = 27;
constexpr rapidjson::SizeType kDailyOnceDays = 28;
// Only a day in state 1 can be claimed, and the claim moves it to 2; a day with another value is
// passed over.
constexpr int kDayClaimable = 1;
constexpr int kDayClaimed = 2;

// --- the tables ----------------------------------------------------------------------------------

struct Reward {
    int type = 0, amount = 0;
};
struct QuestRow {
    int id;
    Reward reward;
    int next;  // the quest of the chain that follows; 0 for none
};
constexpr QuestRow kQuests[] = {
    {1, {kCoins, 2000}, 2},     {2, {kIngots, 20}, 3},    {3, {5, 1}, 0},          {4, {33, 50}, 0},
    {5, {kStaminaPills, 2}, 0}, {6, {kCoins, 5000}, 7},   {7, {kIngots, 30}, 8},   {8, {kCoins, 8000}, 9},
    {9, {kIngots, 40}, 10},     {10, {kCoins, 20000}, 0}, {11, {kCoins, 3000}, 0}, {12, {kIngots, 10}, 0},
    {13, {kCoins, 6000}, 0},    {14, {kCoins, 1000}, 0},  {15, {kIngots, 15}, 0},  {16, {kCoins, 4000}, 0},
    {17, {kIngots, 25}, 0},
};

struct OnlineRow {
    // Seconds of online time the row asks for. It is compared with the running total, which a
    // claim does not set back, so the 600 row is met at 600 seconds in all and not 600 seconds
    // after the 300 row.
    int interval;
    Reward reward;
};
constexpr OnlineRow kOnline[] = {
    {300, {kCoins, 5000}},   {600, {kStaminaPills, 1}},      {1200, {kIngots, 10}},
    {1800, {kCoins, 20000}}, {3600, {kInnerEnergyPills, 2}}, {7200, {kIngots, 50}},
};

// The day's actions: type -> points per time and the times that count.
struct ActionRow {
    // With {1, 2, 10} the first ten times earn 2 points each, so type 1 is worth at most 20
    // points.
    int type, point, limit;
};
constexpr ActionRow kActions[] = {
    {1, 2, 10}, {2, 4, 5},  {3, 2, 5},  {4, 2, 5},  {5, 5, 1},  {6, 3, 3},  {7, 2, 3},  {8, 3, 3},
    {9, 1, 5},  {11, 5, 2}, {12, 4, 5}, {13, 5, 3}, {14, 5, 3}, {15, 5, 1}, {16, 2, 3}, {17, 2, 1},
};
// What the sample player has done today: the stages at their limit.
constexpr std::pair<int, int> kDoneToday[] = {{1, 10}, {2, 2}, {4, 3}, {6, 1}, {8, 1}, {9, 4}, {16, 1}};
// Points needed, then the reward. The number of points is also what the client sends to name a
// chest and the key of a claimed one, so two chests must not share it.
constexpr std::array<std::pair<int, Reward>, 4> kChests{{
    {40, {kIngots, 20}},
    {70, {kCoins, 5000}},
    {100, {kStaminaPills, 1}},
    {150, {kIngots, 50}},
}};

// The pointer leads into the constant table and stays valid for the whole run; null means an
// unknown quest id.
const QuestRow* questRow(int id) {
    for (const QuestRow& row : kQuests)
        if (row.id == id) return &row;
    return nullptr;
}

// --- the state -----------------------------------------------------------------------------------

Value& pillRecord(rapidjson::Document& state, int type) {
    Value& record = gs::arrayAt(state, type == kStaminaPills ? gs::kStamina : gs::kInnerEnergy);
    while (record.Size() <= kPillsHeld) record.PushBack(0, state.GetAllocator());
    // GetInt on a value that is not an int breaks rapidjson's precondition, so a wrong kind is
    // replaced by 0 before the callers read it.
    if (!record[kPillsHeld].IsInt()) record[kPillsHeld].SetInt(0);
    return record;
}

/// Gives a reward in `state`: its change record [type, delta, new value (, record)] as JSON
/// text, or "" for a kind the state cannot hold.
std::string give(rapidjson::Document& state, const Reward& reward) {
    // The empty text doubles as the failure sign: callers test it to tell whether anything was
    // booked.
    if (reward.amount <= 0) return "";
    if (reward.type == kStaminaPills || reward.type == kInnerEnergyPills) {
        Value& record = pillRecord(state, reward.type);
        // The sum is taken in 64 bits and capped at INT_MAX, so a nearly full balance stops at the
        // top instead of wrapping to a negative number.
        const long long total = static_cast<long long>(record[kPillsHeld].GetInt()) + reward.amount;
        const int now = static_cast<int>(std::min<long long>(total, INT_MAX));
        record[kPillsHeld].SetInt(now);
        // Pills carry the whole record as a fourth element, because their count is only one field
        // of it. Two stamina pills on top of 3 give [11, 2, 5, record].
        return ReplyArray().add(reward.type).add(reward.amount).add(now).addJson(jsonOf(record)).text();
    }
    // Kinds without a place among the resources are turned down before the balance is read. For
    // the others, 2000 coins on top of 500 give [1, 2000, 2500].
    if (!gs::resourcePosition(reward.type)) return "";
    const long long total = static_cast<long long>(gs::resource(state, reward.type)) + reward.amount;
    const int now = static_cast<int>(std::min<long long>(total, INT_MAX));
    if (!gs::setResource(state, reward.type, now)) return "";
    return ReplyArray().add(reward.type).add(reward.amount).add(now).text();
}

/// The int list at `index` of the quest state, made one when missing.
Value& idList(rapidjson::Document& state, Value& quests, rapidjson::SizeType index) {
    while (quests.Size() <= index) quests.PushBack(Value(rapidjson::kArrayType), state.GetAllocator());
    // A value of another kind is replaced by an empty list, so holds and drop can walk the result
    // without a check of their own.
    if (!quests[index].IsArray()) quests[index].SetArray();
    return quests[index];
}

bool holds(const Value& list, int id) {
    for (const Value& v : list.GetArray())
        if (v.IsInt() && v.GetInt() == id) return true;
    return false;
}

void drop(Value& list, int id) {
    // Erase moves the later elements down and returns the place of the next one, so the iterator
    // advances only when nothing was removed. Duplicates go too: dropping 5 from [3, 5, 5, 7]
    // leaves [3, 7].
    for (auto it = list.Begin(); it != list.End();) {
        if (it->IsInt() && it->GetInt() == id)
            it = list.Erase(it);
        else
            ++it;
    }
}

// Positions of the two id lists in the quest state. A finished quest whose reward is still open
// stands in both.
constexpr rapidjson::SizeType kFinished = 1;
constexpr rapidjson::SizeType kCurrent = 2;

// --- quests --------------------------------------------------------------------------------------

std::string getQuestReward(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    const int playerId = server.playerOf(call);
    const QuestRow* row = id ? questRow(*id) : nullptr;
    if (!row || playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string reward, quests;
    const bool claimed = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& bean = gs::arrayAt(state, gs::kQuests);
        Value& finished = idList(state, bean, kFinished);
        Value& current = idList(state, bean, kCurrent);
        // Standing in both lists is what makes the reward due. The drops below take the id out of
        // both, so a second request for the same quest fails here.
        if (!holds(finished, row->id) || !holds(current, row->id)) return false;
        drop(finished, row->id);
        drop(current, row->id);
        // The next quest becomes current in the same change that pays this one. Claiming quest 1
        // pays 2000 coins and starts quest 2; quest 3 has next 0 and ends its chain.
        if (row->next != 0 && !holds(current, row->next)) current.PushBack(row->next, state.GetAllocator());
        reward = give(state, row->reward);
        quests = jsonOf(bean);
        return true;
    });
    if (!claimed) return CommandServer::codeOnly(Code::FAILED);
    ReplyArray reply;
    reply.add(Code::SUCCESS);
    // A reward that give could not book is sent as null, which keeps the quest state in third
    // place; the quest still counts as claimed.
    if (reward.empty())
        reply.addJson("null");
    else
        reply.addJson(reward);
    return reply.addJson(quests).text();
}

// --- daily actions -------------------------------------------------------------------------------

struct DailyRecord {
    std::map<int, int> counts;  // action type -> times today
    std::vector<int> chestsGot;
};

// Times beyond the limit stay in the counts but earn nothing. The starting day of kDoneToday comes
// to 20 + 8 + 6 + 3 + 3 + 4 + 2 = 46 points, enough for the chest at 40 but not for the one at 70.
int pointsOf(const DailyRecord& record) {
    int points = 0;
    for (const ActionRow& row : kActions) {
        auto it = record.counts.find(row.type);
        if (it != record.counts.end()) points += std::min(it->second, row.limit) * row.point;
    }
    return points;
}

std::string recordJson(const DailyRecord& record) {
    std::string counts = "{";
    for (const auto& [type, count] : record.counts) {
        // A size above 1 means an entry already follows the opening brace, so a comma is due.
        if (counts.size() > 1) counts += ",";
        counts += "\"" + std::to_string(type) + "\":" + std::to_string(count);
    }
    counts += "}";
    std::string got = "{";
    for (int points : record.chestsGot) {
        if (got.size() > 1) got += ",";
        got += "\"" + std::to_string(points) + "\":1";
    }
    got += "}";
    // The points are worked out anew each time and not stored, so they cannot drift from the
    // counts. Once the chest at 40 is claimed, the third element reads {"40":1}.
    return ReplyArray().add(0).addJson(counts).addJson(got).add(pointsOf(record)).text();
}

/// Each player's day, held for the run (the day's counts are the sample's at first sight).
class DailyBook {
public:
    template <class F>
    auto with(const World* world, int playerId, F use) {
        // The lock is held while `use` runs, which makes its checks and writes one step. The mutex
        // is not recursive, so `use` must not call with() again.
        std::lock_guard lock(m_mutex);
        // The world's address is part of the key, so players with the same id in two worlds have
        // separate days. Only a newly made record receives the sample counts.
        auto [it, fresh] = m_records.try_emplace({world, playerId});
        if (fresh)
            for (const auto& [type, count] : kDoneToday) it->second.counts[type] = count;
        return use(it->second);
    }

private:
    std::mutex m_mutex;
    std::map<std::pair<const World*, int>, DailyRecord> m_records;
};

DailyBook& dailyBook() {
    // Built on first use and shared by all callers; claimed chests are kept here and not in the
    // player's state, so they last as long as the process.
    static DailyBook book;
    return book;
}

std::string getDailyActionInfo(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return ReplyArray().text();
    const std::string record =
        dailyBook().with(&server.world(), playerId, [](DailyRecord& day) { return recordJson(day); });
    return ReplyArray().addJson(record).text();
}

std::string getDailyActionReward(GameDataServer& server, const Call& call) {
    const std::optional<int> points = call.params.integer(0);
    const int playerId = server.playerOf(call);
    // A missing parameter matches no chest and is refused together with unknown point values.
    const auto chest =
        std::find_if(kChests.begin(), kChests.end(), [&](const auto& c) { return points && c.first == *points; });
    if (chest == kChests.end() || playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string reward, record;
    // The state is changed while the book's lock is held, so two requests for one chest cannot
    // both pass the check before either is recorded.
    const bool claimed = dailyBook().with(&server.world(), playerId, [&](DailyRecord& day) {
        const bool got = std::find(day.chestsGot.begin(), day.chestsGot.end(), chest->first) != day.chestsGot.end();
        if (got || pointsOf(day) < chest->first) return false;
        bool given = false;
        server.world().changeState(playerId, [&](rapidjson::Document& state) {
            reward = give(state, chest->second);
            given = !reward.empty();
            return given;
        });
        if (!given) return false;
        // Recorded only after the reward was booked, so a chest whose reward could not be given
        // stays open. The JSON is made afterwards in order to show the new chest.
        day.chestsGot.push_back(chest->first);
        record = recordJson(day);
        return true;
    });
    if (!claimed) return CommandServer::codeOnly(Code::FAILED);
    return ReplyArray().add(Code::SUCCESS).addJson(reward).addJson(record).text();
}

// --- the online reward ---------------------------------------------------------------------------

std::string getOnlineReward(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const int inGame = server.secondsInGame(call);
    // Stays FAILED unless the callback sets another code, which covers a player whose state is not
    // reached and a list of rewards that is used up.
    int code = Code::FAILED;
    int seconds = 0;
    std::string record, reward;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& rewards = gs::arrayAt(state, gs::kRewards);
        auto& alloc = state.GetAllocator();
        while (rewards.Size() < 2) rewards.PushBack(Value(rapidjson::kArrayType), alloc);
        Value& online = rewards[1];
        if (!online.IsArray()) online.SetArray();
        while (online.Size() < 2) online.PushBack(0, alloc);
        // The clock of this login: the seconds the state held when the player came in.
        const long long total = static_cast<long long>(gs::intIn(online, 0)) + inGame;
        seconds = static_cast<int>(std::min<long long>(total, INT_MAX));
        // Number of rewards taken so far, which is also the index of the next row. After the sixth
        // claim it is 6, the table's size, and further requests are refused.
        const int last = gs::intIn(online, 1);
        if (last < 0 || last >= static_cast<int>(std::size(kOnline))) return false;
        const OnlineRow& next = kOnline[last];
        // With 200 seconds stored and 150 in this login the total is 350, so the row at 300 pays.
        // The next row asks for 600 and answers [35, 350] until then.
        if (seconds < next.interval) {
            code = kCodeTooEarly;
            return false;
        }
        reward = give(state, next.reward);
        if (reward.empty()) return false;
        // Only the count of rewards is written. Storing the total in element 0 as well would make
        // the next call add this login's seconds a second time.
        online[1].SetInt(last + 1);
        record = ReplyArray().add(seconds).add(last + 1).text();
        code = Code::SUCCESS;
        return true;
    });
    if (code == kCodeTooEarly) return ReplyArray().add(kCodeTooEarly).add(seconds).text();
    if (code != Code::SUCCESS) return CommandServer::codeOnly(code);
    return ReplyArray().add(Code::SUCCESS).addJson(record).addJson(reward).text();
}

// --- the welcome gift ----------------------------------------------------------------------------

std::string claimDailyOnce(GameDataServer& server, const Call& call) {
    const std::optional<int> index = call.params.integer(0);
    const int playerId = server.playerOf(call);
    if (!index || playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string record;
    ReplyArray changes;
    const bool claimed = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& once = gs::arrayAt(state, kDailyOnceStates);
        // Without a list of day states nothing can be claimed; it is not made here, as an empty
        // one would hold no claimable day.
        if (once.Size() < 2 || !once[1].IsArray()) return false;
        Value& states = once[1];
        // Only today's gift: the first day that can be claimed.
        int today = -1;
        for (rapidjson::SizeType i = 0; i < states.Size(); ++i) {
            if (states[i].IsInt() && states[i].GetInt() == kDayClaimable) {
                today = static_cast<int>(i);
                break;
            }
        }
        // The client has to name the same day the search found. With states [2, 1, 1, 0, 0, 0]
        // that is index 1; asking for 2 is refused until day 1 is claimed.
        if (today < 0 || today != *index) return false;
        // The const view selects the overload that returns a pointer, so absent gift contents show
        // up as null.
        const Value* days = gs::arrayAt(static_cast<const rapidjson::Document&>(state), kDailyOnceDays);
        if (!days || static_cast<rapidjson::SizeType>(today) >= days->Size()) return false;
        const Value& day = (*days)[static_cast<rapidjson::SizeType>(today)];
        if (!day.IsArray() || day.Size() < 2 || !day[1].IsArray()) return false;
        std::vector<Reward> rewards;
        // Entries without an integer type and number are skipped, and the rest of the day is still
        // given.
        for (const Value& entry : day[1].GetArray()) {
            if (!entry.IsObject() || !entry.HasMember("type") || !entry.HasMember("number")) continue;
            if (entry["type"].IsInt() && entry["number"].IsInt())
                rewards.push_back({entry["type"].GetInt(), entry["number"].GetInt()});
        }
        // A kind the state cannot hold adds no change record, yet the day is marked as claimed.
        for (const Reward& reward : rewards) {
            const std::string given = give(state, reward);
            if (!given.empty()) changes.addJson(given);
        }
        states[static_cast<rapidjson::SizeType>(today)].SetInt(kDayClaimed);
        record = jsonOf(once);
        return true;
    });
    if (!claimed) return CommandServer::codeOnly(Code::FAILED);
    return ReplyArray().add(Code::SUCCESS).addJson(record).add(changes).text();
}

// Ties each command name to its handler; questCommands hands out a view of this table without
// copying it.
constexpr GameDataCommand kCommands[] = {
    {"PO.GET_QUEST_REWARD", &getQuestReward},
    {"PO.GET_DAILYACTION_INFO", &getDailyActionInfo},
    {"PO.GET_DAILYACTION_REWARD", &getDailyActionReward},
    {"GAH.GET_ZAIXIANREWARD", &getOnlineReward},
    {"PO.DAILYREWARD_ONCE_GETREWARD", &claimDailyOnce},
};
}  // namespace

std::span<const GameDataCommand> questCommands() { return kCommands; }

bool finishQuest(GameDataServer& server, int playerId, int questId) {
    std::string quests;
    const bool finished = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& bean = gs::arrayAt(state, gs::kQuests);
        Value& done = idList(state, bean, kFinished);
        const Value& current = idList(state, bean, kCurrent);
        // Only a current quest can be finished, and only once. It stays in the current list until
        // getQuestReward removes it from both.
        if (!holds(current, questId) || holds(done, questId)) return false;
        done.PushBack(questId, state.GetAllocator());
        quests = jsonOf(bean);
        return true;
    });
    if (!finished) return false;
    // Sent after the state change has succeeded, from the JSON taken inside the callback, so the
    // clients see the state as this change left it.
    const std::string push = ReplyArray().add(0).addJson(quests).text();
    for (int client : server.pushClients().othersOf(server.loopback(), -1, playerId))
        server.pushClients().push(server.loopback(), client, "PO.QUEST_STATE_N", push);
    return true;
}

}  // namespace standin::gamedata
