// The game server's side of the mailbox: pages of messages by kind, reading, answering friend
// and apprentice requests, sending, deleting and claiming gifts. The mailbox is the player's
// message list (state element kMessages, read and unread), joined once with the messages of
// "mail.json" (the mark in element kMailState); gifts are the state's gift list.
#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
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

// Cap of 1,048,576 bytes handed to sampleObject for both mail.json and social.json.
constexpr std::size_t kMaxSampleBytes = 1 << 20;
// Stands for every kind. It lies outside the kinds 0 to 2 that deleteAll accepts, so it cannot be
// mistaken for a real one.
constexpr int kAll = 999;
// Answer of controlMessage when the request already carries an answer.
constexpr int kCodeAnswered = 33;
// Answer of sendMessage when the receiver is on the sample's "refusers" list.
constexpr int kCodeRefused = 44;
// The range of card ids that gifts may use, both ends included: 49 ids. nextCardId ignores card
// rows whose id lies outside it.
constexpr int kFirstCardId = 2601;
constexpr int kLastCardId = 2649;
constexpr int kStaminaPill = 11, kEnergyPill = 12, kFragment = 10, kCard = 5;
// Position of the pill count inside the stamina and the inner energy counters; grant pads a
// shorter counter with zeros up to it.
constexpr SizeType kPills = 4;
// Checked by sendMessage before it stores a message. The sample messages join without this check.
constexpr std::size_t kMaxMailbox = 200;
// Our element: [1] once the sample messages joined the mailbox.
constexpr SizeType kMailState = 74;
// A message packet: [id, sender, counterpart, text, answer, read, subtype, kind, category, 0, age].
constexpr SizeType kId = 0, kAnswer = 4, kRead = 5, kSubtype = 6, kKind = 7, kCategory = 8, kAge = 10;

const rapidjson::Document& sample(const World& world) {
    return world_files::sampleObject(world.worldDir(), "mail.json", kMaxSampleBytes);
}

// Looks a key up without creating it. The object test comes first because RapidJSON's FindMember
// may only be called on an object, and callers pass documents whose shape is not known yet.
const Value* member(const Value& object, const char* key) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// At least 1, whatever the sample says, because pageReply divides by it.
int pageSize(const World& world) { return std::max(1, world_files::intOf(sample(world), "pageSize", 8)); }

/// The sample sender record of a player id ("0" for system mail), as JSON, or the null marker.
std::string senderJson(const World& world, int playerId) {
    // The keys of "senders" are player ids written as text, so the id is turned into a string for
    // the lookup. sendMessage also compares the result with "null" to learn whether an id is a
    // sample sender.
    const Value* senders = member(sample(world), "senders");
    const Value* sender = senders ? member(*senders, std::to_string(playerId).c_str()) : nullptr;
    return sender ? jsonOf(*sender) : "null";
}

/// The caller's mailbox, joined with the sample messages on first use.
Value& mailbox(rapidjson::Document& state, const World& world) {
    Value& mine = gs::arrayAt(state, kMailState);
    Value& box = gs::arrayAt(state, gs::kMessages);
    // The mark decides, not an empty mailbox: a player who deletes everything does not get the
    // sample messages back.
    if (!mine.Empty()) return box;
    auto& alloc = state.GetAllocator();
    // Set before the list is looked at, so a sample without a "messages" array counts as joined
    // too.
    mine.PushBack(1, alloc);
    if (const Value* list = member(sample(world), "messages"); list && list->IsArray())
        for (const Value& m : list->GetArray()) {
            // Used twice in the packet: to find the sender record and as the counterpart's id. The
            // zeros for answer and read make a sample message arrive unanswered and unread.
            const int from = world_files::intOf(m, "from", 0);
            ReplyArray packet;
            packet.add(world_files::intOf(m, "id", 0)).addJson(senderJson(world, from)).add(from);
            packet.add(world_files::textOf(m, "text")).add(0).add(0).add(world_files::intOf(m, "subtype", 0));
            packet.add(world_files::intOf(m, "kind", 1)).add(world_files::intOf(m, "category", 0)).add(0);
            packet.add(world_files::intOf(m, "age", 0));
            // The row has an allocator of its own that ends with this scope. The copy made with
            // the state's allocator is what lets the message outlive it.
            rapidjson::Document row;
            row.Parse(packet.text().c_str());
            box.PushBack(Value(row, alloc), alloc);
        }
    return box;
}

// Guarantees nine elements and an integer id, so callers may index up to kCategory directly. kAge
// lies beyond that and is not covered.
bool isMessage(const Value& m) { return m.IsArray() && m.Size() > kCategory && m[kId].IsInt(); }

