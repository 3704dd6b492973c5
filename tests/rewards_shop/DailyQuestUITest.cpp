/*
 * Tests the daily tab of the quest screen and the reward chests on it. openDaily() brings the tab
 * up and waits for the server's record, which lands in the player's UserDailyAction. The tests
 * then replace that record and refresh, tap a chest, or hand a reply straight to a handler, and
 * compare points, ingots, chest marks, sent requests and floated texts. A second fixture covers an
 * answer that arrives after its tab was destroyed.
 */
#include "QuestFixture.h"
#include "data/UserDailyAction.h"
#include "rewards_shop/DailyQuestUI.h"
#include "rewards_shop/QuestUI.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using quest_testing::QuestTest;

class DailyQuestUITest : public QuestTest {
protected:
    /// The quest screen on its daily tab, loaded from the server.
    DailyQuestUI* openDaily() {
        // The sub panel belongs to the selected tab, so the tab is chosen before getSubUI() is
        // read. Null covers a missing screen, a wrong panel type and a load that did not finish.
        MainUI::current()->showQuestUI();
        auto* screen = dynamic_cast<QuestUI*>(MainUI::current()->getPanel(MainUI::QUEST));
        if (!screen) return nullptr;
        screen->selectTab(1);
        auto* daily = dynamic_cast<DailyQuestUI*>(screen->getSubUI());
        if (!daily || !runUntil([daily] { return daily->isLoaded() && !masked(); })) return nullptr;
        return daily;
    }
    static UserDailyAction* actions() { return user()->getUserDailyAction(); }
};

TEST_F(DailyQuestUITest, TheActionsOfTheTableWithTheirProgressAndThePlayersPoints) {
    DailyQuestUI* daily = openDaily();
    ASSERT_NE(daily, nullptr);
    DailyActionListUI* list = daily->getListPanel();
    ASSERT_EQ(list->getRows()->count(), SysDataConfig::getAllSysDailyActionInfo()->count());
    auto* stages = engine::as<DailyQuestItem>(list->getRows()->objectAt(0));
    auto* duels = engine::as<DailyQuestItem>(list->getRows()->objectAt(1));
    EXPECT_EQ(stages->getaction(), 1);
    EXPECT_EQ(stages->getProgressLabel()->getString(), "10/10");
    // An action at its limit, 10 of 10, is drawn in red; the one at 2 of 5 must not be.
    EXPECT_EQ(stages->getTextLabel()->getColor(), TextFieldManager::RED_TEXT_COLOR) << "at its limit";
    EXPECT_EQ(duels->getProgressLabel()->getString(), "2/5");
    EXPECT_NE(duels->getTextLabel()->getColor(), TextFieldManager::RED_TEXT_COLOR);
    EXPECT_EQ(list->getPointsLabel()->getString(), text("tqd_710") + "46" + text("tqd_711"));
}

