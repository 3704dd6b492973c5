/*
 * Checks the chat store: which list a record goes into, how many it keeps, where the ticker reads
 * next and which events it posts. Records are built from arrays in the server's form and handed to
 * the store, and the outcome is read from its lists, its ticker cursor and the fixture's event
 * log. Lists and cursor must be tested together, since dropping the oldest line moves every later
 * one down by one. The system history has an entry point of its own, which skips records already
 * held.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "core/CStringUtil.h"
#include "core/HashMap.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatData.h"
#include "shell/ChatDefine.h"
#include "shell/IChatInfo.h"
#include "shell/PrivateChatData.h"

using chat_testing::ChatTest;
using chat_testing::kMe;
using engine::Array;
using engine::Integer;
using engine::String;

namespace {

class ChatDataTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        store = ChatData::create();
        // The store is retained for the whole test and given back in TearDown; a test that wants a
        // fresh one must release this reference first.
        store->retain();
    }
    void TearDown() override {
        engine::safeRelease(store);
        ChatTest::TearDown();
    }
    /// A world line "p<n>: m<n>" in `channel`.
    void putLine(int channel, int n) {
        NormalChatInfo* record = NormalChatInfo::create();
        record->fromArray(line(30000 + n, "p" + std::to_string(n), "m" + std::to_string(n)));
        store->putNewChatdata(channel, record);
    }
    static std::string lineOf(int n) { return "p" + std::to_string(n) + ": m" + std::to_string(n); }

    ChatData* store = nullptr;
};

TEST_F(ChatDataTest, TheListsKeepFiftyAndTheTickerCursorFollowsTheDrop) {
    struct Case {
        const char* what;
        int held;      // lines already in the world and all lists
        int read;      // ticker lines taken before the new one comes
        int cursor;    // cursor after the new line
        int nextLine;  // line number the ticker gives next (-1: "")
    };
    const Case cases[] = {
        {"empty store", 0, 0, 0, 0},
        {"room left, all read", 49, 49, 49, 49},
        {"full, cursor at 0: the new oldest comes first", 50, 0, 0, 1},
        {"full, cursor at 10: the same line as before comes next", 50, 10, 9, 10},
        {"full, all read: the new line comes next", 50, 50, 49, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::safeRelease(store);
        store = ChatData::create();
        store->retain();
        for (int i = 0; i < c.held; ++i) putLine(ChatChannelType::WORLD, i);
        // Reading is what moves the cursor; each read also confirms that the lines come out in the
        // order they went in.
        for (int i = 0; i < c.read; ++i) ASSERT_EQ(store->getNextChatStr(), lineOf(i));
        putLine(ChatChannelType::WORLD, c.held);

        // The new line is counted and then capped: 49 held gives 50, and 50 held stays at 50.
        const std::size_t expected = std::min(c.held + 1, ChatDefine::max_num);
        EXPECT_EQ(store->getChatList(ChatChannelType::WORLD)->count(), expected);
        EXPECT_EQ(store->getChatList(ChatChannelType::ALL)->count(), expected);
        EXPECT_EQ(store->getTickerCursor(), c.cursor);
        EXPECT_EQ(store->getNextChatStr(), c.nextLine < 0 ? "" : lineOf(c.nextLine));
    }
    // Past the end the ticker gives "" and stays there.
    while (!store->getNextChatStr().empty()) {
    }
    EXPECT_EQ(store->getNextChatStr(), "");
    // Empty answers do not move the cursor, so it rests one past the last index and a line added
    // later would still be found.
    EXPECT_EQ(store->getTickerCursor(), ChatDefine::max_num);
}

TEST_F(ChatDataTest, EachChannelFilesItsRecordInItsOwnList) {
    struct Case {
        int channel;
        int list;     // channel whose list holds the record, -1 none
        bool ticker;  // in the all list, with "newchattextNeedShow"
        int color;
    };
    // Channels 0 and 1 share one list. Private lines go into neither a channel list nor the
    // ticker. Channel 7 stands for a number without a list: its record still reaches the all list
    // and the ticker, and its colour falls back to 0.
    const Case cases[] = {
        {0, 0, true, 0xFFFFFF}, {1, 0, true, 0xFFFFFF}, {2, 2, true, 0xFFFFFF}, {3, -1, false, 0xFFFFFF},
        {4, 4, true, 0x00FF00}, {5, 5, true, 0x00FF00}, {7, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        engine::safeRelease(store);
        store = ChatData::create();
        store->retain();
        // The log outlives the store of each case, so it is emptied to make the counts below
        // belong to one record.
        events->clear();
        IChatInfo* record = nullptr;
        if (c.channel == ChatChannelType::PRIVATE) {
            auto* message = PrivateChatInfo::create();
            message->fromArray(privateLine(30001, kMe, "hello"));
            record = message;
        } else {
            auto* normal = NormalChatInfo::create();
            normal->fromArray(line(30001, "Su Yan", "hello"));
            record = normal;
        }
        store->putNewChatdata(c.channel, record);

        for (int channel : {0, 2, 4, 5}) {
            Array* list = store->getChatList(channel);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->contains(record), channel == c.list) << "list of channel " << channel;
        }
        EXPECT_EQ(store->getChatList(ChatChannelType::ALL)->contains(record), c.ticker);
        // Asking for a channel without a list gives null rather than an empty array, so callers
        // have to check.
        EXPECT_EQ(store->getChatList(ChatChannelType::PRIVATE), nullptr);
        EXPECT_EQ(store->getChatList(7), nullptr);
        EXPECT_EQ(events->count(ChatEvent::NEWCHATTEXT_NEEDSHOW), c.ticker ? 1 : 0);
        // Exactly one such event comes for every channel, including the ones that keep no list.
        ASSERT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), 1);
        Array* payload = events->last(ChatEvent::HASNEW_CHATINFO);
        EXPECT_EQ(intAt(payload, 0), c.channel);
        if (c.channel == ChatChannelType::PRIVATE) {
            // The private record travels inside the event because none of the store's lists holds
            // it.
            EXPECT_EQ(payload->objectAt(1), record);
        }
        EXPECT_EQ(ChatChannelType::getChannelTextColor(c.channel), c.color);
    }
}

TEST_F(ChatDataTest, TheGmHistoryComesAtEachVisitAndIsKeptOnce) {
    // Each entry becomes a new object, so records from a second call can match earlier ones only
    // by content, never by pointer.
    auto history = [](std::initializer_list<std::pair<const char*, int>> entries) {
        Array* records = Array::create();
        for (const auto& [text, number] : entries) {
            GmChatInfo* record = GmChatInfo::create();
            record->fromArray(Array::createWith({String::create(text), Integer::create(number)}));
            records->add(record);
        }
        return records;
    };
    store->putNewGmChatData(history({{"welcome", 1}, {"maintenance", 2}}));
    store->putNewGmChatData(history({{"welcome", 1}, {"maintenance", 2}}));
    Array* system = store->getChatList(ChatChannelType::SYSTEM);
    // The second visit repeats both entries, and text and number together mark them as already
    // held.
    ASSERT_EQ(system->count(), 2u);
    EXPECT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), 2) << "each visit shows the list";
    EXPECT_EQ(intAt(events->last(ChatEvent::HASNEW_CHATINFO), 0), 5);

    // Same text with another number is another record; the ticker never sees the history.
    store->putNewGmChatData(history({{"welcome", 1}, {"maintenance", 3}, {"maintenance", 3}}));
    // Of the three entries sent, "welcome" was known and the second "maintenance" 3 repeats one
    // from the same batch, so only one is added to the two.
    ASSERT_EQ(system->count(), 3u);
    EXPECT_EQ(engine::as<GmChatInfo>(system->objectAt(2))->getNumber(), 3);
    EXPECT_EQ(store->getChatList(ChatChannelType::ALL)->count(), 0u);
    EXPECT_EQ(events->count(ChatEvent::NEWCHATTEXT_NEEDSHOW), 0);
    EXPECT_EQ(store->getNextChatStr(), "");
}

TEST_F(ChatDataTest, AHistoryLongerThanTheListKeepsItsNewestAndStaysPutOnTheNextVisit) {
    Array* records = Array::create();
    // Sixty records against a limit of fifty drop the ten oldest, gm0 to gm9, and leave gm10 to
    // gm59.
    for (int i = 0; i < 60; ++i) {
        GmChatInfo* record = GmChatInfo::create();
        record->fromArray(Array::createWith({String::create("gm" + std::to_string(i)), Integer::create(i)}));
        records->add(record);
    }
    store->putNewGmChatData(records);
    // On the second visit gm0 to gm9 are no longer in the list. If they were taken for new ones,
    // they would push out gm10 onward; the checks below make sure the list stays as it was.
    store->putNewGmChatData(records);
    Array* system = store->getChatList(ChatChannelType::SYSTEM);
    ASSERT_EQ(system->count(), 50u);
    EXPECT_EQ(engine::as<GmChatInfo>(system->objectAt(0))->getText(), "gm10");
    EXPECT_EQ(engine::as<GmChatInfo>(system->lastObject())->getText(), "gm59");
}

}  // namespace
