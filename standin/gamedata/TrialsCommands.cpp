// The game server's side of the trials screen: its event list and the training grounds, chains
// of bosses fought one after the other. Grounds, costs and rewards come from "trials.json" of the
// sample world; the player's entries and progress are kept in his state (element kTrialsState).
// The server hands out one boss at a time and takes a report only for that boss.
#include <rapidjson/document.h>

#include <algorithm>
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
using Code = GameRetCode;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::jsonOf;
namespace gs = game_state;
using gs::intIn;

// Upper bound handed to the loader of trials.json: 1 << 20 is 1,048,576 bytes.
constexpr std::size_t kMaxSampleBytes = 1 << 20;
// Refusals sent as a bare code in place of SUCCESS. The first four come from enterLianwuchang, the
// last from fightLianwuchang.
constexpr int kNotOpen = 90001, kNoEntriesLeft = 90002, kLevelTooLow = 90003, kChainDone = 90004, kWrongBoss = 90005;
// Positions of the level inside the kHero element and of the VIP level inside the kVip element of
// the state.
constexpr int kLevelAt = 1, kVipAt = 2;
// Our element: [entered ground (0: none), [[ground, entries used, next boss index, day], ...]].
constexpr SizeType kTrialsState = 72;
constexpr SizeType kEntered = 0, kGrounds = 1;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "trials.json", kMaxSampleBytes);
}

// Null stands for a sample that is no object, an absent key and a value that is no array alike, so
// callers treat all three as an empty list. The pointer reaches into the sample document and is
// used for the rest of the command.
const Value* listOf(const World& world, const char* key) {
    const rapidjson::Document& doc = sample(world);
    if (!doc.IsObject()) return nullptr;
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// Walks the list in file order, so with duplicate ids the first row wins.
const Value* groundOf(const World& world, int id) {
    if (const Value* grounds = listOf(world, "grounds"))
        for (const Value& g : grounds->GetArray())
            if (world_files::intOf(g, "id", 0) == id) return &g;
    return nullptr;
}

const Value* arrayMember(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsArray() ? &it->value : nullptr;
}

// Counts whole days since the Unix epoch, so the day changes at midnight UTC whatever the
// machine's time zone: second 86399 is day 0, second 86400 is day 1. Progress rows are stamped
// with this number and compared with it.
int today() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<int>(seconds / 86400);
}

// Gives the player's element in a shape the callers can index without checks. An element that does
// not start with an integer is reset to [0, []]; one that holds just the integer gets its empty
// list from the loop below. The result is a reference into the state, and rapidjson moves elements
// when an array grows, so use it before anything is added to the state's outer array.
Value& trialsState(rapidjson::Document& state) {
    Value& mine = gs::arrayAt(state, kTrialsState);
    auto& a = state.GetAllocator();
    if (mine.Size() < 1 || !mine[kEntered].IsInt()) {
        mine.SetArray();
        mine.PushBack(0, a).PushBack(Value(rapidjson::kArrayType), a);
    }
    while (mine.Size() <= kGrounds) mine.PushBack(Value(rapidjson::kArrayType), a);
    if (!mine[kGrounds].IsArray()) mine[kGrounds].SetArray();
    return mine;
}

// The defaults are a fresh day: no entries used and the chain at its first boss. next is an index
// into the ground's bossid list, not a boss id.
struct Progress {
    int used = 0, next = 0;
};

/// The player's progress on a ground today (yesterday's entries count no more).
Progress progressOf(const Value& mine, int ground) {
    // getLianwuchangInfo passes the stored element as it is, without the repairs of trialsState,
    // so the shape is checked here again.
    if (mine.IsArray() && mine.Size() > kGrounds && mine[kGrounds].IsArray())
        for (const Value& p : mine[kGrounds].GetArray())
            if (intIn(p, 0) == ground && intIn(p, 3) == today()) return {intIn(p, 1), intIn(p, 2)};
    // A row of an earlier day ends here too, so a chain left half done yesterday starts at boss 0
    // today. The old row stays in the list until setProgress overwrites it.
    return {};
}

// Stores the progress under today's day number. A row already there for the ground is refilled
// whatever its day, which keeps the list at one row for each ground instead of growing daily. The
// order ground, used, next, day is the one progressOf reads by position.
void setProgress(rapidjson::Document& state, int ground, Progress progress) {
    Value& list = trialsState(state)[kGrounds];
    auto& a = state.GetAllocator();
    for (Value& p : list.GetArray())
        if (intIn(p, 0) == ground) {
            p.SetArray();
            p.PushBack(ground, a).PushBack(progress.used, a).PushBack(progress.next, a).PushBack(today(), a);
            return;
        }
    Value p(rapidjson::kArrayType);
    p.PushBack(ground, a).PushBack(progress.used, a).PushBack(progress.next, a).PushBack(today(), a);
    list.PushBack(p, a);
}

