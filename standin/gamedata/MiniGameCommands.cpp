// The game server's side of the grab-ingots game and of guarding. Drop tables, plays, cool-downs
// and rewards come from "minigame.json" of the sample world; what each player did is kept in
// his state (element kMiniGameState). The server credits a game's takings only within the drop
// table it handed out, and a guard only after its time.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <climits>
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
using gs::addClamped;
using gs::intIn;

constexpr std::size_t kMaxSampleBytes = 1 << 16;
constexpr int kCoin = 1, kIngot = 2;
// The range holds 49 ids. newCard hands them out upward and looks at no id outside it, so cards
// numbered elsewhere don't affect the count.
constexpr int kFirstCardId = 2401, kLastCardId = 2449;
// Guarding statuses.
constexpr int kCollect = 57, kReady = 58, kBusy = 59, kDone = 60, kNotYet = 61, kAgain = 62, kGuarding = 63;
// The login elements of the two grab-ingots records.
constexpr SizeType kQiangyuanbao = 26;
// kQiangyuanbaoSize is one past the last index, so a slot added at the end must raise it too, or
// the padding in qiangyuanbao stops short of the new slot.
constexpr SizeType kPlaysUsed = 1, kPlaysAllowed = 5, kCoinsTaken = 7, kIngotsTaken = 8, kBestScore = 9, kCoolDown = 10,
                   kQiangyuanbaoSize = 11;
// Our element: [cool-down end, guard end (0: none), guards done today, day of the guards].
constexpr SizeType kMiniGameState = 71;
constexpr SizeType kCoolDownEnd = 0, kGuardEnd = 1, kGuardsDone = 2, kGuardDay = 3, kParts = 4;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "minigame.json", kMaxSampleBytes);
}

// A missing or non-object entry yields a shared empty object, so callers can use FindMember and
// intOf with no null check. It is static because the function returns a reference.
const Value& part(const World& world, const char* key) {
    static const Value kEmpty(rapidjson::kObjectType);
    const rapidjson::Document& doc = sample(world);
    if (!doc.IsObject()) return kEmpty;
    auto it = doc.FindMember(key);
    return it == doc.MemberEnd() || !it->value.IsObject() ? kEmpty : it->value;
}

// Wall-clock seconds since the Unix epoch. The ends kept in the state are absolute times on this
// clock, so a later call can compare against them.
long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The day number counted in UTC: second 86399 is day 0 and second 86400 is day 1, so the daily
// guards turn over at midnight UTC.
int today() { return static_cast<int>(now() / 86400); }

// Pads a short or new element with zeros and turns non-int entries into 0. After this, callers may
// index up to kGuardDay and call SetInt without checks of their own.
Value& mine(rapidjson::Document& state) {
    Value& element = gs::arrayAt(state, kMiniGameState);
    while (element.Size() < kParts) element.PushBack(0, state.GetAllocator());
    for (SizeType i = 0; i < kParts; ++i)
        if (!element[i].IsInt()) element[i].SetInt(0);
    return element;
}

Value& qiangyuanbao(rapidjson::Document& state) {
    Value& record = gs::arrayAt(state, kQiangyuanbao);
    while (record.Size() < kQiangyuanbaoSize) record.PushBack(0, state.GetAllocator());
    for (SizeType i = 0; i < kQiangyuanbaoSize; ++i)
        if (!record[i].IsInt()) record[i].SetInt(0);
    return record;
}

// An end already past, or the 0 of an unset one, gives 0. With end 1000, a clock at 940 gives 60
// and a clock at 1005 gives 0.
int secondsUntil(int end) { return static_cast<int>(std::clamp<long long>(end - now(), 0, INT_MAX)); }

// The sum is made in long long and capped at INT_MAX, because the state keeps ends as ints.
int endIn(int seconds) { return static_cast<int>(std::min<long long>(now() + seconds, INT_MAX)); }

/// The most of resource `type` one game's drop table can give.
long long tableMost(const Value& drops, int type) {
    // Columns 2 and 3 of the matching rows are multiplied and summed: rows [0,1,50,4] and
    // [0,1,100,2] give 200 + 200 = 400 for type 1. A negative factor counts as 0, so a bad row
    // can't lower the limit.
    long long most = 0;
    if (drops.IsArray())
        for (const Value& row : drops.GetArray())
            if (intIn(row, 1) == type)
                most += static_cast<long long>(std::max(0, intIn(row, 2))) * std::max(0, intIn(row, 3));
    return most;
}

/// The grab-ingots record as the client reads it: the plays allowed from the sample world, the
/// cool-down as seconds left.
std::string qiangyuanbaoRecord(rapidjson::Document& state, const World& world) {
    Value& record = qiangyuanbao(state);
    // Both slots are rewritten whenever the record is sent. The limit follows the sample, and the
    // seconds left are worked out from the absolute end in our own element, which is what the
    // balance call checks.
    record[kPlaysAllowed].SetInt(world_files::intOf(part(world, "qiangyuanbao"), "playsAllowed", 0));
    record[kCoolDown].SetInt(secondsUntil(intIn(mine(state), kCoolDownEnd)));
    return jsonOf(record);
}

