// The game server's side of the shop: its discounts, card draws (with free draws on a clock of
// its own), item purchases on price ladders under the VIP limits, item use, and the VIP and
// first-charge rewards, from the sample world's "shop.json". Prices and draws are the
// server's; the client's checks come first.
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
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
using world_files::jsonOf;
using Value = rapidjson::Value;
namespace gs = game_state;

// Sells cards and items and pays VIP rewards out of a shop that is read from disk once per world
// folder and then stays unchanged. A handler finds the offer or item first, then runs its checks
// and writes in one World::changeState callback; the records built there become the reply.
// Resource changes go through change, which hides that pills live in the stamina and inner-energy
// records while other kinds are plain resources. Free draws need two sources: the seconds in the
// player's state and FreeDrawClock, which adds the time passed since, so whoever stores new
// seconds has to restart the clock as well.
constexpr int kCoins = 1;
constexpr int kIngots = 2;
constexpr int kStaminaPills = 11;
constexpr int kInnerEnergyPills = 12;
constexpr int kCodeNoIngots = 18;
// Sent when the price is in coins; a shortage of another currency is answered with 18.
constexpr int kCodeNoCoins = 19;
constexpr int kCodeLimit = 34;
constexpr int kCodeBagFull = 40;
// Highest count accepted in one request. It also bounds the loop that adds up ladder prices.
constexpr int kMaxCount = 99;
// Positions inside the hero, VIP and pill records follow, not amounts.
constexpr rapidjson::SizeType kHeroBagCapacity = 8;
constexpr rapidjson::SizeType kVipLevel = 2;
constexpr rapidjson::SizeType kVipClaimed = 3;
constexpr rapidjson::SizeType kVipFirstCharge = 4;
constexpr rapidjson::SizeType kPillsHeld = 4;
// Lowest id a drawn card receives; addCard goes on above the highest id present.
constexpr int kFirstDrawnCardId = 1401;  // the shop's range of user card ids

// --- the sample shop (standin/world/shop.json) ----------------------------------------------------

struct PoolCard {
    int type = 0, cardId = 0, atkLow = 0, atkHigh = 0, defLow = 0, defHigh = 0, rarity = 0;
};
struct Offer {
    // The pool is used in its listed order, and price is for one draw of cardsPerDraw cards before
    // the discount.
    int id = 0, price = 0, priceType = 0, discount = 100, vipUnlock = 0, freePeriod = 0, tabType = 0, cardsPerDraw = 1;
    std::vector<PoolCard> pool;
};
struct PriceStep {
    // Both ends are included: {1, 3, 10} prices the first, second and third purchase at 10 each.
    int start = 0, end = 0, price = 0;
};
struct Item {
    // buyLimit works as a switch: above 0 it turns on the VIP limits, while the number allowed
    // comes from vipLimits.
    int id = 0, pointres = 0, priceType = 0, price = 0, buyLimit = 0, gives = 1;  // gives: of pointres each
};
struct Shop {
    std::vector<Offer> offers;
    std::vector<std::pair<int, int>> discounts;  // offer id, percent (0 reads as none)
    std::vector<Item> items;
    std::vector<PriceStep> staminaLadder, innerEnergyLadder, coinLadder;
    std::vector<std::array<int, 3>> vipLimits;  // by VIP level: stamina pills, inner-energy pills, coin exchanges
    std::vector<int> vipRewards;                // ingots of each level's reward, level 0 first
    int firstChargeIngots = 0, firstChargeCoins = 0;
    PoolCard firstChargeCard;
    int staminaPerPill = 0, innerEnergyPerPill = 0;
};

constexpr std::size_t kMaxShopFileBytes = 64 * 1024;
constexpr std::size_t kMaxRows = 256;

// Values that are not integers are left out and later ones move up, so callers with a fixed layout
// check the resulting size.
std::vector<int> intsOf(const Value& array) {
    std::vector<int> out;
    if (!array.IsArray()) return out;
    for (const Value& v : array.GetArray())
        if (v.IsInt() && out.size() < kMaxRows) out.push_back(v.GetInt());
    return out;
}

