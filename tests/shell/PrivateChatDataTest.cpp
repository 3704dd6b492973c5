/*
 * Drives the private chat store with server replies and single messages, then checks its contacts,
 * its conversations and the events it posts. Contacts and conversations are loaded by separate
 * replies, and much depends on which has arrived: before the contact list is loaded no contact is
 * made, and a message for a conversation that isn't loaded updates the contact without creating
 * the conversation. Malformed replies must leave both as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/HashMap.h"
#include "shell/PrivateChatData.h"

using chat_testing::ChatTest;
using chat_testing::kMe;
using engine::Array;
using engine::Integer;
using engine::String;

namespace {

class PrivateChatDataTest : public ChatTest {
protected:
    // The store is retained here and released in TearDown before the base fixture goes, so it
    // lives through the whole test.
    void SetUp() override {
        ChatTest::SetUp();
        data = PrivateChatData::create();
        data->retain();
    }
    void TearDown() override {
        engine::safeRelease(data);
        ChatTest::TearDown();
    }
    /// Loads the contacts as the chat server's "CT.GLCL" reply brings them.
    void loadContacts(std::initializer_list<int> ids) {
        // The reply wraps the list in an outer array, and each entry pairs a player with the last
        // message exchanged.
        Array* list = Array::create();
        for (int id : ids)
            list->add(Array::createWith({player(id, "p" + std::to_string(id)), privateLine(id, kMe, "hi")}));
        data->onGetLatestChatList(Array::createWith({list}));
    }
    PrivateChatInfo* message(int from, int to, const std::string& text) {
        PrivateChatInfo* m = PrivateChatInfo::create();
        m->fromArray(privateLine(from, to, text));
        return m;
    }

    PrivateChatData* data = nullptr;
};

TEST_F(PrivateChatDataTest, APrivateMessageGoesToItsPartnerWhoeverSentIt) {
    loadContacts({30001});
    // Even an empty list counts as a loaded conversation, so 30001 can collect lines below while
    // 30005 and 30006 have none loaded.
    data->putNewPriChatList(30001, Array::create());
    ASSERT_TRUE(data->isLatestLoaded());

    struct Case {
        const char* what;
        int from, to;
        int partner;  // key of the contact and the conversation
    };
    // The partner is whichever end of the message isn't kMe: from kMe to 30005 gives 30005, and
    // from 30006 to kMe gives 30006.
    const Case cases[] = {
        {"sent by me to a new partner", kMe, 30005, 30005},
        {"received from a new partner", 30006, kMe, 30006},
        {"received from a contact", 30001, kMe, 30001},
        {"sent by me to a contact", kMe, 30001, 30001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events->clear();
        PrivateChatInfo* m = message(c.from, c.to, c.what);
        data->putNewPriChatInfo(m);
        PrivateLatestChatInfo* contact = data->getContact(c.partner);
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(contact->getPlayer()->getPlayerId(), c.partner) << "the contact shows the partner";
        // The contact keeps the very message object that was put in, not a copy, and the event
        // carries the same one at index 1.
        EXPECT_EQ(contact->getLastMessage(), m);
        EXPECT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), 1);
        EXPECT_EQ(events->last(ChatEvent::HASNEW_CHATINFO)->objectAt(1), m);
        EXPECT_EQ(events->count(ChatEvent::NEWCHATTEXT_NEEDSHOW), 0);
    }
    // One contact was loaded and the first two rows added 30005 and 30006; the last two rows found
    // 30001 again.
    EXPECT_EQ(data->getContacts()->size(), 3);
    ASSERT_NE(data->getConversation(30001), nullptr);
    EXPECT_EQ(data->getConversation(30001)->count(), 2u) << "the loaded conversation got both lines";
    EXPECT_EQ(data->getConversation(30005), nullptr) << "an unloaded conversation is not made";
}

TEST_F(PrivateChatDataTest, BeforeTheContactsAreLoadedNoContactIsMadeOrAdded) {
    data->putNewPriChatInfo(message(30001, kMe, "hi"));
    auto* someone = PlayerInfo::create();
    someone->loadBasePacket(player(30002, "Old Zhou"));
    data->putNewLianxiRen(someone);
    EXPECT_EQ(data->getContacts()->size(), 0);

    loadContacts({30001});
    // Added twice on purpose: the second call finds 30002 already there, so the size is 2 and not
    // 3. A contact added this way has no last message.
    data->putNewLianxiRen(someone);
    data->putNewLianxiRen(someone);
    ASSERT_EQ(data->getContacts()->size(), 2);
    EXPECT_EQ(data->getContact(30002)->getLastMessage(), nullptr);

    // Once loaded, the list shown again holds only contacts with a message.
    events->clear();
    data->initLatestChatInfo();
    Array* shown = engine::as<Array>(events->last(ChatEvent::LATESTCHATLIST_READY)->objectAt(0));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 1u);
    EXPECT_EQ(engine::as<PrivateLatestChatInfo>(shown->objectAt(0))->getPlayer()->getPlayerId(), 30001);
}

TEST_F(PrivateChatDataTest, RepliesWithoutTheirListsChangeNothing) {
    loadContacts({30001, 30002});
    testing_support::LogCapture log;
    events->clear();
    // Three bad contact replies (empty, a number in place of the list, null) and three bad
    // conversation replies follow; the six log lines expected below match them.
    for (Array* reply : {Array::create(), Array::createWith({Integer::create(1)})}) data->onGetLatestChatList(reply);
    data->onGetLatestChatList(nullptr);
    for (Array* reply :
         {Array::createWith({Integer::create(1)}), Array::createWith({String::create("x"), Array::create()}),
          Array::createWith({Integer::create(30001), Integer::create(0)})})
        data->onGetTargetChatList(reply);
    EXPECT_EQ(data->getContacts()->size(), 2);
    EXPECT_EQ(data->getConversation(30001), nullptr);
    EXPECT_EQ(data->getConversation(1), nullptr);
    EXPECT_TRUE(events->seen.empty());
    EXPECT_EQ(log.count("PrivateChatData:"), 6);

    // Contacts without their player are skipped; the others still come.
    data->onGetLatestChatList(Array::createWith(
        {Array::createWith({Integer::create(4), Array::createWith({String::create("x")}),
                            Array::createWith({player(30003, "Bai Lu"), privateLine(30003, kMe, "yo")})})}));
    // A good reply replaces the contacts instead of adding to them: 30001 and 30002 are gone, and
    // only 30003 is left.
    EXPECT_EQ(data->getContacts()->size(), 1);
    EXPECT_NE(data->getContact(30003), nullptr);
    loadContacts({30001, 30002});

    // The second entry is a number and not a message, so it is dropped and the conversation holds
    // one line.
    data->onGetTargetChatList(Array::createWith(
        {Integer::create(30001), Array::createWith({privateLine(30001, kMe, "a"), Integer::create(3)})}));
    ASSERT_NE(data->getConversation(30001), nullptr);
    EXPECT_EQ(data->getConversation(30001)->count(), 1u);
    EXPECT_TRUE(data->deletePrivateChatList(30001));
    EXPECT_EQ(data->getContact(30001), nullptr);
    // The first delete removed the contact, so a second one finds nothing and reports false. The
    // other contact is untouched.
    EXPECT_FALSE(data->deletePrivateChatList(30001));
    EXPECT_NE(data->getContact(30002), nullptr);
}

}  // namespace