// The progress as the client gets it, unlike the stored row: no day, and zeros at positions 0 and
// 2. Ground 3 with one entry used and boss index 2 next gives 0, 3, 0, 1, 2.
std::string progressRecord(int ground, Progress progress) {
    return ReplyArray().add(0).add(ground).add(0).add(progress.used).add(progress.next).text();
}

// A ground without a boss list counts 0 bosses, so enterLianwuchang answers kChainDone for it (0
// >= 0).
int bossCount(const Value& ground) {
    const Value* bosses = arrayMember(ground, "bossid");
    return bosses ? static_cast<int>(bosses->Size()) : 0;
}

// The index comes from stored progress while the list comes from the sample, so the range is
// checked here; outside it the answer is 0.
int bossAt(const Value& ground, int index) {
    const Value* bosses = arrayMember(ground, "bossid");
    if (!bosses || index < 0 || index >= static_cast<int>(bosses->Size())) return 0;
    return intIn(*bosses, static_cast<SizeType>(index));
}

int playerLevel(const rapidjson::Document& state) {
    const Value* hero = gs::arrayAt(state, gs::kHero);
    return hero ? intIn(*hero, kLevelAt) : 0;
}

int playerVip(const rapidjson::Document& state) {
    const Value* vip = gs::arrayAt(state, gs::kVip);
    return vip ? intIn(*vip, kVipAt) : 0;
}

// Feeds the open flag of the ground list. enterLianwuchang tests the same two thresholds
// separately, because each has its own refusal code; keep the two places in step. A threshold the
// ground does not name is 0.
bool openFor(const Value& ground, const rapidjson::Document& state) {
    return playerVip(state) >= world_files::intOf(ground, "viplv", 0) &&
           playerLevel(state) >= world_files::intOf(ground, "userlv", 0);
}

std::string getLilianData(GameDataServer& server, const Call& call) {
    if (server.playerOf(call) == 0) return CommandServer::codeOnly(Code::FAILED);
    ReplyArray list;  // no code: the list itself
    // A sample without events gives an empty list, not a failure.
    if (const Value* events = listOf(server.world(), "events"))
        for (const Value& e : events->GetArray()) {
            ReplyArray row;
            row.add(world_files::intOf(e, "id", 0)).add(0).add(world_files::textOf(e, "icon")).add("").add("");
            // The client reads the 13 fields of a row by position. Id, icon and type come from the
            // sample; the others are fixed fillers that must stay to keep the positions.
            row.add(world_files::intOf(e, "type", 0)).add(ReplyArray()).add(0).add(0).add(0).add(0).add(0).add(0);
            list.add(row);
        }
    return list.text();
}

