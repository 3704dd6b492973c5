/*
 * Exercises the chat rows, their bubbles and portraits, the private chat title and the channel
 * tabs without any server. Small helpers build the positional arrays a server would send, records
 * are filled from them, and rows are made from the records. Taps and server answers are mostly
 * delivered by calling the handlers directly; results are read from the log, the texts on screen
 * or a Counter on the posted notice. Global::PortraiteUploadURL is shared by the whole process, so
 * it is emptied after each test.
 */
#include <string>
#include <vector>

#include "cards/ZhujiaoInfoDlgUI.h"
#include "core/events/ChatEvent.h"
#include "shell/ChatMsgItem.h"
#include "shell/ChatTabBtnUI.h"
#include "shell/IChatInfo.h"
#include "shell/MainScreenFixture.h"
#include "shell/SingleChatItem.h"
#include "support/EngineFixture.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/TabButton.h"
#include "ui/WQLabel.h"

namespace {

using engine::Array;
using engine::Integer;
using engine::String;
using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

constexpr int kMe = 20001;

// The packet is positional: id first, name second, the custom portrait address at index 5 and the
// VIP level at index 6. Moving an entry changes what loadBasePacket() and the chat records read.
Array* player(int id, const std::string& name, int vip = 0, const std::string& custom = "") {
    return Array::createWith({Integer::create(id), String::create(name), Integer::create(0), Integer::create(1),
                              Integer::create(10002), String::create(custom), Integer::create(vip)});
}

/// The chat rows on the main screen of the sample player (user id 20001), no servers.
class ChatRowsTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // Set before the game starts, so that lines from 20001 count as the player's own in the
        // rows made later.
        GlobalData::user->setUserId(kMe);
        startGame();
    }
    void TearDown() override {
        // The address outlives the fixture; left set, it would let custom portraits through in a
        // later test that expects none.
        Global::PortraiteUploadURL.clear();
        MainScreenTest::TearDown();
    }
    // A normal line is the sender's packet followed by the text; the sender's name is made from
    // the id, such as "p30001".
    static NormalChatInfo* line(int id, const std::string& text) {
        NormalChatInfo* record = NormalChatInfo::create();
        record->fromArray(Array::createWith({player(id, "p" + std::to_string(id)), String::create(text)}));
        return record;
    }
    // An invitation carries the sender, its kind and an extra value that depends on the kind. The
    // tests here use kind 0, the apprentice request, whose extra is a player id.
    static InviteChatInfo* invite(int from, int kind, engine::Object* extra) {
        InviteChatInfo* record = InviteChatInfo::create();
        record->fromArray(Array::createWith({player(from, "Bai Lu"), Integer::create(kind), extra}));
        return record;
    }
    /// A row on stage in the hub.
    SingleChatItem* onStage(IChatInfo* record) {
        // The row must hang under the hub and one frame must pass before the tests tap it or look
        // for its texts.
        SingleChatItem* row = SingleChatItem::create("chat_bg_other_0", record);
        hub()->addChild(row);
        frames(1);
        return row;
    }
};

