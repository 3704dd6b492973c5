// The game server's side of the timed events: the event list, exchange offers, top-up reward
// tiers, the midday and evening meals, gift codes and sign-in days. What runs, what it costs and
// what it gives come from "events.json" of the sample world; what each player did is kept in
// his state (element kEventState), and the server checks holdings and claims itself.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <functional>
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

constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr std::size_t kMaxCodeBytes = 32;
// Caps the list of card ids read from an exchange request. An offer with more than eight card
// materials could not be paid in one request.
constexpr std::size_t kMaxGivenCards = 8;
constexpr int kCodeTooEarly = 37;
constexpr int kCodeClaimed = 38;
constexpr int kCodeNotOpen = 53;
constexpr int kCodeEaten = 54;
constexpr int kCodeBadGiftCode = 55;
// Answered by exchangeItem both when no given card fits a material and when a resource is too low.
constexpr int kCodeShort = 18;
constexpr int kStaminaPill = 11;
constexpr int kEnergyPill = 12;
constexpr int kCardsOfShop = 30;
// Both ends of the range are usable, so a bag can hold 99 cards numbered here. nextCardId ignores
// rows whose ids lie outside it.
constexpr int kFirstCardId = 2301;
constexpr int kLastCardId = 2399;
// Starting hours and length of the two meal windows. The end is exclusive: lunch runs from 12:00
// to 13:59, supper from 18:00 to 19:59.
constexpr int kLunch = 12, kSupper = 18, kMealHours = 2;
// Our element: [[gift codes used], [[event, tier, times claimed], ...], [meals eaten "day-hour"],
// [[event, single top-up paid out], ...]].
constexpr SizeType kEventState = 61;
// Positions inside the event element. These are positions in saved data, so a new part belongs at
// the end with kEventParts raised by one; eventState then adds the empty list to states saved
// earlier.
constexpr SizeType kCodesUsed = 0, kTierClaims = 1, kMealsEaten = 2, kSpentTopUps = 3, kEventParts = 4;
// The sign-in record inside the rewards element: [days signed in, [claim flags]].
constexpr SizeType kSignin = 0;
// Position of the pill count in the stamina and inner energy counters. In the same counters
// element 0 is the current value and element 1 the maximum, as chifan uses them.
constexpr SizeType kPills = 4;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "events.json", kMaxSampleBytes);
}

