// The game server's side of the friends screen: the five tabs' lists, the name search, the
// master and apprentice bonds, the good buddy and his rewards, graduation, flowers and friend
// removal. Players and starting bonds come from "social.json"; what a player changes is kept in
// his state (element 75: [seeded, friends, blacklist, master, named buddy, claimed rewards,
// graduated]).
#include <rapidjson/document.h>

#include <algorithm>
#include <functional>
#include <optional>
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
using world_files::intOf;
using world_files::jsonOf;
using world_files::lowerCase;
using world_files::textOf;
namespace gs = game_state;
using gs::intIn;

constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kSocial = 75;
// These slots must match the order in which socialOf pushes its values, because every reader
// indexes the stored array by them.
constexpr SizeType kSeeded = 0, kFriends = 1, kBlacklist = 2, kMaster = 3, kBuddy = 4, kClaimed = 5, kGraduated = 6;
// socialOf treats a shorter stored array as unseeded and rebuilds it from the sample. Raising this
// number therefore drops the friends, buddy and claims that players already have stored, unless
// they are carried over first.
constexpr SizeType kSocialSize = 7;
constexpr int kNoFlower = 29;
constexpr int kBadBuddyId = 80;
constexpr int kNotReached = 83;
constexpr int kClaimedCode = 43;
constexpr int kNotReady = 36;
constexpr int kCoins = 1;
constexpr int kIngots = 2;
// "JH" and at least six digits, as ownBuddyId builds it.
constexpr std::size_t kBuddyIdLength = 8;
constexpr std::size_t kMaxSearchBytes = 64;
// Flowers are ordinary resources: the type a request sends is also the resource number that
// sendFlower reads and lowers.
constexpr int kFirstFlower = 19;
constexpr int kLastFlower = 21;
constexpr SizeType kMessageId = 0;
constexpr SizeType kMessageSender = 2;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "social.json", kMaxSampleBytes);
}

// A missing key, or a parent that is not an object, gives a shared null value instead of failing.
// Lookups can therefore be nested: with no "masters" in the sample, the inner call gives null and
// the outer one gives null again.
const Value& member(const Value& object, const char* key) {
    static const Value none;
    if (!object.IsObject()) return none;
    auto it = object.FindMember(key);
    return it != object.MemberEnd() ? it->value : none;
}

// A missing key and a value of the wrong type both give the shared empty array, so callers can
// loop over the result without checking it.
const Value& arrayOf(const Value& object, const char* key) {
    static const Value empty(rapidjson::kArrayType);
    const Value& v = member(object, key);
    return v.IsArray() ? v : empty;
}

// The result points into the sample document and is not a copy. The first player with the id wins,
// and nullptr means there is none.
const Value* playerOf(const rapidjson::Document& data, int id) {
    for (const Value& p : arrayOf(data, "players").GetArray())
        if (intOf(p, "id", 0) == id) return &p;
    return nullptr;
}

// Callers keep the empty text out: buddyRows skips the lookup when no buddy is named, and
// buddyCandidate demands the full length first.
const Value* playerByBuddyId(const rapidjson::Document& data, const std::string& buddyId) {
    for (const Value& p : arrayOf(data, "players").GetArray())
        if (textOf(p, "buddyId") == buddyId) return &p;
    return nullptr;
}

// Pads the number with zeros on the left to six digits: player 42 becomes "JH000042". A longer
// number is kept whole.
std::string ownBuddyId(int playerId) {
    std::string digits = std::to_string(playerId);
    while (digits.size() < kBuddyIdLength - 2) digits.insert(digits.begin(), '0');
    return "JH" + digits;
}

/// The player's social element, seeded from the sample at first use.
Value& socialOf(rapidjson::Document& state, const rapidjson::Document& data, int playerId) {
    Value& s = gs::arrayAt(state, kSocial);
    auto& alloc = state.GetAllocator();
    // Both tests must hold to keep the stored array. A new player's element fails them and is
    // filled below; later calls return here with the player's own changes intact.
    if (s.Size() >= kSocialSize && intIn(s, kSeeded) == 1) return s;
    // Emptying first matters when a shorter array was stored, since the pushes below must land on
    // slots 0 to 6.
    s.SetArray();
    const std::string key = std::to_string(playerId);
    s.PushBack(1, alloc);
    // These are deep copies made with the state's allocator, so removing a friend later edits the
    // player's own list and leaves the sample as it was.
    Value friends(arrayOf(member(data, "friends"), key.c_str()), alloc);
    Value black(arrayOf(member(data, "blacklist"), key.c_str()), alloc);
    s.PushBack(friends, alloc).PushBack(black, alloc);
    const Value& master = member(member(data, "masters"), key.c_str());
    // 0 stands for no master; tabList and graduate both test for a number above it.
    s.PushBack(master.IsInt() ? master.GetInt() : 0, alloc);
    // The last three slots start as no buddy, no claimed rewards and not graduated.
    s.PushBack(Value("", alloc), alloc).PushBack(Value(rapidjson::kArrayType), alloc).PushBack(0, alloc);
    return s;
}

