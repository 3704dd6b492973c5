// The game server's side of courtship notices: the notice list (the sample world's notices
// and the player's own), joining one, its participants and their contests, the notice items
// and divorce letters (resource 17) and their purchase. What a player did lives in his state
// element 73: [{"joined", "published": {"wanted", "time"}, "entries": {publisher:
// {"points", "last"}}}]. A contest pays by the result the fight data recorded.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <string_view>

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
// The couples commands keep their poaching in this same state element, inside the same object.
// Both files must therefore use the same index, and neither may replace the object while it holds
// the other's members.
constexpr SizeType kCourtship = 73;
// Passed to takeFightResult together with the opponent's id. The couples commands settle their
// fights under the same number.
constexpr int kFightType = 3;
constexpr int kIngots = 2;
constexpr int kNoticeItems = 16;
constexpr int kLetters = 17;
constexpr int kNoIngots = 18;
constexpr int kFailed = 1;
// In seconds, like every time here: 10800 is three hours. Only join tests it; the lists still show
// older notices.
constexpr int kLifetime = 10800;
constexpr int kCoolDown = 300;
// Sent as the seconds since the last contest when there was none. It lies far above kCoolDown, so
// it can't be mistaken for a recent fight.
constexpr int kNeverFought = 100000;
constexpr const char* kUnknown = "No such courtship notice.";
constexpr const char* kExpired = "This courtship notice has expired.";
constexpr const char* kTaken = "You already take part in a courtship.";
constexpr const char* kPartnered = "You already have a partner.";
constexpr const char* kOwn = "You cannot court yourself.";
constexpr const char* kGender = "The publisher asks for someone else.";

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "courtship.json", kMaxSampleBytes);
}

// Seconds since the Unix epoch, capped at INT_MAX before the narrowing cast, because replies and
// state members hold times as int.
int now() {
    const auto s =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<int>(std::min<long long>(s, INT_MAX));
}

/// The courtship object of the state (element 73 holds it as its one element), made when missing.
Value& courtshipOf(rapidjson::Document& state) {
    Value& holder = gs::arrayAt(state, kCourtship);
    auto& a = state.GetAllocator();
    // Anything other than an object in the first place is discarded along with the rest of the
    // array, so the code below can rely on holder[0] being an object.
    if (holder.Empty() || !holder[0].IsObject()) {
        holder.Clear();
        holder.PushBack(Value(rapidjson::kObjectType), a);
    }
    Value& slot = holder[0];
    for (const char* key : {"joined"})
        if (!slot.HasMember(key)) {
            // The name is copied into the document's allocator, and AddMember then moves it out of
            // the local value.
            Value name(key, a);
            slot.AddMember(name, Value(0), a);
        }
    // Contests index "entries" directly, and rapidjson asserts on a missing member, so it has to
    // exist before this returns. The couples commands may have created the object without it.
    if (!slot.HasMember("entries")) slot.AddMember("entries", Value(rapidjson::kObjectType), a);
    return slot;
}

// Read-only counterpart of courtshipOf: it creates nothing and gives null when the player has no
// courtship object. The pointer leads into the state, so it is used only inside the readState
// callback.
const Value* courtshipIn(const rapidjson::Document& state) {
    const Value* holder = gs::arrayAt(state, kCourtship);
    return holder && !holder->Empty() && (*holder)[0].IsObject() ? &(*holder)[0] : nullptr;
}