// Looks up a key without asserting: a value that is not an object gives null just like a missing
// key. The pointer leads into `object` itself, so it holds only as long as that document does.
const Value* member(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

/// The entry of list `key` whose "event" is `eventId`, or null.
const Value* eventEntry(const World& world, const char* key, int eventId) {
    const Value* list = member(sample(world), key);
    if (!list || !list->IsArray()) return nullptr;
    // The first match wins, so a second entry with the same event id is not reached. An entry
    // without an "event" counts as event 0.
    for (const Value& entry : list->GetArray())
        if (world_files::intOf(entry, "event", 0) == eventId) return &entry;
    return nullptr;
}

long long now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Brings the player's event element into its full shape before use. Missing parts are appended as
// empty lists and parts of another type are replaced by one, so claimed, singlesLeft, eaten and
// the commands can index the parts and call GetArray on them without checks of their own.
Value& eventState(rapidjson::Document& state) {
    Value& mine = gs::arrayAt(state, kEventState);
    auto& a = state.GetAllocator();
    while (mine.Size() < kEventParts) mine.PushBack(Value(rapidjson::kArrayType), a);
    for (SizeType i = 0; i < kEventParts; ++i)
        if (!mine[i].IsArray()) mine[i].SetArray();
    return mine;
}

// Gives one more than the highest card id in use within the range, or 0 when that passes the last
// id. Gaps are not filled: with cards 2301 and 2305 the next is 2306, and once 2399 is held the
// answer is 0 even if lower ids are free. The order of the rows does not matter, because id only
// moves up.
int nextCardId(rapidjson::Document& state) {
    int id = kFirstCardId;
    for (const Value& row : gs::cardRows(state).GetArray())
        if (intIn(row, 1) >= id && intIn(row, 1) <= kLastCardId) id = intIn(row, 1) + 1;
    return id <= kLastCardId ? id : 0;
}

/// A new card of `cardId` in the player's bag; its packet, or "" when the id range is used up.
std::string newCard(rapidjson::Document& state, int cardId) {
    const int userCardId = nextCardId(state);
    if (userCardId == 0) return "";
    ReplyArray card;
    // The layout must agree with the readers of a card row: element 1 is the player's own card id,
    // which nextCardId and exchangeItem search by, and element 7 is the card's kind, which
    // exchange materials are matched against.
    card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(cardId);
    card.add(120).add(150).add(90).add(110).add(1).add(3);
    rapidjson::Document row;
    row.Parse(card.text().c_str());
    // The row is deep-copied with the state's allocator, because the temporary document frees its
    // own memory when this function ends.
    gs::cardRows(state).PushBack(Value(row, state.GetAllocator()), state.GetAllocator());
    return card.text();
}

/// Grants one reward line [type, amount, id, extra]; its change record, or "" when it cannot.
std::string grant(rapidjson::Document& state, const World& world, const Value& line) {
    // A missing, zero or negative amount is refused here, so a reward line can never take anything
    // away. For the two card types the amount is not used further: one line gives one card.
    const int type = intIn(line, 0), amount = intIn(line, 1), id = intIn(line, 2);
    if (amount <= 0) return "";
    if (type == 5) {
        const std::string card = newCard(state, id);
        return card.empty() ? "" : ReplyArray().add(5).add(1).add(0).addJson(card).text();
    }
    if (type == kCardsOfShop) {
        // A shop chest: one card of the world's pool.
        const Value* pool = member(sample(world), "shopCardPool");
        // Besides guarding against a missing pool, this keeps the modulo below from dividing by
        // zero.
        if (!pool || !pool->IsArray() || pool->Empty()) return "";
        // The clock picks the card: the current second modulo the pool size is the index, so
        // second 1003 with a pool of 10 takes element 3. Chests granted within the same second
        // therefore draw the same card.
        const int cardId = intIn(*pool, static_cast<SizeType>(std::abs(static_cast<int>(now())) % pool->Size()));
        const std::string card = newCard(state, cardId);
        // Unlike the record of type 5, the card packet is wrapped in a list of its own here.
        return card.empty() ? "" : ReplyArray().add(kCardsOfShop).add(1).add(0).addJson("[" + card + "]").text();
    }
    if (type == kStaminaPill || type == kEnergyPill) {
        // Pills raise the pill count of the matching counter and leave the current stamina or
        // energy alone. A short counter is first padded with zeros so that the count's position
        // exists.
        Value& counter = gs::arrayAt(state, type == kStaminaPill ? gs::kStamina : gs::kInnerEnergy);
        while (counter.Size() <= kPills) counter.PushBack(0, state.GetAllocator());
        const int value = addClamped(intIn(counter, kPills), amount);
        counter[kPills].SetInt(value);
        return ReplyArray().add(type).add(amount).add(value).add(0).text();
    }
    // What is left must be a plain resource; a type with no position in the state cannot be
    // granted.
    if (!gs::resourcePosition(type)) return "";
    const int value = addClamped(gs::resource(state, type), amount);
    gs::setResource(state, type, value);
    // The record carries both the step and the new balance: 50 added to a holding of 100 gives
    // [type, 50, 150, 0].
    return ReplyArray().add(type).add(amount).add(value).add(0).text();
}

/// Grants every line of `lines`; the list of change records, or "" when one cannot be granted.
std::string grantAll(rapidjson::Document& state, const World& world, const Value& lines) {
    if (!lines.IsArray()) return "";
    ReplyArray records;
    for (const Value& line : lines.GetArray()) {
        const std::string record = grant(state, world, line);
        if (record.empty()) return "";
        records.addJson(record);
    }
    return records.text();
}

// --- the event list ---------------------------------------------------------------------------

std::string getEvents(GameDataServer& server, const Call& call) {
    if (server.playerOf(call) == 0) return CommandServer::codeOnly(Code::FAILED);
    const Value* events = member(sample(server.world()), "events");
    ReplyArray list;  // no code: the list itself
    if (events && events->IsArray())
        for (const Value& e : events->GetArray()) {
            const int countdown = world_files::intOf(e, "countdown", 0);
            ReplyArray items;
            // The sample stores only a count, and the reply numbers the items from 1: a count of 3
            // becomes [1,2,3].
            for (int i = 0; i < world_files::intOf(e, "items", 0); ++i) items.add(i + 1);
            ReplyArray row;
            row.add(world_files::intOf(e, "id", 0)).add(0).add(world_files::textOf(e, "icon"));
            row.add(world_files::textOf(e, "title")).add(world_files::textOf(e, "content"));
            row.add(world_files::intOf(e, "type", 0)).add(items).add(countdown > 0 ? 1 : 0).add(0);
            // The countdown is a length in seconds, turned into an end time counted from this
            // request, so the end moves along with each call. The sum is made in 64 bits and
            // capped before it is narrowed to int. Without a countdown both this element and the
            // flag before it are 0.
            row.add(countdown > 0 ? static_cast<int>(std::min<long long>(now() + countdown, INT_MAX)) : 0);
            row.add(0).add(0).add(0);
            list.add(row);
        }
    return list.text();
}

// --- exchanges ----------------------------------------------------------------------------------

const Value* offerOf(const World& world, int offerId) {
    const Value* list = member(sample(world), "exchanges");
    if (!list || !list->IsArray()) return nullptr;
    for (const Value& entry : list->GetArray())
        if (const Value* offers = member(entry, "offers"); offers && offers->IsArray())
            for (const Value& offer : offers->GetArray())
                if (intIn(offer, 0) == offerId && offer.Size() == 5 && offer[2].IsArray() && offer[3].IsArray())
                    return &offer;
    return nullptr;
}

std::string getExchangeData(GameDataServer& server, const Call& call) {
    const std::optional<int> eventId = call.params.integer(0);
    if (server.playerOf(call) == 0 || !eventId) return CommandServer::codeOnly(Code::FAILED);
    const Value* entry = eventEntry(server.world(), "exchanges", *eventId);
    const Value* offers = entry ? member(*entry, "offers") : nullptr;
    if (!offers || !offers->IsArray()) return CommandServer::codeOnly(Code::FAILED);
    ReplyArray reply;
    reply.add(Code::SUCCESS);
    // The offers are sent exactly as the sample has them, straight after the code and not in a
    // list of their own.
    for (const Value& offer : offers->GetArray()) reply.addJson(jsonOf(offer));
    return reply.text();
}

// Pays for an offer and grants its rewards in one state change. Materials are checked and
// resources deducted line by line, then the cards are removed, then the rewards granted. Any
// refusal returns false, so the command relies on changeState keeping nothing of the edits made up
// to that point.
std::string exchangeItem(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> offerId = call.params.integer(0);
    const std::optional<std::vector<int>> given = call.params.integers(1, kMaxGivenCards);
    const Value* offer = offerId ? offerOf(server.world(), *offerId) : nullptr;
    if (playerId == 0 || !offer || !given) return CommandServer::codeOnly(Code::FAILED);
    // The callback reports through these two variables: an empty reply afterwards means the
    // exchange did not happen, and `code` then says why. It stays FAILED unless a material was
    // short.
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // Every card material is paid with one of the given cards of that card id, each used once.
        std::vector<int> cardsLeft = *given;
        std::vector<int> paidCards;
        std::string change;
        for (const Value& material : (*offer)[2].GetArray()) {
            const int type = intIn(material, 0), amount = intIn(material, 1), id = intIn(material, 2);
            // Types 5 to 9 are cards. Such a line is matched by card kind and does not look at the
            // amount.
            if (type >= 5 && type <= 9) {
                auto it = std::find_if(cardsLeft.begin(), cardsLeft.end(), [&](int userCardId) {
                    const Value* row = gs::findCard(state, userCardId, 8);
                    return row && intIn(*row, 7) == id;
                });
                // A given id that is not in the bag, or is of another kind, simply does not match,
                // so the player is told that he is short of material.
                if (it == cardsLeft.end()) {
                    code = kCodeShort;
                    return false;
                }
                paidCards.push_back(*it);
                cardsLeft.erase(it);
                continue;
            }
            // The balance is read afresh for each line, after earlier deductions. With 100 held,
            // two lines of 60 of one resource fail, as the second sees only 40. A negative amount
            // is refused because subtracting it would add to the holding.
            if (!gs::resourcePosition(type) || gs::resource(state, type) < amount || amount < 0) {
                code = kCodeShort;
                return false;
            }
            const int value = gs::resource(state, type) - amount;
            gs::setResource(state, type, value);
            // One change record reaches the client: the offers spend one resource at most.
            change = ReplyArray().add(type).add(-amount).add(value).add(0).text();
        }
        // The cards go only after every material was matched, and before the rewards are granted.
        // Paying with card 2399 can thus make room for a reward card, since nextCardId no longer
        // meets that id.
        Value& rows = gs::cardRows(state);
        for (int userCardId : paidCards)
            for (SizeType i = 0; i < rows.Size(); ++i)
                if (intIn(rows[i], 1) == userCardId) {
                    // Erase shifts the following rows down by one, so the search for this card
                    // ends here instead of going on with a stale position.
                    rows.Erase(rows.Begin() + i);
                    break;
                }
        const std::string rewards = grantAll(state, server.world(), (*offer)[3]);
        if (rewards.empty()) return false;
        ReplyArray paid;
        // Only cards that paid for something are listed. Given cards that no material needed stay
        // in the bag and are not reported.
        for (int id : paidCards) paid.add(id);
        ReplyArray out;
        out.add(Code::SUCCESS);
        // The change record is left out when cards alone paid, so the reply has three elements in
        // that case and four otherwise.
        if (!change.empty()) out.addJson(change);
        reply = out.add(paid).addJson(rewards).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

// --- top-up rewards ---------------------------------------------------------------------------------

int claimed(const Value& mine, int eventId, int tierId) {
    for (const Value& c : mine[kTierClaims].GetArray())
        if (intIn(c, 0) == eventId && intIn(c, 1) == tierId) return intIn(c, 2);
    return 0;
}

/// The single top-ups not paid out yet, in the world's order: a top-up pays one claim.
std::vector<int> singlesLeft(const Value& entry, const Value& mine, int eventId) {
    std::vector<int> left;
    if (const Value* s = member(entry, "singles"); s && s->IsArray())
        for (const Value& v : s->GetArray())
            if (v.IsInt()) left.push_back(v.GetInt());
    // Each payout removes one equal amount, not all of them: from [100, 300, 100] with one 100
    // spent, [300, 100] is left. A spent amount that the sample no longer lists is ignored.
    for (const Value& spent : mine[kSpentTopUps].GetArray()) {
        if (intIn(spent, 0) != eventId) continue;
        auto it = std::find(left.begin(), left.end(), intIn(spent, 1));
        if (it != left.end()) left.erase(it);
    }
    return left;
}

/// The player's charge record [0, 0, {tier: claimed}, [single top-ups], total].
std::string chargeRecord(const Value& entry, const Value& mine, int eventId) {
    // The object is written by hand, with tier ids as quoted keys. Tiers never claimed are left
    // out, so two claims on tier 1 and one on tier 3 give {"1":2,"3":1}, and no claims give {}.
    std::string claims = "{";
    bool first = true;
    if (const Value* tiers = member(entry, "tiers"); tiers && tiers->IsArray())
        for (const Value& tier : tiers->GetArray()) {
            const int got = claimed(mine, eventId, intIn(tier, 0));
            if (got == 0) continue;
            claims += (first ? "\"" : ",\"") + std::to_string(intIn(tier, 0)) + "\":" + std::to_string(got);
            first = false;
        }
    claims += "}";
    ReplyArray singles;
    for (int amount : singlesLeft(entry, mine, eventId)) singles.add(amount);
    return ReplyArray().add(0).add(0).addJson(claims).add(singles).add(world_files::intOf(entry, "total", 0)).text();
}

/// Claims open now on `tierId`: single top-ups not paid out, largest first, each counted for the
/// largest tier it reaches (the first of them goes to `payingTopUp`); a total tier its remaining
/// times once the total reaches it.
int remainOf(const Value& entry, const Value& mine, int eventId, int tierId, int* payingTopUp = nullptr) {
    const Value* tiers = member(entry, "tiers");
    if (!tiers || !tiers->IsArray()) return 0;
    std::vector<const Value*> sorted;
    for (const Value& tier : tiers->GetArray()) sorted.push_back(&tier);
    // Tiers and top-ups are both walked from the largest down, so that a high tier takes its
    // top-ups before a lower one can use them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Value* a, const Value* b) { return intIn(*a, 1) > intIn(*b, 1); });
    std::vector<int> singles = singlesLeft(entry, mine, eventId);
    std::stable_sort(singles.begin(), singles.end(), std::greater<>());
    // Shared by all tiers: a top-up counted for one tier is not offered to the next.
    std::size_t next = 0;
    for (const Value* tier : sorted) {
        // Element 4 of a tier is how often it may be claimed. The floor of 0 covers a player whose
        // claims exceed a limit that was lowered later.
        const int left = std::max(intIn(*tier, 4) - claimed(mine, eventId, intIn(*tier, 0)), 0);
        int remain = 0;
        if (intIn(*tier, 3) == 1) {
            // A tier stops at its remaining claims, and what it leaves falls to the next lower
            // one. With top-ups 500, 300 and 100 and tiers at 300 and 100, one claim each, the 500
            // goes to the upper tier and the 300 to the lower, although 300 would reach the upper
            // one too. A top-up below the threshold stays in place for a smaller tier.
            while (next < singles.size() && singles[next] >= intIn(*tier, 1) && remain < left) {
                if (remain == 0 && payingTopUp && intIn(*tier, 0) == tierId) *payingTopUp = singles[next];
                ++next;
                ++remain;
            }
        } else if (world_files::intOf(entry, "total", 0) >= intIn(*tier, 1)) {
            remain = left;
        }
        // The answer for one tier depends on what the larger tiers took, so the walk has to start
        // at the top and may stop only here.
        if (intIn(*tier, 0) == tierId) return remain;
    }
    return 0;
}

std::string getChongzhiData(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> eventId = call.params.integer(0);
    const Value* entry = eventId ? eventEntry(server.world(), "chongzhi", *eventId) : nullptr;
    const Value* tiers = entry ? member(*entry, "tiers") : nullptr;
    if (playerId == 0 || !tiers || !tiers->IsArray()) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    // changeState is used even for this read because eventState may have to add missing parts,
    // which needs a document that can be edited.
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        const Value& mine = eventState(state);
        ReplyArray list;
        list.add(Code::SUCCESS);
        for (const Value& tier : tiers->GetArray()) list.addJson(jsonOf(tier));
        reply = ReplyArray().add(list).addJson(chargeRecord(*entry, mine, *eventId)).text();
        return false;  // a read: nothing changes
    });
    return reply;
}