// Returns the first message with this id as a pointer into the mailbox, so it must not be kept
// across an insertion or deletion there.
Value* messageOf(Value& box, int id) {
    for (Value& m : box.GetArray())
        if (isMessage(m) && m[kId].GetInt() == id) return &m;
    return nullptr;
}

/// [code, page of `kind` (kAll: every kind), unread messages, page count].
std::string pageReply(GameDataServer& server, const Call& call, int kind, int page) {
    // Builds its answer inside changeState, not readState, because mailbox() may have to add the
    // sample messages first. The reply stays FAILED if the callback does not run.
    const int playerId = server.playerOf(call);
    const int size = pageSize(server.world());
    std::string reply = CommandServer::codeOnly(Code::FAILED);
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& box = mailbox(state, server.world());
        // Pointers into the mailbox: sorting them orders the page and leaves the stored order as
        // it is.
        std::vector<const Value*> shown;
        ReplyArray unread;
        for (const Value& m : box.GetArray()) {
            if (!isMessage(m)) continue;
            // The two lists are filled independently: `shown` follows the wanted kind, while
            // `unread` takes unread messages of every kind, whatever kind or page was asked for.
            if (kind == kAll || intIn(m, kKind) == kind) shown.push_back(&m);
            if (intIn(m, kRead) == 0) unread.addJson(jsonOf(m));
        }
        // Newest first, as a mailbox reads.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Value* a, const Value* b) { return intIn(*a, kAge) < intIn(*b, kAge); });
        const int count = static_cast<int>(shown.size());
        // Division rounded up: with 8 to a page, 17 messages give (17 + 7) / 8 = 3 pages, and an
        // empty list gives 7 / 8 = 0.
        const int pages = (count + size - 1) / size;
        ReplyArray list;
        // With 17 messages and 8 to a page, page 2 starts at 16 and holds one message. Pages count
        // from 0, and one past the end gives an empty list with SUCCESS.
        for (int i = page * size; i >= 0 && i < count && i < (page + 1) * size; ++i) list.addJson(jsonOf(*shown[i]));
        reply = ReplyArray().add(Code::SUCCESS).add(list).add(unread).add(pages).text();
        return true;
    });
    return reply;
}

std::string getAll(GameDataServer& server, const Call& call) {
    // The page is the second parameter here, as in getByType, which lets both share pageReply.
    const std::optional<int> page = call.params.integer(1);
    if (server.playerOf(call) == 0 || !page || *page < 0) return CommandServer::codeOnly(Code::FAILED);
    return pageReply(server, call, kAll, *page);
}

std::string getByType(GameDataServer& server, const Call& call) {
    const std::optional<int> kind = call.params.integer(0);
    const std::optional<int> page = call.params.integer(1);
    // Kinds other than 0 and 1 are refused, which also keeps a client from passing kAll through
    // this command.
    if (server.playerOf(call) == 0 || !kind || (*kind != 0 && *kind != 1) || !page || *page < 0)
        return CommandServer::codeOnly(Code::FAILED);
    return pageReply(server, call, *kind, *page);
}

std::string giftList(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    if (playerId == 0) return CommandServer::codeOnly(Code::FAILED);
    // Stays "[]" when the state has no gift list, so the client gets an empty list and not an
    // error.
    std::string gifts = "[]";
    server.world().readState(playerId, [&](const rapidjson::Document& state) {
        if (const Value* list = gs::arrayAt(state, gs::kGifts)) gifts = jsonOf(*list);
    });
    // The list becomes the one element of an outer array: no gifts reads [[]].
    return ReplyArray().addJson(gifts).text();  // no code: the list itself
}

int nextCardId(rapidjson::Document& state) {
    // Ends one above the highest id in use, whatever the order of the rows: 2601 and 2603 give
    // 2604, and the gap at 2602 is not filled. Once 2649 is taken the result would be 2650, so 0
    // is returned for "none left".
    int id = kFirstCardId;
    for (const Value& row : gs::cardRows(state).GetArray())
        if (intIn(row, 1) >= id && intIn(row, 1) <= kLastCardId) id = intIn(row, 1) + 1;
    return id <= kLastCardId ? id : 0;
}