// Answers with two lists in step: the grounds, and the player's progress on each in the same
// order. It changes nothing in the state, so yesterday's rows are skipped by progressOf, not
// removed.
std::string getLianwuchangInfo(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const Value* grounds = listOf(server.world(), "grounds");
    // Stays empty unless the callback below runs, which is how an unreadable state becomes FAILED
    // at the end. With no grounds the callback still writes two empty lists, so that case
    // succeeds.
    std::string reply;
    server.world().readState(playerId, [&](const rapidjson::Document& state) {
        const Value* mine = gs::arrayAt(state, kTrialsState);
        ReplyArray rows, records;
        if (grounds)
            for (const Value& g : grounds->GetArray()) {
                const int id = world_files::intOf(g, "id", 0);
                const Value* windows = arrayMember(g, "opentime");
                const Value* tili = arrayMember(g, "tili");
                const Value* bosses = arrayMember(g, "bossid");
                ReplyArray row;
                row.add(id).add(world_files::textOf(g, "name")).add(world_files::textOf(g, "desc"));
                row.add(world_files::textOf(g, "image")).addJson(windows ? jsonOf(*windows) : "[]");
                row.addJson(tili ? jsonOf(*tili) : "[]").add(world_files::intOf(g, "daycount", 0));
                row.addJson(bosses ? jsonOf(*bosses) : "[]").add(world_files::intOf(g, "viplv", 0));
                // The flag tells the client whether VIP and player level suffice; the level needed
                // follows it. The opentime windows go out unchanged and play no part in the flag.
                row.add(openFor(g, state) ? 1 : 0).add(world_files::intOf(g, "userlv", 0)).add(0);
                rows.add(row);
                records.addJson(progressRecord(id, mine ? progressOf(*mine, id) : Progress{}));
            }
        reply = ReplyArray().add(rows).add(records).text();
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

std::string enterLianwuchang(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    if (playerId == 0 || !id) return CommandServer::codeOnly(Code::FAILED);
    const Value* ground = groundOf(server.world(), *id);
    if (!ground) return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& mine = trialsState(state);
        // A copy, so it keeps the values from before the entry when setProgress rewrites the row.
        const Progress progress = progressOf(mine, *id);
        // The first failing test decides the code. Used-up entries matter only at the start of a
        // chain: with daycount 2 and two entries used, next 0 is refused with kNoEntriesLeft,
        // while next 1 goes on, its entry having been counted already.
        if (playerVip(state) < world_files::intOf(*ground, "viplv", 0))
            code = kNotOpen;
        else if (playerLevel(state) < world_files::intOf(*ground, "userlv", 0))
            code = kLevelTooLow;
        else if (progress.next >= bossCount(*ground))
            code = kChainDone;
        else if (progress.next == 0 && progress.used >= world_files::intOf(*ground, "daycount", 0))
            code = kNoEntriesLeft;
        else
            code = Code::SUCCESS;
        // Refusals leave before an entry is counted or the entered ground is set.
        if (code != Code::SUCCESS) return false;
        // A chain starts an entry; going on with one started today costs none.
        if (progress.next == 0) setProgress(state, *id, {progress.used + 1, 0});
        // fightLianwuchang takes reports for this ground alone. Entering another ground replaces
        // the id, while the progress of the one left stays in its own row.
        trialsState(state)[kEntered].SetInt(*id);
        return true;
    });
    return CommandServer::codeOnly(code);
}

// An accepted report counts as a win: it takes the stamina, pays the rewards and moves the chain
// on by one boss. Every test comes before the first of these changes, so a refused report takes
// and pays nothing.
std::string fightLianwuchang(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    const std::optional<int> boss = call.params.integer(1);
    if (playerId == 0 || !id || !boss) return CommandServer::codeOnly(Code::FAILED);
    const Value* ground = groundOf(server.world(), *id);
    if (!ground) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    int code = Code::FAILED;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& mine = trialsState(state);
        const Progress progress = progressOf(mine, *id);
        // Only the boss handed out on the entered ground counts.
        if (intIn(mine, kEntered) != *id || bossAt(*ground, progress.next) != *boss) {
            code = kWrongBoss;
            return false;
        }
        // The lists tili, rewards and bossid run in step: one index gives the cost, the rewards
        // and the id of a boss. Without a tili list the fight costs 0.
        const Value* tili = arrayMember(*ground, "tili");
        const int cost = tili ? intIn(*tili, static_cast<SizeType>(progress.next)) : 0;
        // A reference into the state that is read again for the reply, so nothing in between may
        // make the state's outer array grow.
        Value& stamina = gs::arrayAt(state, gs::kStamina);
        // Too little stamina leaves code at FAILED; it has no code of its own.
        if (stamina.Size() < 1 || intIn(stamina, 0) < cost) return false;
        stamina[0].SetInt(intIn(stamina, 0) - cost);
        ReplyArray records;
        const Value* rewards = arrayMember(*ground, "rewards");
        // Each boss has a list of [type, amount] lines. A boss without one pays nothing but still
        // counts as beaten.
        if (rewards && progress.next < static_cast<int>(rewards->Size()) &&
            (*rewards)[static_cast<SizeType>(progress.next)].IsArray())
            for (const Value& line : (*rewards)[static_cast<SizeType>(progress.next)].GetArray()) {
                const int type = intIn(line, 0), amount = intIn(line, 1);
                // Lines with no positive amount, or of a type without a place in the state, are
                // passed over and not reported to the client.
                if (amount <= 0 || !gs::resourcePosition(type)) continue;
                // Added as long long because two ints can overflow, then capped: 2147483600 + 100
                // is stored as 2147483647. The record still names the full amount of 100 beside
                // the capped total.
                const long long sum = static_cast<long long>(gs::resource(state, type)) + amount;
                const int value = static_cast<int>(std::min<long long>(sum, INT_MAX));
                gs::setResource(state, type, value);
                records.add(ReplyArray().add(type).add(amount).add(value).add(0));
            }
        // With three bosses, beating index 2 gives next 3, which ends the chain: 0 is stored and
        // the client gets -1. The entries used are carried over, so the daily limit holds across
        // chains.
        const int next = progress.next + 1;
        const bool done = next >= bossCount(*ground);
        // A finished chain starts over at the next entry.
        const Progress now{progress.used, done ? 0 : next};
        setProgress(state, *id, now);
        // With no ground entered, the next fight needs enterLianwuchang first, which counts a new
        // entry.
        if (done) trialsState(state)[kEntered].SetInt(0);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .addJson(jsonOf(stamina))
                    .add(done ? -1 : next)
                    .add(records)
                    .addJson(progressRecord(*id, done ? Progress{now.used, 0} : now))
                    .text();
        code = Code::SUCCESS;
        return true;
    });
    // The reply is filled on success alone; otherwise the code says why not.
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

constexpr GameDataCommand kCommands[] = {
    {"HD.GET_LILIANDATA", &getLilianData},
    {"HD.GET_LIANWUCHANGINFO", &getLianwuchangInfo},
    {"HD.USER_ENTERLIANWUCHANG", &enterLianwuchang},
    {"HD.USER_FIGHTLIANWUCHANG", &fightLianwuchang},
};
}  // namespace

// The span points at a table with static storage, so it stays valid after the call.
std::span<const GameDataCommand> trialsCommands() { return kCommands; }
}  // namespace standin::gamedata