// Claims one tier of a top-up event. Checking the open claims, granting the rewards and recording
// the claim happen inside one state change, so rewards are not kept without their record, and a
// failed grant uses up no claim.
std::string getChongzhiReward(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> eventId = call.params.integer(0);
    const std::optional<int> tierId = call.params.integer(1);
    const Value* entry = eventId ? eventEntry(server.world(), "chongzhi", *eventId) : nullptr;
    const Value* tiers = entry ? member(*entry, "tiers") : nullptr;
    if (playerId == 0 || !tierId || !tiers || !tiers->IsArray()) return CommandServer::codeOnly(Code::FAILED);
    // A tier is [id, threshold, rewards, 1 for single top-ups, times claimable]. Only one with all
    // five elements is accepted, so the reads below stay in range.
    const Value* tier = nullptr;
    for (const Value& t : tiers->GetArray())
        if (intIn(t, 0) == *tierId && t.Size() == 5) tier = &t;
    if (!tier) return CommandServer::codeOnly(Code::FAILED);
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& mine = eventState(state);
        int paying = 0;
        // For a tier of single top-ups this also sets the amount that pays. For a total tier
        // `paying` stays 0 and is not used.
        if (remainOf(*entry, mine, *eventId, *tierId, &paying) < 1) return false;
        const std::string rewards = grantAll(state, server.world(), (*tier)[2]);
        if (rewards.empty()) return false;
        auto& a = state.GetAllocator();
        // Recording the amount is what keeps singlesLeft from offering this top-up again, for this
        // tier or another. Claims on a total tier spend nothing and are limited by the claim count
        // alone.
        if (intIn(*tier, 3) == 1) {
            Value spent(rapidjson::kArrayType);
            spent.PushBack(*eventId, a).PushBack(paying, a);
            mine[kSpentTopUps].PushBack(spent, a);
        }
        // There is one record per event and tier: a repeated claim raises its count and the first
        // claim adds it.
        Value* record = nullptr;
        for (Value& c : mine[kTierClaims].GetArray())
            if (intIn(c, 0) == *eventId && intIn(c, 1) == *tierId) record = &c;
        if (record) {
            (*record)[2].SetInt(intIn(*record, 2) + 1);
        } else {
            Value c(rapidjson::kArrayType);
            c.PushBack(*eventId, a).PushBack(*tierId, a).PushBack(1, a);
            mine[kTierClaims].PushBack(c, a);
        }
        // The charge record is built after the claim was written, so it already shows the new
        // count and the top-up gone.
        reply = ReplyArray().add(Code::SUCCESS).addJson(chargeRecord(*entry, mine, *eventId)).addJson(rewards).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(Code::FAILED) : reply;
}

