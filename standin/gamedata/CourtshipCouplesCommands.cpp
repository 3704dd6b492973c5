// The game server's side of the couples: the couples list (the sample world's couples and
// the player's own, made from his state), heart-seizing and poaching. A player's poaching
// lives in his courtship state (element 73) under "poaching": {"target", "points",
// "beaten": [ids]}. Every settle pays by the server's own numbers from the fight its fight
// data recorded, never by what the client names.
#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::arrayOf;
using world_files::intOf;
using world_files::lowerCase;
using world_files::textOf;
namespace gs = game_state;
using gs::intIn;
using gs::scalarAt;
using gs::setScalar;

constexpr std::size_t kMaxSampleBytes = 1 << 20;
// The notices use this element too. Changes here must stay within the "poaching" member and leave
// "joined", "published" and "entries" alone.
constexpr SizeType kCourtship = 73;
constexpr int kFightType = 3;
constexpr int kCoins = 1;
constexpr int kHeartStones = 28;
constexpr int kPageSize = 10;
constexpr int kFailed = 1;
constexpr int kNoCoins = 3;
// Counted in bytes, not characters, so a name in a multi-byte encoding reaches the limit sooner.
constexpr std::size_t kMaxSearch = 64;

// Gives the "couples" object of the sample, or a shared empty object when there is none. Callers
// can then read it without a null check and end up with no couples and their default prices. The
// empty object is static because a reference to it is returned.
const Value& couplesSample(const World& world) {
    static const Value empty(rapidjson::kObjectType);
    const rapidjson::Document& data = world_files::sampleObject(world.worldDir(), "courtship.json", kMaxSampleBytes);
    auto it = data.IsObject() ? data.FindMember("couples") : data.MemberEnd();
    return data.IsObject() && it != data.MemberEnd() && it->value.IsObject() ? it->value : empty;
}

// Falls back to a static empty object, so lookups can be chained: a couple without a "wife" yields
// id 0, and couplesFor drops it.
const Value& objectOf(const Value& object, const char* key) {
    static const Value empty(rapidjson::kObjectType);
    if (!object.IsObject()) return empty;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsObject() ? it->value : empty;
}

/// The courtship object of the state, made when missing (the notices keep theirs there too).
Value& courtshipOf(rapidjson::Document& state) {
    Value& holder = gs::arrayAt(state, kCourtship);
    if (holder.Empty() || !holder[0].IsObject()) {
        holder.Clear();
        holder.PushBack(Value(rapidjson::kObjectType), state.GetAllocator());
    }
    // "joined" and "entries" aren't added here; the notice commands add them when they need them.
    // Code in this file therefore can't index them directly.
    return holder[0];
}

// Null means that no poaching is running. The pointer leads into the state and must not outlive
// the readState callback.
const Value* poachingIn(const rapidjson::Document& state) {
    const Value* holder = gs::arrayAt(state, kCourtship);
    if (!holder || holder->Empty() || !(*holder)[0].IsObject()) return nullptr;
    auto it = (*holder)[0].FindMember("poaching");
    return it != (*holder)[0].MemberEnd() && it->value.IsObject() ? &it->value : nullptr;
}

