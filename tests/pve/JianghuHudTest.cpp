// The fight bars: the bottom bar's costs, gains, checks and one-hit button, the top bar's
// scene list and the fight lock.
#include "core/HashMap.h"
#include "data/SysSceneInfo.h"
#include "data/UserPVEInfo.h"
#include "data/UserTiliData.h"
#include "pve/FightFixture.h"
#include "pve/JianghuBackBarUI.h"
#include "pve/JianghuStateBarUI.h"
#include "pve/SceneListPanelUI.h"
#include "ui/ArtNumberLabel.h"
#include "ui/ProgressBar.h"
#include "ui/UiLayout.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;
using fight_test::ints;
using fight_test::Record;

// A table with a single round under key 1. Only the energy varies; the gains of 45 and 250 are the
// base values that the tests multiply.
HashMap* roundRows(int energy) {
    HashMap* rows = HashMap::create();
    SysRoundInfo* row = SysRoundInfo::create();
    // The raw string is cut in two so that the number can go between the parts: with 3 the middle
    // reads "energy": 3, "killneed": 2.
    const std::string text = R"({"id": 1, "type": 0, "name": "Herb Garden I", "energy": )" + std::to_string(energy) +
                             R"(, "killneed": 2, "expreward": 45, "coinreward": 250})";
    row->loadFromJson(*CJSONUtil::FromJSONString(text));
    rows->put(1, row);
    return rows;
}

// The bar reads this array by position: the state numbers, an empty map, the rounds at index 2 and
// the multiple at index 3. The multiple has to be a Float object even when it is a whole number.
engine::Array* barData(HashMap* rounds, float multiple) {
    return engine::Array::createWith(
        {ints({1, 2, 2, 1, 0}), HashMap::create(), rounds, engine::Float::create(multiple)});
}

// Ids run from 1 to n and serve as keys too, so the row under key 3 is "Scene 3". The checks on
// the captions count on this match.
HashMap* sceneRows(int n) {
    HashMap* rows = HashMap::create();
    for (int i = 1; i <= n; ++i) {
        SysSceneInfo* row = SysSceneInfo::create();
        row->loadFromJson(*CJSONUtil::FromJSONString(R"({"id": )" + std::to_string(i) + R"(, "name": "Scene )" +
                                                     std::to_string(i) + R"("})"));
        rows->put(i, row);
    }
    return rows;
}

class JianghuHudTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/jianghu.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/shouye.plist");
        // The first number is the stamina the player has. 11 is one less than the cost of 12 used
        // in the stamina test.
        user->getUserTiliData()->loadFromServerData(ints({11, 164, 360, 200, 3}));
        user->getUserPVEInfo()->loadFromServerData(ints({1, 2, 4, 1, 0, 0}));
        // Adds the event log as observer of both fight events. Their counts are how the tests tell
        // a started fight from a refused tap.
        for (const char* name : {JianghuStateBarUI::FIGHTEVENT, JianghuStateBarUI::YijibishaFIGHTEVENT})
            engine::NotificationCenter::getInstance()->addObserver(
                events, engine::callfuncO(&fight_test::EventLog::onEvent), name);
    }
    // The level goes in at index 1 of the hero data, and it is loaded before the bar is built so
    // that the label and the level check see it. Each call adds one more bar to the scene; earlier
    // ones stay there.
    JianghuStateBarUI* bar(int level, float multiple, int energy = 3) {
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, level, 100, 0, 0, 300, 250, 4400}));
        JianghuStateBarUI* b = JianghuStateBarUI::create(0);
        scene->addChild(b);
        b->initData(barData(roundRows(energy), multiple), false);
        return b;
    }
};