/// The keyed reads of the world files, for a value that may be of any kind.
int intOf(const Value& object, const char* key, int fallback) {
    // The kind is checked first so that a row that is no object yields the fallback and is then
    // sorted out by the loader's own checks.
    return object.IsObject() ? world_files::intOf(object, key, fallback) : fallback;
}

std::string textOf(const Value& object, const char* key) {
    return object.IsObject() ? world_files::textOf(object, key) : std::string();
}

/// `value` when it is an array, else an empty one.
const Value& rowsOf(const Value& value) {
    // The empty array is static because a reference to it is returned and has to outlive the call.
    static const Value empty(rapidjson::kArrayType);
    return value.IsArray() ? value : empty;
}

std::optional<PoolCard> poolCard(const Value& row) {
    const std::vector<int> v = intsOf(row);
    // A row needs seven integers and a type from 5 to 9. Since intsOf leaves out other kinds, a
    // row of seven with one text in it has six left and is refused.
    if (v.size() != 7 || v[0] < 5 || v[0] > 9) return std::nullopt;
    return PoolCard{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

std::vector<PriceStep> ladderOf(const Value& ladders, const char* key) {
    std::vector<PriceStep> out;
    if (!ladders.IsObject() || !ladders.HasMember(key)) return out;
    for (const Value& step : rowsOf(ladders[key]).GetArray()) {
        const std::vector<int> v = intsOf(step);
        // Negative prices are kept out because itemPrice uses -1 to say that the ladder has ended.
        if (v.size() == 3 && v[0] <= v[1] && v[2] >= 0 && out.size() < kMaxRows) out.push_back({v[0], v[1], v[2]});
    }
    return out;
}

// A missing key gives a shared null value, so lookups can be chained: rowsOf turns it into an
// empty list and intOf into its fallback.
const Value& member(const Value& object, const char* key) {
    static const Value none;
    return object.IsObject() && object.HasMember(key) ? object[key] : none;
}

/// Reads the shop of a world folder; an unsound row is logged and skipped, a missing or
/// unreadable file gives an empty shop (every purchase refused).
Shop loadShop(const std::string& worldDir) {
    Shop shop;
    const std::string path = (std::filesystem::path(worldDir) / "shop.json").string();
    std::string text;
    if (world_files::readFile(path, text, kMaxShopFileBytes) != world_files::FileRead::Read) {
        engine::log("standin shop: no readable %s; nothing is sold", path.c_str());
        return shop;
    }
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("standin shop: %s is no JSON object; nothing is sold", path.c_str());
        return shop;
    }
    const Value& pools = member(doc, "pools");
    const Value& offers = member(doc, "offers");
    for (const Value& row : rowsOf(offers).GetArray()) {
        // The price falls back to -1, so an offer without one is caught by the check below instead
        // of being given away for 0.
        Offer offer{intOf(row, "id", 0),         intOf(row, "price", -1),    intOf(row, "pricetype", 0),
                    intOf(row, "discount", 100), intOf(row, "vipunlock", 0), intOf(row, "freeperiod", 0),
                    intOf(row, "tabtype", 0),    intOf(row, "cards", 1),     {}};
        const std::string pool = textOf(row, "pool");
        // Offers name their pool by key, so several can share one; an unknown name gives no cards
        // and the offer is skipped.
        const Value& cards = member(pools, pool.c_str());
        for (const Value& card : rowsOf(cards).GetArray())
            if (auto read = poolCard(card)) offer.pool.push_back(*read);
        // A filled pool is required because buyShopCard takes a remainder by its size. Ids must be
        // positive, as the record searches read a malformed record's id as 0.
        if (offer.id <= 0 || offer.price < 0 || offer.pool.empty() || offer.cardsPerDraw < 1 ||
            offer.cardsPerDraw > 10 || shop.offers.size() >= kMaxRows) {
            engine::log("standin shop: offer %d skipped (no price or no cards)", offer.id);
            continue;
        }
        shop.offers.push_back(std::move(offer));
    }
    const Value& discounts = member(doc, "discounts");
    for (const Value& pair : rowsOf(discounts).GetArray()) {
        const std::vector<int> v = intsOf(pair);
        if (v.size() == 2) shop.discounts.emplace_back(v[0], v[1]);
    }
    const Value& items = member(doc, "items");
    for (const Value& row : rowsOf(items).GetArray()) {
        Item item{intOf(row, "id", 0),     intOf(row, "pointres", 0), intOf(row, "pricetype", 0),
                  intOf(row, "price", -1), intOf(row, "buylimit", 0), intOf(row, "gives", 1)};
        // An item sold on a ladder needs a price in its row too, since a missing one reads as -1
        // and the item is skipped.
        if (item.id <= 0 || item.price < 0 || item.gives < 0 || shop.items.size() >= kMaxRows) {
            engine::log("standin shop: item %d skipped", item.id);
            continue;
        }
        shop.items.push_back(item);
    }
    const Value& ladders = member(doc, "ladders");
    shop.staminaLadder = ladderOf(ladders, "stamina");
    shop.innerEnergyLadder = ladderOf(ladders, "innerEnergy");
    shop.coinLadder = ladderOf(ladders, "coins");
    const Value& limits = member(doc, "vipLimits");
    for (const Value& row : rowsOf(limits).GetArray()) {
        const std::vector<int> v = intsOf(row);
        if (v.size() == 3) shop.vipLimits.push_back({v[0], v[1], v[2]});
    }
    // The position is the VIP level, so level 0 needs an entry even though getVipReward does not
    // pay it.
    shop.vipRewards = intsOf(member(doc, "vipRewards"));
    const Value& first = member(doc, "firstCharge");
    shop.firstChargeIngots = intOf(first, "ingots", 0);
    shop.firstChargeCoins = intOf(first, "coins", 0);
    // Without a valid card the default stays, and its cardId of 0 makes the first-charge reward
    // leave the card out.
    if (auto card = poolCard(member(first, "card"))) shop.firstChargeCard = *card;
    const Value& restores = member(doc, "pillRestores");
    shop.staminaPerPill = intOf(restores, "stamina", 0);
    shop.innerEnergyPerPill = intOf(restores, "innerEnergy", 0);
    return shop;
}

/// The shop of the world's folder, read once per folder.
const Shop& shopOf(const World& world) {
    static std::mutex mutex;
    static std::map<std::string, Shop> shops;
    // Loading happens under the lock, so simultaneous first calls read the file once. A shop is
    // not replaced or removed afterwards, so the returned reference, and pointers to its offers
    // and items, stay valid; a changed file is not noticed during the run.
    std::lock_guard lock(mutex);
    auto it = shops.find(world.worldDir());
    if (it == shops.end()) it = shops.emplace(world.worldDir(), loadShop(world.worldDir())).first;
    return it->second;
}

const Offer* offerById(const Shop& shop, int id) {
    for (const Offer& offer : shop.offers)
        if (offer.id == id) return &offer;
    return nullptr;
}

const Item* itemById(const Shop& shop, int id) {
    for (const Item& item : shop.items)
        if (item.id == id) return &item;
    return nullptr;
}

// An entry in the discount list replaces the offer's own percentage, and the last entry for an id
// wins. A stored 0 therefore means full price, even when the offer has a discount of its own.
int percentOf(const Shop& shop, const Offer& offer) {
    int percent = offer.discount;
    for (const auto& [id, stored] : shop.discounts)
        if (id == offer.id) percent = stored;
    return percent > 0 ? percent : 100;
}

int unitCost(const Shop& shop, const Offer& offer) {
    // Worked out in double, so price times percent cannot overflow an int, and the fraction is cut
    // off: 99 at 85 percent is 84.15 and costs 84.
    return static_cast<int>(static_cast<double>(offer.price) * percentOf(shop, offer) / 100.0);
}

/// The price of the n-th purchase of an item; -1 past its ladder.
int itemPrice(const Shop& shop, const Item& item, int n) {
    // What the item gives, not what it is paid with, selects the ladder. Items of other kinds cost
    // the same at every purchase.
    const std::vector<PriceStep>* ladder = nullptr;
    if (item.pointres == kStaminaPills) ladder = &shop.staminaLadder;
    if (item.pointres == kInnerEnergyPills) ladder = &shop.innerEnergyLadder;
    if (item.pointres == kCoins) ladder = &shop.coinLadder;
    if (!ladder) return item.price;
    for (const PriceStep& step : *ladder)
        if (step.start <= n && n <= step.end) return step.price;
    return -1;
}

// --- reading and writing the state ------------------------------------------------------------------

int intIn(const Value* array, rapidjson::SizeType i, int fallback = 0) {
    return array && array->IsArray() && i < array->Size() && (*array)[i].IsInt() ? (*array)[i].GetInt() : fallback;
}

// A missing VIP record reads as level 0.
int vipLevel(const rapidjson::Document& state) { return intIn(gs::arrayAt(state, gs::kVip), kVipLevel); }

/// The pills held of 11 or 12 live in the stamina or inner-energy record.
Value* pillRecord(rapidjson::Document& state, int type) {
    Value& record = gs::arrayAt(state, type == kStaminaPills ? gs::kStamina : gs::kInnerEnergy);
    while (record.Size() <= kPillsHeld) record.PushBack(0, state.GetAllocator());
    return &record;
}

// The state is not const because reading pills may first lengthen their record.
int amountOf(rapidjson::Document& state, int type) {
    if (type == kStaminaPills || type == kInnerEnergyPills) return intIn(pillRecord(state, type), kPillsHeld);
    return gs::resource(state, type);
}

bool setAmount(rapidjson::Document& state, int type, int value) {
    if (type == kStaminaPills || type == kInnerEnergyPills) {
        (*pillRecord(state, type))[kPillsHeld].SetInt(value);
        return true;
    }
    return gs::setResource(state, type, value);
}

/// Adds `delta` (may be negative) to a resource; the change record [type, delta, new value].
std::string change(rapidjson::Document& state, int type, int delta) {
    const long long total = static_cast<long long>(amountOf(state, type)) + delta;
    // The balance is kept between 0 and the largest int, while the record repeats the delta asked
    // for. Callers that spend compare the cost with amountOf first, so the lower bound is not what
    // refuses a purchase.
    const int now = static_cast<int>(std::clamp<long long>(total, 0, INT32_MAX));
    setAmount(state, type, now);
    return ReplyArray().add(type).add(delta).add(now).text();
}

using gs::cardRows;

/// Adds a card of `card` to the player's rows; its packet as JSON text.
std::string addCard(rapidjson::Document& state, const PoolCard& card) {
    Value& rows = cardRows(state);
    int next = kFirstDrawnCardId;
    // The new id is one above the highest present and at least 1401. Rows with ids 3 and 1401 lead
    // to 1402, while a player with only id 3 gets 1401.
    for (const Value& row : rows.GetArray()) next = std::max(next, intIn(&row, 1) + 1);
    auto& alloc = state.GetAllocator();
    Value packet(rapidjson::kArrayType);
    for (int v : {0, next, 1, 0, 0, 0, card.type, card.cardId, card.atkLow, card.atkHigh, card.defLow, card.defHigh, 1,
                  card.rarity})
        packet.PushBack(v, alloc);
    // The text has to be made before the push: rapidjson moves a pushed value and leaves the
    // source null.
    const std::string text = jsonOf(packet);
    rows.PushBack(packet, alloc);
    return text;
}

int bagRoom(const rapidjson::Document& state) {
    const int capacity = intIn(gs::arrayAt(state, gs::kHero), kHeroBagCapacity);
    const Value* cards = gs::arrayAt(state, gs::kCards);
    const int held = cards && !cards->Empty() && (*cards)[0].IsArray() ? static_cast<int>((*cards)[0].Size()) : 0;
    // Turns negative when more cards are held than the capacity, so callers compare it with the
    // number needed and not with 0.
    return capacity - held;
}

/// The player's draw record of an offer, made when missing: [offer id, draws, 0, seconds since
/// the last free draw, drawn once].
Value& drawRecord(rapidjson::Document& state, int offerId) {
    Value& draws = gs::arrayAt(state, gs::kShopDraws);
    // intIn gives 0 for a record that is no array, and offer ids are positive, so Size is reached
    // only on arrays.
    for (Value& record : draws.GetArray())
        if (intIn(&record, 0) == offerId && record.Size() >= 5) return record;
    auto& alloc = state.GetAllocator();
    Value record(rapidjson::kArrayType);
    for (int v : {offerId, 0, 0, 0, 0}) record.PushBack(v, alloc);
    draws.PushBack(record, alloc);
    // The local record is null after the push, so the reference is taken from the list itself.
    return draws[draws.Size() - 1];
}

/// The free-draw clock: the moment each player's record of an offer last held its seconds.
/// The state's seconds are those of that moment; the clock adds what has passed since.
class FreeDrawClock {
public:
    using Clock = std::chrono::steady_clock;
    // The first question about an offer sets its start to now and so returns the stored seconds
    // unchanged. If 100 are stored and 50 have passed since the start, the answer is 150. A steady
    // clock is used, so setting the system time does not shift a free draw.
    int secondsSince(const World* world, int playerId, int offerId, int storedSeconds) {
        std::lock_guard lock(m_mutex);
        const auto key = std::make_tuple(world, playerId, offerId);
        auto [it, fresh] = m_anchors.try_emplace(key, Clock::now());
        const auto passed = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - it->second).count();
        return static_cast<int>(std::min<long long>(static_cast<long long>(storedSeconds) + passed, INT32_MAX));
    }
    // To be called whenever new seconds are written to the record; otherwise the time already
    // counted in them would be added again.
    void restart(const World* world, int playerId, int offerId) {
        std::lock_guard lock(m_mutex);
        m_anchors[std::make_tuple(world, playerId, offerId)] = Clock::now();
    }

private:
    std::mutex m_mutex;
    std::map<std::tuple<const World*, int, int>, Clock::time_point> m_anchors;
};