TEST_F(ChatRowsTest, BubbleWidthsFollowTheMeasuredTextWithinTheirBounds) {
    struct Case {
        float measured;
        int bubble;
    };
    // The figures fit a text box held between 300 and 490 with 35 added for the bubble: 120 is
    // raised to 300 and gives 335, 400 gives 435, and 700 is cut to 490 and gives 525.
    for (const Case& c : {Case{120, 335}, Case{300, 335}, Case{400, 435}, Case{490, 525}, Case{700, 525}}) {
        SCOPED_TRACE(c.measured);
        EXPECT_EQ(ChatBubble::bubbleWidth(ChatBubble::textBoxWidth(c.measured)), c.bubble);
    }
    // Own lines: a short one right-aligned in a 335 bubble left of the portrait; a long one
    // fills 525 and reads from the left.
    const std::string longText(80, 'w');
    // Makes sure the sample really passes the upper bound in the font in use; otherwise the 525
    // case below would prove nothing.
    ASSERT_GT(ChatBubble::measure(longText), 490);
    struct Own {
        std::string text;
        int width;
        engine::TextHAlignment align;
    };
    for (const Own& c :
         {Own{"hi", 335, engine::TextHAlignment::Right}, Own{longText, 525, engine::TextHAlignment::Left}}) {
        SingleChatItem* row = SingleChatItem::create("chat_bg_self_0", line(kMe, c.text));
        EXPECT_EQ(row->getBubble()->getRealWidth(), c.width);
        EXPECT_EQ(row->getBubble()->getTextLabel()->gethAlign(), c.align);
        // An own bubble keeps its right edge at 534 and grows to the left: 335 wide starts at 199,
        // 525 wide at 9. The portrait stays at 540 either way.
        EXPECT_FLOAT_EQ(row->getBubble()->getxas3(), 534.0f - static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(row->getPortrait()->getxas3(), 540.0f);
    }
    // The same short text from someone else reads from the left, and its bubble starts at 105, so
    // right alignment belongs to own lines only.
    SingleChatItem* other = SingleChatItem::create("chat_bg_other_0", line(30001, "hi"));
    EXPECT_EQ(other->getBubble()->getTextLabel()->gethAlign(), engine::TextHAlignment::Left);
    EXPECT_FLOAT_EQ(other->getBubble()->getxas3(), 105.0f);
}

TEST_F(ChatRowsTest, AGmRowShowsTheSystemPortraitAndTheGmName) {
    GmChatInfo* record = GmChatInfo::create();
    // A GM record has the text first and the number second; the system record further down has
    // them the other way round.
    record->fromArray(Array::createWith({String::create("Maintenance"), Integer::create(1)}));
    SingleChatItem* row = SingleChatItem::create("chat_bg_other_1", record);
    EXPECT_EQ(row->getPortrait()->getIconName(), "hero_h_10902");
    EXPECT_EQ(row->getPortrait()->getQuality(), 2);
    EXPECT_EQ(row->getBubble()->getNameWidget()->getNameLabel()->getString(), text("tqd_229"));
    SystemChatInfo* notice = SystemChatInfo::create();
    notice->fromArray(Array::createWith({Integer::create(1), String::create("Gates open")}));
    EXPECT_EQ(
        SingleChatItem::create("chat_bg_other_1", notice)->getBubble()->getNameWidget()->getNameLabel()->getString(),
        text("tqd_230"));
}

TEST_F(ChatRowsTest, OnlyAnotherPlayersOwnApprenticeRequestIsAnswered) {
    testing_support::LogCapture log;
    struct Case {
        const char* what;
        int from;
        int extra;
    };
    // Two requests that must not be answered: one the player sent, and one whose extra id, 30001,
    // is not its sender, 30003.
    for (const Case& c : {Case{"one's own", kMe, kMe}, Case{"an id not the sender's", 30003, 30001}}) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the "ignored" of the first would satisfy the check of the
        // second.
        log.clear();
        SingleChatItem* row = onStage(invite(c.from, 0, Integer::create(c.extra)));
        row->onBubbleTapped(row->getBubble());
        EXPECT_TRUE(log.contains("ignored"));
        EXPECT_FALSE(log.contains("SJO.BAISHI"));
    }
    log.clear();
    // Sender and extra id agree and neither is the player, so the tap must get past the check that
    // logs "ignored".
    SingleChatItem* row = onStage(invite(30003, 0, Integer::create(30003)));
    row->onBubbleTapped(row->getBubble());
    EXPECT_FALSE(log.contains("ignored"));
}

TEST_F(ChatRowsTest, TheApprenticeRequestsAnswersFloatTheirTexts) {
    SingleChatItem* row = onStage(invite(30003, 0, Integer::create(30003)));
    struct Case {
        int code;  // -1: a reply without one
        const char* shown;
    };
    // Codes 0, 32 and 67 have texts of their own; another code, such as 5, and an answer with no
    // code at all share tqd_242.
    const Case cases[] = {{0, "tqd_239"}, {32, "tqd_240"}, {67, "tqd_241"}, {5, "tqd_242"}, {-1, "tqd_242"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        row->baishiCallBack(c.code < 0 ? Array::create() : Array::createWith({Integer::create(c.code)}));
        frames(1);
        EXPECT_TRUE(showsText(text(c.shown)));
        // Gives the floating text three seconds to leave. The last two cases expect the same text,
        // so one left on screen could pass for the next.
        engine::Director::getInstance()->advance(3);
        frames(1);
    }
}

TEST_F(ChatRowsTest, ARefilledRowsPortraitStillOpensThePlayer) {
    SingleChatItem* row = onStage(line(30001, "first"));
    // Rows are reused with new data, so the portrait is fetched after the refill. It must still
    // take touches at its own priority and open player 30002, not the first sender 30001.
    row->setNewChatData("chat_bg_other_0", line(30002, "second"));
    frames(1);
    ImageSlot* portrait = row->getPortrait();
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->isWQTouchEnabled());
    EXPECT_EQ(portrait->getTouchPriority(), ChatPortrait::kTapPriority);
    row->onPortraitTapped(portrait);
    auto* page = dynamic_cast<ZhujiaoInfoDlgUI*>(root->getMainDialog()->getZhujiaoInfoDlgUI());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPlayerId(), 30002);
}

