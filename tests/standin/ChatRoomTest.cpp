/*
 * Talks to the chat server as a player who is already logged in on the game server, and reads the
 * pushes it sends back. Most sends go without a call id, so their outcome arrives as a push that
 * has to be read in order. A push left unread would be taken for the answer to the next send,
 * which is why the fixture first reads the whole greeting. Conversations and contacts are then
 * fetched with ordinary calls to see what the server kept.
 */
#include <set>

#include "StandinFixture.h"

namespace standin_testing {
namespace {

constexpr int kLinFeng = 20001;

/// The sample player logged in on the game and chat servers.
class ChatRoomTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kLinFeng);
        ASSERT_EQ(intAt(loginServer(kLinFeng, 10001, "wanderer"), 0), 0);
        // The chat login comes last because it needs the game-server login before it.
        ASSERT_EQ(textAt(chat.call("CT.LOGIN", Json().add(kLinFeng).text()), 0), "Y");
        readGreeting();
    }
    /// What follows a chat login: the notice, three recent world lines and two invitations.
    void readGreeting() {
        std::optional<WireClient::Reply> notice = chat.read();
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->command, "CT.SCN_N");
        EXPECT_EQ(textAt(notice->data, 1), "The sect hall opens its gates at dawn. Greet your fellow travellers!");
        // The order is part of the check: world lines first, then invitations, each with code 0.
        for (const char* command : {"CT.WD_M", "CT.WD_M", "CT.WD_M", "CT.SI_M", "CT.SI_M"}) {
            std::optional<WireClient::Reply> line = chat.read();
            ASSERT_TRUE(line);
            EXPECT_EQ(line->command, command);
            EXPECT_EQ(intAt(line->data, 0), 0);
        }
    }
    /// Sends without a call id, as the client's chat sends go, and reads the push it brings.
    std::optional<WireClient::Reply> sendAndRead(const char* command, const std::string& params) {
        // A call id of -1 asks for no reply. An empty result means that either the send or the
        // read failed.
        if (!chat.send(command, params, -1)) return std::nullopt;
        return chat.read();
    }
};

TEST_F(ChatRoomTest, TheSampleChatAgreesWithTheSampleWorld) {
    rapidjson::Document contacts = chat.call("CT.GLCL", "[]");
    const rapidjson::Value& list = at(contacts, 0);
    ASSERT_EQ(sizeOf(list), 2u);
    std::set<int> partners;
    // A contact is a pair of the other player and the last line exchanged. In that line, element 0
    // is the sender and element 3 the receiver.
    for (const rapidjson::Value& contact : list.GetArray()) {
        const rapidjson::Value& player = at(contact, 0);
        ASSERT_EQ(sizeOf(player), 7u);
        partners.insert(intAt(player, 0));
        const rapidjson::Value& last = at(contact, 1);
        ASSERT_EQ(sizeOf(last), 4u);
        const int from = intAt(at(last, 0), 0);
        const int to = intAt(at(last, 3), 0);
        // The inequality of two truths is an exclusive or: 30001 to 20001 passes, while a line
        // between two strangers or from the player to himself fails.
        EXPECT_TRUE((from == kLinFeng) != (to == kLinFeng)) << "every sample line is to or from Lin Feng";
    }
    EXPECT_EQ(partners, (std::set<int>{30001, 30002}));
    // No sample chat player takes an id the account server hands out to new players.
    EXPECT_FALSE(servers->world().playerById(30001));

    // Lin Feng in the chat is the character of the account and of the login reply.
    rapidjson::Document talk = chat.call("CT.GTCL", Json().add(30002).text());
    ASSERT_EQ(intAt(talk, 0), 30002);
    // The conversation is element 1 of the reply, after the partner's id. Its second line is one
    // the player wrote, so its sender can be compared with the account's character.
    const rapidjson::Value& mine = at(at(talk, 1), 1);
    const rapidjson::Value& me = at(mine, 0);
    auto account = servers->world().playerById(kLinFeng);
    // Both the lookup and the character inside it may be empty, so both are tested before the name
    // and portrait are read.
    ASSERT_TRUE(account && account->second.character);
    EXPECT_EQ(textAt(me, 1), account->second.character->name);
    EXPECT_EQ(intAt(me, 4), account->second.character->portrait);
    EXPECT_EQ(textAt(mine, 1), "Then teach me, master.");
    EXPECT_EQ(servers->chat().room().gmHistory().size(), 2u);
}