FreeDrawClock& freeDrawClock() {
    static FreeDrawClock clock;
    return clock;
}

// --- commands ------------------------------------------------------------------------------------------

// No code in front: the list of [offer id, percent].
std::string getShopDiscount(GameDataServer& server, const Call& call) {
    if (server.playerOf(call) == 0) return ReplyArray().text();
    ReplyArray pairs;
    for (const auto& [id, percent] : shopOf(server.world()).discounts) pairs.add(ReplyArray().add(id).add(percent));
    return ReplyArray().add(pairs).text();
}

std::string buyShopCard(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    const std::optional<int> count = call.params.integer(1);
    const int playerId = server.playerOf(call);
    const Shop& sample = shopOf(server.world());
    const Offer* offer = id ? offerById(sample, *id) : nullptr;
    if (!offer || !count || *count < 1 || *count > kMaxCount || playerId == 0)
        return CommandServer::codeOnly(Code::FAILED);
    World& world = server.world();
    int code = Code::SUCCESS;
    std::string exchange;
    std::string record;
    std::vector<std::string> packets;
    const bool changed = world.changeState(playerId, [&](rapidjson::Document& state) {
        // Sets the code for the reply and returns the callback's false in one expression.
        auto refuse = [&code](int refusal) {
            code = refusal;
            return false;
        };
        if (vipLevel(state) < offer->vipUnlock) return refuse(Code::FAILED);
        Value& drawn = drawRecord(state, offer->id);
        const int seconds = freeDrawClock().secondsSince(&world, playerId, offer->id, intIn(&drawn, 3));
        // A free draw needs an offer with a period, a count of exactly 1 and enough seconds. With
        // a period of 0 the offer has none, however long the player waits.
        const bool free = offer->freePeriod > 0 && *count == 1 && seconds >= offer->freePeriod;
        // Only offers of tabType 2 can be drawn several times in one request; the others accept a
        // count of 1.
        const int draws = offer->tabType == 2 ? *count : 1;
        if (!free && offer->tabType != 2 && *count != 1) return refuse(Code::FAILED);
        // Multiplied in 64 bits, because up to 99 draws of a dear offer may exceed an int. After
        // the comparison below the cost is no larger than an int balance, so the later cast loses
        // nothing.
        const long long cost = free ? 0 : static_cast<long long>(unitCost(sample, *offer)) * draws;
        if (cost > amountOf(state, offer->priceType))
            return refuse(offer->priceType == kCoins ? kCodeNoCoins : kCodeNoIngots);
        const int cards = offer->cardsPerDraw * draws;
        // Room for all cards is checked before anything is charged, since the cards are added one
        // by one without a further check.
        if (bagRoom(state) < cards) return refuse(kCodeBagFull);
        exchange = change(state, offer->priceType, -static_cast<int>(cost));
        // Cards come from the pool in turn, starting where the last draw stopped. With 5 drawn
        // before and a pool of 3, the next two are at 5 % 3 = 2 and 6 % 3 = 0.
        const int drawsBefore = intIn(&drawn, 1);
        for (int i = 0; i < cards; ++i)
            packets.push_back(
                addCard(state, offer->pool[static_cast<std::size_t>(drawsBefore + i) % offer->pool.size()]));
        // Counts cards and not draws, so an offer of ten cards moves the place in the pool on by
        // ten.
        drawn[1].SetInt(drawsBefore + cards);
        // A free draw starts the wait again at 0. A paid one keeps the time already waited, now
        // including what the clock had added, and the restart below keeps that part from counting
        // twice.
        drawn[3].SetInt(free ? 0 : seconds);
        drawn[4].SetInt(1);
        freeDrawClock().restart(&world, playerId, offer->id);
        record = jsonOf(drawn);
        return true;
    });
    // No change without a refusal code means the state could not be changed, which is answered
    // with FAILED.
    if (!changed) return CommandServer::codeOnly(code == Code::SUCCESS ? Code::FAILED : code);
    ReplyArray reply;
    reply.add(Code::SUCCESS).addJson(exchange).addJson(record);
    for (const std::string& packet : packets) reply.addJson(packet);
    return reply.text();
}

