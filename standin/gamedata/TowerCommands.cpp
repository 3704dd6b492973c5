// The game server's side of the single towers: the player's tower records and daily limits,
// resets, the drop after a won layer with its reward wheel, re-draws and claims. The towers'
// layers, the wheel's rewards and the prices come from "towers.json" of the sample world (it
// matches the tower tables of assets/data). The server charges its own prices, draws its own
// cells and drops only after a win its own fight data recorded. The nine-grid lottery's deals
// live here too, over the same element of the state.
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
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
using world_files::jsonOf;
namespace gs = game_state;
using gs::addClamped;
using gs::intIn;

// These two refusals have codes of their own, while the other refusals here answer Code::FAILED.
constexpr int kNoResetsLeft = 24;
constexpr int kShortOfIngots = 18;
// Resource types as gs::resource and gs::setResource take them. The type in a re-draw price and in
// a plain wheel reward is from the same numbering.
constexpr int kCoins = 1;
constexpr int kIngots = 2;
// loadSample keeps only towers of exactly this shape, and layerAt indexes the tables on the
// strength of that.
constexpr int kFloors = 5;
constexpr int kLayers = 5;
// User card ids given out here stay within this range, both ends included. nextCardId reads the
// ids back from the player's card rows, so there is no separate counter to keep in step.
constexpr int kFirstCardId = 2001;
constexpr int kLastCardId = 2099;
constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kFightRecords = 41;  // the fight commands' {"results": {"type_id": result}}
constexpr int kTowerFight = 2;
// Our element: [[tower records], [resets used, team entries used], lottery].
// The lottery: [deal ends at (epoch seconds), [[card id, 0, obtained], ...], pending card id].
constexpr SizeType kLottery = 2;
constexpr SizeType kTowerState = 45;
// Hero record: [0, level, exp, ..., exp to next at 7].
// A tower record: [id, floor (0 passed), layer, [wheel rewards], [given up], drawn, passed once].
constexpr SizeType kFloor = 1;
// Counts from 1 to kLayers. It stays at the fought layer while the wheel is open, and only claim
// moves it on.
constexpr SizeType kLayer = 2;
// Empty means that nothing waits to be claimed. dropAfterWin fills it, redraw and claim need it
// filled, and claim or a reset empties it.
constexpr SizeType kWheel = 3;
// Holds cell indexes into the wheel, not rewards. Its length is also the number of re-draws made,
// which picks the next price.
constexpr SizeType kGivenUp = 4;
// Index of the current cell in the wheel. It is 0 without a wheel too, so test the wheel for being
// empty before using it.
constexpr SizeType kDrawn = 5;
// Set by claim after the last layer. resetTower leaves it alone, so it outlives later runs.
constexpr SizeType kPassedOnce = 6;

// A layer padded in by loadSample keeps these zeros.
struct Layer {
    int boss = 0, coins = 0, exp = 0;
};
// Read-only once loaded and shared by the players of a world. An empty wheel or an empty card pool
// switches the commands that need it off: they test for it and answer FAILED.
struct Sample {
    std::map<int, std::vector<std::vector<Layer>>> towers;  // id -> floors -> layers
    std::vector<std::array<int, 4>> wheel;
    // The length caps the re-draws: with three prices, a fourth re-draw of the same wheel is
    // refused.
    std::vector<std::array<int, 2>> redrawPrices;  // [price type, price] by re-draw number - 1
    // Past the end of the list the price counts as 0. The number of resets is limited by
    // resetsAllowed, not by this length.
    std::vector<int> resetCosts;                   // by reset number - 1
    std::vector<int> vipResets;                    // extra resets by VIP level
    std::string start;                             // the tower records a player starts with, as JSON
    std::vector<int> lotteryCards;                 // the deals go round this pool, nine at a time
    int flipCost = 0, drawCost = 0, dealSeconds = 0;
};

// Passes 0 as the fallback, so callers need no check of their own for an absent number.
int field(const Value& row, const char* name) { return world_files::intOf(row, name, 0); }

