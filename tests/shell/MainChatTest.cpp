/*
 * Exercises the chat screen over the main screen, with no server behind it. Records go into the
 * global chat store, or a search reply is handed straight to the screen, and the tests read back
 * the rows, the content height, the tabs and the partner of a conversation. The screen follows the
 * store and the channel event by itself, so a new record or another tab shows in the rows without
 * a further call. Sending is judged by the floating refusal text and the stored time of the last
 * world line.
 */
#include <string>
#include <vector>

#include "core/events/ChatEvent.h"
#include "data/UserZhuJiaoData.h"
#include "engine/widget/EditBox.h"
#include "engine/widget/TableView.h"
#include "net/ChatReq.h"
#include "shell/ChatData.h"
#include "shell/ChatStringUtil.h"
#include "shell/ChatTabBtnUI.h"
#include "shell/IChatInfo.h"
#include "shell/MainChat.h"
#include "shell/MainScreenFixture.h"
#include "shell/SingleChatItem.h"
#include "ui/List.h"
#include "ui/ShowMoreUI.h"
#include "ui/WQLabel.h"

namespace {

using engine::Array;
using engine::Integer;
using engine::String;
using main_screen_testing::MainScreenTest;

// The player array that chat records and search replies carry. The tests vary its first two
// elements, id and name; the other five are fixed filler.
Array* player(int id, const std::string& name) {
    return Array::createWith({Integer::create(id), String::create(name), Integer::create(0), Integer::create(1),
                              Integer::create(10002), String::create(""), Integer::create(0)});
}

// The elements are sender, text and time; the time is the same for each record, so the tests tell
// records apart by their text.
NormalChatInfo* line(int id, const std::string& name, const std::string& text) {
    NormalChatInfo* record = NormalChatInfo::create();
    record->fromArray(Array::createWith({player(id, name), String::create(text), Integer::create(1798300800)}));
    return record;
}

/// The chat screen over the main screen, no servers.
class MainChatTest : public MainScreenTest {
protected:
    // The texts and the user id are put in place before startGame builds the screens. The id 20001
    // differs from the senders 30001 and 30003, which the check against a private line to oneself
    // depends on.
    void SetUp() override {
        MainScreenTest::SetUp();
        ChatStringUtil::installErrorTexts();
        GlobalData::user->setUserId(20001);  // what the account step sets
        startGame();
    }
    // The frame lets the new screen settle before a test looks at it. The result is null if the
    // root holds no chat screen.
    MainChat* open(int channel = 0) {
        root->showChatUI(channel, false, "", nullptr);
        frames(1);
        return dynamic_cast<MainChat*>(root->getMainChat());
    }
    // Tests read the rows right after this call, without a frame between, so they rely on the
    // listeners acting during the dispatch.
    static void post(const char* name, Array* payload) { WQEvent::dispatchEvent(ChatEvent::create(name, payload)); }
    // A row of another kind, such as the show-more strip, or one without a record gives "", so a
    // wrong row fails the comparison instead of crashing the test.
    static std::string rowText(MainChat* chat, std::size_t i) {
        auto* row = engine::as<SingleChatItem>(chat->getRows()->objectAt(i));
        return row && row->getRecord() ? row->getRecord()->getchatcontent() : "";
    }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
};

TEST_F(MainChatTest, AChannelShowsItsLastThirtyRecordsScrolledToTheEnd) {
    for (int i = 0; i < 45; ++i)
        Global::chatdata->putNewChatdata(0, line(30001, "Su Yan", "line " + std::to_string(i)));
    MainChat* chat = open();
    ASSERT_NE(chat, nullptr);
    ASSERT_EQ(chat->getRows()->count(), 30u);
    EXPECT_EQ(rowText(chat, 0), "line 15");
    EXPECT_EQ(rowText(chat, 29), "line 44");
    EXPECT_EQ(chat->getContentHeight(), 30 * 117);
    ASSERT_NE(chat->getList()->getTable(), nullptr);
    EXPECT_FLOAT_EQ(chat->getList()->getTable()->getContentOffset().y, 0.0f) << "offset 0 is the end";

    // Two showChatUI calls make one screen.
    root->showChatUI(0, false, "", nullptr);
    EXPECT_EQ(root->getMainChat(), chat);
}

TEST_F(MainChatTest, ATabRefreshesWhenARecordJoinsTheListItShows) {
    struct Case {
        const char* what;
        int shown;
        int channel;
        bool grows;
    };
    // Tab 1 takes in lines of channels 0 and 4, and a line of channel 1 also reaches tab 0.
    // Channels 0 and 4 stay out of each other's tabs.
    const Case cases[] = {
        {"all tab, a notice", 1, 4, true},
        {"all tab, a world line", 1, 0, true},
        {"world tab, a line of the all channel", 0, 1, true},
        {"world tab, a notice", 0, 4, false},
        {"notice tab, a world line", 4, 0, false},
    };
    MainChat* chat = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        post(ChatEvent::CHAT_CHANNEL_CHANGED, Array::createWith({Integer::create(c.shown)}));
        // Counted anew in each turn, because the records of earlier cases stay in the store and
        // can already fill the tab.
        const std::size_t before = chat->getRows()->count();
        Global::chatdata->putNewChatdata(c.channel, line(30001, "Su Yan", c.what));
        EXPECT_EQ(chat->getRows()->count(), before + (c.grows ? 1 : 0));
    }
}