/// Buys `count` of an item in `state`; the code, and the change, item and gift records.
struct Purchase {
    // Starts as a refusal, so a purchase that never reached buyItem is not answered as a success.
    int code = Code::FAILED;
    std::string exchange, itemRecord, gift;
};
Purchase buyItem(const Shop& shop, rapidjson::Document& state, const Item& item, int count) {
    Purchase out;
    Value& items = gs::arrayAt(state, gs::kItems);
    Value* held = nullptr;
    // Item ids are positive, so a malformed record, whose id reads as 0, is passed over before its
    // size is asked for.
    for (Value& record : items.GetArray())
        if (intIn(&record, 0) == item.id && record.Size() >= 2) held = &record;
    const int bought = intIn(held, 1);
    if (item.buyLimit > 0) {
        const int level = vipLevel(state);
        // Column of the VIP limits: 0 for stamina pills, 1 for inner-energy pills, 2 for coins.
        // Other kinds also land on 2, but `limited` keeps that column from being read for them.
        const std::size_t column = item.pointres == kStaminaPills ? 0 : item.pointres == kInnerEnergyPills ? 1 : 2;
        const bool limited =
            item.pointres == kStaminaPills || item.pointres == kInnerEnergyPills || item.pointres == kCoins;
        const bool known = level >= 0 && static_cast<std::size_t>(level) < shop.vipLimits.size();
        // A level outside the table, or a kind without a column, gets the limit 0, so an item with
        // buyLimit set is then refused.
        const int limit = limited && known ? shop.vipLimits[static_cast<std::size_t>(level)][column] : 0;
        // Counts what was bought before together with this request: with a limit of 5 and 3
        // bought, a count of 2 passes and 3 is refused as a whole.
        if (bought + count > limit) {
            out.code = kCodeLimit;
            return out;
        }
    }
    long long cost = 0;
    // Each piece is priced by its own place on the ladder. With 1 to 2 at 10 and 3 to 5 at 20,
    // buying three after one costs 10 + 20 + 20 = 50.
    for (int n = bought + 1; n <= bought + count; ++n) {
        const int price = itemPrice(shop, item, n);
        // One piece past the end of the ladder refuses the whole request. Nothing has been charged
        // yet, as the loop only adds up prices.
        if (price < 0) {
            out.code = kCodeLimit;
            return out;
        }
        cost += price;
    }
    if (cost > amountOf(state, item.priceType)) {
        out.code = item.priceType == kCoins ? kCodeNoCoins : kCodeNoIngots;
        return out;
    }
    out.exchange = change(state, item.priceType, -static_cast<int>(cost));
    auto& alloc = state.GetAllocator();
    if (!held) {
        Value record(rapidjson::kArrayType);
        record.PushBack(item.id, alloc).PushBack(0, alloc);
        items.PushBack(record, alloc);
        // The push moves the new record into the list, so the pointer has to be taken from there.
        held = &items[items.Size() - 1];
    }
    (*held)[1].SetInt(bought + count);
    out.itemRecord = jsonOf(*held);
    // One purchase gives `gives` units, so 3 purchases of an item that gives 10 add 30, while the
    // item record grows by 3.
    out.gift = change(state, item.pointres, item.gives * count);
    out.code = Code::SUCCESS;
    return out;
}