// Entries that are not integers never match. The first argument must be an array, which arrayOf
// and the seeded slots provide.
bool holds(const Value& ids, int id) {
    return std::any_of(ids.Begin(), ids.End(), [id](const Value& v) { return v.IsInt() && v.GetInt() == id; });
}

/// The client's player record: [id, profile, ranking, flags 3-8, max apprentices, apprentices, buddy].
std::string recordOf(const Value& p, bool applied, bool friendOf, bool rewardReady, bool buddy) {
    const Value& attack = arrayOf(p, "attack");
    const Value& defence = arrayOf(p, "defence");
    const int id = intOf(p, "id", 0);
    ReplyArray profile;
    profile.add(id).add(textOf(p, "name")).add(intOf(p, "portrait", 0)).add(0).add("").add("").add("");
    ReplyArray rank;
    // Each pair goes out second element first: an attack of [10, 25] is sent as 25, 10.
    rank.add(id).add(intIn(attack, 1)).add(intIn(attack, 0)).add(intIn(defence, 1)).add(intIn(defence, 0));
    rank.add(0).add(0).add(0).add(intOf(p, "level", 1)).add(0).add(0).add(textOf(p, "name"));
    rank.add(intOf(p, "portrait", 0)).add(0).add(0).add(intOf(p, "bonus", 0)).add(0).add("");
    ReplyArray r;
    // Positions matter to the reader of this record: applied lands at index 4, friendOf at 5,
    // acceptsApprentices at 6, rewardReady at 8 and buddy at 11, while 3 and 7 are fixed at 0.
    r.add(id).add(profile).add(rank).add(0).add(applied ? 1 : 0).add(friendOf ? 1 : 0);
    r.add(intOf(p, "acceptsApprentices", 0)).add(0).add(rewardReady ? 1 : 0);
    r.add(intOf(p, "maxApprentices", 0)).add(intOf(p, "apprentices", 0)).add(buddy ? 1 : 0);
    return r.text();
}

// Tab 1 and the master search set the mode; the other lists leave it at 0.
struct ListReply {
    ReplyArray rows;
    int mode = 0;
};

std::string listReply(const ListReply& list) {
    return ReplyArray().add(Code::SUCCESS).add(list.rows).add(list.mode).text();
}

/// Copies the player's social element out (seeding it on the way).
std::optional<std::string> withSocial(GameDataServer& server, int playerId,
                                      const std::function<bool(rapidjson::Document&, Value&)>& change) {
    const auto& data = sample(server.world());
    // Carries the verdict of the change out of the callback. It starts as false, so the caller
    // also sees a refusal if the callback is never run.
    bool accepted = false;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // Seeding comes before the change, so a change can index all seven slots. The element it
        // gets is a reference into the live state, and edits to it are edits to the state.
        accepted = change(state, socialOf(state, data, playerId));
        return accepted;
    });
    // The string is always empty; callers look only at whether there is a value. Anything else
    // they need, such as a code or a reply, they capture in the lambda.
    if (!accepted) return std::nullopt;
    return std::string();
}

/// A snapshot of the social element (seeded, saved).
rapidjson::Document snapshot(GameDataServer& server, int playerId) {
    rapidjson::Document copy;
    copy.SetArray();
    withSocial(server, playerId, [&copy](rapidjson::Document&, Value& s) {
        // A deep copy into the copy's own allocator, which keeps the snapshot usable after the
        // callback has ended.
        copy.CopyFrom(s, copy.GetAllocator());
        // Reports a change even though only the seeding may have altered anything; false would
        // tell changeState that the change was refused.
        return true;
    });
    return copy;
}

