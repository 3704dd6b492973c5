#include <functional>

#include "QuestFixture.h"
#include "rewards_shop/MainQuestUI.h"
#include "rewards_shop/QuestUI.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using quest_testing::QuestTest;

class MainQuestUITest : public QuestTest {
protected:
    QuestUI* openScreen() {
        MainUI::current()->showQuestUI();
        frames(1);
        return dynamic_cast<QuestUI*>(MainUI::current()->getPanel(MainUI::QUEST));
    }
    // Reads getsysQuestInfo() unchecked, so it suits only lists in which each quest has its table
    // row.
    static std::vector<int> rowIds(MainQuestUI* list) {
        std::vector<int> ids;
        for (engine::Object* row : *list->getRows())
            ids.push_back(engine::as<QuestItem>(row)->getsysQuestInfo()->getId());
        return ids;
    }
};

TEST_F(MainQuestUITest, FinishedFirstThenTheMainLineLatestFirstThenTheOthers) {
    // Quests 6 to 10 are of the main line (category 0), 2 of category 1, 5 and 11 of 2.
    struct Case {
        const char* name;
        const char* bean;
        std::vector<int> order;
    };
    // In a bean the second element holds the finished ids and the third the current ones, and just
    // current ids are listed: [0, [6], [], []] gives nothing. For [2, 7, 11, 5, 8] the main quests
    // move to the front as 8, 7, and 2, 11, 5 follow in their given order.
    const Case cases[] = {
        {"finished first whatever their category", "[0, [5, 6], [6, 2, 5], []]", {6, 5, 2}},
        {"later main quests first", "[0, [], [7, 8, 9], []]", {9, 8, 7}},
        {"the others keep their order at the end", "[0, [], [2, 7, 11, 5, 8], []]", {8, 7, 2, 11, 5}},
        {"a quest without a row goes with the others", "[0, [], [999, 7], []]", {7, 999}},
        {"no current quests", "[0, [6], [], []]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setQuests(c.bean);
        EXPECT_EQ(MainQuestUI::questOrder(quests()), c.order);
    }
    EXPECT_TRUE(MainQuestUI::questOrder(nullptr).empty());
}

TEST_F(MainQuestUITest, AFinishedRowClaimsItsRewardAndTheListFollowsTheNewState) {
    QuestUI* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    auto* list = dynamic_cast<MainQuestUI*>(screen->getSubUI());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowIds(list), (std::vector<int>{6, 2, 5, 11, 14, 15}));
    auto* first = engine::as<QuestItem>(list->getRows()->objectAt(0));
    auto* second = engine::as<QuestItem>(list->getRows()->objectAt(2));
    EXPECT_EQ(first->getCategoryLabel()->getString(), text("tqd_717"));
    EXPECT_EQ(engine::as<QuestItem>(list->getRows()->objectAt(1))->getCategoryLabel()->getString(), text("tqd_716"));
    ASSERT_NE(second, nullptr);
    const int coins = user()->getValue(1);
    engine::SceneDriver::tapNode(first->getButton());
    // Waiting here lets the reply arrive before the coins, the counter and the rows are compared.
    ASSERT_TRUE(answered("PO.GET_QUEST_REWARD"));
    EXPECT_EQ(sent("PO.GET_QUEST_REWARD"), std::vector<std::string>{"[6]"});
    EXPECT_EQ(user()->getValue(1), coins + 5000);
    EXPECT_EQ(questChanges(), 1);
    // 6 is gone; the next of its chain, 7, is the first unfinished row.
    EXPECT_EQ(rowIds(list), (std::vector<int>{2, 7, 5, 11, 14, 15}));
}

TEST_F(MainQuestUITest, ARefusedOrMalformedRewardReplyChangesNothing) {
    // In turn: an error code, no quest state, a number in place of the quest state, an empty
    // array, and no array at all.
    const char* replies[] = {"[1]", "[0, [1, 5000, 62000]]", "[0, [1, 5000, 62000], 5]", "[]", "7"};
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Each reply floats the same text, so the previous one has to be gone or it would satisfy
        // the check below.
        clearFloats();
        const int coins = user()->getValue(1);
        const std::vector<int> before = current();
        EXPECT_FALSE(QuestItem::applyRewardReply(json(reply)));
        EXPECT_TRUE(floated(text("tqd_366")));
        EXPECT_EQ(user()->getValue(1), coins);
        EXPECT_EQ(current(), before);
        EXPECT_EQ(questChanges(), 0);
    }
    // Without a reward (the null marker) only the quest state is taken.
    const int coins = user()->getValue(1);
    EXPECT_TRUE(QuestItem::applyRewardReply(json("[0, null, [0, [], [7], []]]")));
    EXPECT_EQ(current(), std::vector<int>{7});
    EXPECT_EQ(user()->getValue(1), coins);
    EXPECT_EQ(questChanges(), 1);
}

TEST_F(MainQuestUITest, TheTabsSwapTheSubPanelAndTheSelectedTabDoesNothing) {
    QuestUI* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getSelectedTab(), 0);
    // A weak reference goes null when the panel is destroyed and does not keep it alive, so the
    // check after the switch can tell that it is gone.
    engine::WeakRef<WQLayer> mainTab(screen->getSubUI());
    engine::SceneDriver::tapNode(screen->getTabButton(0));
    EXPECT_EQ(screen->getSubUI(), mainTab.get()) << "the selected tab is not rebuilt";
    engine::SceneDriver::tapNode(screen->getTabButton(1));
    EXPECT_EQ(screen->getSelectedTab(), 1);
    EXPECT_EQ(mainTab.get(), nullptr) << "the main tab was destroyed";
    EXPECT_TRUE(screen->getTabButton(1)->getselected());
    EXPECT_FALSE(screen->getTabButton(0)->getselected());
    ASSERT_TRUE(answered("PO.GET_DAILYACTION_INFO"));
    engine::SceneDriver::tapNode(screen->getTabButton(0));
    engine::SceneDriver::tapNode(screen->getTabButton(1));
    // The count covers the whole test, so 2 means one request for each opening of the daily tab.
    EXPECT_TRUE(answered("PO.GET_DAILYACTION_INFO", 2)) << "the daily tab asks again each time";
}

}  // namespace
