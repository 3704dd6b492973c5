/*
 * Checks where quests and daily actions send the player. A recorder stands in for the hub's open
 * hook, so goQuest() and goDailyAction() are judged by the targets collected in opened(), while
 * the other hooks still answer as the hub does. The last test puts the hub's hooks back and looks
 * at the scenes and panels that really open.
 */
#include "QuestFixture.h"
#include "data/UserDailyAction.h"
#include "rewards_shop/DailyQuestUI.h"
#include "shell/MainScene.h"

namespace {

using quest_testing::opened;
using quest_testing::QuestTest;
using Target = QuestLinks::Target;

class QuestLinksTest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        // Comes after the base set-up because it saves the hooks installed at that moment, which
        // restoreGoTos() later puts back.
        recordGoTos();
    }
};

TEST_F(QuestLinksTest, AQuestsConditionLeadsToItsFeatureUnlessItIsLockedForTheLevel) {
    // The sample player is level 22: duels (3), courtship (6) and the arena (20) are open,
    // the towers (30) are not.
    struct Case {
        int conId;
        std::optional<Target> target;
    };
    const Case cases[] = {
        {1, Target::Formation}, {15, Target::Formation}, {2, Target::Enhance},       {3, Target::Enhance},
        {16, Target::Enhance},  {4, Target::JiangHu},    {19, Target::JiangHu},      {6, Target::BiWu},
        {11, Target::JieYuan},  {22, Target::JieYuan},   {13, std::nullopt},         {14, std::nullopt},
        {18, Target::Shop},     {21, Target::WorldChat}, {24, Target::ArenaCleared}, {25, Target::Zhujiao},
        {5, std::nullopt},      {0, std::nullopt},       {99, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.conId);
        // The recorder appends to one shared list, so without this a case would also see the
        // targets of those before it.
        opened().clear();
        EXPECT_EQ(QuestLinks::goQuest(c.conId, nullptr), c.target.has_value());
        if (c.target)
            EXPECT_EQ(opened(), std::vector<Target>{*c.target});
        else
            EXPECT_TRUE(opened().empty());
    }
    // No frames run inside the loop, so a text floated by one of its cases is still on screen
    // here.
    EXPECT_TRUE(floated("30" + text("tqd_78"))) << "the towers' unlock text";
}

TEST_F(QuestLinksTest, ADailyActionLeadsToItsFeatureWithoutALevelCheck) {
    struct Case {
        int type;
        std::optional<Target> target;
    };
    // Action types are numbered apart from quest conditions: 3 is MiJi here but Enhance for a
    // quest.
    const Case cases[] = {
        {1, Target::JiangHu},    {2, Target::BiWu},        {3, Target::MiJi},        {4, Target::Enhance},
        {7, Target::Enhance},    {8, Target::JieYuan},     {9, Target::Shejiao},     {11, Target::Huodong},
        {12, Target::Arena},     {13, Target::ChuangGuan}, {14, Target::ChuangGuan}, {15, Target::Shop},
        {16, Target::WorldChat}, {17, Target::Beibao},     {10, std::nullopt},       {18, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        opened().clear();
        EXPECT_EQ(QuestLinks::goDailyAction(c.type), c.target.has_value());
        EXPECT_EQ(opened(), c.target ? std::vector<Target>{*c.target} : std::vector<Target>{});
    }
}

TEST_F(QuestLinksTest, AFinishedDailyActionsButtonDoesNothing) {
    // Type 1 has been done 10 times and counts as finished; type 2 has been done once and does
    // not. Both rows get the same text below, so the difference has to come from these counts.
    user()->getUserDailyAction()->loadFromServerData(json(R"([0, {"1": 10, "2": 1}, {}, 24])"));
    for (int type : {1, 2}) {
        DailyQuestItem* row = DailyQuestItem::create();
        row->setaction(type);
        row->setText("x", "2", "0/0");
        row->onButton(nullptr, engine::ControlEvent::kTouchUpInside);
    }
    EXPECT_EQ(opened(), std::vector<Target>{Target::BiWu}) << "only the unfinished duel led anywhere";
}

TEST_F(QuestLinksTest, TheHubOpensWhatATargetNames) {
    // With the recorder still installed, open() would only note the target.
    restoreGoTos();
    QuestLinks::open(Target::Shop);
    EXPECT_TRUE(runUntil([] { return MainScene::current()->getSlot(MainScene::SHOP) != nullptr; }));
    QuestLinks::open(Target::QuestScreen);
    EXPECT_EQ(MainScene::current()->getSlot(MainScene::SHOP), nullptr) << "the scenes were cleared";
    EXPECT_NE(MainUI::current()->getPanel(MainUI::QUEST), nullptr);
    EXPECT_TRUE(QuestLinks::questScreenVisible());
    EXPECT_FALSE(QuestLinks::homeVisible());
}

}  // namespace