/// Grants one reward line [type, amount, id, extra]; its change record, or "" when it cannot.
std::string grant(rapidjson::Document& state, const Value& line) {
    // The meaning of `id` depends on the type: the card's own number for a card, the manual for a
    // fragment. Pills and resources do not use it.
    const int type = intIn(line, 0), amount = intIn(line, 1), id = intIn(line, 2);
    auto& alloc = state.GetAllocator();
    // Refuses zero and negative amounts, so a gift line cannot take anything away.
    if (amount <= 0) return "";
    if (type == kCard) {
        // Goes into position 1 of the new row, the place nextCardId reads, so the next card
        // granted from the same gift gets a different id.
        const int userCardId = nextCardId(state);
        if (userCardId == 0) return "";
        ReplyArray card;
        card.add(0).add(userCardId).add(1).add(0).add(0).add(0).add(5).add(id);
        card.add(120).add(150).add(90).add(110).add(1).add(3);
        rapidjson::Document row;
        row.Parse(card.text().c_str());
        // Copied into the state's allocator, since `row` and its memory end with this block.
        gs::cardRows(state).PushBack(Value(row, alloc), alloc);
        return ReplyArray().add(kCard).add(1).add(0).add(card).text();
    }
    if (type == kFragment) {
        const int part = intIn(line, 3);
        Value& parts = gs::arrayAt(state, gs::kBookParts);
        Value* record = nullptr;
        for (Value& p : parts.GetArray())
            if (intIn(p, 0) == id && intIn(p, 1) == part && p.Size() >= 3) record = &p;
        // A missing record is added with a count of 0, and the shared step below adds the amount:
        // a first grant of 3 ends as [id, part, 3]. PushBack moves `fresh` into the list and
        // leaves it null, so `record` must point at the stored element.
        if (!record) {
            Value fresh(rapidjson::kArrayType);
            fresh.PushBack(id, alloc).PushBack(part, alloc).PushBack(0, alloc);
            parts.PushBack(fresh, alloc);
            record = &parts[parts.Size() - 1];
        }
        // A count that is not an integer is refused, not overwritten; the refusal makes claimGift
        // give up the whole gift.
        if (!(*record)[2].IsInt()) return "";
        (*record)[2].SetInt(addClamped((*record)[2].GetInt(), amount));
        return ReplyArray().add(kFragment).add(amount).add(0).add(ReplyArray().addJson(jsonOf(*record))).text();
    }
    if (type == kStaminaPill || type == kEnergyPill) {
        Value& counter = gs::arrayAt(state, type == kStaminaPill ? gs::kStamina : gs::kInnerEnergy);
        while (counter.Size() <= kPills) counter.PushBack(0, alloc);
        // The record sent back carries both the amount and the new total, so the client can show
        // the gain and set its counter.
        const int value = addClamped(intIn(counter, kPills), amount);
        counter[kPills].SetInt(value);
        return ReplyArray().add(type).add(amount).add(value).add(0).text();
    }
    // What is left must be a plain resource. A type without a position among the resources is
    // refused, and with it the whole gift.
    if (!gs::resourcePosition(type)) return "";
    const int value = addClamped(gs::resource(state, type), amount);
    gs::setResource(state, type, value);
    return ReplyArray().add(type).add(amount).add(value).add(0).text();
}

std::string claimGift(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> giftId = call.params.integer(0);
    if (playerId == 0 || !giftId) return CommandServer::codeOnly(Code::FAILED);
    std::string reply = CommandServer::codeOnly(Code::FAILED);
    // Filled only when the claim succeeds. Giving away the last gift leaves "[]", which is not
    // empty text, so the other sessions are still told.
    std::string left;
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& gifts = gs::arrayAt(state, gs::kGifts);
        for (SizeType i = 0; i < gifts.Size(); ++i) {
            const Value& gift = gifts[i];
            if (!gift.IsArray() || intIn(gift, 0) != *giftId) continue;
            // A gift needs its reward lines as an array in position 2; one without them is refused
            // and stays in the list.
            if (gift.Size() < 3 || !gift[2].IsArray()) return false;
            ReplyArray records;
            for (const Value& line : gift[2].GetArray()) {
                // The lines are granted in order and their change records collected in that same
                // order for the reply.
                const std::string record = grant(state, line);
                if (record.empty()) return false;  // a refusal undoes every line
                records.addJson(record);
            }
            // Comes after the grants because `gift` refers into this list. The return just below
            // ends the loop before the shifted indexes could matter, and a second claim of the
            // same id no longer finds the gift.
            gifts.Erase(gifts.Begin() + i);
            reply = ReplyArray().add(Code::SUCCESS).add(*giftId).add(records).text();
            left = jsonOf(gifts);
            return true;
        }
        return false;
    });
    // The player's other sessions learn the gift is gone.
    if (!left.empty())
        for (int client : server.pushClients().othersOf(server.loopback(), call.client, playerId))
            server.pushClients().push(server.loopback(), client, "MSG_SERVER_OP.NEW_GIFTINFO_N",
                                      ReplyArray().addJson(left).text());
    return reply;
}