std::string buyReply(const Purchase& p) {
    return ReplyArray().add(Code::SUCCESS).addJson(p.exchange).addJson(p.itemRecord).addJson(p.gift).text();
}

/// Uses one item in `state`: [0, kind, record] by what it gives, or the refusal's code.
std::string useItem(const Shop& shop, rapidjson::Document& state, const Item& item, bool& used) {
    used = false;
    // At least one has to be held, which keeps the subtraction below from going under 0. Coins are
    // bought here but not used.
    if (amountOf(state, item.pointres) < 1 || item.pointres == kCoins) return CommandServer::codeOnly(Code::FAILED);
    used = true;
    if (item.pointres == kStaminaPills || item.pointres == kInnerEnergyPills) {
        const bool stamina = item.pointres == kStaminaPills;
        // Using a pill changes two fields of one record: the count goes down by one and element 0
        // goes up by the restore value of the shop, with no upper bound applied here.
        Value& record = *pillRecord(state, item.pointres);
        record[kPillsHeld].SetInt(intIn(&record, kPillsHeld) - 1);
        record[0].SetInt(intIn(&record, 0) + (stamina ? shop.staminaPerPill : shop.innerEnergyPerPill));
        return ReplyArray().add(Code::SUCCESS).add(stamina ? 2 : 3).addJson(jsonOf(record)).text();
    }
    const std::string spent = change(state, item.pointres, -1);
    return ReplyArray().add(Code::SUCCESS).add(item.pointres == 22 ? 9 : item.pointres).addJson(spent).text();
}

