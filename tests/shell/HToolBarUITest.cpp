/*
 * Checks the main screen's tool bar from two sides. For the badges, a test replaces the player's
 * data and then dispatches the matching event, because the event is what makes the bar read the
 * data again. For the clicks, each button is handed to the bar's touch handler and the posted name
 * and data are compared with a table indexed by tag. SetUp starts the game first, so the hub and
 * its bar exist when a test body runs.
 */
#include "core/events/MsgEvent.h"
#include "core/events/QuestEvent.h"
#include "data/UserGiftData.h"
#include "data/UserMsgData.h"
#include "data/UserQuestBean.h"
#include "shell/HToolBarUI.h"
#include "shell/MainScreenFixture.h"
#include "ui/NotifyButton.h"
#include "ui/WQLabel.h"

namespace {

using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

class HToolBarUITest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
    }
    // A missing button, a missing label and an empty label give the same "", so a badge that is
    // gone can be compared without null checks.
    static std::string badge(int tag) {
        NotifyButton* button = hub()->getHToolBar()->getButton(tag);
        WQLabel* label = button ? button->getBadge().getLabel() : nullptr;
        return label ? label->getString() : "";
    }
    // Fills the finished list with the ids 1 to count, so 11 leads to the badge "11" and 0 to an
    // empty list and no badge. The list is the second of the four elements. The bar learns nothing
    // from this call: the caller has to dispatch QUEST_CHANGED afterwards.
    static void setFinishedQuests(int count) {
        engine::Array* finished = engine::Array::create();
        for (int i = 1; i <= count; ++i) finished->add(engine::Integer::create(i));
        GlobalData::user->getUserQuestBean()->fillFromServerData(engine::Array::createWith(
            {engine::Integer::create(0), finished, engine::Array::create(), engine::Array::create()}));
    }
};

TEST_F(HToolBarUITest, TheQuestAndMailBadgesFollowThePlayerState) {
    // The sample player: two finished quests, three unread mails and three gifts.
    EXPECT_EQ(badge(HToolBarUI::kQuestTag), "2");
    // The mail badge adds two sources, 3 unread mails + 3 gifts = 6. Emptying the gifts below
    // leaves 3, and emptying the mails too leaves no text.
    EXPECT_EQ(badge(HToolBarUI::kMailTag), "6");
    setFinishedQuests(11);
    WQEvent::dispatchEvent(QuestEvent::create(QuestEvent::QUEST_CHANGED));
    EXPECT_EQ(badge(HToolBarUI::kQuestTag), "11");
    setFinishedQuests(0);
    WQEvent::dispatchEvent(QuestEvent::create(QuestEvent::QUEST_CHANGED));
    EXPECT_EQ(badge(HToolBarUI::kQuestTag), "");
    GlobalData::user->getUserGiftData()->loadFromServerPacket(engine::Array::create());
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
    EXPECT_EQ(badge(HToolBarUI::kMailTag), "3");
    GlobalData::user->getUserMsgData()->loadFromServerData(engine::Array::create());
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
    EXPECT_EQ(badge(HToolBarUI::kMailTag), "");
}

TEST_F(HToolBarUITest, EachTagPostsItsNotification) {
    // The order matters: a name's position is the tag of the button that has to post it.
    const char* names[] = {"click_beibao",  "click_renwu",  "click_huodong",   "click_msg",
                           "click_chat",    "click_rank",   "click_qianghua",  "click_tujian",
                           "click_shejiao", "click_xitong", "showHuodongList", "click_gonggao"};
    // The hub and the root scene turn these into screens: here only the posts are counted.
    auto* centre = engine::NotificationCenter::getInstance();
    centre->removeAllObservers(hub());
    centre->removeObserver(root, "showHuodongList");
    HToolBarUI* bar = hub()->getHToolBar();
    for (int tag = 0; tag < HToolBarUI::kButtonCount; ++tag) {
        SCOPED_TRACE(tag);
        // A new counter for each button, listening to the whole table, so a post under a wrong
        // name is seen as well as a missing one.
        Counter posts;
        for (const char* name : names) posts.observe(name);
        bar->touchBtnHandler(bar->getButton(tag));
        ASSERT_EQ(posts.names, (std::vector<std::string>{names[tag]}));
        EXPECT_EQ(posts.data, (std::vector<int>{tag == 10 ? 15 : -1})) << "an empty array, the event list [15]";
    }
    Counter posts;
    for (const char* name : names) posts.observe(name);
    // Tag 12 is one past the table's last index, 11, and the handler has to ignore it without
    // posting.
    WQLayer* stranger = WQLayer::create();
    stranger->setTag(12);
    bar->touchBtnHandler(stranger);
    EXPECT_EQ(posts.count, 0);
}

}  // namespace