ListReply tabList(GameDataServer& server, int me, int tab) {
    const auto& data = sample(server.world());
    const rapidjson::Document s = snapshot(server, me);
    const Value& friends = s[kFriends];
    const std::string named = s[kBuddy].IsString() ? s[kBuddy].GetString() : "";
    ListReply out;
    // Drops entries that are not integers, the player himself and ids with no sample player. For
    // player 5, the list [5, 7, "x"] gives one row, for 7, if the sample knows 7. Row order
    // follows the id order.
    auto addIds = [&](const Value& ids, bool rewardReady) {
        for (const Value& id : ids.GetArray())
            if (const Value* p = id.IsInt() && id.GetInt() != me ? playerOf(data, id.GetInt()) : nullptr)
                out.rows.addJson(recordOf(*p, false, holds(friends, id.GetInt()), rewardReady,
                                          !named.empty() && textOf(*p, "buddyId") == named));
    };
    switch (tab) {
        case 0:
            addIds(friends, false);
            break;
        case 1: {
            const int master = intIn(s, kMaster);
            const Value& mine = arrayOf(member(data, "apprentices"), std::to_string(me).c_str());
            // A master takes precedence over apprentices. The mode tells the cases apart: 4 for a
            // player with a master, 1 for one with apprentices, 3 for one with neither, who is
            // shown candidate masters.
            if (master > 0) {
                out.mode = 4;
                // The mode is already 4 here, so a master id that the sample does not know gives
                // an empty list and not the candidates.
                if (const Value* p = playerOf(data, master)) out.rows.addJson(recordOf(*p, false, false, false, false));
            } else if (!mine.Empty()) {
                out.mode = 1;
                addIds(mine, false);
            } else {
                out.mode = 3;
                addIds(arrayOf(data, "candidateMasters"), false);
            }
            break;
        }
        case 2:
            addIds(s[kBlacklist], false);
            break;
        // Strangers, tab 3: the sample's list without the player's current friends. A friend
        // removed through delFriend shows up here again if the sample lists him as a stranger.
        default: {
            Value others(rapidjson::kArrayType);
            // Lends only its allocator: the storage of others lives in it, so it has to outlast
            // the addIds call below.
            rapidjson::Document scratch;
            for (const Value& id : arrayOf(data, "strangers").GetArray())
                if (id.IsInt() && !holds(friends, id.GetInt())) others.PushBack(id.GetInt(), scratch.GetAllocator());
            addIds(others, false);
            break;
        }
    }
    return out;
}

std::string tabData(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> tab = call.params.integer(0);
    // The range check belongs here because tabList's default branch would answer any other number
    // with the strangers list.
    if (me == 0 || !tab || *tab < 0 || *tab > 3) return CommandServer::codeOnly(Code::FAILED);
    return listReply(tabList(server, me, *tab));
}

/// Players whose name holds the text, letter case aside: tab 3 as strangers, tab 1 as masters.
std::string search(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> tab = call.params.integer(0);
    const std::optional<std::string> text = call.params.text(1);
    // An empty text must be refused: it is found at position 0 of every name and would list all
    // the other players.
    if (me == 0 || !tab || (*tab != 1 && *tab != 3) || !text || text->empty() || text->size() > kMaxSearchBytes)
        return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    const rapidjson::Document s = snapshot(server, me);
    ListReply out;
    // 3 is also the mode tabList uses for candidate masters, so search results for tab 1 arrive as
    // the same kind of list.
    out.mode = *tab == 1 ? 3 : 0;
    // Lowered once here and compared with each lowered name, so "DRA" finds "Sandra".
    const std::string wanted = lowerCase(*text);
    for (const Value& p : arrayOf(data, "players").GetArray())
        if (intOf(p, "id", 0) != me && lowerCase(textOf(p, "name")).find(wanted) != std::string::npos)
            out.rows.addJson(recordOf(p, false, holds(s[kFriends], intOf(p, "id", 0)), false, false));
    return listReply(out);
}

/// The buddy reward rows not yet claimed, progress filled in.
ReplyArray buddyRows(const rapidjson::Document& data, const Value& s) {
    const std::string named = s[kBuddy].IsString() ? s[kBuddy].GetString() : "";
    // Stays null both when no buddy is named and when the sample has no player with that id;
    // progress is 0 in either case.
    const Value* buddy = named.empty() ? nullptr : playerByBuddyId(data, named);
    ReplyArray rows;
    for (const Value& row : arrayOf(data, "buddyRewards").GetArray()) {
        // Nine cells are needed because cell 8, the kind, is read below. Claimed rows are left out
        // altogether, which is why claimBuddyReward has to test for a claim before it searches
        // these rows.
        if (!row.IsArray() || row.Size() < 9 || holds(s[kClaimed], intIn(row, 0))) continue;
        const std::string kind = row[8].IsString() ? row[8].GetString() : "";
        // With a buddy of level 30, a "buddies" row shows 1 and a row of any other kind shows 30.
        // Without a buddy both show 0.
        const int progress = kind == "buddies" ? (buddy ? 1 : 0) : buddy ? intOf(*buddy, "level", 0) : 0;
        ReplyArray r;
        // Cells 0 to 7 go out unchanged. The progress then takes index 8, where the sample row
        // held its kind, so the kind is never sent.
        for (SizeType i = 0; i < 8; ++i) r.addJson(jsonOf(row[i]));
        r.add(progress);
        rows.add(r);
    }
    return rows;
}