// Entries that are not integers are left out and the later ones move up: [10, "x", 30] gives [10,
// 30], and 30 then stands at index 1. That matters for lists read by position. `doc` must be an
// object, or FindMember may not be called.
std::vector<int> intsOf(const Value& doc, const char* key) {
    std::vector<int> out;
    if (auto it = doc.FindMember(key); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& v : it->value.GetArray())
            if (v.IsInt()) out.push_back(v.GetInt());
    return out;
}

// Checks each section by itself, so a bad wheel does not cost the towers. Without a usable file
// the sample has no towers, wheel or cards, and towerParam then refuses each tower.
Sample loadSample(const std::string& worldDir) {
    Sample sample;
    rapidjson::Document doc;
    std::string text;
    const std::string path = (std::filesystem::path(worldDir) / "towers.json").string();
    // If the file cannot be read, the document stays a JSON null, and the object test below
    // catches that along with text that does not parse.
    if (world_files::readFile(path, text, kMaxSampleBytes) == world_files::FileRead::Read) doc.Parse(text.c_str());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("standin towers: no sound towers.json in the world folder");
        return sample;
    }
    if (auto it = doc.FindMember("towers"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& t : it->value.GetArray()) {
            auto floors = t.IsObject() ? t.FindMember("floors") : t.MemberEnd();
            if (!t.IsObject() || floors == t.MemberEnd() || !floors->value.IsArray() ||
                floors->value.Size() != kFloors) {
                engine::log("standin towers: skipped a tower without its five floors");
                continue;
            }
            std::vector<std::vector<Layer>> rows;
            for (const Value& f : floors->value.GetArray()) {
                std::vector<Layer> layers;
                // A floor that is no array leaves the list empty and gets five zero layers below.
                if (f.IsArray())
                    for (const Value& l : f.GetArray())
                        layers.push_back({field(l, "boss"), field(l, "coins"), field(l, "exp")});
                if (layers.size() != kLayers) {
                    engine::log("standin towers: tower %d has a floor without five layers", field(t, "id"));
                    // Cuts or pads to five: three layers gain two zero ones, seven lose the last
                    // two. The tower stays playable on its other floors, and layerAt can index
                    // without a size check.
                    layers.resize(kLayers);
                }
                rows.push_back(layers);
            }
            // When an id occurs twice, the later tower replaces the earlier one.
            sample.towers[field(t, "id")] = rows;
        }
    if (auto it = doc.FindMember("wheel"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& c : it->value.GetArray())
            if (c.IsArray() && c.Size() == 4)
                sample.wheel.push_back({intIn(c, 0), intIn(c, 1), intIn(c, 2), intIn(c, 3)});
    // dropAfterWin rolls a cell from 0 to 7, so the count must be exactly eight. One malformed
    // entry is skipped above, leaves seven and so clears the whole wheel.
    if (sample.wheel.size() != 8) {
        engine::log("standin towers: the wheel needs eight rewards");
        sample.wheel.clear();
    }
    // A skipped entry moves the later prices up by one re-draw.
    if (auto it = doc.FindMember("redrawPrices"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& p : it->value.GetArray())
            if (p.IsArray() && p.Size() == 2) sample.redrawPrices.push_back({intIn(p, 0), intIn(p, 1)});
    sample.resetCosts = intsOf(doc, "resetCosts");
    sample.vipResets = intsOf(doc, "vipResets");
    if (auto it = doc.FindMember("lottery"); it != doc.MemberEnd() && it->value.IsObject()) {
        sample.lotteryCards = intsOf(it->value, "cards");
        sample.flipCost = field(it->value, "flipCost");
        sample.drawCost = field(it->value, "drawCost");
        sample.dealSeconds = field(it->value, "seconds");
    }
    // A deal takes nine cards in a row and wraps at the pool's end. With eight, the ninth card
    // would be the first one again.
    if (sample.lotteryCards.size() < 9) {
        engine::log("standin towers: the lottery needs nine cards at least");
        sample.lotteryCards.clear();
    }
    // Kept as text because each player's state parses its own copy into its own allocator.
    if (auto it = doc.FindMember("start"); it != doc.MemberEnd() && it->value.IsArray())
        sample.start = jsonOf(it->value);
    else
        sample.start = "[]";
    return sample;
}

// Loads each world folder once and keeps the result, even a failed one, for the life of the
// process, so an edited towers.json shows only after a restart. The returned reference is good
// after the lock is released: entries are never changed or erased, and std::map does not move them
// when others are added.
const Sample& sample(const World& world) {
    static std::mutex mutex;
    static std::map<std::string, Sample> samples;
    std::lock_guard lock(mutex);
    auto it = samples.find(world.worldDir());
    if (it == samples.end()) it = samples.emplace(world.worldDir(), loadSample(world.worldDir())).first;
    return it->second;
}

// Both ends are included, and a range of one value or less gives `low`. The generator changes its
// state with each number, so the calls that use it share a lock.
int roll(int low, int high) {
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    if (high <= low) return low;
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int>(low, high)(engine);
}

/// Our element of the state, made from the sample's start records at first use.
Value& towerState(rapidjson::Document& state, const Sample& data) {
    Value& all = gs::arrayAt(state, kTowerState);
    auto& a = state.GetAllocator();
    // Callers index entries 0 to 2 without asking, so an element that is too short or has the
    // wrong types is rebuilt whole, dropping what it held.
    if (all.Size() < 3 || !all[0].IsArray() || !all[1].IsArray()) {
        all.SetArray();
        rapidjson::Document start;
        start.Parse(data.start.c_str());
        // Only records with all seven fields are taken, since the commands index up to
        // kPassedOnce. Value(r, a) copies deeply into the state's allocator, because `start` and
        // its memory end with this block.
        Value records(rapidjson::kArrayType);
        if (!start.HasParseError() && start.IsArray())
            for (Value& r : start.GetArray())
                if (r.IsArray() && r.Size() == 7) records.PushBack(Value(r, a), a);
        Value limits(rapidjson::kArrayType);
        limits.PushBack(0, a).PushBack(0, a);
        // PushBack moves its argument, so `records` and `limits` are null afterwards. The third
        // entry stays an empty array until lotteryOf deals into it.
        all.PushBack(records, a).PushBack(limits, a).PushBack(Value(rapidjson::kArrayType), a);
    }
    return all;
}

/// The player's record of `tower`, made fresh (floor 1, layer 1) when there is none.
Value& recordOf(rapidjson::Document& state, const Sample& data, int tower) {
    // The reference returned points into this array, and a later PushBack on it can move the
    // records. Fetch it again after another record may have been added.
    Value& records = towerState(state, data)[0];
    for (Value& r : records.GetArray())
        if (intIn(r, 0) == tower) return r;
    auto& a = state.GetAllocator();
    Value r(rapidjson::kArrayType);
    r.PushBack(tower, a).PushBack(1, a).PushBack(1, a);
    r.PushBack(Value(rapidjson::kArrayType), a).PushBack(Value(rapidjson::kArrayType), a).PushBack(0, a).PushBack(0, a);
    // The move leaves `r` null, so the stored record is returned from the end of the array.
    records.PushBack(r, a);
    return records[records.Size() - 1];
}

// A state without the VIP element counts as level 0.
int vipLevel(const rapidjson::Document& state) {
    const Value* vip = gs::arrayAt(state, gs::kVip);
    return vip ? intIn(*vip, 2) : 0;
}

// One reset is free of any level. With vipResets [0, 1, 2], level 2 gives 3 resets; a level
// outside the table gives just 1.
int resetsAllowed(const rapidjson::Document& state, const Sample& data) {
    const int level = vipLevel(state);
    const int extra = level >= 0 && level < static_cast<int>(data.vipResets.size())
                          ? data.vipResets[static_cast<std::size_t>(level)]
                          : 0;
    return extra + 1;
}

/// [type, delta, new value, 0] after adding `delta` of resource `type`.
std::string changeResource(rapidjson::Document& state, int type, int delta) {
    // Spending is a negative delta, and the callers check the stock first. With 100 ingots and a
    // price of 30 the text is [2,-30,70,0]. A delta of 0 reports the present amount.
    const int value = addClamped(gs::resource(state, type), delta);
    gs::setResource(state, type, value);
    return ReplyArray().add(type).add(delta).add(value).add(0).text();
}

// The common check of the tower commands that name a tower: a known player, an integer as first
// parameter and a tower the sample has. Because it runs before recordOf, no record is made for an
// unknown tower.
std::optional<int> towerParam(GameDataServer& server, const Call& call, int& playerId) {
    playerId = server.playerOf(call);
    const std::optional<int> tower = call.params.integer(0);
    if (playerId == 0 || !tower || !sample(server.world()).towers.contains(*tower)) return std::nullopt;
    return tower;
}

// Turns the record's 1-based position into table indexes. A passed tower stands on floor 0 and so
// gets null, which is how dropAfterWin refuses it.
const Layer* layerAt(const Sample& data, int tower, int floor, int layer) {
    auto it = data.towers.find(tower);
    if (it == data.towers.end() || floor < 1 || floor > kFloors || layer < 1 || layer > kLayers) return nullptr;
    return &it->second[static_cast<std::size_t>(floor - 1)][static_cast<std::size_t>(layer - 1)];
}

std::string getTowerData(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server.world());
    std::string body;
    // Goes through changeState although it only reports, because towerState may have to create the
    // element first. `body` stays empty if the lambda did not run.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& all = towerState(state, data);
        body = "[" + jsonOf(all[0]) + "," + jsonOf(all[1]) + "]";
        return true;
    });
    if (body.empty()) return CommandServer::codeOnly(Code::FAILED);
    return "[" + body + "]";
}

