// The game server's side of the secret manuals: fragments (state element 6), one synthesis
// per manual, the truce items (resource 13) and the truce, on a clock of the player's own.
#include "standin/gamedata/MijiCommands.h"

#include <rapidjson/document.h>

#include <ctime>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::jsonOf;

// Seconds, shared by a synthesis and a truce: changing it changes both.
constexpr int kDuration = 3600;
constexpr int kCoins = 1;
constexpr int kIngots = 2;
constexpr int kTruceItems = 13;
// In coins, for one truce item.
constexpr int kTrucePrice = 1000;
// In ingots, the same however much time is left.
constexpr int kOneClickCost = 50;
// The card type written into a made manual's row by addManualCard.
constexpr int kBookCard = 9;
// Ids for manuals made here, both ends included; addManualCard gives up when they run out.
constexpr int kFirstCardId = 1301;
constexpr int kLastCardId = 1399;
// Codes of finishAtOnce: kFailed when there is nothing to finish or no card id is left, kNoIngots
// when the ingots do not suffice.
constexpr int kFailed = 1;
constexpr int kNoIngots = 18;

// The state's own element of the manuals: [clock offset, truce start (0: none),
// [[book id, start], ...]]. Past the login reply's elements, which the client never reads.
constexpr SizeType kManuals = 40;
constexpr SizeType kOffset = 0;
constexpr SizeType kTruceStart = 1;
constexpr SizeType kSyntheses = 2;

/// The manuals of the configuration table (assets/data/sys_book.json): parts and base values.
struct Book {
    int id;
    // Fragment parts are numbered from 0, so a manual with 3 parts needs 0, 1 and 2.
    int parts;
    // Copied unchanged into the card row when the manual is made.
    int attackLow, attackHigh, defenceLow, defenceHigh;
};
constexpr Book kBooks[] = {
    {14001, 3, 0, 1500, 0, 0},    {14002, 4, 0, 0, 0, 1200},   {14003, 5, 0, 2000, 0, 1000},
    {14004, 6, 2500, 3000, 0, 0}, {14009, 6, 0, 1800, 0, 900},
};

// Null for an id outside the table. The commands that start, collect or finish a synthesis refuse
// such an id, while the queries merely report no synthesis for it.
const Book* bookOf(int id) {
    for (const Book& book : kBooks)
        if (book.id == id) return &book;
    return nullptr;
}

std::string empty() { return ReplyArray().text(); }

/// The manuals' element, made the first time with the sample's finished synthesis of 14001.
Value& manuals(rapidjson::Document& state) {
    Value& element = game_state::arrayAt(state, kManuals);
    // The full shape is checked here so that the other functions can call GetInt and GetArray
    // without testing. An element that does not match is rebuilt from scratch, which also resets
    // the clock offset and the truce.
    if (element.Size() == 3 && element[kOffset].IsInt() && element[kTruceStart].IsInt() &&
        element[kSyntheses].IsArray())
        return element;
    auto& a = state.GetAllocator();
    element.SetArray();
    element.PushBack(0, a).PushBack(0, a);
    Value syntheses(rapidjson::kArrayType);
    Value finished(rapidjson::kArrayType);
    // Started 3700 seconds ago, 100 more than the duration, so it can be collected at once. The
    // plain system time is right here because the offset has just been set to 0.
    finished.PushBack(14001, a).PushBack(static_cast<int>(std::time(nullptr)) - kDuration - 100, a);
    syntheses.PushBack(finished, a);
    element.PushBack(syntheses, a);
    return element;
}

// System time plus the player's offset, in seconds. Starts and elapsed times must both come from
// this clock, or a shifted player's durations would be wrong. The call may create the manuals'
// element.
int now(rapidjson::Document& state) { return static_cast<int>(std::time(nullptr)) + manuals(state)[kOffset].GetInt(); }

bool truceRunning(rapidjson::Document& state) {
    const int start = manuals(state)[kTruceStart].GetInt();
    // Running for 3599 seconds, over at 3600. An expired start is not cleared; it merely stops
    // counting until useTruceItem overwrites it.
    return start > 0 && now(state) - start < kDuration;
}