std::string buyShopItem(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    const std::optional<int> count = call.params.integer(1);
    const int playerId = server.playerOf(call);
    const Shop& sample = shopOf(server.world());
    const Item* item = id ? itemById(sample, *id) : nullptr;
    if (!item || !count || *count < 1 || *count > kMaxCount || playerId == 0)
        return CommandServer::codeOnly(Code::FAILED);
    Purchase purchase;
    // The callback returns true only for a completed purchase; the code that buyItem sets also
    // decides the reply.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        purchase = buyItem(sample, state, *item, *count);
        return purchase.code == Code::SUCCESS;
    });
    if (purchase.code != Code::SUCCESS) return CommandServer::codeOnly(purchase.code);
    return buyReply(purchase);
}

std::string useShopItem(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    const int playerId = server.playerOf(call);
    const Shop& sample = shopOf(server.world());
    const Item* item = id ? itemById(sample, *id) : nullptr;
    // Use is limited to one piece per request, so a missing or different count is refused.
    if (!item || call.params.integer(1) != 1 || playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string reply = CommandServer::codeOnly(Code::FAILED);
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        bool used = false;
        reply = useItem(sample, state, *item, used);
        return used;
    });
    return reply;
}

// [buy part, use part]; a refused purchase changes nothing and has no use part.
std::string buyUseShopItem(GameDataServer& server, const Call& call) {
    const std::optional<int> id = call.params.integer(0);
    const int playerId = server.playerOf(call);
    const Shop& sample = shopOf(server.world());
    const Item* item = id ? itemById(sample, *id) : nullptr;
    if (!item || call.params.integer(1) != 1 || playerId == 0)
        return ReplyArray().addJson(CommandServer::codeOnly(Code::FAILED)).text();
    Purchase purchase;
    std::string use;
    // Both steps run in one callback, so no other change of this player can be placed between the
    // purchase and the use by these handlers.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        purchase = buyItem(sample, state, *item, 1);
        if (purchase.code != Code::SUCCESS) return false;
        bool used = false;
        use = useItem(sample, state, *item, used);
        return used;
    });
    if (purchase.code != Code::SUCCESS) return ReplyArray().addJson(CommandServer::codeOnly(purchase.code)).text();
    if (use.empty()) return ReplyArray().addJson(CommandServer::codeOnly(Code::FAILED)).text();
    return ReplyArray().addJson(buyReply(purchase)).addJson(use).text();
}

