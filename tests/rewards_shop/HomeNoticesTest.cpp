#include "QuestFixture.h"
#include "core/CStringUtil.h"
#include "core/events/UiEvent.h"
#include "data/SysOnlineRewardInfo.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserRewardData.h"
#include "engine/fx/Armature.h"
#include "rewards_shop/HomeNotices.h"
#include "ui/MainDialog.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using quest_testing::QuestTest;

class HomeNoticesTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        events->watch(UiEvent::REMOVE_ONLINEREWARDUI);
    }
    static OnlineRewardUI* online() {
        return dynamic_cast<OnlineRewardUI*>(MainUI::current()->getPanel(MainUI::ONLINE_REWARD));
    }
    static UserOnlineRewardInfo* record() { return user()->getUserRewardData()->getOnlineRewardInfo(); }
    static void setRecord(int seconds, int lastClaimed) {
        record()->fromArray(json("[" + std::to_string(seconds) + ", " + std::to_string(lastClaimed) + "]"));
    }
};

TEST_F(HomeNoticesTest, TheOnlineRewardCountsDownOverTheClockToItsClaim) {
    // Reward 3 needs 1200 online seconds; the sample player comes in with 1140.
    OnlineRewardUI* icon = online();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getCountdownLabel()->getString(), CStringUtil::makeTimeLeftString(1200 - record()->getSeconds()));
    setRecord(1190, 2);
    frames(31);  // a second of the game's clock: the player's tick and the icon's
    EXPECT_EQ(icon->getCountdownLabel()->getString(), CStringUtil::makeTimeLeftString(1200 - record()->getSeconds()));
    EXPECT_EQ(icon->getNoticeAnimation(), nullptr);
    setRecord(1200, 2);
    icon->updateView();
    EXPECT_EQ(icon->getCountdownLabel()->getString(), text("tqd_376"));
    EXPECT_NE(icon->getNoticeAnimation(), nullptr);
}

TEST_F(HomeNoticesTest, AnEarlyClaimIsRefusedAtHomeAndTheServersCountIsTaken) {
    OnlineRewardUI* icon = online();
    ASSERT_NE(icon, nullptr);
    setRecord(1150, 2);
    icon->claim();
    EXPECT_TRUE(floated(text("tqd_377") + "10" + SysDataConfig::getOnlineRewardInfo(3)->getRewardName()));
    EXPECT_TRUE(sent("GAH.GET_ZAIXIANREWARD").empty());
    EXPECT_FALSE(Global::render->isRpcMask()) << "nothing waits for an answer";
    // The client's clock ran ahead: the server's count comes back with code 35.
    setRecord(1200, 2);
    icon->claim();
    ASSERT_TRUE(answered("GAH.GET_ZAIXIANREWARD"));
    EXPECT_GE(record()->getSeconds(), 1140);
    EXPECT_LT(record()->getSeconds(), 1200);
    EXPECT_EQ(record()->getInt1(), 2);
    EXPECT_NE(icon->getCountdownLabel()->getString(), text("tqd_376"));
}

TEST_F(HomeNoticesTest, TheLastOnlineRewardRemovesTheIconOnce) {
    OnlineRewardUI* icon = online();
    ASSERT_NE(icon, nullptr);
    engine::RetainGuard keep(icon);
    const int ingots = user()->getValue(2);
    setRecord(7300, 5);
    icon->onGetOnlineRewards(json("[0, [7300, 6], [2, 50, " + std::to_string(ingots + 50) + "]]"));
    EXPECT_EQ(user()->getValue(2), ingots + 50);
    EXPECT_EQ(events->counts[UiEvent::REMOVE_ONLINEREWARDUI], 1);
    EXPECT_EQ(online(), nullptr) << "the hub removed it";
    icon->onGetOnlineRewards(json("[0, [7300, 6], [2, 50, 990]]"));
    EXPECT_EQ(events->counts[UiEvent::REMOVE_ONLINEREWARDUI], 1);
    // With every reward claimed no icon comes back.
    MainUI::current()->showOnlineRewardUI();
    EXPECT_EQ(online(), nullptr);
}

TEST_F(HomeNoticesTest, ATouchLeftOfTheChestIsSwallowedAndSendsNothing) {
    OnlineRewardUI* icon = online();
    ASSERT_NE(icon, nullptr);
    setRecord(1300, 2);
    icon->updateView();
    // The notice's hit area starts at its corner, the chest 14 to the right of it.
    engine::SceneDriver::tapTopLeft(535 + 5, 169 + 20);
    frames(2);
    EXPECT_TRUE(sent("GAH.GET_ZAIXIANREWARD").empty());
    EXPECT_FALSE(Global::render->isRpcMask()) << "nothing waits for an answer";
    EXPECT_FALSE(floatedPart(text("tqd_377")));
    engine::SceneDriver::tapNode(icon->getPicture());
    EXPECT_TRUE(answered("GAH.GET_ZAIXIANREWARD"));
}

TEST_F(HomeNoticesTest, TheFinishedQuestNoticeStaysHiddenAndANewOneReplacesTheOld) {
    MainDialog* hub = dialogs();
    QuestFinishedNotifyUI* notice = hub->getQuestNotify();
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    // At home a positive count leaves it as it is.
    notice->setVisible(true);
    quests()->checkFinishedQuest();
    EXPECT_TRUE(notice->isVisible());
    // Touched, it opens the quest screen, where the count changes nothing either.
    notice->open();
    ASSERT_TRUE(notice->isTouched());
    EXPECT_NE(MainUI::current()->getPanel(MainUI::QUEST), nullptr);
    quests()->checkFinishedQuest();
    EXPECT_TRUE(notice->isTouched());
    // Away from both, the level rule keeps it hidden.
    MainUI::current()->cleanAllUI();
    quests()->checkFinishedQuest();
    EXPECT_FALSE(notice->isTouched());
    EXPECT_FALSE(notice->isVisible()) << "shown only above level 99999";
    // The fight lock takes its touch.
    Global::render->lockJianghuScene(true);
    EXPECT_TRUE(notice->isTouchLocked());
    Global::render->lockJianghuScene(false);
    EXPECT_FALSE(notice->isTouchLocked());
    // A new notifier replaces the old one, which stops observing with it.
    engine::WeakRef<QuestFinishedNotifyUI> old(notice);
    hub->showQuestNotify();
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_NE(hub->getQuestNotify(), nullptr);
}

TEST_F(HomeNoticesTest, TheGrabIngotsNoticeOpensTheEventHubOnItsEvent) {
    auto* money = dynamic_cast<MoneyReturnItemUI*>(MainUI::current()->getPanel(MainUI::MONEY_RETURN));
    ASSERT_NE(money, nullptr);
    events->watch("showHuodongList");
    engine::SceneDriver::tapTopLeft(10 + 14 + 20, 550 + 20);
    EXPECT_EQ(events->counts["showHuodongList"], 1);
    ASSERT_NE(events->last["showHuodongList"], nullptr);
    EXPECT_EQ(engine::as<engine::Integer>(events->last["showHuodongList"]->objectAt(0))->getValue(), 15);
}

}  // namespace