std::string resetTower(GameDataServer& server, const Call& call) {
    int playerId = 0;
    const std::optional<int> tower = towerParam(server, call, playerId);
    if (!tower) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server.world());
    int code = Code::SUCCESS;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& limits = towerState(state, data)[1];
        // The count belongs to the player, not to the tower: resetting one tower uses up the
        // allowance for the others too.
        const int used = intIn(limits, 0);
        if (used >= resetsAllowed(state, data)) {
            code = kNoResetsLeft;
            return false;
        }
        // The price goes by resets already used: with costs [0, 20, 40], the second reset (used =
        // 1) costs 20.
        const int price =
            used < static_cast<int>(data.resetCosts.size()) ? data.resetCosts[static_cast<std::size_t>(used)] : 0;
        if (gs::resource(state, kIngots) < price) {
            code = kShortOfIngots;
            return false;
        }
        // Payment comes after both refusals, so a refused reset costs nothing and does not count.
        const std::string change = changeResource(state, kIngots, -price);
        limits[0].SetInt(used + 1);
        Value& record = recordOf(state, data, *tower);
        record[kFloor].SetInt(1);
        record[kLayer].SetInt(1);
        // A wheel that was not claimed is lost with the reset.
        record[kWheel].SetArray();
        record[kGivenUp].SetArray();
        record[kDrawn].SetInt(0);
        reply = ReplyArray().add(Code::SUCCESS).addJson(change).add(used + 1).addJson(jsonOf(record)).text();
        return true;
    });
    // `code` is still SUCCESS with no reply only when the lambda never got to a decision, and that
    // must not be reported as success.
    return reply.empty() ? CommandServer::codeOnly(code == Code::SUCCESS ? Code::FAILED : code) : reply;
}