// Reads a missing or wrongly typed member as 0, which for "target" and "joined" means none.
int memberInt(const Value& object, const char* key) {
    if (!object.IsObject()) return 0;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

/// What the couples commands read of a player's state, read once per command.
struct Player {
    int id = 0;
    std::string name;
    int portrait = 0;
    int sex = 1;
    int partner = 0;
    int luck = 0;
    int ring = 0;
    int stones = 0;
    int joined = 0;
    bool published = false;
    // Id of the wife being poached, 0 when no poaching runs. The commands use it as the test for a
    // running poaching.
    int target = 0;
    int points = 0;
    // Ids of the competitors already beaten for `target`, each stored once.
    std::vector<int> beaten;
};

// Copies everything out of the state, so the commands can compare it with the sample after the
// read has ended. The fields from the courtship element keep their defaults when it is missing.
Player readPlayer(GameDataServer& server, int id) {
    Player p;
    p.id = id;
    server.world().readState(id, [&](const rapidjson::Document& state) {
        if (const Value* profile = gs::arrayAt(state, gs::kProfile)) {
            if (profile->Size() > 1 && (*profile)[1].IsString()) p.name = (*profile)[1].GetString();
            p.portrait = intIn(*profile, 2);
            p.sex = intIn(*profile, 3);
        }
        p.partner = scalarAt(state, gs::kPartner);
        p.luck = scalarAt(state, gs::kPartnerLuck);
        p.ring = scalarAt(state, gs::kRingLevel);
        p.stones = gs::resource(state, kHeartStones);
        if (const Value* holder = gs::arrayAt(state, kCourtship);
            holder && !holder->Empty() && (*holder)[0].IsObject()) {
            p.joined = memberInt((*holder)[0], "joined");
            // Presence alone counts here; the content of the notice matters only to the notice
            // commands.
            p.published = (*holder)[0].HasMember("published");
        }
        if (const Value* poaching = poachingIn(state)) {
            p.target = memberInt(*poaching, "target");
            p.points = memberInt(*poaching, "points");
            for (const Value& b : arrayOf(*poaching, "beaten").GetArray())
                if (b.IsInt()) p.beaten.push_back(b.GetInt());
        }
    });
    return p;
}

/// A couple of the sample world: {"husband": {person}, "wife": {person}, "luck", "stones",
/// "husbandWeight", "wifeWeight"}; a person is {"id", "name", "portrait"}.
struct Couple {
    int husband = 0;
    int wife = 0;
    std::string husbandName, wifeName;
    int husbandPortrait = 0, wifePortrait = 0;
    int luck = 0, rivals = 0, stones = 0, ring = 0;
    int husbandWeight = 0, wifeWeight = 0;
};

// Competitors are stored per wife under her id as a string, such as {"501": [...]}. The temporary
// string lasts until the call is over, which is as long as the lookup needs it.
const Value& competitorsOf(const Value& sample, int wife) {
    return arrayOf(objectOf(sample, "competitors"), std::to_string(wife).c_str());
}

Couple coupleOf(const Value& sample, const Value& c) {
    const Value& h = objectOf(c, "husband");
    const Value& w = objectOf(c, "wife");
    Couple out;
    out.husband = intOf(h, "id", 0);
    out.wife = intOf(w, "id", 0);
    out.husbandName = textOf(h, "name");
    out.wifeName = textOf(w, "name");
    out.husbandPortrait = intOf(h, "portrait", 0);
    out.wifePortrait = intOf(w, "portrait", 0);
    out.luck = intOf(c, "luck", 0);
    out.stones = intOf(c, "stones", 0);
    out.ring = intOf(c, "ring", 0);
    out.husbandWeight = intOf(c, "husbandWeight", 0);
    out.wifeWeight = intOf(c, "wifeWeight", 0);
    // Counted from the competitors kept for the wife, not read from the couple's own entry, so the
    // number matches the sample rows that competitors() sends.
    out.rivals = static_cast<int>(competitorsOf(sample, out.wife).Size());
    return out;
}

/// The 18 elements the client reads: the ids, luck, rivals, stones, ring, 0, the husband's
/// name, 0, his portrait, his weight, the wife's name, 0, her portrait, her weight, 0 and two
/// empty custom portraits.
std::string recordOf(const Couple& c) {
    return ReplyArray()
        .add(c.husband)
        .add(c.wife)
        .add(c.luck)
        .add(c.rivals)
        .add(c.stones)
        .add(c.ring)
        .add(0)
        .add(c.husbandName)
        .add(0)
        .add(c.husbandPortrait)
        .add(c.husbandWeight)
        .add(c.wifeName)
        .add(0)
        .add(c.wifePortrait)
        .add(c.wifeWeight)
        .add(0)
        .add("")
        .add("")
        .text();
}

/// A person the world knows: a couple member, a competitor or one of the "partners".
bool personOf(const Value& sample, int id, std::string& name, int& portrait) {
    auto take = [&](const Value& p) {
        if (intOf(p, "id", 0) != id) return false;
        name = textOf(p, "name");
        portrait = intOf(p, "portrait", 0);
        return true;
    };
    for (const Value& p : arrayOf(sample, "partners").GetArray())
        if (take(p)) return true;
    for (const Value& c : arrayOf(sample, "list").GetArray())
        if (take(objectOf(c, "husband")) || take(objectOf(c, "wife"))) return true;
    return false;
}

/// The player's own couple, from his state: the partner id, his luck and ring, his stones.
Couple ownCouple(const Value& sample, const Player& p) {
    Couple c;
    std::string partnerName;
    int partnerPortrait = 0;
    // The result may be ignored: for an unknown partner the name stays empty and the portrait 0,
    // and the couple is still shown.
    personOf(sample, p.partner, partnerName, partnerPortrait);
    // The player's sex decides his side: 1 puts him in the husband's place, anything else in the
    // wife's. All the swaps below follow this one flag, so name, id and portrait can't end up on
    // different sides.
    const bool husband = p.sex == 1;
    c.husband = husband ? p.id : p.partner;
    c.wife = husband ? p.partner : p.id;
    c.husbandName = husband ? p.name : partnerName;
    c.wifeName = husband ? partnerName : p.name;
    c.husbandPortrait = husband ? p.portrait : partnerPortrait;
    c.wifePortrait = husband ? partnerPortrait : p.portrait;
    c.luck = p.luck;
    c.ring = p.ring;
    c.stones = p.stones;
    // The state holds no weights, so both sides count equally.
    c.husbandWeight = 1;
    c.wifeWeight = 1;
    c.rivals = static_cast<int>(competitorsOf(sample, c.wife).Size());
    return c;
}

/// Every couple as the player sees it: his own first (when he has a partner), then the
/// sample's couples that hold neither him nor his partner.
std::vector<Couple> couplesFor(const Value& sample, const Player& p) {
    std::vector<Couple> all;
    if (p.partner > 0) all.push_back(ownCouple(sample, p));
    for (const Value& c : arrayOf(sample, "list").GetArray()) {
        const Couple couple = coupleOf(sample, c);
        // The test for a positive id keeps a player without a partner, whose partner is 0, from
        // matching anything.
        const auto holds = [&](int id) { return id > 0 && (couple.husband == id || couple.wife == id); };
        // Drops incomplete couples and those his own couple replaces. Once he has won wife 501
        // from husband 500, the sample's couple 500 and 501 disappears and his own with 501 leads
        // the list.
        if (couple.husband <= 0 || couple.wife <= 0 || holds(p.id) || holds(p.partner)) continue;
        all.push_back(couple);
    }
    return all;
}

// Matches either member. The result points into `all`, so the caller has to keep that vector in a
// variable for as long as it uses the pointer; a temporary list would leave it dangling.
const Couple* findCouple(const std::vector<Couple>& all, int memberId) {
    for (const Couple& c : all)
        if (c.husband == memberId || c.wife == memberId) return &c;
    return nullptr;
}

// --- the list -----------------------------------------------------------------------------------

std::string page(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> number = call.params.integer(0);
    if (id == 0) return ReplyArray().text();
    const std::vector<Couple> all = couplesFor(couplesSample(server.world()), readPlayer(server, id));
    // Rounds up and never falls below 1: 23 couples give (23 + 9) / 10 = 3 pages, and an empty
    // list still counts as one.
    const int total = std::max(1, static_cast<int>((all.size() + kPageSize - 1) / kPageSize));
    ReplyArray rows;
    // Pages count from 1. A missing or out-of-range number sends no rows but still the total, from
    // which the client can pick a valid page.
    if (number && *number >= 1 && *number <= total) {
        // Page 3 of 23 couples starts at index 20 and ends at 22, where the size of the list stops
        // the loop before the page is full.
        const std::size_t from = static_cast<std::size_t>(*number - 1) * kPageSize;
        for (std::size_t i = from; i < all.size() && i < from + kPageSize; ++i) rows.addJson(recordOf(all[i]));
    }
    return ReplyArray().add(rows).add(total).text();
}

std::string search(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<std::string> name = call.params.text(0);
    // Refusals have the same shape as a result, an empty list and one page, so the client needs no
    // special case.
    if (id == 0 || !name || name->empty() || name->size() > kMaxSearch)
        return ReplyArray().add(ReplyArray()).add(1).text();
    const std::string wanted = lowerCase(*name);
    const auto matches = [&](const std::string& n) { return lowerCase(n).find(wanted) != std::string::npos; };
    ReplyArray rows;
    int count = 0;
    // couplesFor returns its couples by value, so the temporary Player may be gone before the loop
    // starts.
    for (const Couple& c : couplesFor(couplesSample(server.world()), readPlayer(server, id))) {
        // A search has just one page: after ten matches the rest is dropped, and the page total is
        // fixed at 1.
        if (count == kPageSize) break;
        if (!matches(c.husbandName) && !matches(c.wifeName)) continue;
        rows.addJson(recordOf(c));
        ++count;
    }
    return ReplyArray().add(rows).add(1).text();
}

// --- heart-seizing ------------------------------------------------------------------------------

void spendEnergy(rapidjson::Document& state) {
    Value& energy = gs::arrayAt(state, gs::kInnerEnergy);
    if (!energy.Empty() && energy[0].IsInt()) energy[0].SetInt(std::max(0, energy[0].GetInt() - 1));
}

/// The share of the couple member `target` by the server's rule: (stones / (a + b)) x weight / 3;
/// 0 when the weights sum to 0.
int shareOf(const Couple& c, int target) {
    // Widened before adding, so two large weights can't overflow an int. It also makes the whole
    // formula below run in long long.
    const long long sum = static_cast<long long>(c.husbandWeight) + c.wifeWeight;
    if (sum == 0) return 0;
    const long long weight = target == c.husband ? c.husbandWeight : c.wifeWeight;
    // Integer division runs from left to right and drops fractions on the way: 100 stones with
    // weights 2 and 1 give 100 / 3 = 33, then 33 x 2 / 3 = 22 for the husband. Changing the order
    // changes the payout. The clamp keeps the result from being negative and within int.
    return static_cast<int>(std::clamp<long long>(c.stones / sum * weight / 3, 0, 1 << 30));
}

/// [value, inner-energy record]: a won fight against a member of another couple takes that
/// member's share; the value the client names is not read.
std::string seizeEnd(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> target = call.params.integer(1);
    if (id == 0 || !target) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    const std::vector<Couple> all = couplesFor(couplesSample(server.world()), p);
    // Only a player with a partner of his own can seize. The pointer stays valid through
    // changeState because `all` lives until the end of the function.
    const Couple* couple = p.partner > 0 ? findCouple(all, *target) : nullptr;
    // His own couple is in the list as well, so naming himself or his partner has to be turned
    // away here.
    if (!couple || couple->husband == id || couple->wife == id) return ReplyArray().text();
    std::string reply = ReplyArray().text();
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int result = gs::takeFightResult(state, kFightType, *target);
        if (result < 0) return false;
        spendEnergy(state);
        // A lost fight pays 0 but has already cost its energy, and it still gets a full reply.
        const int value = result == 1 ? shareOf(*couple, *target) : 0;
        gs::setResource(state, kHeartStones, gs::addClamped(gs::resource(state, kHeartStones), value));
        // Built after spendEnergy so that the client receives the reduced energy.
        reply = ReplyArray().add(value).addJson(world_files::jsonOf(gs::arrayAt(state, gs::kInnerEnergy))).text();
        return true;
    });
    return reply;
}