// A missing member, a value that isn't an int and an object that isn't one all read as 0. That
// fits the callers, for whom 0 means no publisher joined, no points or never fought.
int memberInt(const Value& object, const char* key) {
    auto it = object.IsObject() ? object.FindMember(key) : Value::ConstMemberIterator();
    return object.IsObject() && it != object.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

// Overwrites a present member in place and adds it otherwise. The check matters because AddMember
// in rapidjson doesn't look for duplicates and would store a second member of the same name.
void setMember(rapidjson::Document& state, Value& object, const char* key, int value) {
    if (object.HasMember(key))
        object[key].SetInt(value);
    else {
        Value name(key, state.GetAllocator());
        object.AddMember(name, Value(value), state.GetAllocator());
    }
}

/// A copy of the player's state, read once per command.
struct Player {
    int id = 0;
    std::string name;
    int sex = 1;
    int portrait = 0;
    int partner = 0;
    int luck = 0;
    int ring = 0;
    int items = 0;
    int letters = 0;
    // Id of the publisher whose notice the player joined, 0 for none. It also selects which of the
    // stored entries fills `points` and `last`.
    int joined = 0;
    // Set by the mere presence of a "published" object; its age isn't considered. While it is set,
    // the player can neither join a notice nor publish another.
    bool published = false;
    int wanted = 2;
    int publishedAt = 0;
    int points = 0;
    // Time of the last contest for the joined publisher in epoch seconds, 0 when there was none.
    int last = 0;
};

// Gathers what the commands need into plain values, so nothing points into the state once the read
// is over. Commands decide on this copy first and open changeState only when they mean to write.
// Members the state lacks keep the defaults of Player or become 0.
Player readPlayer(GameDataServer& server, int id) {
    Player p;
    p.id = id;
    server.world().readState(id, [&](const rapidjson::Document& state) {
        if (const Value* profile = gs::arrayAt(state, gs::kProfile); profile && profile->IsArray()) {
            if (profile->Size() > 1 && (*profile)[1].IsString()) p.name = (*profile)[1].GetString();
            p.portrait = intIn(*profile, 2);
            p.sex = intIn(*profile, 3);
        }
        p.partner = scalarAt(state, gs::kPartner);
        p.luck = scalarAt(state, gs::kPartnerLuck);
        p.ring = scalarAt(state, gs::kRingLevel);
        p.letters = gs::resource(state, kLetters);
        p.items = gs::resource(state, kNoticeItems);
        const Value* c = courtshipIn(state);
        // A player who never touched courtship has no object; the defaults then stand for not
        // joined, not published and no points.
        if (!c) return;
        p.joined = memberInt(*c, "joined");
        if (auto it = c->FindMember("published"); it != c->MemberEnd() && it->value.IsObject()) {
            p.published = true;
            p.wanted = memberInt(it->value, "wanted");
            p.publishedAt = memberInt(it->value, "time");
        }
        if (auto it = c->FindMember("entries"); it != c->MemberEnd() && it->value.IsObject()) {
            // JSON member names are strings, so entries are keyed by the publisher's id in
            // decimal: joined 501 looks up "501". Entries for other publishers stay in the state
            // but aren't read.
            const std::string key = std::to_string(p.joined);
            if (auto e = it->value.FindMember(key.c_str()); e != it->value.MemberEnd()) {
                p.points = memberInt(e->value, "points");
                p.last = memberInt(e->value, "last");
            }
        }
    });
    return p;
}

// Searches the sample world's notices only. A notice the player published himself is in his state
// and is never found here. The pointer leads into the sample document.
const Value* noticeOf(const rapidjson::Document& data, int publisher) {
    for (const Value& n : arrayOf(data, "notices").GetArray())
        if (intOf(n, "id", 0) == publisher) return &n;
    return nullptr;
}

// Sample notices store an age, not a date, so the time is counted back from `at`: an age of 600
// always shows as published ten minutes before the request.
int publishedAt(const Value& n, int at) { return at - intOf(n, "publishedAgo", 0); }

// The client reads these nine elements by position, so order and count must stay. `published` and
// `at` are both epoch seconds; for a sample notice they differ by exactly its "publishedAgo".
std::string noticeRecord(int id, int wanted, int number, int published, const std::string& name, int sex, int portrait,
                         int at) {
    return ReplyArray()
        .add(id)
        .add(wanted)
        .add(number)
        .add(published)
        .add(name)
        .add(sex)
        .add(portrait)
        .add(at)
        .add("")
        .text();
}

/// Every open notice (the player's own first) whose publisher's name holds `filter`.
std::string notices(GameDataServer& server, const Call& call, const std::string& filter) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    const int at = now();
    const std::string wanted = lowerCase(filter);
    // Both sides are lowered, and the filter may stand anywhere in the name.
    auto matches = [&](const std::string& name) { return lowerCase(name).find(wanted) != std::string::npos; };
    ReplyArray rows;
    if (p.published && matches(p.name))
        rows.addJson(noticeRecord(p.id, p.wanted, 0, p.publishedAt, p.name, p.sex, p.portrait, at));
    for (const Value& n : arrayOf(sample(server.world()), "notices").GetArray()) {
        if (!matches(textOf(n, "name"))) continue;
        int number = static_cast<int>(arrayOf(n, "participants").Size());
        // The sample doesn't know the player, so his own participation is added here: three listed
        // participants become four. participants() appends a row for him in the same way, which
        // keeps the number and the list in step.
        if (p.joined == intOf(n, "id", 0)) ++number;
        rows.addJson(noticeRecord(intOf(n, "id", 0), intOf(n, "wanted", 2), number, publishedAt(n, at),
                                  textOf(n, "name"), intOf(n, "sex", 0), intOf(n, "portrait", 0), at));
    }
    return rows.text();
}