TEST_F(DailyQuestUITest, AChestOpensAtItsPointsOnce) {
    DailyQuestUI* daily = openDaily();
    ASSERT_NE(daily, nullptr);
    struct Case {
        const char* name;
        const char* record;
        const char* floatedId;  // null: the claim is sent
    };
    // The last number is the player's points, and the object before it holds the claimed chests
    // keyed by their target points. For the 40 point chest, 39 is one short, exactly 40 is enough,
    // and 46 does not help once "40" is recorded as claimed.
    const Case cases[] = {
        {"39 points", R"([0, {}, {}, 39])", "tqd_712"},
        {"claimed", R"([0, {}, {"40": 1}, 46])", "tqd_713"},
        {"40 points", R"([0, {}, {}, 40])", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFloats();
        actions()->loadFromServerData(json(c.record));
        daily->refresh();
        // Fetched after each refresh, since a chest pointer from an earlier round may belong to a
        // panel that has been rebuilt.
        DailyActionRewardItem* chest = daily->getRewardPanel()->getChest(0);
        ASSERT_EQ(chest->gettargetpt(), 40);
        chest->claim();
        if (c.floatedId) {
            EXPECT_TRUE(floated(text(c.floatedId)));
            EXPECT_TRUE(sent("PO.GET_DAILYACTION_REWARD").empty());
            EXPECT_FALSE(Global::render->isRpcMask()) << "nothing waits for an answer";
        } else {
            EXPECT_TRUE(answered("PO.GET_DAILYACTION_REWARD"));
            // The claim names the chest by its target points, not by its index 0.
            EXPECT_EQ(sent("PO.GET_DAILYACTION_REWARD"), std::vector<std::string>{"[40]"});
        }
    }
}

TEST_F(DailyQuestUITest, AClaimedChestIsRebuiltWithItsMark) {
    DailyQuestUI* daily = openDaily();
    ASSERT_NE(daily, nullptr);
    EXPECT_FALSE(daily->getRewardPanel()->getChest(0)->hasGotIcon());
    const int ingots = user()->getValue(2);
    engine::SceneDriver::tapNode(daily->getRewardPanel()->getChest(0)->getIcon());
    ASSERT_TRUE(answered("PO.GET_DAILYACTION_REWARD"));
    EXPECT_EQ(user()->getValue(2), ingots + 20);
    EXPECT_TRUE(actions()->isRewardGot(40));
    // The chest is asked for again because the claim rebuilds it; a pointer taken before the tap
    // would not show the mark.
    EXPECT_TRUE(daily->getRewardPanel()->getChest(0)->hasGotIcon());
    EXPECT_FALSE(daily->getRewardPanel()->getChest(1)->hasGotIcon());
    EXPECT_TRUE(floatedPart(text("tqd_351")));
}

TEST_F(DailyQuestUITest, RefusedOrMalformedRepliesChangeNothing) {
    DailyQuestUI* daily = openDaily();
    ASSERT_NE(daily, nullptr);
    // A refusal, a reply without its third element and one with a number in that place. The last
    // two carry a valid looking reward, so the whole reply has to be checked before anything is
    // credited.
    for (const char* reply : {"[1]", "[0, [2, 20, 900]]", "[0, [2, 20, 900], 3]"}) {
        SCOPED_TRACE(reply);
        clearFloats();
        const int ingots = user()->getValue(2);
        daily->getRewardPanel()->getChest(0)->onGetReward(json(reply));
        EXPECT_TRUE(floated(text("tqd_366")));
        EXPECT_EQ(user()->getValue(2), ingots);
        EXPECT_EQ(actions()->getInt3(), 46);
    }
    // An information reply without its record keeps what was shown.
    clearFloats();
    daily->onGetInfo(json("[]"));
    EXPECT_TRUE(floated(text("tqd_366")));
    EXPECT_EQ(actions()->getInt3(), 46);
}

}  // namespace

namespace {

class DailyQuestGoneTest : public quest_testing::QuestTest {};

TEST_F(DailyQuestGoneTest, AReplyToATabThatIsGoneIsDropped) {
    MainUI::current()->showQuestUI();
    auto* screen = dynamic_cast<QuestUI*>(MainUI::current()->getPanel(MainUI::QUEST));
    ASSERT_NE(screen, nullptr);
    screen->selectTab(1);
    // A weak reference does not keep the tab alive, so it can show that the tab was really
    // destroyed. openDaily() would not serve here, as it waits for the very answer that must still
    // be outstanding.
    engine::WeakRef<WQLayer> tab(screen->getSubUI());
    MainUI::current()->cleanAllUI();  // before the answer comes
    // Releases objects whose last reference sits in the autorelease pool; without this the tab
    // could outlive cleanAllUI().
    engine::drainAutoreleasePool();
    ASSERT_EQ(tab.get(), nullptr) << "the tab is gone";
    ASSERT_TRUE(answered("PO.GET_DAILYACTION_INFO"));
    // Gives handling that is put off to a later frame the chance to run before the record is
    // checked.
    frames(2);
    EXPECT_EQ(user()->getUserDailyAction()->getInt3(), 0) << "nothing was loaded";
}

}  // namespace