// --- poaching -----------------------------------------------------------------------------------

std::string poachingState(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().add(0).text();
    return ReplyArray().add(readPlayer(server, id).target).text();
}

// Writes the whole poaching anew, both at its start and after each fight that doesn't end it. The
// old member is removed first because AddMember would put a second "poaching" beside it.
void setPoaching(rapidjson::Document& state, int target, int points, const std::vector<int>& beaten) {
    Value& c = courtshipOf(state);
    auto& a = state.GetAllocator();
    c.RemoveMember("poaching");
    Value poaching(rapidjson::kObjectType);
    poaching.AddMember("target", target, a);
    poaching.AddMember("points", points, a);
    Value list(rapidjson::kArrayType);
    for (int b : beaten) list.PushBack(b, a);
    // AddMember moves the value in and leaves `list` null, so the array has to be filled before
    // this point.
    poaching.AddMember("beaten", list, a);
    c.AddMember("poaching", poaching, a);
}

/// [code, exchange record]: a player without a partner, a notice or a poaching starts one
/// for the wife of a sample couple, for the price in coins.
std::string startPoaching(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> wife = call.params.integer(0);
    if (id == 0 || !wife) return ReplyArray().add(kFailed).text();
    const Value& sample = couplesSample(server.world());
    const Player p = readPlayer(server, id);
    // One courtship at a time, across both files: a partner, a joined notice, a published one or a
    // running poaching each refuse the start.
    if (p.partner > 0 || p.joined > 0 || p.published || p.target > 0) return ReplyArray().add(kFailed).text();
    const std::vector<Couple> all = couplesFor(sample, p);
    const Couple* couple = findCouple(all, *wife);
    // findCouple also matches husbands, so the id must be checked again: naming a husband is
    // refused.
    if (!couple || couple->wife != *wife) return ReplyArray().add(kFailed).text();
    const int price = intOf(sample, "poachingPrice", 1000);
    std::string reply = ReplyArray().add(kNoCoins).text();
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int coins = gs::resource(state, kCoins);
        if (coins < price) return false;
        gs::setResource(state, kCoins, coins - price);
        // Paying and starting happen in the same state change. The poaching begins with 0 points
        // and nobody beaten.
        setPoaching(state, *wife, 0, {});
        // With 2500 coins and a price of 1000 the reply is [0, [1, -1000, 1500, 0]]. Too few coins
        // leave the [3] set above.
        reply = ReplyArray().add(0).add(ReplyArray().add(kCoins).add(-price).add(coins - price).add(0)).text();
        return true;
    });
    return reply;
}