std::string noticeList(GameDataServer& server, const Call& call) { return notices(server, call, ""); }

std::string searchNotices(GameDataServer& server, const Call& call) {
    const std::optional<std::string> name = call.params.text(0);
    // A missing or empty name gives an empty list and doesn't fall back to the full one.
    if (!name || name->empty()) return ReplyArray().text();
    return notices(server, call, *name);
}

std::string partner(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    // The order is partner, ring, luck; poachingOutcome sends luck before ring, so the two replies
    // can't share a builder.
    return ReplyArray().add(p.partner).add(p.ring).add(p.luck).text();
}

std::string target(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    // 0 tells that the player has joined nobody.
    return ReplyArray().add(readPlayer(server, id).joined).text();
}

std::string participantRecord(int id, int publisher, int points, int since, const std::string& name, int sex,
                              int portrait) {
    return ReplyArray()
        .add(id)
        .add(publisher)
        .add(points)
        .add(since)
        .add(name)
        .add(sex)
        .add(portrait)
        .add(0)
        .add("")
        .text();
}

std::string participants(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> publisher = call.params.integer(0);
    if (id == 0 || !publisher) return ReplyArray().text();
    const Player p = readPlayer(server, id);
    ReplyArray rows;
    if (const Value* n = noticeOf(sample(server.world()), *publisher)) {
        for (const Value& q : arrayOf(*n, "participants").GetArray())
            rows.addJson(participantRecord(intOf(q, "id", 0), *publisher, intOf(q, "points", 0), intOf(q, "since", 0),
                                           textOf(q, "name"), intOf(q, "sex", 1), intOf(q, "portrait", 0)));
    }
    if (p.joined == *publisher) {
        // Sends elapsed seconds, not a date: a contest 120 seconds ago gives 120, and a player
        // without one gets kNeverFought.
        const int since = p.last > 0 ? now() - p.last : kNeverFought;
        rows.addJson(participantRecord(p.id, *publisher, p.points, since, p.name, p.sex, p.portrait));
    }
    return rows.text();
}

