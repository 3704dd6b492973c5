/*
 * Tests the popup for a single main quest from opening to closing. The hub opens it from the
 * notice or on request and keeps one instance; a claim either puts the next quest into it or
 * closes it and opens the quest screen, and a go-to closes it whether or not the feature can be
 * entered. Closing is reported by an event, which the tests count while asking the hub whether the
 * popup is still there.
 */
#include "QuestFixture.h"
#include "rewards_shop/QuestUI.h"
#include "rewards_shop/SingleMainQuestUI.h"
#include "shell/MainScene.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using quest_testing::QuestTest;

class SingleMainQuestUITest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        events->watch(SingleMainQuestUI::CLOSE);
    }
    // Null when the panel is not open or is of another type, so it serves as the check for closed
    // as well.
    static SingleMainQuestUI* popup() {
        return dynamic_cast<SingleMainQuestUI*>(MainUI::current()->getPanel(MainUI::SINGLE_MAIN_QUEST));
    }
    // An open popup is reused, so the pointer returned may be one the test already holds.
    static SingleMainQuestUI* open(int questId) {
        MainUI::current()->showSingleMainQuestUI(row(questId));
        return popup();
    }
    int closes() { return events->counts[SingleMainQuestUI::CLOSE]; }
};

TEST_F(SingleMainQuestUITest, TheMainQuestNoticeOpensThePopupOfAFinishedQuestOnTheMiniGameLayer) {
    auto* notice = dynamic_cast<WQLayer*>(MainUI::current()->getPanel(MainUI::MAIN_QUEST_NOTIFY));
    ASSERT_NE(notice, nullptr) << "quest 6 is the current main quest at login";
    engine::SceneDriver::tapTopLeft(540, 300);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getParent(), Global::render->getMainLiteApp());
    EXPECT_EQ(popup()->getquestinfo()->getId(), 6);
    EXPECT_EQ(popup()->getNameLabel()->getString(), row(6)->getName());
}

TEST_F(SingleMainQuestUITest, AClaimShowsTheNextMainQuestInPlace) {
    SingleMainQuestUI* shown = open(6);
    ASSERT_NE(shown, nullptr);
    engine::SceneDriver::tapNode(shown->getButton());
    ASSERT_TRUE(answered("PO.GET_QUEST_REWARD"));
    // The same object has to survive the claim; a closed and reopened popup would lose its place
    // on screen.
    ASSERT_EQ(popup(), shown) << "still open";
    EXPECT_EQ(shown->getquestinfo()->getId(), 7);
    EXPECT_EQ(shown->getNameLabel()->getString(), row(7)->getName());
    EXPECT_EQ(closes(), 0);
    // Reopened with another quest, the same popup takes it.
    EXPECT_EQ(open(8), shown);
    EXPECT_EQ(shown->getquestinfo()->getId(), 8);
    shown->setquestinfo(nullptr);
    EXPECT_EQ(shown->getquestinfo()->getId(), 8) << "a null quest changes nothing";
}

TEST_F(SingleMainQuestUITest, ClaimingTheLastMainQuestClosesThePopupOnTheQuestScreen) {
    SingleMainQuestUI* shown = open(6);
    ASSERT_NE(shown, nullptr);
    // The hub closes the popup from within its own reply handler; this hold keeps the object alive
    // until the test ends.
    engine::RetainGuard keep(shown);
    shown->onGetReward(json("[0, [1, 5000, 62000], [0, [], [2, 5], []]]"));
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(popup(), nullptr) << "the hub closed it";
    EXPECT_NE(dynamic_cast<QuestUI*>(MainUI::current()->getPanel(MainUI::QUEST)), nullptr);
    // A refused claim changes nothing and closes nothing.
    shown = open(6);
    // Read after the successful claim above, so that the refusal is compared with the current
    // total.
    const int coins = user()->getValue(1);
    shown->onGetReward(json("[1]"));
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(popup(), shown);
    EXPECT_EQ(user()->getValue(1), coins);
}

TEST_F(SingleMainQuestUITest, AGoToClosesThePopupEvenWhenTheFeatureIsLocked) {
    // Towers open at level 30; the sample player is 22.
    recordGoTos();
    SingleMainQuestUI* shown = open(13);
    ASSERT_NE(shown, nullptr);
    engine::SceneDriver::tapNode(shown->getButton());
    // The refusal names the level required, 30, and no screen is entered.
    EXPECT_TRUE(floated("30" + text("tqd_78")));
    EXPECT_TRUE(quest_testing::opened().empty());
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(popup(), nullptr);
    // An open feature: the shop, through the hub's own route.
    restoreGoTos();
    shown = open(7);
    engine::SceneDriver::tapNode(shown->getButton());
    // The second close in this test: the count runs on from the locked quest above.
    EXPECT_EQ(closes(), 2);
    EXPECT_TRUE(runUntil([] { return MainScene::current()->getSlot(MainScene::SHOP) != nullptr; }));
    EXPECT_TRUE(sent("PO.GET_QUEST_REWARD").empty());
    EXPECT_FALSE(Global::render->isRpcMask()) << "nothing waits for an answer";
}

}  // namespace