std::string jiyouInfo(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    // This reply has no leading code, so a caller without a player gets the same three parts,
    // empty.
    if (me == 0) return ReplyArray().add("").add("").add(ReplyArray()).text();
    const rapidjson::Document s = snapshot(server, me);
    return ReplyArray()
        .add(ownBuddyId(me))
        .add(s[kBuddy].IsString() ? s[kBuddy].GetString() : "")
        .add(buddyRows(sample(server.world()), s))
        .text();
}

/// The sample player a buddy id names, when another player could name him.
const Value* buddyCandidate(GameDataServer& server, const Call& call, int me) {
    const std::optional<std::string> id = call.params.text(0);
    // Refuses a wrong length and the player's own id before any lookup.
    if (!id || id->size() != kBuddyIdLength || *id == ownBuddyId(me)) return nullptr;
    const Value* p = playerByBuddyId(sample(server.world()), *id);
    // The text test above does not cover a sample player who has the caller's number but a
    // different buddy id, so the numbers are compared as well.
    return p && intOf(*p, "id", 0) != me ? p : nullptr;
}

std::string confirmBuddy(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    // Runs the same checks as addBuddy but stores nothing; the reply only gives the name behind
    // the id.
    const Value* p = me ? buddyCandidate(server, call, me) : nullptr;
    if (!p) return CommandServer::codeOnly(kBadBuddyId);
    return ReplyArray().add(Code::SUCCESS).add(textOf(*p, "name")).text();
}

std::string addBuddy(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const Value* p = me ? buddyCandidate(server, call, me) : nullptr;
    if (!p) return CommandServer::codeOnly(kBadBuddyId);
    const std::string named = textOf(*p, "buddyId");
    std::string reply;
    const bool done =
        withSocial(server, me, [&](rapidjson::Document& state, Value& s) {
            // A buddy can be named once. A later attempt is refused and ends as FAILED, with the
            // first buddy kept.
            if (s[kBuddy].IsString() && s[kBuddy].GetStringLength() > 0) return false;
            // The text is copied into the state's allocator because named is a local that ends
            // with this function.
            s[kBuddy].SetString(named.c_str(), state.GetAllocator());
            // Built after the slot is set, so the rows already count the new buddy: a "buddies"
            // row shows 1 here, not 0.
            reply = ReplyArray().add(Code::SUCCESS).add(named).add(buddyRows(sample(server.world()), s)).text();
            return true;
        }).has_value();
    return done ? reply : CommandServer::codeOnly(Code::FAILED);
}

/// Adds `delta` of resource `type`; the exchange record [type, delta, new value, 0].
std::string give(rapidjson::Document& state, int type, int delta) {
    // The total stops at 0, but the record still carries the delta as asked: 5 held and a delta of
    // -8 give a new value of 0 and a delta of -8.
    const int now = std::max(0, gs::resource(state, type) + delta);
    gs::setResource(state, type, now);
    return ReplyArray().add(type).add(delta).add(now).add(0).text();
}