TEST_F(MainChatTest, TheGmTabShowsTheHistoryWhenTheStoreHasIt) {
    MainChat* chat = open();
    // With this line in the store, the empty list below shows that the tab leaves other channels
    // out, not that there was nothing to show.
    Global::chatdata->putNewChatdata(0, line(30001, "Su Yan", "hello"));
    post(ChatEvent::CHAT_CHANNEL_CHANGED, Array::createWith({Integer::create(5)}));
    EXPECT_EQ(chat->getRows()->count(), 0u) << "the history is asked for, not shown yet";
    Array* history = Array::create();
    for (const char* text : {"Welcome", "Maintenance on Monday"}) {
        GmChatInfo* record = GmChatInfo::create();
        record->fromArray(Array::createWith({String::create(text), Integer::create(1)}));
        history->add(record);
    }
    // Storing the history refreshes the open tab without an event from the test. The rows keep the
    // order of the array, so index 1 is the second message.
    Global::chatdata->putNewGmChatData(history);
    ASSERT_EQ(chat->getRows()->count(), 2u);
    EXPECT_EQ(rowText(chat, 1), "Maintenance on Monday");
}

TEST_F(MainChatTest, SendChecks) {
    MainChat* chat = open();
    // A partner for the private cases: a search answered without messages.
    struct Case {
        const char* what;
        int channel;
        int partner;  // 0: none, -1: the user
        std::string text;
        int secondsSinceLastSend;  // -1: never sent
        const char* refusal;       // "" when it goes out
    };
    const Case cases[] = {
        {"empty", 0, 0, "", -1, "tqd_234"},
        {"60 bytes", 0, 0, std::string(60, 'a'), -1, ""},
        {"61 bytes", 0, 0, std::string(61, 'a'), -1, "tqd_91"},
        {"private without partner", 3, 0, "hi", -1, "tqd_93"},
        {"private to oneself", 3, -1, "hi", -1, "tqd_92"},
        {"private to another", 3, 30001, "hi", -1, ""},
        {"guild without a guild", 2, 0, "hi", -1, "tqd_95"},
        {"world 3 s after the last", 0, 0, "hi", 3, "tqd_88"},
        {"world 4 s after the last", 0, 0, "hi", 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        post(ChatEvent::CHAT_CHANNEL_CHANGED, Array::createWith({Integer::create(c.channel)}));
        const int partner = c.partner == -1 ? GlobalData::user->getUserId() : c.partner;
        // With 0 the screen is left as it is. Otherwise the reply [0, player, []] makes that
        // player the partner, with -1 already turned into the user's own id.
        if (partner != 0)
            chat->onSousuoPriRecords(
                Array::createWith({Integer::create(0), player(partner, "partner"), Array::create()}));
        // Taken before the send, so the later check has a fixed lower bound. In the last case the
        // stored time starts at now - 4, and a value of now or more can only come from this send.
        const std::time_t now = std::time(nullptr);
        // Moves the stored time back instead of waiting, with 0 for a player who has not sent yet.
        ChatReq::setLastChatTime(c.secondsSinceLastSend < 0 ? 0 : now - c.secondsSinceLastSend);
        chat->getSendBox()->setText(c.text);
        chat->btnSendTouchHandler(nullptr, 0);
        frames(1);
        EXPECT_EQ(chat->getSendBox()->getText(), "") << "the box is cleared";
        if (*c.refusal) {
            EXPECT_TRUE(showsText(text(c.refusal)));
        } else {
            // A line that goes out is recognised by the absence of the refusal texts the table
            // uses.
            for (const char* id : {"tqd_234", "tqd_91", "tqd_93", "tqd_92", "tqd_95", "tqd_88"})
                EXPECT_FALSE(showsText(text(id))) << id;
        }
        if (c.channel == 0 && !*c.refusal) {
            EXPECT_GE(ChatReq::lastChatTime(), now) << "the world line went";
        }
        advance(3);  // the floating text goes
        frames(1);
    }
    // This time is static and outlives the test; 0 lets the next one start as if nothing had been
    // sent.
    ChatReq::setLastChatTime(0);
}

TEST_F(MainChatTest, ASearchAnsweredWithoutMessagesShowsTheShowMoreStrip) {
    MainChat* chat = open(3);
    chat->onSousuoPriRecords(Array::createWith({Integer::create(0), player(30003, "Bai Lu"), Array::create()}));
    EXPECT_TRUE(chat->isPrivateMode());
    ASSERT_NE(chat->getTargetPlayer(), nullptr);
    EXPECT_EQ(chat->getTargetPlayer()->getPlayerId(), 30003);
    // With no messages to show, the strip is the single row, and it is as high as a chat line.
    ASSERT_EQ(chat->getRows()->count(), 1u);
    EXPECT_NE(engine::as<ShowMoreUI>(chat->getRows()->objectAt(0)), nullptr);
    EXPECT_EQ(chat->getContentHeight(), 117);
    ASSERT_NE(chat->getTitle(), nullptr);
    EXPECT_EQ(chat->getTitle()->getNameLabel()->getString(), "Bai Lu");
    EXPECT_FALSE(chat->getTabBar()->isVisible());

    // A refusal or a reply without its player changes nothing.
    chat->onSousuoPriRecords(Array::createWith({Integer::create(12)}));
    chat->onSousuoPriRecords(Array::createWith({Integer::create(0)}));
    EXPECT_EQ(chat->getTargetPlayer()->getPlayerId(), 30003);
}

TEST_F(MainChatTest, UpdateChatViewStoresTheChannelAndRedrawsNothing) {
    Global::chatdata->putNewChatdata(4, line(30001, "Su Yan", "notice"));
    MainChat* chat = open(4);
    ASSERT_EQ(chat->getRows()->count(), 1u);
    // The row and the list are remembered as pointers. A redraw could build new objects with the
    // same content, which a comparison of texts would not notice.
    engine::Object* row = chat->getRows()->objectAt(0);
    List* list = chat->getList();
    chat->updateChatView(0, false, "");
    EXPECT_EQ(chat->getChannel(), 0);
    ASSERT_EQ(chat->getRows()->count(), 1u);
    EXPECT_EQ(chat->getRows()->objectAt(0), row);
    EXPECT_EQ(chat->getList(), list);
    // Tab index and channel number are not the same: the notices are channel 4 and sit at index 3.
    EXPECT_EQ(chat->getTabBar()->getCurrentTab(), 3) << "the notice tab stays chosen";
}

TEST_F(MainChatTest, BackClosesTheScreenAndAConversationGoesBackToTheContacts) {
    MainChat* chat = open(3);
    chat->onSousuoPriRecords(Array::createWith({Integer::create(0), player(30003, "Bai Lu"), Array::create()}));
    ASSERT_TRUE(chat->isPrivateMode());
    chat->onBackBarClicked(nullptr);
    frames(1);
    EXPECT_EQ(root->getMainChat(), chat) << "a conversation's back is the contacts'";
    EXPECT_EQ(chat->getTargetPlayer(), nullptr);
    // The partner is gone now, so the same handler closes the screen this time.
    chat->onBackBarClicked(nullptr);
    frames(1);
    EXPECT_EQ(root->getMainChat(), nullptr);
}

}  // namespace