TEST_F(JianghuHudTest, CostAndGainsFollowTheMultipleAndUsedUpFarmingShowsNothing) {
    struct Case {
        float multiple;
        const char *cost, *exp, *coins;
    };
    // At multiple 2 the cost is 3 x 2 = 6 and the gains are 45 x 2 = 90 and 250 x 2 = 500. 10000
    // is not a factor but the mark for used-up farming: it gives plain zeros, without the sign and
    // the leading space of the other strings.
    for (const Case& c : {Case{1, "- 3", " 45", " 250"}, Case{2, "- 6", " 90", " 500"}, Case{10000, "0", "0", "0"}}) {
        SCOPED_TRACE(c.multiple);
        JianghuStateBarUI* b = bar(22, c.multiple);
        EXPECT_EQ(b->getCostLabel()->getString(), c.cost);
        EXPECT_EQ(b->getExpGainLabel()->getString(), c.exp);
        EXPECT_EQ(b->getCoinGainLabel()->getString(), c.coins);
        EXPECT_EQ(b->getLevelLabel()->getString(), " 22");
    }
    // A tap at 10000: "tqd_322", the lock back off, no fight.
    std::vector<std::string> floats;
    static std::vector<std::string>* seen = &floats;
    // Starts from the hooks already installed and replaces only the floating message, so the other
    // services keep working.
    RootServices::Hooks hooks = RootServices::installed();
    hooks.floatingMsg = [](const std::string& text) { seen->push_back(text); };
    RootServices::install(hooks);
    JianghuStateBarUI* usedUp = bar(22, 10000);
    usedUp->fightEventHandle(nullptr, engine::ControlEvent::kTouchUpInside);
    usedUp->autoFightEventHandle(nullptr, engine::ControlEvent::kTouchUpInside);
    // One message for each of the two buttons, so both paths refuse the tap and neither stays
    // silent.
    EXPECT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats.front(), TextManager::getInstance()->getTextByTid("tqd_322"));
    EXPECT_FALSE(Record::locked);
    // The sum is 0 only if neither event was posted, since counts cannot be negative.
    EXPECT_EQ(events->count("fightEvent") + events->count("YijibishaFIGHTEVENT"), 0);
}