// --- meals -------------------------------------------------------------------------------------------

struct Meal {
    bool open = false;
    int hour = 0;
    std::string key;  // "yyyymmdd-hour"
};

// Decides from the server's local time which meal is served. The key joins the local date and the
// starting hour, so the same meal can be eaten again the next day, while 12:05 and 13:50 of one
// day share a key.
Meal mealNow(const World& world) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    Meal meal;
    if (local.tm_hour >= kLunch && local.tm_hour < kLunch + kMealHours) meal = {true, kLunch, ""};
    if (local.tm_hour >= kSupper && local.tm_hour < kSupper + kMealHours) meal = {true, kSupper, ""};
    const Value* settings = member(sample(world), "meal");
    const Value* forced = settings ? member(*settings, "forcedOpen") : nullptr;
    // The sample can hold the meal open outside its hours. It then counts as that day's lunch, so
    // a meal eaten this way at 9:00 also uses up the one at 12:00.
    if (!meal.open && forced && forced->IsBool() && forced->GetBool()) meal = {true, kLunch, ""};
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &local);
    // Built last, because the hour is settled only after the forced opening was considered.
    meal.key = std::string(day) + "-" + std::to_string(meal.hour);
    return meal;
}

bool eaten(const Value& mine, const std::string& key) {
    for (const Value& k : mine[kMealsEaten].GetArray())
        if (k.IsString() && key == k.GetString()) return true;
    return false;
}

