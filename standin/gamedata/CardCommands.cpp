// The game server's side of the card bag: selling cards and buying bag slots, over the
// player's game state.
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
using Code = GameRetCode;
namespace gs = game_state;

// Result codes the client's error texts know.
constexpr int kInvalidRequest = 3;
constexpr int kNotEnoughIngots = 18;
constexpr int kCardInFormation = 68;
constexpr int kCannotSell = 69;

constexpr int kCoins = 1;
constexpr int kIngots = 2;
constexpr std::size_t kMaxSoldCards = 200;
constexpr int kMinSlots = 1;
constexpr int kMaxSlots = 99;
constexpr int kMaxCapacity = 300;
constexpr rapidjson::SizeType kHeroCapacity = 8;
constexpr rapidjson::SizeType kHeroCardIdFirst = 3;  // a formation slot's hero ... manual
constexpr rapidjson::SizeType kHeroCardIdLast = 7;

// Card row: [0, user card id, level, exp, in formation 1, in formation 2, type, card id, ...,
// rarity at 13].
constexpr rapidjson::SizeType kRowUserCardId = 1;
constexpr rapidjson::SizeType kRowInAttack = 4;
constexpr rapidjson::SizeType kRowInDefence = 5;
constexpr rapidjson::SizeType kRowRarity = 13;

/// Coins a card of a rarity sells for: the "price" of the shipped rarity table
/// (assets/data/sys_rarelv.json; a test checks they agree). 0 for a rarity without a row.
int cardSalePrice(int rarity) {
    // Rarities count from 1 and the array from 0, so rarity 3 reads index 2 and sells for 1800.
    constexpr int kPrices[] = {200, 800, 1800, 3200, 5000, 7200, 9800};
    return rarity >= 1 && rarity <= 7 ? kPrices[rarity - 1] : 0;
}

using gs::cardRows;
using gs::intIn;

/// True when a formation slot of the state holds the user card id.
bool inFormationSlot(const rapidjson::Document& state, int userCardId) {
    // On a const state this gives a pointer, null when there is no formation array, and then no
    // card can be in a slot.
    const rapidjson::Value* formations = gs::arrayAt(state, gs::kFormations);
    if (!formations) return false;
    for (const auto& slot : formations->GetArray())
        for (rapidjson::SizeType i = kHeroCardIdFirst; i <= kHeroCardIdLast; ++i)
            if (intIn(slot, i) == userCardId) return true;
    return false;
}

std::string sellCards(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::size_t n = call.params.size();
    if (playerId == 0 || n == 0 || n > kMaxSoldCards) return CommandServer::codeOnly(kInvalidRequest);
    std::vector<int> ids;
    std::set<int> seen;
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<int> id = call.params.integer(i);
        if (!id) return CommandServer::codeOnly(kInvalidRequest);
        // An id given twice would be paid for twice and its row index erased twice, so a repeat
        // ends the request before the state is opened.
        if (!seen.insert(*id).second) return CommandServer::codeOnly(kCannotSell);
        ids.push_back(*id);
    }
    int code = Code::SUCCESS;
    long long earned = 0;
    int coins = 0;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        rapidjson::Value& rows = cardRows(state);
        // Works in two passes: each id is looked up and checked first, and rows are erased only
        // when all have passed. One bad id among many therefore sells nothing.
        std::vector<rapidjson::SizeType> sold;
        for (int id : ids) {
            rapidjson::SizeType at = rows.Size();
            for (rapidjson::SizeType r = 0; r < rows.Size(); ++r)
                if (intIn(rows[r], kRowUserCardId) == id) at = r;
            if (at == rows.Size()) {
                code = kCannotSell;
                return false;
            }
            // A card's place in a formation is recorded both in its own row and in the formation
            // slots. Either one blocks the sale, so no slot is left pointing to a card that is
            // gone.
            if (intIn(rows[at], kRowInAttack) != 0 || intIn(rows[at], kRowInDefence) != 0 ||
                inFormationSlot(state, id)) {
                code = kCardInFormation;
                return false;
            }
            earned += cardSalePrice(intIn(rows[at], kRowRarity));
            sold.push_back(at);
        }
        // Highest index first, because erasing a row shifts the later ones down. For rows 2 and 5,
        // erasing 5 leaves 2 in place, while erasing 2 first would move the other card to index 4.
        std::sort(sold.rbegin(), sold.rend());
        for (rapidjson::SizeType at : sold) rows.Erase(rows.Begin() + at);
        // Added in 64 bits and capped, so a player close to the int limit stays at the maximum
        // instead of wrapping to a negative amount.
        coins = static_cast<int>(std::min<long long>(gs::resource(state, kCoins) + earned, INT_MAX));
        return gs::setResource(state, kCoins, coins);
    });
    // The lambda sets a code for the refusals it knows. If the change failed while the code still
    // says success, the general failure is sent, so the client does not take it for a sale.
    if (!done) return CommandServer::codeOnly(code == Code::SUCCESS ? Code::FAILED : code);
    const int delta = static_cast<int>(std::min<long long>(earned, INT_MAX));
    return ReplyArray().add(Code::SUCCESS).add(ReplyArray().add(kCoins).add(delta).add(coins).add(0)).text();
}

std::string buyBagSlots(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    std::optional<int> slots = call.params.integer(0);
    if (playerId == 0 || !slots || *slots < kMinSlots || *slots > kMaxSlots)
        return CommandServer::codeOnly(kInvalidRequest);
    int code = Code::SUCCESS;
    int ingots = 0;
    int capacity = 0;
    const bool done = server.world().changeState(playerId, [&](rapidjson::Document& state) {
        ingots = gs::resource(state, kIngots);
        // A slot costs one ingot: 5 slots with 12 ingots in hand leave 7.
        if (ingots < *slots) {
            code = kNotEnoughIngots;
            return false;
        }
        rapidjson::Value& hero = gs::arrayAt(state, gs::kHero);
        capacity = intIn(hero, kHeroCapacity);
        // The limit itself may be reached: from 290 slots a purchase of 10 passes and one of 11 is
        // refused. Both this check and the ingot check come before the first write, so a refusal
        // leaves the hero record and the ingots untouched.
        if (capacity + *slots > kMaxCapacity) {
            code = kInvalidRequest;
            return false;
        }
        while (hero.Size() <= kHeroCapacity) hero.PushBack(0, state.GetAllocator());
        capacity += *slots;
        // The loop above has filled a short hero record with zeros up to this index, which must
        // exist before it can be set.
        hero[kHeroCapacity].SetInt(capacity);
        ingots -= *slots;
        // The result of storing the ingots decides the whole change, and the reply uses the new
        // balance and capacity only after that succeeded.
        return gs::setResource(state, kIngots, ingots);
    });
    if (!done) return CommandServer::codeOnly(code == Code::SUCCESS ? Code::FAILED : code);
    return ReplyArray()
        .add(Code::SUCCESS)
        .add(ReplyArray().add(kIngots).add(-*slots).add(ingots).add(0))
        .add(capacity)
        .text();
}

constexpr GameDataCommand kCommands[] = {
    {"CO.SELL_CARDS", &sellCards},
    {"PO.BUY_BEIBAO", &buyBagSlots},
};
}  // namespace

// The command names in the table are what ties a request to its handler; a new card command needs
// a row there to be found.
std::span<const GameDataCommand> cardCommands() { return kCommands; }

}  // namespace standin::gamedata