std::string readMessage(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> id = call.params.integer(0);
    if (playerId == 0 || !id) return CommandServer::codeOnly(Code::FAILED);
    std::string reply = CommandServer::codeOnly(Code::FAILED);
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        // Opening the mailbox first lets a sample message be read even when this is the player's
        // first mail command.
        Value* m = messageOf(mailbox(state, server.world()), *id);
        if (!m || !(*m)[kRead].IsInt()) return false;
        (*m)[kRead].SetInt(1);
        // The reply holds the message as it stands after the change, wrapped in an array. Reading
        // a message again succeeds and gives the same answer.
        reply = ReplyArray().add(Code::SUCCESS).add(ReplyArray().addJson(jsonOf(*m))).text();
        return true;
    });
    return reply;
}

/// The caller's own sender record: id, profile, an empty ranking and no flags.
std::string selfSender(const rapidjson::Document& state, int playerId) {
    const Value* profile = gs::arrayAt(state, gs::kProfile);
    ReplyArray rank;
    // The places are filled with zeros so that the record keeps its length: 18 in the ranking,
    // then nine flags, which makes 12 elements in the whole record.
    for (int i = 0; i < 18; ++i) rank.add(0);
    ReplyArray sender;
    sender.add(playerId).addJson(profile ? jsonOf(*profile) : "null").add(rank);
    for (int i = 0; i < 9; ++i) sender.add(0);
    return sender.text();
}

/// Whether `id` is one of the friends screen's sample players (they take messages too).
bool socialPlayer(const World& world, int id) {
    // Entries without an integer id are passed over, and a file without a "players" array means no
    // such player.
    const rapidjson::Document& social = world_files::sampleObject(world.worldDir(), "social.json", kMaxSampleBytes);
    const Value* players = social.IsObject() ? member(social, "players") : nullptr;
    if (!players || !players->IsArray()) return false;
    for (const Value& p : players->GetArray())
        if (p.IsObject() && p.HasMember("id") && p["id"].IsInt() && p["id"].GetInt() == id) return true;
    return false;
}

std::string sendMessage(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> to = call.params.integer(0);
    const std::optional<int> first = call.params.integer(1);
    const std::optional<int> second = call.params.integer(2);
    const std::optional<std::string> text = call.params.text(3);
    const World& world = server.world();
    // Counted in bytes, not characters, so characters encoded in several bytes use the limit up
    // faster.
    const int maxBytes = world_files::intOf(sample(world), "maxTextBytes", 120);
    if (playerId == 0 || !to || !first || !second || !text || *to == playerId || *to <= 0 ||
        static_cast<int>(text->size()) > maxBytes)
        return CommandServer::codeOnly(Code::FAILED);
    // Asked before the check that the receiver exists, so an id on this list gets the refusal code
    // even if nothing else knows it.
    if (const Value* refusers = member(sample(world), "refusers"); refusers && refusers->IsArray())
        for (const Value& r : refusers->GetArray())
            if (r.IsInt() && r.GetInt() == *to) return CommandServer::codeOnly(kCodeRefused);
    // A receiver counts as known from one of three sources: the world's players, the sample
    // senders of mail.json or the sample players of social.json.
    const bool known =
        server.world().playerById(*to).has_value() || senderJson(world, *to) != "null" || socialPlayer(world, *to);
    if (!known) return CommandServer::codeOnly(Code::FAILED);
    // A friend request ([1, 0]) arrives as one; anything else as a private message.
    const bool friendRequest = *first == 1 && *second == 0;
    // The sender record comes from the caller's state, the message goes into the receiver's. The
    // first is read to the end before the second is opened.
    std::string sender;
    server.world().readState(playerId, [&](const rapidjson::Document& state) { sender = selfSender(state, playerId); });
    std::string packet;
    server.world().changeState(*to, [&](rapidjson::Document& state) {
        Value& box = mailbox(state, world);
        // A full mailbox is left as it is; `packet` then stays empty and nothing is pushed.
        if (box.Size() >= kMaxMailbox) return false;
        // One above the highest id in the receiver's mailbox: 3 and 7 give 8, an empty box gives
        // 1. Ids are therefore unique within one mailbox, not across players.
        int id = 1;
        for (const Value& m : box.GetArray())
            if (isMessage(m)) id = std::max(id, m[kId].GetInt() + 1);
        ReplyArray p;
        // Subtype 0 with category 0 is what controlMessage accepts as a friend request; subtype 4
        // marks a private message, which it will not answer. Answer and read start at 0.
        p.add(id).addJson(sender).add(playerId).add(*text).add(0).add(0).add(friendRequest ? 0 : 4).add(1).add(0);
        p.add(0).add(0);
        // The same text is stored and pushed, so the receiver's open sessions get exactly the
        // message they would later find in the mailbox.
        packet = p.text();
        rapidjson::Document row;
        row.Parse(packet.c_str());
        box.PushBack(Value(row, state.GetAllocator()), state.GetAllocator());
        return true;
    });
    // The sender is a different player, so there is no client of the receiver to leave out: -1
    // stands where claimGift names the calling client.
    if (!packet.empty())
        for (int client : server.pushClients().othersOf(server.loopback(), -1, *to))
            server.pushClients().push(server.loopback(), client, "MSG_SERVER_OP.NEW_MSG",
                                      ReplyArray().add(Code::SUCCESS).addJson(packet).text());
    return CommandServer::codeOnly(Code::SUCCESS);
}