/// The synthesis of `book`, or null.
Value* synthesisOf(rapidjson::Document& state, int book) {
    // The result points into the list, so read what is needed from it before removeSynthesis or an
    // insertion. Both elements are checked, which lets callers take the start with GetInt.
    for (Value& entry : manuals(state)[kSyntheses].GetArray())
        if (entry.IsArray() && entry.Size() >= 2 && entry[0].IsInt() && entry[0].GetInt() == book && entry[1].IsInt())
            return &entry;
    return nullptr;
}

// Removes the first entry of this manual and stops there, since Erase shifts the entries that `it`
// would visit next. Without an entry nothing happens.
void removeSynthesis(rapidjson::Document& state, int book) {
    Value& list = manuals(state)[kSyntheses];
    for (Value* it = list.Begin(); it != list.End(); ++it)
        if (it->IsArray() && it->Size() >= 1 && (*it)[0].IsInt() && (*it)[0].GetInt() == book) {
            list.Erase(it);
            return;
        }
}

/// [0, book, start] or null, then the time: the state the client reads.
std::string synthesisState(rapidjson::Document& state, int book) {
    // A synthesis of 14001 begun at 1000 and asked about at 1500 gives [[0,14001,1000],1500];
    // without one it is [null,1500]. The time is the player's own clock, so it can be compared
    // with the start.
    ReplyArray reply;
    if (const Value* entry = synthesisOf(state, book))
        reply.add(ReplyArray().add(0).add(book).add((*entry)[1].GetInt()));
    else
        reply.addJson("null");
    return reply.add(now(state)).text();
}

/// The fragment record of (book, part), or null.
Value* fragmentOf(rapidjson::Document& state, int book, int part) {
    // A record whose three values are not all integers is passed over, so callers may read and
    // write the count directly.
    for (Value& entry : game_state::arrayAt(state, game_state::kBookParts).GetArray())
        if (entry.IsArray() && entry.Size() >= 3 && entry[0].IsInt() && entry[1].IsInt() && entry[2].IsInt() &&
            entry[0].GetInt() == book && entry[1].GetInt() == part)
            return &entry;
    return nullptr;
}

/// Takes one fragment of every part, removing a record that reaches 0; false (nothing taken
/// for good: the caller refuses) when a part is missing.
bool takeFullSet(rapidjson::Document& state, const Book& book) {
    // First pass: only looks, so a missing part is noticed before a single count has changed.
    for (int part = 0; part < book.parts; ++part) {
        const Value* record = fragmentOf(state, book.id, part);
        if (!record || (*record)[2].GetInt() < 1) return false;
    }
    Value& list = game_state::arrayAt(state, game_state::kBookParts);
    for (int part = 0; part < book.parts; ++part) {
        // Looked up anew for every part, because erasing a record moves the later ones and would
        // leave earlier pointers on the wrong entry. For 14001 with counts 2, 1 and 1, the first
        // record stays with 1 and the other two go.
        Value* record = fragmentOf(state, book.id, part);
        (*record)[2].SetInt((*record)[2].GetInt() - 1);
        if ((*record)[2].GetInt() == 0) list.Erase(record);
    }
    return true;
}

/// Adds the made manual to the card rows; its row, or null when the id range is used up.
const Value* addManualCard(rapidjson::Document& state, const Book& book) {
    Value& cards = game_state::arrayAt(state, game_state::kCards);
    auto& a = state.GetAllocator();
    // The card rows are the first element of the cards. It is created, or replaced if it is not an
    // array, so that `rows` below can be used as one.
    if (cards.Empty() || !cards[0].IsArray()) {
        if (cards.Empty()) cards.PushBack(Value(rapidjson::kArrayType), a);
        cards[0].SetArray();
    }
    Value& rows = cards[0];
    // Ends one above the highest manual id in use: 1301 and 1305 give 1306. Gaps are not filled,
    // and card ids outside the range have no influence.
    int next = kFirstCardId;
    for (const Value& row : rows.GetArray())
        if (row.IsArray() && row.Size() > 1 && row[1].IsInt() && row[1].GetInt() >= next &&
            row[1].GetInt() <= kLastCardId)
            next = row[1].GetInt() + 1;
    if (next > kLastCardId) return nullptr;
    Value row(rapidjson::kArrayType);
    // Fourteen values: the new id in position 1, where the search above reads it, then the card
    // type, the manual and its four base values.
    for (int v : {0, next, 1, 0, 0, 0, kBookCard, book.id, book.attackLow, book.attackHigh, book.defenceLow,
                  book.defenceHigh, 1, 0})
        row.PushBack(v, a);
    // PushBack moves the row into the list and leaves the local one null, which is why the stored
    // element is returned. The pointer holds until the rows change again.
    rows.PushBack(row, a);
    return &rows[rows.Size() - 1];
}