std::string claimBuddyReward(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> rewardId = call.params.integer(0);
    if (me == 0 || !rewardId) return CommandServer::codeOnly(Code::FAILED);
    const auto& data = sample(server.world());
    int code = Code::FAILED;
    ReplyArray records;
    withSocial(server, me, [&](rapidjson::Document& state, Value& s) {
        // Must come before the rows are built. They leave claimed rewards out, so a repeated claim
        // would otherwise find no row and end as FAILED.
        if (holds(s[kClaimed], *rewardId)) {
            code = kClaimedCode;
            return false;
        }
        // Uses the rows the client is shown, parsed back from text, so a claim is judged by the
        // same progress the player sees.
        const ReplyArray rows = buddyRows(data, s);
        rapidjson::Document parsed;
        parsed.Parse(rows.text().c_str());
        for (const Value& row : parsed.GetArray()) {
            if (intIn(row, 0) != *rewardId) continue;
            // Cell 7 is the target and cell 8 the progress. A target of 20 with a progress of 15
            // answers kNotReached and gives nothing; equal numbers pass.
            if (intIn(row, 8) < intIn(row, 7)) {
                code = kNotReached;
                return false;
            }
            // Cell 3 lists what the reward gives: cell 0 of an entry is the resource type and cell
            // 2 the amount. Entries with fewer than three cells are skipped.
            for (const Value& r : row[3].GetArray())
                if (r.IsArray() && r.Size() >= 3) records.addJson(give(state, intIn(r, 0), intIn(r, 2)));
            // The claim is recorded in the same state change as the resources, so the two are
            // accepted together.
            s[kClaimed].PushBack(*rewardId, state.GetAllocator());
            code = Code::SUCCESS;
            return true;
        }
        // No row has this id: the code is still FAILED and nothing was given.
        return false;
    });
    if (code != Code::SUCCESS) return CommandServer::codeOnly(code);
    return ReplyArray().add(Code::SUCCESS).add(*rewardId).add(records).text();
}

/// Graduation: the master's reward once, the bond then ends. [0, resources, card packet ([] for none)].
std::string graduate(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    // The parameter is an optional, and an empty one does not equal 0, so leaving it out fails
    // too.
    if (me == 0 || call.params.integer(0) != 0) return CommandServer::codeOnly(Code::FAILED);
    const Value& prize = member(sample(server.world()), "graduation");
    int code = Code::FAILED;
    std::string resources;
    withSocial(server, me, [&](rapidjson::Document& state, Value& s) {
        // Tested before the master because graduating sets the master to 0. In the other order a
        // second request would answer kNotReady and not that the reward was taken.
        if (intIn(s, kGraduated) == 1) {
            code = kClaimedCode;
            return false;
        }
        if (intIn(s, kMaster) <= 0) {
            code = kNotReady;
            return false;
        }
        give(state, kCoins, intOf(prize, "coins", 0));
        give(state, kIngots, intOf(prize, "ingots", 0));
        s[kGraduated].SetInt(1);
        // With the master gone, tab 1 moves on to the player's apprentices or, if he has none, the
        // candidate masters.
        s[kMaster].SetInt(0);
        // Taken after both gifts, so the client receives totals that include the prize.
        resources = jsonOf(gs::arrayAt(state, gs::kResources));
        code = Code::SUCCESS;
        return true;
    });
    if (code != Code::SUCCESS) return CommandServer::codeOnly(code);
    return ReplyArray().add(Code::SUCCESS).addJson(resources).add(ReplyArray()).text();
}

std::string masterReward(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> master = call.params.integer(0);
    if (me == 0 || !master) return CommandServer::codeOnly(Code::FAILED);
    // The sample world holds no master reward waiting: the row never offers one.
    return CommandServer::codeOnly(kNotReady);
}

/// Ends the bond with this player's master (the id must be that master).
std::string dissolve(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> master = call.params.integer(0);
    if (me == 0 || !master) return CommandServer::codeOnly(Code::FAILED);
    const bool done = withSocial(server, me, [&](rapidjson::Document&, Value& s) {
                          // An id that is not the stored master changes nothing and ends as
                          // FAILED.
                          if (intIn(s, kMaster) != *master) return false;
                          s[kMaster].SetInt(0);
                          return true;
                      }).has_value();
    return CommandServer::codeOnly(done ? Code::SUCCESS : Code::FAILED);
}

/// Expelling an apprentice: only one of this player's own sample apprentices.
std::string expel(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    if (me == 0 || !id) return CommandServer::codeOnly(Code::FAILED);
    // The sample keys apprentices by the player number as text. A player without an entry gets the
    // empty array, so every id he sends fails.
    const Value& mine = arrayOf(member(sample(server.world()), "apprentices"), std::to_string(me).c_str());
    return CommandServer::codeOnly(holds(mine, *id) ? Code::SUCCESS : Code::FAILED);
}

std::string withdraw(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    // Answers from the sample alone: an id that names a sample player succeeds, and the player's
    // state is not read.
    if (me == 0 || !id || !playerOf(sample(server.world()), *id)) return CommandServer::codeOnly(Code::FAILED);
    return CommandServer::codeOnly(Code::SUCCESS);
}