/// True once: the fight data of this boss recorded a win that no drop has claimed yet.
bool takeRecordedWin(rapidjson::Document& state, int boss) {
    Value& all = gs::arrayAt(state, kFightRecords);
    if (all.Empty() || !all[0].IsObject()) return false;
    auto results = all[0].FindMember("results");
    if (results == all[0].MemberEnd() || !results->value.IsObject()) return false;
    // For boss 1234 the key is "2_1234".
    const std::string key = std::to_string(kTowerFight) + "_" + std::to_string(boss);
    auto it = results->value.FindMember(key.c_str());
    if (it == results->value.MemberEnd() || !it->value.IsInt() || it->value.GetInt() != 1) return false;
    // Uses the win up. Without this the same fight could pay a drop again after each claim or
    // reset.
    it->value.SetInt(0);
    return true;
}

// Pays the layer's coins and experience at once and opens the wheel. The position does not move
// here: claim does that, so the next layer is out of reach until the reward is taken.
std::string dropAfterWin(GameDataServer& server, const Call& call) {
    int playerId = 0;
    const std::optional<int> tower = towerParam(server, call, playerId);
    const Sample& data = sample(server.world());
    if (!tower || data.wheel.empty()) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& record = recordOf(state, data, *tower);
        // In the check below takeRecordedWin must stay last, since it uses the win up. Ahead of
        // the wheel test, a refused call would cost the player the win.
        const Layer* layer = layerAt(data, *tower, intIn(record, kFloor), intIn(record, kLayer));
        // A passed tower, a wheel not claimed yet or a win the server did not see get nothing.
        if (!layer || !record[kWheel].Empty() || !takeRecordedWin(state, layer->boss)) return false;
        auto& a = state.GetAllocator();
        Value& wheel = record[kWheel];
        // The rewards are copied into the record, and claim pays from that copy, so an open wheel
        // keeps its rewards even if the sample changes.
        for (const auto& cell : data.wheel) {
            Value c(rapidjson::kArrayType);
            for (int v : cell) c.PushBack(v, a);
            wheel.PushBack(c, a);
        }
        record[kGivenUp].SetArray();
        // The cell is fixed here and sent with the record. The client has no say in it, and claim
        // trusts only this stored index.
        record[kDrawn].SetInt(roll(0, 7));
        const std::string coins = changeResource(state, kCoins, layer->coins);
        const std::string exp = gs::gainExperience(state, layer->exp);
        reply = ReplyArray().add(Code::SUCCESS).addJson(jsonOf(record)).addJson(coins).addJson(exp).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// Trades the current cell for another that has not been drawn from this wheel. Example: drawn 3
// with [5] given up costs redrawPrices[1], picks among 0, 1, 2, 4, 6 and 7, and leaves [5, 3]
// given up.
std::string redraw(GameDataServer& server, const Call& call) {
    int playerId = 0;
    const std::optional<int> tower = towerParam(server, call, playerId);
    if (!tower) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server.world());
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& record = recordOf(state, data, *tower);
        Value& wheel = record[kWheel];
        Value& givenUp = record[kGivenUp];
        const int drawn = intIn(record, kDrawn);
        if (wheel.Empty()) return false;
        const std::size_t n = givenUp.Size();
        if (n >= data.redrawPrices.size()) return false;
        const auto [type, price] = data.redrawPrices[n];
        if (gs::resource(state, type) < price) {
            // Only ingots have a code for being short; another price type answers FAILED.
            code = type == kIngots ? kShortOfIngots : Code::FAILED;
            return false;
        }
        std::vector<int> rest;
        for (int cell = 0; cell < static_cast<int>(wheel.Size()); ++cell) {
            bool out = cell == drawn;
            for (const Value& g : givenUp.GetArray()) out = out || (g.IsInt() && g.GetInt() == cell);
            if (!out) rest.push_back(cell);
        }
        // Tested before paying, so the player is not charged when no cell is left.
        if (rest.empty()) return false;
        const std::string change = changeResource(state, type, -price);
        // The old cell must be noted before kDrawn is overwritten, or it could be drawn again.
        givenUp.PushBack(drawn, state.GetAllocator());
        record[kDrawn].SetInt(rest[static_cast<std::size_t>(roll(0, static_cast<int>(rest.size()) - 1))]);
        reply = ReplyArray().add(Code::SUCCESS).addJson(change).addJson(jsonOf(record)).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

/// The next free user card id of our range, or 0.
int nextCardId(rapidjson::Document& state) {
    // Finds one above the highest id in our range, in whatever order the rows come. Ids 2001, 2005
    // and 3000 give 2006: the gap is not filled and 3000 is ignored. Once 2099 is held the answer
    // is 0.
    int id = kFirstCardId;
    for (const Value& row : gs::cardRows(state).GetArray())
        if (intIn(row, 1) >= id && intIn(row, 1) <= kLastCardId) id = intIn(row, 1) + 1;
    return id <= kLastCardId ? id : 0;
}

/// Grants one wheel reward; the payload the client reads for its type, or "" when it cannot.
std::string grant(rapidjson::Document& state, const Value& reward) {
    // Type 5 is a card, type 10 book parts, and the rest are plain resources. A card reward grants
    // one card whatever its amount says.
    const int type = intIn(reward, 0), amount = intIn(reward, 1), id = intIn(reward, 2), extra = intIn(reward, 3);
    auto& a = state.GetAllocator();
    if (type == 5) {
        const int userCardId = nextCardId(state);
        if (userCardId == 0) return "";
        ReplyArray card;
        // Index 1 must be the user card id, as nextCardId looks for it there. lotteryConfirm
        // builds the same row, so a change of layout belongs in both.
        card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(id);
        card.add(120).add(150).add(90).add(110).add(1).add(3);
        // The stored row is parsed from the reply's own text, so the two cannot differ. It is
        // copied into the state's allocator because `row` ends with this block.
        rapidjson::Document row;
        row.Parse(card.text().c_str());
        gs::cardRows(state).PushBack(Value(row, a), a);
        return card.text();
    }
    if (type == 10) {
        Value& parts = gs::arrayAt(state, gs::kBookParts);
        // Parts stack only when both id and extra match. The reply carries the new total, not the
        // amount added.
        for (Value& row : parts.GetArray())
            if (intIn(row, 0) == id && intIn(row, 1) == extra && row.Size() > 2 && row[2].IsInt()) {
                row[2].SetInt(addClamped(row[2].GetInt(), amount));
                return ReplyArray().add(id).add(extra).add(row[2].GetInt()).text();
            }
        Value row(rapidjson::kArrayType);
        row.PushBack(id, a).PushBack(extra, a).PushBack(amount, a);
        parts.PushBack(row, a);
        return ReplyArray().add(id).add(extra).add(amount).text();
    }
    // A type without a place in the state is refused before anything is written, and claim then
    // leaves the wheel open.
    if (!gs::resourcePosition(type)) return "";
    return changeResource(state, type, amount);
}

std::string claim(GameDataServer& server, const Call& call) {
    int playerId = 0;
    const std::optional<int> tower = towerParam(server, call, playerId);
    if (!tower) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server.world());
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& record = recordOf(state, data, *tower);
        Value& wheel = record[kWheel];
        const int drawn = intIn(record, kDrawn);
        if (wheel.Empty() || drawn < 0 || drawn >= static_cast<int>(wheel.Size())) return false;
        // A deep copy, since the wheel is emptied below while the reply still needs the reward's
        // type.
        const Value reward(wheel[static_cast<SizeType>(drawn)], state.GetAllocator());
        const std::string payload = grant(state, reward);
        if (payload.empty()) return false;
        // Moves one layer on: floor 2, layer 5 becomes floor 3, layer 1. After floor 5, layer 5
        // the floor would be 6, so the record goes to floor 0 as passed and stays there until a
        // reset.
        int floor = intIn(record, kFloor), layer = intIn(record, kLayer) + 1;
        if (layer > kLayers) {
            layer = 1;
            ++floor;
        }
        if (floor > kFloors) {
            floor = 0;
            layer = 1;
            record[kPassedOnce].SetInt(1);
        }
        record[kFloor].SetInt(floor);
        record[kLayer].SetInt(layer);
        record[kWheel].SetArray();
        record[kGivenUp].SetArray();
        record[kDrawn].SetInt(0);
        reply = ReplyArray().add(Code::SUCCESS).add(intIn(reward, 0)).addJson(payload).addJson(jsonOf(record)).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// --- the nine-grid lottery ---------------------------------------------------------------------

long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Nine cards of the pool from `first` on, none drawn yet.
void deal(Value& lottery, const Sample& data, std::size_t first, rapidjson::Document::AllocatorType& a) {
    lottery.SetArray();
    // The cast selects RapidJSON's int64_t constructor, and lotteryOf expects an Int64 here.
    lottery.PushBack(Value(static_cast<int64_t>(now() + data.dealSeconds)), a);
    Value cards(rapidjson::kArrayType);
    for (std::size_t i = 0; i < 9; ++i) {
        Value card(rapidjson::kArrayType);
        // Wraps round the pool: with 12 cards and `first` 10, the deal takes positions 10, 11 and
        // 0 to 6. The pool must not be empty, which the commands check beforehand.
        card.PushBack(data.lotteryCards[(first + i) % data.lotteryCards.size()], a).PushBack(0, a).PushBack(0, a);
        cards.PushBack(card, a);
    }
    // The closing 0 means no draw waits for confirmation, so card id 0 cannot be used in the pool.
    lottery.PushBack(cards, a).PushBack(0, a);
}

/// The lottery element, dealt at first use.
Value& lotteryOf(rapidjson::Document& state, const Sample& data) {
    // Only a missing or misshapen lottery is dealt here. An expired one is returned as it is, and
    // stays closed until lotteryFlip deals anew.
    Value& lottery = towerState(state, data)[kLottery];
    if (!lottery.IsArray() || lottery.Size() != 3 || !lottery[0].IsInt64() || !lottery[1].IsArray())
        deal(lottery, data, 0, state.GetAllocator());
    return lottery;
}

int secondsLeft(const Value& lottery) {
    // An expired deal gives 0, never a negative number, and the upper bound keeps the narrowing to
    // int in range.
    return static_cast<int>(std::clamp<long long>(lottery[0].GetInt64() - now(), 0, INT_MAX));
}

std::string lotteryData(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const Sample& data = sample(server.world());
    if (playerId == 0 || data.lotteryCards.empty()) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& lottery = lotteryOf(state, data);
        const int left = secondsLeft(lottery);
        // An open deal answers with its prices, seconds left and cards; a closed one only with 0,
        // the flip price and 0.
        if (left > 0)
            reply = ReplyArray()
                        .add(1)
                        .add(data.flipCost)
                        .add(data.drawCost)
                        .add(left)
                        .addJson(jsonOf(lottery[1]))
                        .add(0)
                        .text();
        else
            reply = ReplyArray().add(0).add(data.flipCost).add(0).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// Buys a new deal, whether or not the present one has run out.
std::string lotteryFlip(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const Sample& data = sample(server.world());
    if (playerId == 0 || data.lotteryCards.empty()) return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        if (gs::resource(state, kIngots) < data.flipCost) {
            code = kShortOfIngots;
            return false;
        }
        Value& lottery = lotteryOf(state, data);
        // The next deal starts one card further round the pool.
        const int first = intIn(lottery[1][0], 0);
        // `first` has to be read before deal() overwrites the cards. The search stops at the first
        // match, so going round relies on each card standing once in the pool. A card no longer in
        // the pool gives the pool's size, and the modulo in deal() then starts at position 1.
        std::size_t at = 0;
        while (at < data.lotteryCards.size() && data.lotteryCards[at] != first) ++at;
        deal(lottery, data, at + 1, state.GetAllocator());
        const std::string ingots = changeResource(state, kIngots, -data.flipCost);
        // Nothing is paid in coins; the delta of 0 just puts the current amount into the reply.
        const std::string coins = changeResource(state, kCoins, 0);
        reply = ReplyArray()
                    .add(Code::SUCCESS)
                    .addJson(ingots)
                    .addJson(coins)
                    .add(data.flipCost)
                    .add(data.drawCost)
                    .add(secondsLeft(lottery))
                    .addJson(jsonOf(lottery[1]))
                    .text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

// First of two steps: it takes the price and parks the card as pending, and lotteryConfirm grants
// it. While one is pending, further draws are refused.
std::string lotteryDraw(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const Sample& data = sample(server.world());
    if (playerId == 0 || data.lotteryCards.empty()) return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& lottery = lotteryOf(state, data);
        if (secondsLeft(lottery) <= 0 || intIn(lottery, 2) != 0) return false;  // closed, or a draw unconfirmed
        std::vector<int> open;
        for (const Value& card : lottery[1].GetArray())
            if (intIn(card, 2) == 0) open.push_back(intIn(card, 0));
        if (open.empty()) {
            // The reply is set although the lambda returns false: nothing changes or is charged,
            // but the client gets a success answer.
            reply = ReplyArray().add(Code::SUCCESS).add(0).add(1).text();  // every card drawn: status 1
            return false;
        }
        if (gs::resource(state, kIngots) < data.drawCost) {
            code = kShortOfIngots;
            return false;
        }
        const int card = open[static_cast<std::size_t>(roll(0, static_cast<int>(open.size()) - 1))];
        lottery[2].SetInt(card);
        const std::string change = changeResource(state, kIngots, -data.drawCost);
        reply = ReplyArray().add(Code::SUCCESS).add(card).add(0).addJson(change).add(data.drawCost).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

std::string lotteryConfirm(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const Sample& data = sample(server.world());
    if (playerId == 0 || data.lotteryCards.empty()) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& lottery = lotteryOf(state, data);
        // The server grants its own draw, whichever card the client's light stopped on.
        const int card = intIn(lottery, 2);
        // No draw is pending. This also refuses a second confirmation of the same draw, as the
        // first one clears the entry.
        if (card == 0) return false;
        const int userCardId = nextCardId(state);
        // Leaves the draw pending, so the card that was paid for can still be confirmed once an id
        // is free.
        if (userCardId == 0) return false;
        // Marks the card as obtained, which takes it out of lotteryDraw's choice for the rest of
        // this deal.
        for (Value& c : lottery[1].GetArray())
            if (intIn(c, 0) == card) c[2].SetInt(1);
        lottery[2].SetInt(0);
        auto& a = state.GetAllocator();
        ReplyArray packet;
        packet.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(card);
        packet.add(120).add(150).add(90).add(110).add(1).add(3);
        rapidjson::Document row;
        row.Parse(packet.text().c_str());
        gs::cardRows(state).PushBack(Value(row, a), a);
        // Unlike the other replies here this one starts with no success code: it is a list holding
        // one reward, whose type 5 is the card type that grant uses.
        reply = "[" + ReplyArray().add(5).add(1).add(0).addJson(packet.text()).text() + "]";
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

constexpr GameDataCommand kCommands[] = {
    {"CGO.GET_CGDATA", &getTowerData},
    {"CGO.RESET_TOWER", &resetTower},
    {"CGO.CG_DIAOLUO", &dropAfterWin},
    {"CGO.CHONGCHOU", &redraw},
    {"CGO.LINGQU", &claim},
    {"JIUGONGGE.GET_JIUGONGGE_DATA", &lotteryData},
    {"JIUGONGGE.FANPAI", &lotteryFlip},
    {"JIUGONGGE.CHOUKA", &lotteryDraw},
    {"JIUGONGGE.CHOUKA_QUEDING", &lotteryConfirm},
};
}  // namespace

// The span points at a constant table with static storage, so it stays valid for the whole run. A
// new command needs only a row there.
std::span<const GameDataCommand> towerCommands() { return kCommands; }
}  // namespace standin::gamedata