TEST_F(ChatRoomTest, EachChatSendComesBackAsItsPushOrItsRefusal) {
    // At 61 characters, world and private lines are both refused with code 5.
    const std::string tooLong(61, 'a');
    struct Case {
        const char* what;
        const char* command;
        std::string params;
        const char* push;
        int code;
        int channel;  // -999: none
    };
    // A refusal comes back under the same push name as a success, so only the code tells them
    // apart. Code 11 is for a missing guild, 8 for writing to oneself, 12 for an unknown player.
    const Case cases[] = {
        {"world line", "CT.WC", Json().add(0).add("hello").text(), "CT.WD_M", 0, 0},
        {"line of the all channel", "CT.WC", Json().add(1).add("hello").text(), "CT.WD_M", 0, 1},
        {"world line too long", "CT.WC", Json().add(0).add(tooLong).text(), "CT.WD_M", 5, -999},
        {"guild line without a guild", "CT.GC", Json().add(2).add("hi").text(), "CT.GC_M", 11, -999},
        {"private line", "CT.PC", Json().add(30001).add(3).add("see you").text(), "CT.PC_M", 0, 3},
        {"private line to oneself", "CT.PC", Json().add(kLinFeng).add(3).add("me").text(), "CT.PC_M", 8, -999},
        {"private line to nobody", "CT.PC", Json().add(99999).add(3).add("hi").text(), "CT.PC_M", 12, -999},
        {"private line too long", "CT.PC", Json().add(30001).add(3).add(tooLong).text(), "CT.PC_M", 5, -999},
        {"GM line", "CT.GMC", Json().add(5).add("help").text(), "CT.GMC_M", 0, 5},
        {"invitation", "CT.SI", Json().add(0).add(0).add("20001").text(), "CT.SI_M", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<WireClient::Reply> push = sendAndRead(c.command, c.params);
        ASSERT_TRUE(push);
        EXPECT_EQ(push->callId, -1);
        EXPECT_EQ(push->command, c.push);
        EXPECT_EQ(intAt(push->data, 0), c.code);
        EXPECT_EQ(intAt(push->data, 1), c.channel);
        // The sender is read only from accepted lines: element 2 is the line, and the sender's
        // name is at index 1 of its first part.
        if (c.code == 0) {
            EXPECT_EQ(textAt(at(at(push->data, 2), 0), 1), "Lin Feng");
        }
        // The sample player's answer is a second push and must be read here, or the next case
        // would take it for its own. The command becomes a std::string because comparing two char
        // pointers would compare addresses.
        if (c.code == 0 && std::string(c.command) == "CT.PC") {
            std::optional<WireClient::Reply> answer = chat.read();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->command, "CT.PC_M");
            EXPECT_EQ(intAt(at(at(answer->data, 2), 0), 0), 30001) << "the sample player answers at once";
        }
    }
    // The private line was kept: it is the last of the conversation now.
    rapidjson::Document talk = chat.call("CT.GTCL", Json().add(30001).text());
    // Three sample lines, the line sent and the automatic answer make five, so the new ones are at
    // 3 and 4. The line that was too long for the same player left nothing behind.
    EXPECT_EQ(sizeOf(at(talk, 1)), 5u);
    EXPECT_EQ(textAt(at(at(talk, 1), 3), 1), "see you");
    EXPECT_EQ(textAt(at(at(talk, 1), 4), 1), "Well met! I will write back soon.");

    // Earlier pushes have been read by now, so the next one belongs to this request. The history
    // comes under its own push name.
    std::optional<WireClient::Reply> history = sendAndRead("CT.RGMC", "[]");
    ASSERT_TRUE(history);
    EXPECT_EQ(history->command, "CT.RGMC_M");
    ASSERT_EQ(sizeOf(history->data), 2u);
    EXPECT_EQ(intAt(at(history->data, 1), 1), 2);
}

TEST_F(ChatRoomTest, SearchingAndDeletingConversations) {
    struct Case {
        const char* name;
        int code;
        int messages;
    };
    // Searching for oneself and for an unknown name gives the same codes, 8 and 12, as writing to
    // them. A known player without a conversation is still found, with zero messages.
    const Case cases[] = {{"Su Yan", 0, 3}, {"Bai Lu", 0, 0}, {"Lin Feng", 8, -1}, {"Nobody", 12, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rapidjson::Document found = chat.call("CT.PRSS", Json().add(c.name).text());
        EXPECT_EQ(intAt(found, 0), c.code);
        // A refused search has no player or messages to check, so the -1 in those rows is never
        // compared.
        if (c.code != 0) continue;
        EXPECT_EQ(textAt(at(found, 1), 1), c.name);
        EXPECT_EQ(static_cast<int>(sizeOf(at(found, 2))), c.messages);
    }
    // Deleting brings no reply to wait for. The calls after it on the same connection show the
    // effect: one contact of two is left, and the conversation is empty.
    ASSERT_TRUE(chat.send("CT.DPCL", Json().add(30001).text(), -1));
    rapidjson::Document contacts = chat.call("CT.GLCL", "[]");
    EXPECT_EQ(sizeOf(at(contacts, 0)), 1u);
    // The reply is a temporary that lives to the end of this statement. A reference from at() kept
    // beyond it would dangle.
    EXPECT_EQ(sizeOf(at(chat.call("CT.GTCL", Json().add(30001).text()), 1)), 0u);
}

// Uses the base fixture on purpose, so no login of any kind has happened. The contact list is then
// simply empty, while sending a line and opening a conversation fail with code 1.
TEST_F(StandinTest, BeforeTheChatLoginThePlayerHasNoContactsAndSendsNothing) {
    EXPECT_EQ(sizeOf(at(chat.call("CT.GLCL", "[]"), 0)), 0u);
    EXPECT_EQ(intAt(chat.call("CT.WC", Json().add(0).add("hi").text()), 0), 1);
    EXPECT_EQ(intAt(chat.call("CT.GTCL", "[]"), 0), 1);
}

}  // namespace
}  // namespace standin_testing