std::string fragmentsJson(rapidjson::Document& state) {
    return jsonOf(game_state::arrayAt(state, game_state::kBookParts));
}

/// Runs `change` on the caller's state; `reply` stays as `change` leaves it, [] without a player.
template <class Change>
std::string withState(GameDataServer& server, const Call& call, Change change) {
    // The answer and the callback's result are separate: a command can write an error code into
    // `reply` and still return false so that the state is not changed.
    const int playerId = server.playerOf(call);
    std::string reply = empty();
    if (playerId == 0) return reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) { return change(state, reply); });
    return reply;
}

std::string openingInfo(GameDataServer& server, const Call& call) {
    const std::optional<int> book = call.params.integer(0);
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        // A missing parameter leaves the reply as []. An id outside the table is accepted here and
        // reported as having no synthesis.
        if (!book) return false;
        const bool running = truceRunning(state);
        // Two levels: the truce flag, then the array of synthesisState as one element, for example
        // [1,[null,1500]].
        reply = ReplyArray().add(running ? 1 : 0).addJson(synthesisState(state, *book)).text();
        return true;  // the manuals' element may just have been made
    });
}

std::string synthesisData(GameDataServer& server, const Call& call) {
    const std::optional<int> book = call.params.integer(0);
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        if (!book) return false;
        reply = synthesisState(state, *book);
        return true;
    });
}

// Sent without a call id: carried out, never answered.
std::string startSynthesis(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        const Book* book = id ? bookOf(*id) : nullptr;
        // The order matters: takeFullSet changes the fragments, so it comes last, after the manual
        // is known and has no synthesis yet. A finished but uncollected one also blocks a new
        // start.
        if (!book || synthesisOf(state, book->id) || !takeFullSet(state, *book)) return false;
        auto& a = state.GetAllocator();
        Value entry(rapidjson::kArrayType);
        entry.PushBack(book->id, a).PushBack(now(state), a);
        manuals(state)[kSyntheses].PushBack(entry, a);
        reply = CommandServer::codeOnly(0);
        return true;
    });
}

std::string collect(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        const Book* book = id ? bookOf(*id) : nullptr;
        const Value* synthesis = book ? synthesisOf(state, book->id) : nullptr;
        // Ready from exactly 3600 seconds on. The start is read before the removal below, after
        // which `synthesis` would no longer point at this entry.
        if (!synthesis || now(state) - (*synthesis)[1].GetInt() < kDuration) return false;
        removeSynthesis(state, book->id);
        const Value* card = addManualCard(state, *book);
        // The synthesis has already been removed at this point; returning false is what keeps it
        // for the player when no card id is left.
        if (!card) return false;
        reply = ReplyArray().addJson(jsonOf(*card)).addJson(fragmentsJson(state)).text();
        return true;
    });
}

std::string finishAtOnce(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        const Book* book = id ? bookOf(*id) : nullptr;
        const Value* synthesis = book ? synthesisOf(state, book->id) : nullptr;
        // The opposite test to collect's, so for one moment only one of the two commands applies.
        // Begun at 1000, it can be bought out up to 4599; from 4600 it is collected without
        // paying.
        if (!synthesis || now(state) - (*synthesis)[1].GetInt() >= kDuration) {
            reply = CommandServer::codeOnly(kFailed);
            return false;
        }
        const int ingots = game_state::resource(state, kIngots);
        if (ingots < kOneClickCost) {
            reply = CommandServer::codeOnly(kNoIngots);
            return false;
        }
        // Charged before the card exists, so the failure below has to return false for the ingots
        // and the synthesis to be kept.
        game_state::setResource(state, kIngots, ingots - kOneClickCost);
        removeSynthesis(state, book->id);
        const Value* card = addManualCard(state, *book);
        if (!card) {
            reply = CommandServer::codeOnly(kFailed);
            return false;
        }
        // Code, change record of the ingots, the card and the remaining fragments. With 120 ingots
        // the change record reads [2,-50,70,0].
        reply = ReplyArray()
                    .add(0)
                    .add(ReplyArray().add(kIngots).add(-kOneClickCost).add(ingots - kOneClickCost).add(0))
                    .addJson(jsonOf(*card))
                    .addJson(fragmentsJson(state))
                    .text();
        return true;
    });
}