// --- grab-ingots --------------------------------------------------------------------------------

std::string getQiangyuanbaoInfo(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    // The reply is filled inside the callback, so an empty one afterwards means that no state was
    // changed or read, and the call answers FAILED.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        const Value& game = part(server.world(), "qiangyuanbao");
        auto drops = game.FindMember("drops");
        ReplyArray out;
        out.add(Code::SUCCESS).addJson(jsonOf(gs::arrayAt(state, gs::kMoneyReturn)));
        out.addJson(qiangyuanbaoRecord(state, server.world()));
        // An empty list stands in for a missing table, so the reply keeps its four entries.
        out.addJson(drops != game.MemberEnd() && drops->value.IsArray() ? jsonOf(drops->value) : "[]");
        reply = out.text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// Settles one finished game. The takings are checked against the drop table first, then the play
// limit and cool-down against the player's state, and only then are the play counted and the
// resources credited. The score feeds nothing but the best-score slot.
std::string qiangyuanbaoBalance(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> coins = call.params.integer(0), ingots = call.params.integer(1),
                             score = call.params.integer(2);
    if (playerId == 0 || !coins || !ingots || !score) return CommandServer::codeOnly(Code::FAILED);
    const Value& game = part(server.world(), "qiangyuanbao");
    auto drops = game.FindMember("drops");
    // Without a drop table even takings of zero are refused. A table that isn't an array passes
    // here, but tableMost then gives 0, so only zero takings get through.
    if (drops == game.MemberEnd()) return CommandServer::codeOnly(Code::FAILED);
    if (*coins < 0 || *ingots < 0 || *coins > tableMost(drops->value, kCoin) ||
        *ingots > tableMost(drops->value, kIngot)) {
        engine::log("standin: grab-ingots takings %d coins, %d ingots refused", *coins, *ingots);
        return CommandServer::codeOnly(Code::FAILED);
    }
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& record = qiangyuanbao(state);
        const int allowed = world_files::intOf(game, "playsAllowed", 0);
        // Leaves before anything is counted or credited. With playsAllowed 3, a record at 2 passes
        // and becomes 3, and the next call is refused.
        if (intIn(record, kPlaysUsed) >= allowed || secondsUntil(intIn(mine(state), kCoolDownEnd)) > 0) return false;
        record[kPlaysUsed].SetInt(intIn(record, kPlaysUsed) + 1);
        record[kCoinsTaken].SetInt(addClamped(intIn(record, kCoinsTaken), *coins));
        record[kIngotsTaken].SetInt(addClamped(intIn(record, kIngotsTaken), *ingots));
        record[kBestScore].SetInt(std::max(intIn(record, kBestScore), *score));
        // The cool-down runs from the settle, not from the start of the game. With 0 seconds the
        // end is the present moment, so secondsUntil gives 0 and the next play isn't held up.
        mine(state)[kCoolDownEnd].SetInt(endIn(world_files::intOf(game, "coolDownSeconds", 0)));
        gs::setResource(state, kCoin, addClamped(gs::resource(state, kCoin), *coins));
        gs::setResource(state, kIngot, addClamped(gs::resource(state, kIngot), *ingots));
        reply = ReplyArray().add(Code::SUCCESS).addJson(jsonOf(gs::arrayAt(state, gs::kResources))).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// --- guarding -----------------------------------------------------------------------------------

/// Resets the guards of an earlier day.
void newDay(Value& element) {
    // A running guard's end is left alone: one begun before midnight can still be collected
    // afterwards, and it then counts towards the new day.
    if (intIn(element, kGuardDay) == today()) return;
    element[kGuardDay].SetInt(today());
    element[kGuardsDone].SetInt(0);
}

// Call newDay first, or yesterday's count may still read as done. The daily limit is tested before
// the guard end, so kDone wins over the other statuses. A nonzero end that has passed means a
// reward is waiting.
int guardStatus(const Value& element, const Value& guard) {
    if (intIn(element, kGuardsDone) >= world_files::intOf(guard, "guardsPerDay", 0)) return kDone;
    if (intIn(element, kGuardEnd) == 0) return kReady;
    return secondsUntil(intIn(element, kGuardEnd)) > 0 ? kGuarding : kCollect;
}

/// [g0..g7]: g4 the guard's minutes, g5 guards left today, g6 the coin reward, g7 seconds left.
std::string shouhuRecord(const Value& element, const Value& guard) {
    const int perDay = world_files::intOf(guard, "guardsPerDay", 0);
    const int left = intIn(element, kGuardEnd) == 0 ? 0 : secondsUntil(intIn(element, kGuardEnd));
    // The guards left stop at 0 even if the sample's guardsPerDay is lowered below what the player
    // has already done today.
    return ReplyArray()
        .add(0)
        .add(0)
        .add(0)
        .add(0)
        .add(world_files::intOf(guard, "minutes", 0))
        .add(std::max(0, perDay - intIn(element, kGuardsDone)))
        .add(world_files::intOf(guard, "coins", 0))
        .add(left)
        .text();
}

// Takes the id after the highest one used in the range and doesn't fill gaps: 2401 and 2405 give
// 2406. Once 2449 is taken it returns an empty string and adds nothing.
std::string newCard(rapidjson::Document& state, int cardId) {
    int userCardId = kFirstCardId;
    for (const Value& row : gs::cardRows(state).GetArray())
        if (intIn(row, 1) >= userCardId && intIn(row, 1) <= kLastCardId) userCardId = intIn(row, 1) + 1;
    if (userCardId > kLastCardId) return "";
    ReplyArray card;
    card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(cardId);
    card.add(120).add(150).add(90).add(110).add(1).add(3);
    // The text sent to the client is parsed back into the stored row, so the two can't differ. The
    // row is then deep-copied with the state's allocator, since this document's memory goes when
    // the function returns.
    rapidjson::Document row;
    row.Parse(card.text().c_str());
    gs::cardRows(state).PushBack(Value(row, state.GetAllocator()), state.GetAllocator());
    return card.text();
}

std::string getShouhuData(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const Value& guard = part(server.world(), "shouhu");
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& element = mine(state);
        newDay(element);
        reply = ReplyArray().add(guardStatus(element, guard)).addJson(shouhuRecord(element, guard)).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// Starts a guard or collects its reward. Both paths work out the status first and refuse before
// changing the guard; `refusal` carries the reason out of the callback.
std::string shouhu(GameDataServer& server, const Call& call, bool collect) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const Value& guard = part(server.world(), "shouhu");
    std::string reply;
    int refusal = Code::FAILED;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& element = mine(state);
        newDay(element);
        const int status = guardStatus(element, guard);
        std::string card;
        if (!collect) {
            if (status != kReady) {
                // A guard still running and one waiting to be collected both answer kBusy, so the
                // reward must be fetched before the next start.
                refusal = status == kDone ? kDone : kBusy;
                return false;
            }
            // The real wait is guardSeconds. The minutes in shouhuRecord are a separate sample
            // entry, and neither is derived from the other.
            element[kGuardEnd].SetInt(endIn(world_files::intOf(guard, "guardSeconds", 0)));
        } else {
            if (status != kCollect) {
                refusal = status == kDone ? kDone : kNotYet;
                return false;
            }
            auto cards = guard.FindMember("cards");
            const Value* pool = cards != guard.MemberEnd() && cards->value.IsArray() ? &cards->value : nullptr;
            const int done = intIn(element, kGuardsDone);
            if (pool && !pool->Empty()) {
                // The cards rotate with the day's count: in a pool of three, guards 1 to 4 give
                // the first, second, third and first again.
                card = newCard(state, intIn(*pool, static_cast<SizeType>(done) % pool->Size()));
                // With no card id left, this leaves before the coins are paid and the guard is
                // cleared, so the reward stays collectable.
                if (card.empty()) return false;
            }
            gs::setResource(state, kCoin,
                            addClamped(gs::resource(state, kCoin), world_files::intOf(guard, "coins", 0)));
            element[kGuardEnd].SetInt(0);
            element[kGuardsDone].SetInt(done + 1);
        }
        // Needs the count and end updated above. With guardsPerDay 3, collecting the third guard
        // gives kDone; earlier ones give kAgain where guardStatus itself says kReady.
        const int next = !collect ? kGuarding : guardStatus(element, guard) == kDone ? kDone : kAgain;
        reply = ReplyArray()
                    .add(next)
                    .addJson(shouhuRecord(element, guard))
                    .addJson(card.empty() ? "[]" : card)
                    .addJson(jsonOf(gs::arrayAt(state, gs::kResources)))
                    .text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(refusal) : reply;
}

// The command table's handlers take just the server and the call, so these two wrappers fix the
// `collect` flag.
std::string startGuard(GameDataServer& server, const Call& call) { return shouhu(server, call, false); }
std::string collectGuard(GameDataServer& server, const Call& call) { return shouhu(server, call, true); }

constexpr GameDataCommand kCommands[] = {
    {"QIANGYUANBAO.GET_QIANGYUANBAOINFO", &getQiangyuanbaoInfo},
    {"QIANGYUANBAO.QIANGYUANBAOBALANCE", &qiangyuanbaoBalance},
    {"USHO.GET_USER_SHOUHU_DATA", &getShouhuData},
    {"USHO.SHOUHU", &startGuard},
    {"USHO.SHOUHU_LINGJIANG", &collectGuard},
};
}  // namespace

// The span points into the static table above, so it stays valid after the return.
std::span<const GameDataCommand> miniGameCommands() { return kCommands; }
}  // namespace standin::gamedata