/// "SJO.AGREE_BAISHI" [sender id, message id, 10]: the message must be one of this player's;
/// the apprentice is the sender that message names, whatever id the row sent.
std::string agreeApprentice(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> messageId = call.params.integer(1);
    if (me == 0 || !messageId || call.params.integer(2) != 10) return CommandServer::codeOnly(Code::FAILED);
    std::string packet;
    server.world().readState(me, [&](const rapidjson::Document& state) {
        const Value* messages = gs::arrayAt(state, gs::kMessages);
        // Without a message list the packet stays empty, which becomes FAILED below.
        if (!messages) return;
        // The size test comes before the sender cell is read, and a sender must be above 0. The
        // loop does not stop at a match, so the last message with the id supplies the packet.
        for (const Value& m : messages->GetArray())
            if (m.IsArray() && m.Size() > kMessageSender && intIn(m, kMessageId) == *messageId &&
                intIn(m, kMessageSender) > 0)
                packet = jsonOf(m);
    });
    if (packet.empty()) return CommandServer::codeOnly(Code::FAILED);
    // The message is wrapped in a list of its own, which gives [SUCCESS, [message]].
    return ReplyArray().add(Code::SUCCESS).add(ReplyArray().addJson(packet)).text();
}

std::string sendFlower(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> target = call.params.integer(0);
    const std::optional<int> type = call.params.integer(1);
    // The type picks the resource to spend, so the range 19 to 21 keeps a request from drawing on
    // coins (1) or ingots (2).
    if (me == 0 || !target || *target == me || !type || *type < kFirstFlower || *type > kLastFlower)
        return CommandServer::codeOnly(Code::FAILED);
    int code = Code::FAILED;
    std::string resources;
    server.world().changeState(me, [&](rapidjson::Document& state) {
        // With one flower left the first request passes and leaves 0; the next one stops here.
        if (gs::resource(state, *type) <= 0) {
            code = kNoFlower;
            return false;
        }
        gs::setResource(state, *type, gs::resource(state, *type) - 1);
        resources = jsonOf(gs::arrayAt(state, gs::kResources));
        code = Code::SUCCESS;
        return true;
    });
    // This refusal also names the flower type, so it cannot go through codeOnly like the others.
    if (code == kNoFlower) return ReplyArray().add(kNoFlower).add(*type).text();
    if (code != Code::SUCCESS) return CommandServer::codeOnly(code);
    return ReplyArray().add(Code::SUCCESS).addJson(resources).text();
}

std::string delFriend(GameDataServer& server, const Call& call) {
    const int me = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    if (me == 0 || !id) return CommandServer::codeOnly(Code::FAILED);
    const bool done = withSocial(server, me, [&](rapidjson::Document&, Value& s) {
                          Value& friends = s[kFriends];
                          for (auto it = friends.Begin(); it != friends.End(); ++it)
                              if (it->IsInt() && it->GetInt() == *id) {
                                  // Erasing invalidates the iterator, so the loop must end here.
                                  // One entry is removed, and the rest keep their order.
                                  friends.Erase(it);
                                  return true;
                              }
                          return false;
                      }).has_value();
    return CommandServer::codeOnly(done ? Code::SUCCESS : Code::FAILED);
}

// Pairs each command name with its handler; a new handler needs a row here to be part of what
// socialCommands returns.
constexpr GameDataCommand kCommands[] = {
    {"SJO.GETDATA_BY_TAB_TYPE", &tabData},
    {"SJO.SEARCH", &search},
    {"SJO.AGREE_BAISHI", &agreeApprentice},
    {"SJO.CHEXIAO_BAISHI", &withdraw},
    {"SJO.SHITU_ZHUCHU", &expel},
    {"SJO.SHITU_JIECHU", &dissolve},
    {"SJO.SHIFU_JIANGLI", &masterReward},
    {"SJO.GET_JIYOUINFO", &jiyouInfo},
    {"SJO.ADD_HAOJIYOUQUEREN", &confirmBuddy},
    {"SJO.ADD_HAOJIYOU", &addBuddy},
    {"SJO.LINGQU_JIYOUREWARD", &claimBuddyReward},
    {"SJO.CHUSHI", &graduate},
    {"SJO.SEND_FLOWER", &sendFlower},
    {"SJO.DELFRIEND", &delFriend},
};
}  // namespace

// The span points at a constant array with static lifetime, so it stays valid for as long as the
// program runs.
std::span<const GameDataCommand> socialCommands() { return kCommands; }
}  // namespace standin::gamedata