/// The competitors for `wife`: the sample's, then the player's own entry when he poaches her.
std::string competitors(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> wife = call.params.integer(0);
    if (id == 0 || !wife) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    ReplyArray rows;
    const auto row = [](int pid, int wifeId, int score, const std::string& name, int sex, int portrait, int low,
                        int high) {
        return ReplyArray().add(pid).add(wifeId).add(score).add(name).add(sex).add(portrait).add(low).add(high).text();
    };
    for (const Value& c : competitorsOf(couplesSample(server.world()), *wife).GetArray()) {
        // The first two elements are sent as the low and high end of the row; the player's own row
        // below carries 0 for both.
        const Value& attack = arrayOf(c, "attack");
        rows.addJson(row(intOf(c, "id", 0), *wife, intOf(c, "score", 0), textOf(c, "name"), intOf(c, "sex", 1),
                         intOf(c, "portrait", 0), intIn(attack, 0), intIn(attack, 1)));
    }
    if (p.target == *wife) rows.addJson(row(p.id, *wife, p.points, p.name, p.sex, p.portrait, 0, 0));
    return rows.text();
}

/// [inner-energy record, continue flag, value]: a fight against a competitor of the poached
/// wife. A win beats him; beating every one ends the poaching with the wife as partner (flag
/// 0). The points are the server's.
std::string poachingEnd(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> opponent = call.params.integer(1);
    if (id == 0 || !opponent) return ReplyArray().text();
    const Value& sample = couplesSample(server.world());
    const Player p = readPlayer(server, id);
    // Without a running poaching there is no wife whose competitors could be fought, and the reply
    // is empty.
    if (p.target <= 0) return ReplyArray().text();
    const Value& rivals = competitorsOf(sample, p.target);
    bool listed = false;
    for (const Value& c : rivals.GetArray()) listed = listed || intOf(c, "id", 0) == *opponent;
    // The opponent must compete for this very wife. A fight against anyone else is refused before
    // its recorded result is touched.
    if (!listed) return ReplyArray().text();
    std::string reply = ReplyArray().text();
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int result = gs::takeFightResult(state, kFightType, *opponent);
        // No recorded fight: energy, points and beaten list stay as they are, and the empty reply
        // stands.
        if (result < 0) return false;
        spendEnergy(state);
        std::vector<int> beaten = p.beaten;
        // Beating the same competitor again still earns the points but adds no second entry.
        if (result == 1 && std::find(beaten.begin(), beaten.end(), *opponent) == beaten.end())
            beaten.push_back(*opponent);
        const int value = result == 1 ? intOf(sample, "winPoints", 5) : intOf(sample, "losePoints", -2);
        // Points never go below 0: with 1 point, a loss worth -2 stores 0, while the reply still
        // names -2.
        const int points = std::max(0, p.points + value);
        bool all = true;
        // Compares ids rather than counts, so leftover ids that are no longer competitors can't
        // finish the poaching. With competitors 7, 8 and 9 and 7 and 8 beaten, only a win over 9
        // makes this true.
        for (const Value& c : rivals.GetArray())
            all = all && std::find(beaten.begin(), beaten.end(), intOf(c, "id", 0)) != beaten.end();
        if (all) {
            // The poaching has to go once it is won; a remaining target would make the player
            // count as still poaching. The final points go with it and are not stored.
            courtshipOf(state).RemoveMember("poaching");
            setScalar(state, gs::kPartner, p.target);
            // Luck and ring belong to the partnership, so the new one starts both at 0.
            setScalar(state, gs::kPartnerLuck, 0);
            setScalar(state, gs::kRingLevel, 0);
        } else {
            setPoaching(state, p.target, points, beaten);
        }
        reply = ReplyArray()
                    .addJson(world_files::jsonOf(gs::arrayAt(state, gs::kInnerEnergy)))
                    .add(all ? 0 : 1)
                    .add(value)
                    .text();
        return true;
    });
    return reply;
}