std::string getChifanState(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    const Meal meal = mealNow(server.world());
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // The list of eaten meals is consulted only while a meal is served; otherwise the third
        // element is 0.
        const bool done = meal.open && eaten(eventState(state), meal.key);
        reply = ReplyArray().add(meal.open ? 1 : 0).add(meal.hour).add(done ? 1 : 0).text();
        return false;
    });
    return reply;
}

std::string chifan(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    // The meal is determined once, so the check, the stored key and the reply agree even if the
    // window closes meanwhile.
    const Meal meal = mealNow(server.world());
    if (!meal.open) return CommandServer::codeOnly(kCodeNotOpen);
    const Value* settings = member(sample(server.world()), "meal");
    const int stamina = settings ? world_files::intOf(*settings, "stamina", 0) : 0;
    const int energy = settings ? world_files::intOf(*settings, "innerEnergy", 0) : 0;
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& mine = eventState(state);
        if (eaten(mine, meal.key)) {
            code = kCodeEaten;
            return false;
        }
        auto& a = state.GetAllocator();
        // The meal counts as eaten even if both counters are already full and nothing is gained.
        mine[kMealsEaten].PushBack(Value(meal.key.c_str(), a), a);
        std::string counters[2];
        int i = 0;
        for (auto [element, gain] : {std::pair{gs::kStamina, stamina}, std::pair{gs::kInnerEnergy, energy}}) {
            Value& counter = gs::arrayAt(state, element);
            while (counter.Size() <= kPills) counter.PushBack(0, a);
            // A meal may fill the counter up to its maximum (element 1), never beyond.
            const int top = std::max(intIn(counter, 1), intIn(counter, 0));
            // The larger of maximum and current value is the ceiling, so a counter already above
            // its maximum is not cut down. With a gain of 50, 100 of 120 becomes 120, while 130 of
            // 120 stays 130.
            counter[0].SetInt(std::min(addClamped(intIn(counter, 0), gain), top));
            // Stamina comes first in the loop and so first in the reply.
            counters[i++] = jsonOf(counter);
        }
        reply = ReplyArray().add(Code::SUCCESS).addJson(counters[0]).addJson(counters[1]).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

// --- gift codes ------------------------------------------------------------------------------------

std::string useLipinka(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<std::string> code = call.params.text(0);
    if (playerId == 0 || !code) return CommandServer::codeOnly(Code::FAILED);
    // The limit is in bytes and is checked before the sample is searched.
    if (code->empty() || code->size() > kMaxCodeBytes) return CommandServer::codeOnly(kCodeBadGiftCode);
    const Value* codes = member(sample(server.world()), "giftCodes");
    const Value* rewards = nullptr;
    if (codes && codes->IsArray())
        for (const Value& c : codes->GetArray())
            if (world_files::textOf(c, "code") == *code) rewards = member(c, "rewards");
    // An unknown code, one already used and one whose rewards cannot be granted all get the same
    // answer.
    if (!rewards || !rewards->IsArray()) return CommandServer::codeOnly(kCodeBadGiftCode);
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& mine = eventState(state);
        for (const Value& used : mine[kCodesUsed].GetArray())
            if (used.IsString() && *code == used.GetString()) return false;
        const std::string records = grantAll(state, server.world(), *rewards);
        if (records.empty()) return false;
        auto& a = state.GetAllocator();
        // The code is noted only after all its rewards were granted, so a failed grant leaves it
        // usable.
        mine[kCodesUsed].PushBack(Value(code->c_str(), a), a);
        reply = ReplyArray().add(Code::SUCCESS).addJson(records).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(kCodeBadGiftCode) : reply;
}

// --- sign-in days ----------------------------------------------------------------------------------

std::string getSigninReward(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> day = call.params.integer(0);
    const Value* days = member(sample(server.world()), "signin");
    if (playerId == 0 || !day || !days || !days->IsArray() || *day < 1 || *day > static_cast<int>(days->Size()))
        return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    std::string reply;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // The sign-in record is brought into the shape [days, [flags]] first. A player without one
        // gets 0 days and no flags, and is then refused as too early.
        Value& rewards = gs::arrayAt(state, gs::kRewards);
        auto& a = state.GetAllocator();
        while (rewards.Size() <= kSignin) rewards.PushBack(Value(rapidjson::kArrayType), a);
        Value& signin = rewards[kSignin];
        if (!signin.IsArray()) signin.SetArray();
        while (signin.Size() < 2) signin.PushBack(signin.Empty() ? Value(0) : Value(rapidjson::kArrayType), a);
        if (!signin[1].IsArray()) signin[1].SetArray();
        if (intIn(signin, 0) < *day) {
            code = kCodeTooEarly;
            return false;
        }
        Value& flags = signin[1];
        const auto index = static_cast<SizeType>(*day - 1);
        // The flags may be shorter than the day asked for; a missing flag means not claimed.
        if (index < flags.Size() && intIn(flags, index) != 0) {
            code = kCodeClaimed;
            return false;
        }
        const Value& line = (*days)[index];
        Value reward(rapidjson::kArrayType);
        // A sample line gives only type, amount and id. The fourth element is added here to make
        // up the reward line that grant takes.
        reward.PushBack(intIn(line, 0), a).PushBack(intIn(line, 1), a).PushBack(intIn(line, 2), a).PushBack(0, a);
        const std::string record = grant(state, server.world(), reward);
        if (record.empty()) return false;
        while (flags.Size() <= index) flags.PushBack(0, a);
        // The list is padded with zeros up to this day: with flags [1], claiming day 3 gives
        // [1,0,1].
        flags[index].SetInt(1);
        reply = ReplyArray().add(Code::SUCCESS).addJson(jsonOf(signin)).addJson(record).text();
        return true;
    });
    return reply.empty() ? CommandServer::codeOnly(code) : reply;
}

constexpr GameDataCommand kCommands[] = {
    {"HD.GET_HDDATA", &getEvents},
    {"HD.GET_EXCHANGEDATA", &getExchangeData},
    {"HD.EXCHANGE_ITEM", &exchangeItem},
    {"HD.GET_CHONGZHIDATA", &getChongzhiData},
    {"HD.GET_CHONGZHIREWARD", &getChongzhiReward},
    {"HD.GET_CHIFANSTATE", &getChifanState},
    {"HD.CHIFAN", &chifan},
    {"HD.USE_LIPINKA", &useLipinka},
    {"GAH.GET_SIGNIN_REWARD", &getSigninReward},
};
}  // namespace

// The span only refers to the constant table, which exists for the whole run of the program, so
// the caller may keep it.
std::span<const GameDataCommand> huodongCommands() { return kCommands; }
}  // namespace standin::gamedata