/// [sender, message id, action]: the message must be the caller's and of the request the action
/// answers; the sender the client names is not trusted (the message's own is used).
std::string controlMessage(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    // Parameter 0, the sender, is not read at all.
    const std::optional<int> id = call.params.integer(1);
    const std::optional<int> action = call.params.integer(2);
    if (playerId == 0 || !id || !action) return CommandServer::codeOnly(Code::FAILED);
    std::string reply = CommandServer::codeOnly(Code::FAILED);
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value* m = messageOf(mailbox(state, server.world()), *id);
        if (!m) return false;
        // Category 0 takes action 3 or 4, category 7 takes 9, both with subtype 0. So action 9 on
        // a friend request, or 3 on a private message of subtype 4, is refused.
        const int category = intIn(*m, kCategory), subtype = intIn(*m, kSubtype);
        const bool friendAnswer = category == 0 && subtype == 0 && (*action == 3 || *action == 4);
        const bool apprenticeRefusal = category == 7 && subtype == 0 && *action == 9;
        if (!friendAnswer && !apprenticeRefusal) return false;
        if (!(*m)[kAnswer].IsInt() || !(*m)[kRead].IsInt()) return false;
        // The first answer is final. The accepted actions are all nonzero, so a stored one marks
        // the request as answered and a repeat changes nothing.
        if ((*m)[kAnswer].GetInt() != 0) {
            reply = CommandServer::codeOnly(kCodeAnswered);
            return false;
        }
        (*m)[kAnswer].SetInt(*action);
        (*m)[kRead].SetInt(1);
        reply = ReplyArray().add(Code::SUCCESS).add(ReplyArray().addJson(jsonOf(*m))).text();
        return true;
    });
    return reply;
}

std::string deleteAll(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> kind = call.params.integer(0);
    // Takes kinds 0 to 2 or kAll, one kind more than getByType can show.
    if (playerId == 0 || !kind || (*kind != kAll && (*kind < 0 || *kind > 2)))
        return CommandServer::codeOnly(Code::FAILED);
    server.world().changeState(playerId, [&](rapidjson::Document& state) {
        Value& box = mailbox(state, server.world());
        // Runs from the end because Erase moves the later messages down by one; going forward
        // would skip the one after each deletion. The test before the decrement stops the unsigned
        // index at 0: a box of 3 visits 2, 1, 0.
        for (SizeType i = box.Size(); i-- > 0;)
            if (*kind == kAll || intIn(box[i], kKind) == *kind) box.Erase(box.Begin() + i);
        return true;
    });
    return CommandServer::codeOnly(Code::SUCCESS);
}

// Maps the operation names the client sends to their handlers. The names are part of the protocol
// and must match the client's exactly.
constexpr GameDataCommand kCommands[] = {
    {"UMSGO.GETALLMSG", &getAll},          {"UMSGO.GETMSGBYP_TYPE", &getByType}, {"UMSGO.UPDATE_GIFTINFO", &giftList},
    {"UMSGO.GIFT_LINGQU", &claimGift},     {"UMSGO.READMSG", &readMessage},      {"UMSGO.SENDMSG", &sendMessage},
    {"UMSGO.CONTROLMSG", &controlMessage}, {"UMSGO.DELALLMSG", &deleteAll},
};
}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const GameDataCommand> mailCommands() { return kCommands; }

}  // namespace standin::gamedata
