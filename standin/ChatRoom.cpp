/*
 * Runs the chat: it answers the CT commands and pushes lines to logged-in connections. load fills
 * the sample players, old conversations and canned lines from chat.json. addCommandsTo registers
 * the handlers and keeps the server that pushes go through, so it has to come before anything is
 * sent. login ties a connection to a player, which the handlers look up with playerOf, and onTimer
 * later sends the greeting and the repeating chatter. New messages are held in memory and are not
 * written back to the file.
 */
#include "standin/ChatRoom.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "engine/base/Log.h"
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"
#include "standin/WorldFiles.h"

namespace standin {
namespace {

// 1,048,576 bytes; load treats a larger file like one that does not parse.
constexpr std::size_t kMaxFileBytes = 1 << 20;

using world_files::intOf;
using world_files::textOf;

// A missing key and a value of another type both give null, so load can skip either. `object` must
// be a JSON object, as FindMember requires, and the pointer is valid while the document lives.
const rapidjson::Value* arrayOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

const rapidjson::Value* objectOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsObject() ? &found->value : nullptr;
}

// Puts the smaller id first, so that both directions share one conversation: (7, 3) and (3, 7)
// both give {3, 7}.
std::pair<int, int> pairKey(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

// Wall-clock seconds, for the times shown with messages. Delays use steady_clock instead, which
// does not jump when the system time is set.
int now() { return static_cast<int>(std::time(nullptr)); }

/// A line the chat accepts: clean UTF-8 text of 1 to 60 bytes.
bool acceptableText(const std::optional<std::string>& text) {
    // False for a missing text too, so callers may dereference the optional once this has passed.
    return text && !text->empty() && text_rules::isCleanText(*text, ChatRoom::kMaxTextBytes);
}

}  // namespace

// Reads the sections in an order that matters: players come first, because the later lines are
// checked against them. Sections are appended to what is already held, so a second call would
// double the conversations.
void ChatRoom::load(const std::string& worldDir) {
    const std::string path = (std::filesystem::path(worldDir) / "chat.json").string();
    std::string json;
    const world_files::FileRead read = world_files::readFile(path, json, kMaxFileBytes);
    if (read == world_files::FileRead::Missing) {
        engine::log("standin chat: no %s, the chat starts empty", path.c_str());
        return;
    }
    rapidjson::Document doc;
    // The size result is tested first, so an oversized file is not parsed at all.
    if (read == world_files::FileRead::TooLarge || doc.Parse(json.data(), json.size()).HasParseError() ||
        !doc.IsObject()) {
        engine::log("standin chat: %s is not a chat file, the chat starts empty", path.c_str());
        return;
    }
    if (const rapidjson::Value* players = arrayOf(doc, "players")) {
        for (const rapidjson::Value& entry : players->GetArray()) {
            if (!entry.IsObject()) continue;
            ChatPlayer player{intOf(entry, "id", 0),    textOf(entry, "name"),       intOf(entry, "style", 0),
                              intOf(entry, "level", 1), intOf(entry, "portrait", 0), intOf(entry, "vip", 0),
                              textOf(entry, "custom")};
            // The first entry with a given id wins; a later one with the same id is skipped.
            if (player.id <= 0 || player.name.empty() || samplePlayer(player.id)) {
                engine::log("standin chat: a player without a new id or a name skipped");
                continue;
            }
            m_players.push_back(player);
        }
    }
    if (const rapidjson::Value* talks = arrayOf(doc, "conversations")) {
        for (const rapidjson::Value& entry : talks->GetArray()) {
            const rapidjson::Value* pair = entry.IsObject() ? arrayOf(entry, "players") : nullptr;
            const rapidjson::Value* messages = entry.IsObject() ? arrayOf(entry, "messages") : nullptr;
            // The order of these tests guards the indexing: elements 0 and 1 are read after the
            // size is known to be 2.
            if (!pair || pair->Size() != 2 || !(*pair)[0].IsInt() || !(*pair)[1].IsInt() || !messages) {
                engine::log("standin chat: a conversation without two players skipped");
                continue;
            }
            const int a = (*pair)[0].GetInt();
            const int b = (*pair)[1].GetInt();
            // Two entries for the same pair, in either order, end up in one list, one after the
            // other.
            std::vector<Message>& held = m_conversations[pairKey(a, b)];
            for (const rapidjson::Value& line : messages->GetArray()) {
                if (!line.IsObject()) continue;
                const int from = intOf(line, "from", 0);
                // The receiver is worked out as the other member of the pair, so a line from a
                // third player has no place here.
                if (from != a && from != b) continue;
                held.push_back(Message{from, from == a ? b : a, textOf(line, "text"), intOf(line, "time", 0)});
            }
        }
    }
    if (const rapidjson::Value* gm = arrayOf(doc, "gm"))
        for (const rapidjson::Value& entry : gm->GetArray())
            if (entry.IsObject()) m_gm.push_back(GmRecord{textOf(entry, "text"), intOf(entry, "number", 0)});
    if (const rapidjson::Value* notice = objectOf(doc, "notice"))
        m_notice = GmRecord{textOf(*notice, "text"), intOf(*notice, "number", 0)};
    // Lines of sample players only: the chat must be able to name their speaker.
    auto readLines = [this](const rapidjson::Value* lines, std::vector<RecentLine>& into, bool invitations) {
        // Null stands for an absent section and leaves the list as it is.
        if (!lines) return;
        for (const rapidjson::Value& entry : lines->GetArray()) {
            if (!entry.IsObject()) continue;
            // Kind -1, the default, marks a spoken line; 0 and 2 are invitations.
            RecentLine line{intOf(entry, "from", 0), textOf(entry, "text"), intOf(entry, "kind", -1),
                            textOf(entry, "extra")};
            // A spoken line needs acceptable text and no kind. An invitation of kind 2 needs
            // `extra`, because recentLineJson sends it as the last element, while kind 0 sends the
            // speaker's id and can do without. An entry of kind 1 is refused in both sections.
            const bool sound =
                samplePlayer(line.from) && (invitations ? (line.kind == 0 || (line.kind == 2 && !line.extra.empty()))
                                                        : (line.kind == -1 && acceptableText(line.text)));
            if (!sound) {
                engine::log("standin chat: a line without a sample speaker or its text skipped");
                continue;
            }
            into.push_back(line);
        }
    };
    readLines(arrayOf(doc, "recent"), m_recent, false);
    // Goes into the same list, after the spoken lines, so greet sends it in that order and tells
    // the two apart by kind.
    readLines(arrayOf(doc, "invitations"), m_recent, true);
    if (const rapidjson::Value* chatter = objectOf(doc, "chatter")) {
        // A negative number becomes 0, which onTimer reads as chatter switched off.
        m_chatterSeconds = std::max(0, intOf(*chatter, "seconds", 0));
        readLines(arrayOf(*chatter, "lines"), m_chatter, false);
    }
    // These are sent as private messages later, so they have to pass the same test as a player's
    // own text; others are dropped without a log line.
    if (const rapidjson::Value* answers = arrayOf(doc, "answers"))
        for (const rapidjson::Value& entry : answers->GetArray())
            if (entry.IsString() && acceptableText(std::string(entry.GetString(), entry.GetStringLength())))
                m_answers.emplace_back(entry.GetString(), entry.GetStringLength());
}

void ChatRoom::addCommandsTo(CommandServer& server) {
    // Kept for pushes and for asking whether a connection is open. Until it is set, onTimer does
    // nothing.
    m_server = &server;
    struct Entry {
        const char* command;
        std::string (ChatRoom::*run)(const Call& call);
    };
    static constexpr Entry kCommands[] = {
        {"CT.GLCL", &ChatRoom::latestChatList}, {"CT.GTCL", &ChatRoom::targetChatList},
        {"CT.WC", &ChatRoom::worldChat},        {"CT.GC", &ChatRoom::guildChat},
        {"CT.PC", &ChatRoom::privateChat},      {"CT.GMC", &ChatRoom::gmChat},
        {"CT.RGMC", &ChatRoom::readGmChat},     {"CT.SI", &ChatRoom::sendInvite},
        {"CT.DPCL", &ChatRoom::deleteChatList}, {"CT.PRSS", &ChatRoom::searchRecords},
    };
    // The handlers capture `this`, so the room has to outlive their use by the server. `run` is
    // copied because `entry` ends with the loop.
    for (const Entry& entry : kCommands)
        server.setCommand(entry.command, [this, run = entry.run](const Call& call) { return (this->*run)(call); });
}

void ChatRoom::login(int client, int playerId, const std::string& version) {
    // A new login on the same connection replaces the old one and starts the greeting delay again.
    // The version is kept because push has to pass it along.
    m_logins[client] = Login{playerId, version, std::chrono::steady_clock::now() + kGreetDelay, false};
}

// 0 means not logged in, which is why handlers test `!me` before acting for a player.
int ChatRoom::playerOf(int client) const {
    auto found = m_logins.find(client);
    return found == m_logins.end() ? 0 : found->second.player;
}

// Gives [player, text, time] for a spoken line, [player, 0, player id] for an invitation of kind 0
// and [player, 2, extra] for kind 2. Invitations carry no time.
std::string ChatRoom::recentLineJson(const RecentLine& line, int time) const {
    if (line.kind == -1) return ReplyArray().addJson(playerJson(line.from)).add(line.text).add(time).text();
    ReplyArray invite;
    invite.addJson(playerJson(line.from)).add(line.kind);
    if (line.kind == 0)
        invite.add(line.from);
    else
        invite.add(line.extra);
    return invite.text();
}

void ChatRoom::greet(int client) {
    if (!m_notice.text.empty()) push(client, "CT.SCN_N", ReplyArray().add(m_notice.number).add(m_notice.text).text());
    // The recent lines, a minute apart, the last a minute ago.
    const int count = static_cast<int>(m_recent.size());
    for (int i = 0; i < count; ++i) {
        const RecentLine& line = m_recent[static_cast<std::size_t>(i)];
        // With three lines the offsets are 180, 120 and 60 seconds, so the list reads oldest
        // first. An invitation takes up its minute although its time is not sent.
        const std::string record = recentLineJson(line, now() - 60 * (count - i));
        // The same [0, channel, line] shape that worldChat pushes, with channel 0, so spoken lines
        // arrive like fresh ones.
        push(client, line.kind == -1 ? "CT.WD_M" : "CT.SI_M", ReplyArray().add(0).add(0).addJson(record).text());
    }
}

void ChatRoom::onTimer() {
    if (!m_server) return;
    const auto clock = std::chrono::steady_clock::now();
    bool anyone = false;
    for (auto& [client, login] : m_logins) {
        // Entries of closed connections stay in the map. Passing over them keeps chatter from
        // being used up when nobody is there.
        if (!m_server->loopback().isClientOpen(client)) continue;
        anyone = true;
        if (!login.greeted && clock >= login.greetAt) {
            // Set so that later timer calls do not greet this login again.
            login.greeted = true;
            greet(client);
        }
    }
    if (!anyone || m_chatter.empty() || m_chatterSeconds <= 0 || m_chatterSaid >= kMaxChatter) return;
    // The default time point means "not scheduled yet". The first pass with someone present just
    // starts the clock, so with 30 seconds set the first line comes 30 seconds later.
    if (m_nextChatterAt == std::chrono::steady_clock::time_point{}) {
        m_nextChatterAt = clock + std::chrono::seconds(m_chatterSeconds);
        return;
    }
    if (clock < m_nextChatterAt) return;
    // Counted from now, not from the time it was due, so a long pause is followed by one line and
    // not a burst.
    m_nextChatterAt = clock + std::chrono::seconds(m_chatterSeconds);
    const RecentLine& line = m_chatter[m_nextChatter];
    // Starts over after the last line; m_chatterSaid counts repeats as well, so kMaxChatter limits
    // the total.
    m_nextChatter = (m_nextChatter + 1) % m_chatter.size();
    ++m_chatterSaid;
    pushToAll("CT.WD_M", ReplyArray().add(0).add(0).addJson(recentLineJson(line, now())).text());
}

// The pointer leads into m_players and would dangle if the vector grew, so use it before another
// player is added.
const ChatRoom::ChatPlayer* ChatRoom::samplePlayer(int id) const {
    auto found = std::find_if(m_players.begin(), m_players.end(), [id](const ChatPlayer& p) { return p.id == id; });
    return found == m_players.end() ? nullptr : &*found;
}

// Gives [id, name, style, level, portrait, custom, vip], or an empty string for an unknown id.
// privateChat and latestChatList use the empty result as their test for whether a player exists.
std::string ChatRoom::playerJson(int id) const {
    if (const ChatPlayer* player = samplePlayer(id)) {
        return ReplyArray()
            .add(player->id)
            .add(player->name)
            .add(player->style)
            .add(player->level)
            .add(player->portrait)
            .add(player->custom)
            .add(player->vip)
            .text();
    }
    auto owner = m_world.playerById(id);
    // A player who has no character has no name to show and counts as unknown.
    if (!owner || !owner->second.character) return "";
    const Character& character = *owner->second.character;
    // Same seven places as above, with fixed values where a sample player has its own: style 0,
    // level 1, no custom text, vip 0.
    return ReplyArray().add(id).add(character.name).add(0).add(1).add(character.portrait).add("").add(0).text();
}

std::string ChatRoom::messageJson(const Message& message) const {
    return ReplyArray()
        .addJson(playerJson(message.from))
        .add(message.text)
        .add(message.time)
        .addJson(playerJson(message.to))
        .text();
}

// Null means there is no conversation and none was made, either because `make` is false or because
// the limit is reached. The lookup comes first, so existing conversations go on when the room is
// full.
std::vector<ChatRoom::Message>* ChatRoom::conversation(int a, int b, bool make) {
    auto found = m_conversations.find(pairKey(a, b));
    if (found != m_conversations.end()) return &found->second;
    if (!make || m_conversations.size() >= kMaxConversations) return nullptr;
    return &m_conversations[pairKey(a, b)];
}

// A connection that has not logged in is skipped, since there is no version to send with.
void ChatRoom::push(int client, const char* command, const std::string& data) {
    auto found = m_logins.find(client);
    if (found == m_logins.end()) return;
    m_server->loopback().push(client, found->second.version, command, data);
}

void ChatRoom::pushToAll(const char* command, const std::string& data) {
    // The sender is among the receivers, so a player sees their own world line through this push.
    for (const auto& [client, login] : m_logins)
        if (m_server->loopback().isClientOpen(client)) push(client, command, data);
}

std::string ChatRoom::latestChatList(const Call& call) {
    const int me = playerOf(call.client);
    ReplyArray contacts;
    for (const auto& [key, messages] : m_conversations) {
        // The key is sorted by id, so the asking player can be on either side of it. Emptied or
        // unfilled conversations have no last message to show.
        if (messages.empty() || (key.first != me && key.second != me)) continue;
        const int partner = key.first == me ? key.second : key.first;
        const std::string player = playerJson(partner);
        // Left out because the contact entry needs a player record.
        if (player.empty()) continue;
        contacts.add(ReplyArray().addJson(player).addJson(messageJson(messages.back())));
    }
    return ReplyArray().add(contacts).text();
}

std::string ChatRoom::targetChatList(const Call& call) {
    std::optional<int> partner = call.params.integer(0);
    if (!partner) return CommandServer::codeOnly(1);
    ReplyArray lines;
    // Looks without making, so asking about a stranger does not use up a conversation slot; the
    // answer then has an empty list.
    if (const std::vector<Message>* messages = conversation(playerOf(call.client), *partner, false))
        for (const Message& message : *messages) lines.addJson(messageJson(message));
    return ReplyArray().add(*partner).add(lines).text();
}

std::string ChatRoom::worldChat(const Call& call) {
    const int me = playerOf(call.client);
    std::optional<int> channel = call.params.integer(0);
    std::optional<std::string> text = call.params.text(1);
    // Channels 0, 1 and 4 are accepted; others are answered with code 1 and no push.
    if (!me || !channel || (*channel != 0 && *channel != 1 && *channel != 4)) return CommandServer::codeOnly(1);
    if (!acceptableText(text)) {
        // A refused text is reported twice, as a push on the channel's command and as the reply.
        push(call.client, "CT.WD_M", CommandServer::codeOnly(5));
        return CommandServer::codeOnly(5);
    }
    const std::string line = ReplyArray().addJson(playerJson(me)).add(*text).add(now()).text();
    pushToAll("CT.WD_M", ReplyArray().add(0).add(*channel).addJson(line).text());
    return CommandServer::codeOnly(0);
}

// Refuses with code 11 in both push and reply, without reading the request.
std::string ChatRoom::guildChat(const Call& call) {
    // No sample player belongs to a guild.
    push(call.client, "CT.GC_M", CommandServer::codeOnly(11));
    return CommandServer::codeOnly(11);
}

std::string ChatRoom::privateChat(const Call& call) {
    const int me = playerOf(call.client);
    std::optional<int> target = call.params.integer(0);
    std::optional<std::string> text = call.params.text(2);
    if (!me || !target) return CommandServer::codeOnly(1);
    // The first failing test sets the code: 8 for writing to oneself, 12 for an unknown player, 5
    // for the text, and 13 below when no conversation can be had.
    int code = 0;
    if (*target == me) {
        code = 8;
    } else if (playerJson(*target).empty()) {
        code = 12;
    } else if (!acceptableText(text)) {
        code = 5;
    }
    // Made after the other checks, so a refused message leaves no empty conversation behind.
    std::vector<Message>* held = code == 0 ? conversation(me, *target, true) : nullptr;
    if (code == 0 && !held) code = 13;
    if (code != 0) {
        push(call.client, "CT.PC_M", CommandServer::codeOnly(code));
        return CommandServer::codeOnly(code);
    }
    std::vector<Message> said{Message{me, *target, *text, now()}};
    // A sample player is never on line: they answer at once.
    if (samplePlayer(*target) && !m_answers.empty()) {
        said.push_back(Message{*target, me, m_answers[m_nextAnswer], now()});
        // One counter serves all sample players: with three answers, the fourth message answered
        // gets the first again, whoever it was sent to.
        m_nextAnswer = (m_nextAnswer + 1) % m_answers.size();
    }
    for (const Message& message : said) {
        // Drops the oldest message to make room, so a full conversation keeps its length.
        if (held->size() >= kMaxMessages) held->erase(held->begin());
        held->push_back(message);
        const std::string data = ReplyArray().add(0).add(3).addJson(messageJson(message)).text();
        // Both players' open connections get the line, the sender's included, which is how the
        // sender sees their own message and any answer.
        for (const auto& [client, login] : m_logins)
            if ((login.player == me || login.player == *target) && m_server->loopback().isClientOpen(client))
                push(client, "CT.PC_M", data);
    }
    return CommandServer::codeOnly(0);
}

std::string ChatRoom::gmChat(const Call& call) {
    const int me = playerOf(call.client);
    std::optional<std::string> text = call.params.text(1);
    if (!me || !acceptableText(text)) return CommandServer::codeOnly(1);
    const std::string line = ReplyArray().addJson(playerJson(me)).add(*text).add(now()).text();
    // Goes back to the sender alone and is not added to m_gm, so readGmChat does not list it.
    push(call.client, "CT.GMC_M", ReplyArray().add(0).add(5).addJson(line).text());
    return CommandServer::codeOnly(0);
}

std::string ChatRoom::readGmChat(const Call& call) {
    ReplyArray history;
    // Text first, then number; the notice in greet has them the other way round.
    for (const GmRecord& record : m_gm) history.add(ReplyArray().add(record.text).add(record.number));
    push(call.client, "CT.RGMC_M", history.text());
    return CommandServer::codeOnly(0);
}

std::string ChatRoom::sendInvite(const Call& call) {
    const int me = playerOf(call.client);
    std::optional<int> kind = call.params.integer(1);
    if (!me || !kind || *kind < 0 || *kind > 2) return CommandServer::codeOnly(1);
    ReplyArray invite;
    invite.addJson(playerJson(me)).add(*kind);
    // The third parameter is tried as a number first and as text second; whichever fits becomes
    // the last element of the invitation. When neither fits, nothing is pushed.
    if (std::optional<int> number = call.params.integer(2)) {
        invite.add(*number);
    } else if (std::optional<std::string> text = call.params.text(2);
               text && text_rules::isCleanText(*text, kMaxTextBytes)) {
        invite.add(*text);
    } else {
        return CommandServer::codeOnly(1);
    }
    pushToAll("CT.SI_M", ReplyArray().add(0).add(0).add(invite).text());
    return CommandServer::codeOnly(0);
}

std::string ChatRoom::deleteChatList(const Call& call) {
    std::optional<int> partner = call.params.integer(0);
    const int me = playerOf(call.client);
    if (!me || !partner) return CommandServer::codeOnly(1);
    // Both players share the one list, so this removes it for the partner too. Erasing a pair that
    // has none is still answered with 0.
    m_conversations.erase(pairKey(me, *partner));
    return CommandServer::codeOnly(0);
}

std::string ChatRoom::searchRecords(const Call& call) {
    const int me = playerOf(call.client);
    std::optional<std::string> name = call.params.text(0);
    if (!me || !name) return CommandServer::codeOnly(1);
    // Matches the exact name among sample players; a player from the world is not searched and
    // gives code 12.
    auto found = std::find_if(m_players.begin(), m_players.end(), [&](const ChatPlayer& p) { return p.name == *name; });
    if (found == m_players.end()) return CommandServer::codeOnly(12);
    if (found->id == me) return CommandServer::codeOnly(8);
    ReplyArray lines;
    if (const std::vector<Message>* messages = conversation(me, found->id, false))
        for (const Message& message : *messages) lines.addJson(messageJson(message));
    // Unlike targetChatList, the answer starts with a code and carries the full player record. The
    // list is empty when the two have not talked.
    return ReplyArray().add(0).addJson(playerJson(found->id)).add(lines).text();
}

}  // namespace standin