TEST_F(ChatRowsTest, CustomPortraitsComeOnlyFromThePortraitHost) {
    Global::PortraiteUploadURL = "http://127.0.0.1/portrait";
    struct Case {
        const char* address;
        bool shown;
    };
    const Case cases[] = {
        {"http://127.0.0.1/portrait/bailu.png", true},
        {"HTTPS://127.0.0.1/p/x.png", true},
        {"http://evil.example/bailu.png", false},
        {"http://127.0.0.1.evil.example/x.png", false},
        {"http://127.0.0.1@evil.example/x.png", false},
        {"http://127.0.0.1:8080/x.png", false},
        {"file:///etc/passwd", false},
        {"../../secret.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        PlayerInfo* info = PlayerInfo::create();
        info->loadBasePacket(player(30003, "Bai Lu", 6, c.address));
        // A refused address comes back as an empty string, an accepted one unchanged.
        EXPECT_EQ(ChatPortrait::safeCustomPortrait(info), c.shown ? c.address : "");
    }
    // With no upload address there is no host to compare with, so even the first accepted address
    // is refused.
    Global::PortraiteUploadURL.clear();
    PlayerInfo* info = PlayerInfo::create();
    info->loadBasePacket(player(30003, "Bai Lu", 6, "http://127.0.0.1/portrait/bailu.png"));
    EXPECT_EQ(ChatPortrait::safeCustomPortrait(info), "") << "no portrait host: the system portrait";
}

TEST_F(ChatRowsTest, CancellingTheDeleteKeepsTheConversation) {
    Counter deleted;
    deleted.observe(ChatEvent::DELETE_ALLPRICHATLIST);
    PlayerInfo* partner = PlayerInfo::create();
    partner->loadBasePacket(player(30001, "Su Yan"));
    PrivateChatTitleUI* title = PrivateChatTitleUI::create(partner);
    // Answer 1 is the cancel button and posts nothing; answer 0 confirms, and the notice carries
    // the partner's id so that the right conversation is removed.
    title->onDeleteAnswer(Array::createWith({Integer::create(1)}));
    EXPECT_EQ(deleted.count, 0);
    title->onDeleteAnswer(Array::createWith({Integer::create(0)}));
    ASSERT_EQ(deleted.count, 1);
    EXPECT_EQ(deleted.data.back(), 30001);
}

TEST_F(ChatRowsTest, TheCurrentTabPostsNothing) {
    Counter changed;
    changed.observe(ChatEvent::CHAT_CHANNEL_CHANGED);
    // create() takes a channel number while tabs count from 0: channel 3 is tab 2, and tab 4 posts
    // channel 5. Channel 2 has no tab and falls back to tab 0.
    ChatTabBtnUI* tabs = ChatTabBtnUI::create(3);
    EXPECT_EQ(tabs->getCurrentTab(), 2);
    EXPECT_TRUE(tabs->getTabs()[2]->getselected());
    // Choosing the tab that is already current must not announce a channel change.
    tabs->selectTab(2);
    EXPECT_EQ(changed.count, 0);
    tabs->selectTab(4);
    ASSERT_EQ(changed.count, 1);
    EXPECT_EQ(changed.data.back(), 5) << "the GM channel";
    EXPECT_TRUE(tabs->getTabs()[4]->getselected());
    EXPECT_FALSE(tabs->getTabs()[2]->getselected());
    EXPECT_EQ(ChatTabBtnUI::create(2)->getCurrentTab(), 0) << "the guild channel has no tab";
}

}  // namespace