/// [0, VIP record, [change records]] for a claim accepted by `claim`, else the code only.
template <class Claim>
std::string claimReward(GameDataServer& server, const Call& call, Claim claim) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    std::string vip;
    ReplyArray rewards;
    const bool claimed = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // The record is lengthened and the list of claimed levels made before `claim` runs, so
        // claims can index both fields directly.
        Value& record = gs::arrayAt(state, gs::kVip);
        auto& alloc = state.GetAllocator();
        while (record.Size() <= kVipFirstCharge) record.PushBack(0, alloc);
        if (!record[kVipClaimed].IsArray()) record[kVipClaimed].SetArray();
        // A claim has to finish its checks before it writes, and returns false to refuse. The VIP
        // record is turned into JSON after it, so the reply shows the new marks.
        if (!claim(state, record, rewards)) return false;
        vip = jsonOf(record);
        return true;
    });
    if (!claimed) return CommandServer::codeOnly(Code::FAILED);
    return ReplyArray().add(Code::SUCCESS).addJson(vip).add(rewards).text();
}

std::string getVipReward(GameDataServer& server, const Call& call) {
    const std::optional<int> level = call.params.integer(0);
    const std::vector<int>& rewardsOf = shopOf(server.world()).vipRewards;
    // Level 0 has an entry in the list but no reward to claim. With [0, 100, 200] the levels 1 and
    // 2 are accepted.
    if (!level || *level < 1 || *level >= static_cast<int>(rewardsOf.size()))
        return CommandServer::codeOnly(Code::FAILED);
    return claimReward(server, call, [&](rapidjson::Document& state, Value& record, ReplyArray& rewards) {
        // Lower levels stay claimable after a rise: a player at level 3 can still take the reward
        // of level 1, once.
        if (intIn(&record, kVipLevel) < *level) return false;
        for (const Value& done : record[kVipClaimed].GetArray())
            if (done.IsInt() && done.GetInt() == *level) return false;
        record[kVipClaimed].PushBack(*level, state.GetAllocator());
        rewards.addJson(change(state, kIngots, rewardsOf[static_cast<std::size_t>(*level)]));
        return true;
    });
}