std::string truceState(GameDataServer& server, const Call& call) {
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        // Taken once and used for both the flag and the start, so the two agree. A truce that has
        // run out is reported with start 0 even though the old start is still stored.
        const bool running = truceRunning(state);
        reply = ReplyArray()
                    .add(game_state::resource(state, kTruceItems))
                    .add(running ? 1 : 0)
                    .add(now(state))
                    .add(running ? manuals(state)[kTruceStart].GetInt() : 0)
                    .text();
        return true;
    });
}

std::string buyTruceItem(GameDataServer& server, const Call& call) {
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        const int coins = game_state::resource(state, kCoins);
        // Exactly 1000 coins are enough and leave 0. With fewer the reply stays [].
        if (coins < kTrucePrice) return false;
        const int items = game_state::resource(state, kTruceItems) + 1;
        game_state::setResource(state, kCoins, coins - kTrucePrice);
        game_state::setResource(state, kTruceItems, items);
        // Change record of the coins, then the new number of items: 1500 coins and no item give
        // [[1,-1000,500,0],1].
        reply = ReplyArray()
                    .add(ReplyArray().add(kCoins).add(-kTrucePrice).add(coins - kTrucePrice).add(0))
                    .add(items)
                    .text();
        return true;
    });
}

std::string useTruceItem(GameDataServer& server, const Call& call) {
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        const int items = game_state::resource(state, kTruceItems);
        // One truce at a time: an item used during a running truce is refused and kept. After the
        // truce has run out a new one can start without being cancelled first.
        if (items < 1 || truceRunning(state)) return false;
        game_state::setResource(state, kTruceItems, items - 1);
        manuals(state)[kTruceStart].SetInt(now(state));
        reply = ReplyArray().add(items - 1).text();
        return true;
    });
}

std::string cancelTruce(GameDataServer& server, const Call& call) {
    return withState(server, call, [&](rapidjson::Document& state, std::string& reply) {
        // Nothing to cancel also covers a truce that has run out. Cancelling sets the start back
        // to 0 and does not return the item.
        if (!truceRunning(state)) return false;
        manuals(state)[kTruceStart].SetInt(0);
        reply = ReplyArray().add(0).text();
        return true;
    });
}

// Maps the client's operation names to the handlers above; the names must stay exactly as the
// client sends them.
constexpr GameDataCommand kCommands[] = {
    {"CO.MIJI_HECHENG_INFO", &openingInfo}, {"CO.GET_HECHENG_DATA", &synthesisData},
    {"CO.HECHENG_CARDS", &startSynthesis},  {"CO.HECHENG_SHOUBAO", &collect},
    {"CO.YIJIAN_HECHENG", &finishAtOnce},   {"CO.GET_TIEBUSHAN", &truceState},
    {"CO.GOUMAI_TIEBUSHAN", &buyTruceItem}, {"CO.SHIYONG_TIEBUSHAN", &useTruceItem},
    {"CO.CHEXIAO_TIEBUSHAN", &cancelTruce},
};
}  // namespace

// Moves this player's clock and leaves the stored starts alone, so running syntheses and the truce
// age together. Shifts add up: 3600 completes whatever synthesis is under way and ends a running
// truce.
bool shiftManualClock(World& world, int playerId, int seconds) {
    return world.changeState(playerId, [seconds](rapidjson::Document& state) {
        Value& element = manuals(state);
        element[kOffset].SetInt(element[kOffset].GetInt() + seconds);
        return true;
    });
}

// Refers to a constant with static storage, so the span may be kept.
std::span<const GameDataCommand> mijiCommands() { return kCommands; }

}  // namespace standin::gamedata
