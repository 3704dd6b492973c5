// The game server's side of duels and fragment snatching: the opponent lists (the duel list,
// the nemeses, a name search, the holders of a fragment), a player's record, the permission
// check and the two settles. The opponents come from "pvp.json" of the sample world; their
// fight line-ups are the opponents of "pve.json". A settle pays by the server's rule from the
// result its own fight data recorded, whatever numbers the client sends.
#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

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
using world_files::arrayOf;
using world_files::intOf;
using world_files::jsonOf;
using world_files::lowerCase;
using world_files::textOf;
namespace gs = game_state;
using gs::addClamped;
using gs::intIn;

constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr int kCoins = 1;
constexpr int kDuelFight = 3;
constexpr int kFirstCardId = 2151;
constexpr int kLastCardId = 2199;
constexpr int kExpPerBand = 3;
constexpr int kMaxCoinsLost = 2000;
// Hero record: [0, level, exp, ..., exp to next at 7].
constexpr SizeType kHeroLevel = 1;
/// The answer that lets a fight go ahead: the shipped text table's "tqd_433" (a test checks
/// that they agree); the client compares with this exact text.
constexpr const char* kAllowed = "The challenge is accepted.";
constexpr const char* kNoEnergy = "Your inner energy is spent: rest before the next duel.";
constexpr const char* kUnknown = "No such player in the martial world.";

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "pvp.json", kMaxSampleBytes);
}

const Value* opponentOf(const rapidjson::Document& data, int id) {
    for (const Value& o : arrayOf(data, "opponents").GetArray())
        if (intOf(o, "id", 0) == id) return &o;
    return nullptr;
}

/// The 18-element record the client reads: attack at 2 (low) and 1 (high) plus the bonus at
/// 15, defence at 4 and 3, level 8, power 9 and 10, name 11, portrait 12, worth 14, custom
/// portrait 17.
std::string recordOf(const Value& o) {
    const Value& attack = arrayOf(o, "attack");
    const Value& defence = arrayOf(o, "defence");
    ReplyArray r;
    r.add(intOf(o, "id", 0)).add(intIn(attack, 1)).add(intIn(attack, 0)).add(intIn(defence, 1)).add(intIn(defence, 0));
    r.add(0).add(0).add(0).add(intOf(o, "level", 1)).add(intIn(attack, 1)).add(intIn(defence, 1));
    r.add(textOf(o, "name")).add(intOf(o, "portrait", 0)).add(0).add(intOf(o, "worth", 0)).add(intOf(o, "bonus", 0));
    r.add(0).add(textOf(o, "customPortrait"));
    return r.text();
}

/// [0, [records]] of the ids listed under `key` (the asking player never among them).
std::string listOf(const rapidjson::Document& data, const Value& ids, int playerId) {
    ReplyArray rows;
    for (const Value& id : ids.GetArray())
        if (const Value* o = id.IsInt() && id.GetInt() != playerId ? opponentOf(data, id.GetInt()) : nullptr)
            rows.addJson(recordOf(*o));
    return ReplyArray().add(Code::SUCCESS).add(rows).text();
}

std::string duelList(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    return listOf(data, arrayOf(data, "duel"), playerId);
}

std::string nemeses(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    return listOf(data, arrayOf(data, "nemeses"), playerId);
}

/// Every opponent whose name holds the text, letter case aside.
std::string search(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<std::string> name = call.params.text(0);
    if (playerId == 0 || !name || name->empty()) return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    const std::string wanted = lowerCase(*name);
    ReplyArray rows;
    for (const Value& o : arrayOf(data, "opponents").GetArray())
        if (intOf(o, "id", 0) != playerId && lowerCase(textOf(o, "name")).find(wanted) != std::string::npos)
            rows.addJson(recordOf(o));
    return ReplyArray().add(Code::SUCCESS).add(rows).text();
}

/// [[record]] of one player; [] for a player the world does not know.
std::string rankInfo(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    if (server.playerOf(call) == 0 || !id) return ReplyArray().text();
    const Value* o = opponentOf(sample(server.world()), *id);
    if (!o) return ReplyArray().text();
    return ReplyArray().add(ReplyArray().addJson(recordOf(*o))).text();
}