std::string getFirstChargeReward(GameDataServer& server, const Call& call) {
    const Shop& sample = shopOf(server.world());
    return claimReward(server, call, [&sample](rapidjson::Document& state, Value& record, ReplyArray& rewards) {
        // The mark has to be 1, and the claim sets it to 2, so it pays once. One free place in the
        // bag is asked for even when the shop names no card for this reward.
        if (intIn(&record, kVipFirstCharge) != 1 || bagRoom(state) < 1) return false;
        record[kVipFirstCharge].SetInt(2);
        rewards.addJson(change(state, kIngots, sample.firstChargeIngots));
        rewards.addJson(change(state, kCoins, sample.firstChargeCoins));
        if (sample.firstChargeCard.cardId != 0) {
            const std::string card = addCard(state, sample.firstChargeCard);
            // The card's record has the form [type, 1, 0, card packet], where currencies have
            // their new balance in third place.
            rewards.addJson(ReplyArray().add(sample.firstChargeCard.type).add(1).add(0).addJson(card).text());
        }
        return true;
    });
}

// Ties each command name to its handler. The table has static storage, so the view returned by
// shopCommands stays valid for the run.
constexpr GameDataCommand kCommands[] = {
    {"PO.GET_SHOPDISCOUNT", &getShopDiscount},
    {"PO.BUY_SHOPCARD", &buyShopCard},
    {"PO.BUY_SHOPITEM", &buyShopItem},
    {"PO.USE_SHOPITEM", &useShopItem},
    {"PO.BUY_USE_SHOPITEM", &buyUseShopItem},
    {"PO.GET_VIP_REWARD", &getVipReward},
    {"PO.GET_FIRST_CHARGE_REWARD", &getFirstChargeReward},
};
}  // namespace

std::span<const GameDataCommand> shopCommands() { return kCommands; }

}  // namespace standin::gamedata