TEST_F(JianghuHudTest, TheFightButtonChecksTheStaminaOfTheMultiple) {
    // Energy 6 at multiple 2 needs 12: 11 is short (no dialog hub: the bar refreshes at once).
    JianghuStateBarUI* b = bar(22, 2, 6);
    b->fightEventHandle(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(events->count("fightEvent"), 0);
    EXPECT_FALSE(Record::locked) << "the shortage frees the lock again";
    // After a refusal the bar still follows the tick. Once a fight starts it stops observing, as
    // checked further down.
    EXPECT_TRUE(b->isObservingTick());
    // 12 is enough: the stamina shown drops at once and the fight starts.
    user->getUserTiliData()->loadFromServerData(ints({12, 164, 360, 200, 3}));
    b->fightEventHandle(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(events->count("fightEvent"), 1);
    EXPECT_TRUE(Record::locked);
    EXPECT_FALSE(b->isObservingTick());
    // 12 - 12 = 0: the bar shows the cost as paid before any result has come in.
    EXPECT_FLOAT_EQ(b->getTiliBar()->getCurrentValue(), 0);
    // The one-hit button checks the same and keeps the shown stamina.
    b->setTiliPBar(12, 164);
    b->autoFightEventHandle(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(events->count("YijibishaFIGHTEVENT"), 1);
    // The bar was put back to 12 just before the tap. Otherwise the 0 left by the first button
    // would hide whether this one lowers it.
    EXPECT_FLOAT_EQ(b->getTiliBar()->getCurrentValue(), 12);
}

// Levels 4 and 5 are the two sides of the limit. Visibility depends on the level, while enabling
// is a separate switch that `setBtnFightEvent` applies to both fight buttons.
TEST_F(JianghuHudTest, TheOneHitButtonShowsFromLevelFive) {
    EXPECT_FALSE(bar(4, 1)->getYijiButton()->isVisible());
    JianghuStateBarUI* five = bar(5, 1);
    EXPECT_TRUE(five->getYijiButton()->isVisible());
    five->setBtnFightEvent(true);
    EXPECT_TRUE(five->getYijiButton()->getEnable());
    five->setBtnFightEvent(false);
    EXPECT_FALSE(five->getYijiButton()->getEnable());
    EXPECT_FALSE(five->getFightButton()->getEnable());
}

TEST_F(JianghuHudTest, TheSceneListShowsSixScenesAndOnlyEnterableOnesReact) {
    SceneListPanelUI* list = SceneListPanelUI::create();
    scene->addChild(list);
    // An assert and not an expect, because the captions below are read through this pointer.
    ASSERT_NE(list->getLayout(), nullptr) << "the shipped layout";
    // Progress 1-2-4: scenes 1 to 4 may be entered; the player stands in scene 2.
    list->setData(2, sceneRows(8), 1, 2);
    EXPECT_EQ(list->getLayout()->getCaption("charpterBtn")->getString(), "Scene 2");
    // Eight scenes are loaded but there are six buttons, so a number past the last one gives null
    // and the extra rows must do no harm.
    EXPECT_EQ(list->getSceneBtn(7), nullptr);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(list->getSceneBtn(n)->isVisible()) << "closed";
    list->onChapterBtn();
    EXPECT_TRUE(list->isOpen());
    // Scene 2 is off because the player already stands in it, and scenes 5 and 6 are off because
    // progress ends at 4. All six are still shown; only the reaction differs.
    const bool enterable[] = {true, false, true, true, false, false};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(list->getSceneBtn(n)->isVisible());
        EXPECT_EQ(list->getSceneBtn(n)->getEnable(), enterable[n - 1]);
        EXPECT_EQ(list->getLayout()->getCaption("scene_" + std::to_string(n))->getString(),
                  "Scene " + std::to_string(n));
    }
    // The same button opens and closes the list, so the second tap has to hide all the scene
    // buttons again.
    list->onChapterBtn();
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(list->getSceneBtn(n)->isVisible());
    // Three scenes: the other buttons stay empty and hidden.
    list->setData(1, sceneRows(3), 1, 2);
    list->onChapterBtn();
    EXPECT_TRUE(list->getSceneBtn(3)->isVisible());
    EXPECT_FALSE(list->getSceneBtn(4)->isVisible());
    // The same list held "Scene 4" a moment ago, so an empty caption proves that new data clears
    // the old text and does not only hide the button.
    EXPECT_EQ(list->getLayout()->getCaption("scene_4")->getString(), "");
}

TEST_F(JianghuHudTest, WhileAFightRunsTheListIsHiddenAndTheBackButtonOff) {
    JianghuBackBarUI* back = JianghuBackBarUI::create();
    scene->addChild(back);
    // The entries are read by position. The 2 and the 3 appear in the round label as "2/3", and
    // the scene's name is handed over as its own entry beside the scene rows.
    back->setBackBarData(
        engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(2), engine::Integer::create(3),
                                   engine::Integer::create(2), sceneRows(3), engine::String::create("Misty Valley"),
                                   engine::Integer::create(1), engine::Integer::create(2)}));
    EXPECT_EQ(back->getNameLabel()->getString(), "Misty Valley");
    EXPECT_EQ(back->getRoundLabel()->getText(), "2/3");
    back->setBtnEnable(true);
    // The list is opened first. Otherwise the later check that the fight closes it would pass
    // without testing anything.
    back->getSceneList()->onChapterBtn();
    EXPECT_TRUE(back->getSceneList()->isOpen());
    back->setBtnEnable(false);
    EXPECT_FALSE(back->getSceneList()->isVisible());
    // Hidden and closed are two states. If the list were only hidden, it would come back open over
    // the scene when the buttons are enabled again.
    EXPECT_FALSE(back->getSceneList()->isOpen());
    EXPECT_FALSE(back->getBackButton()->getEnable());
    back->setBtnEnable(true);
    EXPECT_TRUE(back->getSceneList()->isVisible());
    EXPECT_TRUE(back->getBackButton()->getEnable());
}

}  // namespace