/// The holders entry of (book, part), or null.
const Value* holdersOf(const rapidjson::Document& data, int book, int part) {
    for (const Value& h : arrayOf(data, "holders").GetArray())
        if (intOf(h, "book", 0) == book && intOf(h, "part", -1) == part) return &h;
    return nullptr;
}

std::string fragmentHolders(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> book = call.params.integer(0);
    const std::optional<int> part = call.params.integer(1);
    if (playerId == 0 || !book || !part) return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    const Value* holders = holdersOf(data, *book, *part);
    if (!holders) return ReplyArray().add(Code::SUCCESS).add(ReplyArray()).text();
    return listOf(data, arrayOf(*holders, "players"), playerId);
}

int innerEnergy(GameDataServer& server, int playerId) {
    int current = 0;
    server.world().readState(playerId, [&](const rapidjson::Document& state) {
        if (const Value* energy = gs::arrayAt(state, gs::kInnerEnergy)) current = intIn(*energy, 0);
    });
    return current;
}

/// [text, resting, limit reached]: the text of kAllowed lets the fight go ahead.
std::string mayDuel(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    const Value* o = id && playerId != 0 && *id != playerId ? opponentOf(sample(server.world()), *id) : nullptr;
    if (!o) return ReplyArray().add(kUnknown).add(0).add(0).text();
    if (innerEnergy(server, playerId) < 1) return ReplyArray().add(kNoEnergy).add(0).add(0).text();
    return ReplyArray().add(kAllowed).add(intOf(*o, "resting", 0)).add(intOf(*o, "limitReached", 0)).text();
}

// --- settles -------------------------------------------------------------------------------------

/// [type, delta, new value, 0] after adding `delta` of resource `type`.
std::string changeResource(rapidjson::Document& state, int type, int delta) {
    const int before = gs::resource(state, type);
    const int value = addClamped(before, delta);
    gs::setResource(state, type, value);
    return ReplyArray().add(type).add(value - before).add(value).add(0).text();
}

/// One point of inner energy for the fight.
void spendEnergy(rapidjson::Document& state) {
    Value& energy = gs::arrayAt(state, gs::kInnerEnergy);
    if (!energy.Empty() && energy[0].IsInt()) energy[0].SetInt(std::max(0, energy[0].GetInt() - 1));
}

struct Pay {
    std::string coins, exp;
};

/// The server's rule: a victory pays the opponent's worth (nothing in a snatch) and 3 per ten
/// levels begun; a defeat costs a tenth of the coins (at most 2000) and gives 1 against a
/// lower level band, else 2.
Pay settle(rapidjson::Document& state, const Value& opponent, int result, bool snatch) {
    spendEnergy(state);
    const int level = intIn(gs::arrayAt(state, gs::kHero), kHeroLevel);
    if (result == 1) {
        const int coins = snatch ? 0 : std::max(0, intOf(opponent, "worth", 0));
        return {changeResource(state, kCoins, coins), gs::gainExperience(state, kExpPerBand * ((level + 9) / 10))};
    }
    const int lost = std::clamp(gs::resource(state, kCoins) / 10, 0, kMaxCoinsLost);
    const int exp = level / 10 > intOf(opponent, "level", 1) / 10 ? 1 : 2;
    return {changeResource(state, kCoins, -lost), gs::gainExperience(state, exp)};
}

/// The next free user card id of our range, or 0.
int nextCardId(rapidjson::Document& state) {
    int id = kFirstCardId;
    for (const Value& row : gs::cardRows(state).GetArray())
        if (intIn(row, 1) >= id && intIn(row, 1) <= kLastCardId) id = intIn(row, 1) + 1;
    return id <= kLastCardId ? id : 0;
}

/// A new hero card of `cardId` in the bag; its packet, or "null" when the range is used up.
std::string addCard(rapidjson::Document& state, int cardId) {
    const int userCardId = nextCardId(state);
    if (userCardId == 0 || cardId <= 0) return "null";
    ReplyArray card;
    card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(cardId);
    card.add(150).add(190).add(110).add(140).add(1).add(3);
    rapidjson::Document row;
    row.Parse(card.text().c_str());
    gs::cardRows(state).PushBack(Value(row, state.GetAllocator()), state.GetAllocator());
    return card.text();
}