std::string poachingOutcome(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    // Reads the partnership as it stands now, after a won poaching the new one. A partner of 0
    // means there is none.
    return ReplyArray().add(p.partner).add(p.luck).add(p.ring).text();
}

std::string cancelPoaching(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().add(kFailed).text();
    const bool done = server.world().changeState(id, [](rapidjson::Document& state) {
        Value& c = courtshipOf(state);
        // With nothing to cancel the change is refused and the reply is [1]. Otherwise target,
        // points and beaten list go together, and the coins paid at the start are not returned.
        if (!c.HasMember("poaching")) return false;
        c.RemoveMember("poaching");
        return true;
    });
    return ReplyArray().add(done ? 0 : kFailed).text();
}

constexpr GameDataCommand kCommands[] = {
    {"QIANGQIN.GET_XIALV_LIST_DATA", &page},           {"QIANGQIN.SEARCH_XIALV", &search},
    {"QIANGQIN.QIANGXINSHI_JIEGUO", &seizeEnd},        {"QIANGQIN.GET_WAQIANGJIAO_STATE", &poachingState},
    {"QIANGQIN.QUEDING_WAQIANGJIAO", &startPoaching},  {"QIANGQIN.GET_WAQIANGJIAO_LIST_DATA", &competitors},
    {"QIANGQIN.WAQIANGJIAO_JIEGUO", &poachingEnd},     {"QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA", &poachingOutcome},
    {"QIANGQIN.CHEXIAO_WAQIANGJIAO", &cancelPoaching},
};
}  // namespace

// Refers to the static table above, so the span stays valid for the whole run of the program.
std::span<const GameDataCommand> courtshipCouplesCommands() { return kCommands; }
}  // namespace standin::gamedata