// Each reply is a pair of message and publisher id, without a separate code: a refusal differs
// from success only in its text. The checks run from the request itself to the player's state, and
// the first that fails picks the message.
std::string join(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> publisher = call.params.integer(0);
    const auto& data = sample(server.world());
    const Value* n = publisher ? noticeOf(data, *publisher) : nullptr;
    if (id == 0 || !publisher) return ReplyArray().add(kUnknown).add(0).text();
    // Tested before the lookup result, since the player's own notice isn't among the sample's and
    // would otherwise be reported as unknown.
    if (*publisher == id) return ReplyArray().add(kOwn).add(*publisher).text();
    if (!n) return ReplyArray().add(kUnknown).add(*publisher).text();
    const Player p = readPlayer(server, id);
    if (p.partner > 0) return ReplyArray().add(kPartnered).add(*publisher).text();
    if (p.joined > 0 || p.published) return ReplyArray().add(kTaken).add(*publisher).text();
    const int wanted = intOf(*n, "wanted", 2);
    // 2 accepts everyone; 0 and 1 must equal the player's own value.
    if (wanted != 2 && wanted != p.sex) return ReplyArray().add(kGender).add(*publisher).text();
    // With publishedAt counted back from now, this comes down to the notice's age: 3600 is still
    // open for another 7200 seconds, while 10800 or more is refused.
    if (publishedAt(*n, now()) + kLifetime <= now()) return ReplyArray().add(kExpired).add(*publisher).text();
    const bool joined = server.world().changeState(id, [&](rapidjson::Document& state) {
        Value& c = courtshipOf(state);
        // Only the target is stored. The entry with points and time is made by the first contest,
        // and an older entry for the same publisher counts again.
        setMember(state, c, "joined", *publisher);
        return true;
    });
    if (!joined) return ReplyArray().add(kUnknown).add(*publisher).text();
    return ReplyArray().add(textOf(data, "joinAccepted")).add(*publisher).text();
}

// Settles one contest against a participant of the joined notice and replies with the change in
// points. Every refusal replies 0: an unlisted opponent, a cool-down still running or no recorded
// fight.
std::string contest(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> opponent = call.params.integer(1);
    const auto& data = sample(server.world());
    if (id == 0 || !opponent) return ReplyArray().add(0).text();
    const Player p = readPlayer(server, id);
    const Value* n = noticeOf(data, p.joined);
    bool listed = false;
    if (n)
        for (const Value& q : arrayOf(*n, "participants").GetArray()) listed = listed || intOf(q, "id", 0) == *opponent;
    // A `last` of 0 means no contest yet and skips the wait. Otherwise 299 seconds since the last
    // one are too few and 300 are enough.
    if (!listed || (p.last > 0 && now() - p.last < kCoolDown)) return ReplyArray().add(0).text();
    int value = 0;
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int result = gs::takeFightResult(state, kFightType, *opponent);
        // A negative result means there is no fight to settle, so neither points nor the cool-down
        // change.
        if (result < 0) return false;
        // 1 is a win; any other result that isn't negative counts as a loss. Unless the sample
        // sets its own values, these are worth 5 and -3.
        value = result == 1 ? intOf(data, "winValue", 5) : intOf(data, "loseValue", -3);
        Value& c = courtshipOf(state);
        auto& a = state.GetAllocator();
        Value& entries = c["entries"];
        const std::string key = std::to_string(p.joined);
        // The key lives in a local string, so the new member needs its own copy in the document's
        // allocator.
        if (!entries.HasMember(key.c_str())) {
            Value name(key.c_str(), a);
            entries.AddMember(name, Value(rapidjson::kObjectType), a);
        }
        // Looked up only after the possible AddMember, which may move the members of `entries` and
        // would leave an earlier reference dangling.
        Value& entry = entries[key.c_str()];
        // The total stops at 0 while the reply carries the full change: 2 points and a loss of 3
        // store 0 and send -3.
        setMember(state, entry, "points", std::max(0, p.points + value));
        // Written after wins and losses alike, so both start the cool-down.
        setMember(state, entry, "last", now());
        return true;
    });
    return ReplyArray().add(value).text();
}

std::string publish(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    const std::optional<int> gender = call.params.integer(0);
    if (id == 0 || !gender || *gender < 0 || *gender > 2) return ReplyArray().add(kFailed).text();
    const Player p = readPlayer(server, id);
    // One courtship at a time: a partner, a joined notice or a notice of his own each rule out
    // publishing, and it costs one notice item.
    if (p.partner > 0 || p.joined > 0 || p.published || p.items < 1) return ReplyArray().add(kFailed).text();
    const bool done = server.world().changeState(id, [&](rapidjson::Document& state) {
        Value& c = courtshipOf(state);
        auto& a = state.GetAllocator();
        const int items = gs::resource(state, kNoticeItems);
        // The count is read again from the live state because the earlier check used a copy; the
        // item is spent only if it is still there.
        if (items < 1) return false;
        gs::setResource(state, kNoticeItems, items - 1);
        Value notice(rapidjson::kObjectType);
        notice.AddMember("wanted", *gender, a);
        notice.AddMember("time", now(), a);
        // AddMember would not replace an existing member, so the old one is removed first to keep
        // a single "published".
        c.RemoveMember("published");
        c.AddMember("published", notice, a);
        return true;
    });
    return ReplyArray().add(done ? 0 : kFailed).text();
}