/// One more fragment (book, part); its packet [book, part, count].
std::string addFragment(rapidjson::Document& state, int book, int part) {
    Value& parts = gs::arrayAt(state, gs::kBookParts);
    for (Value& row : parts.GetArray())
        if (intIn(row, 0) == book && intIn(row, 1) == part && row.Size() > 2 && row[2].IsInt()) {
            row[2].SetInt(addClamped(row[2].GetInt(), 1));
            return ReplyArray().add(book).add(part).add(row[2].GetInt()).text();
        }
    auto& a = state.GetAllocator();
    Value row(rapidjson::kArrayType);
    row.PushBack(book, a).PushBack(part, a).PushBack(1, a);
    parts.PushBack(row, a);
    return ReplyArray().add(book).add(part).add(1).text();
}

/// The settle without its records: the client applies nothing.
std::string unsettled() { return ReplyArray().add(0).text(); }

std::string duelEnd(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(3);
    const auto& data = sample(server.world());
    const Value* o = id && playerId != 0 ? opponentOf(data, *id) : nullptr;
    if (!o) return unsettled();
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        const int result = gs::takeFightResult(state, kDuelFight, *id);
        if (result < 0) return false;
        const Pay pay = settle(state, *o, result, false);
        const std::string card = result == 1 ? addCard(state, intOf(*o, "prizeCard", 0)) : "null";
        reply = ReplyArray()
                    .add(result)
                    .addJson(pay.coins)
                    .addJson(pay.exp)
                    .addJson(jsonOf(gs::arrayAt(state, gs::kInnerEnergy)))
                    .addJson(card)
                    .text();
        return true;
    });
    return reply.empty() ? unsettled() : reply;
}

std::string snatchEnd(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(3);
    const std::optional<int> book = call.params.integer(4);
    const std::optional<int> part = call.params.integer(5);
    const auto& data = sample(server.world());
    const Value* holders = book && part ? holdersOf(data, *book, *part) : nullptr;
    const Value* o = id && playerId != 0 && holders ? opponentOf(data, *id) : nullptr;
    bool holds = false;
    if (o)
        for (const Value& h : arrayOf(*holders, "players").GetArray())
            holds = holds || (h.IsInt() && h.GetInt() == *id);
    if (!holds) return unsettled();
    std::vector<int> givers;
    for (const Value& g : arrayOf(*holders, "givers").GetArray())
        if (g.IsInt()) givers.push_back(g.GetInt());
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        const int result = gs::takeFightResult(state, kDuelFight, *id);
        if (result < 0) return false;
        const Pay pay = settle(state, *o, result, true);
        const bool gives = result == 1 && std::find(givers.begin(), givers.end(), *id) != givers.end();
        const std::string fragment = gives ? addFragment(state, *book, *part) : "null";
        reply = ReplyArray()
                    .add(result)
                    .addJson(pay.coins)
                    .addJson(pay.exp)
                    .addJson(jsonOf(gs::arrayAt(state, gs::kInnerEnergy)))
                    .addJson(fragment)
                    .text();
        return true;
    });
    return reply.empty() ? unsettled() : reply;
}

constexpr GameDataCommand kCommands[] = {
    {"FO.GETPVPFORMATION", &duelList},
    {"BIWU.GET_SUDI", &nemeses},
    {"BIWU.SEARCH", &search},
    {"BIWU.GET_RANKINFO", &rankInfo},
    {"BIWU.SHIFOU_NENG_BIWU", &mayDuel},
    {"BIWU.BIWU_JIESHU", &duelEnd},
    {"FO.GETPVPFORMATION_DUOJING", &fragmentHolders},
    {"BIWU.DUOJING_JIESHU", &snatchEnd},
};
}  // namespace

std::span<const GameDataCommand> pvpCommands() { return kCommands; }
}  // namespace standin::gamedata