// The pair [0, count] is wrapped once more by the two count queries, giving [[0, count]], and
// stands as the third element of a purchase reply.
std::string countOf(int count) { return ReplyArray().add(0).add(count).text(); }

std::string noticeItems(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    return ReplyArray().addJson(countOf(readPlayer(server, id).items)).text();
}

std::string letters(GameDataServer& server, const Call& call) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().text();
    return ReplyArray().addJson(countOf(readPlayer(server, id).letters)).text();
}

/// One more of resource `type` for `price` ingots: [0, ingot change, [0, count]], or [18].
std::string buy(GameDataServer& server, const Call& call, int type, const char* priceKey) {
    const int id = server.playerOf(call);
    if (id == 0) return ReplyArray().add(kFailed).text();
    const int price = intOf(sample(server.world()), priceKey, 50);
    // Set up front as the answer for a purchase that doesn't go through; only the successful path
    // below replaces it.
    std::string reply = ReplyArray().add(kNoIngots).text();
    server.world().changeState(id, [&](rapidjson::Document& state) {
        const int ingots = gs::resource(state, kIngots);
        if (ingots < price) return false;
        gs::setResource(state, kIngots, ingots - price);
        // The notice items and the letters are the player's resources, the ones the shop sells.
        const int count = gs::addClamped(gs::resource(state, type), 1);
        gs::setResource(state, type, count);
        // Holding 120 ingots at a price of 50 with 3 items already owned gives [0, [2, -50, 70,
        // 0], [0, 4]].
        reply = ReplyArray()
                    .add(0)
                    .add(ReplyArray().add(kIngots).add(-price).add(ingots - price).add(0))
                    .addJson(countOf(count))
                    .text();
        return true;
    });
    return reply;
}

std::string buyNoticeItem(GameDataServer& server, const Call& call) {
    return buy(server, call, kNoticeItems, "noticeItemPrice");
}

std::string buyLetter(GameDataServer& server, const Call& call) { return buy(server, call, kLetters, "letterPrice"); }

// Pairs each command name with its handler. The names are what the client sends, so a changed name
// cuts off its command.
constexpr GameDataCommand kCommands[] = {
    {"QIANGQIN.GET_XIALV", &partner},
    {"QIANGQIN.GET_ZHAOQIN_LIST", &noticeList},
    {"QIANGQIN.SEARCH_ZHAOQINZHE", &searchNotices},
    {"QIANGQIN.GET_QIANGQIN_TARGET_UID", &target},
    {"QIANGQIN.CHAKAN_QIANGQIN_CANYUZHE", &participants},
    {"QIANGQIN.CANJIA_QIANGQIN", &join},
    {"QIANGQIN.QIANGQIN_ZHANDOU_JIEGUO", &contest},
    {"QIANGQIN.SHIYONG_ZHAOQINBANG", &publish},
    {"QIANGQIN.GET_ZHAOQINBANG", &noticeItems},
    {"QIANGQIN.GOUMAI_ZHAOQINBANG", &buyNoticeItem},
    {"QIANGQIN.GET_XIUSHU", &letters},
    {"QIANGQIN.GOUMAI_XIUSHU", &buyLetter},
};
}  // namespace

// The span refers to the constexpr table, which lives as long as the program, so callers may keep
// it.
std::span<const GameDataCommand> courtshipCommands() { return kCommands; }
}  // namespace standin::gamedata
