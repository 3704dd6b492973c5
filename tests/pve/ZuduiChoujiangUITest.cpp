// The team reward pick on a running scene, on the manual clock.
#include <string>
#include <vector>

#include "core/events/ChuangGuanEvent.h"
#include "pve/FightFixture.h"
#include "pve/TowerLinks.h"
#include "pve/ZuduiChoujiangUI.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;

int g_masks = 0;  // raised minus lowered
// Written by the hook lambdas and shared by the tests of this file, so SetUp clears it together
// with the mask count.
std::vector<std::string> g_floated;

// Six rewards; the takers in a result refer to them by an index from 0, so 5 is the last cell.
constexpr const char* kSix =
    "[[1, 800, 0, 0], [1, 1500, 0, 0], [2, 10, 0, 0], [2, 30, 0, 0], [1, 3000, 0, 0], "
    "[2, 5, 0, 0]]";

// Plays the pick's caller. onRefresh is handed to the pick as its callback, while onLingqu hears
// the claim through the notification center; the two counters show how often each path ran.
class Claimer : public engine::Object {
public:
    Claimer() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Claimer::onLingqu),
                                                               ChuangGuanEvent::CHUANGGUAN_LINGQU);
    }
    // The registration has to go before the object does, or a later event would call into a
    // destroyed Claimer.
    ~Claimer() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onRefresh(engine::Object* /*object*/) { ++refreshed; }
    void onLingqu(engine::Object* event) {
        ++claimed;
        if (event) event->release();
    }
    int refreshed = 0;
    int claimed = 0;
};

class ZuduiChoujiangUITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        g_masks = 0;
        g_floated.clear();
        RootServices::Hooks hooks;
        // One counter for raising and lowering makes 0 mean balanced; a mask lowered twice would
        // show as a negative number.
        hooks.addScreenMask = [](bool, bool) { ++g_masks; };
        hooks.removeScreenMask = [](bool) { --g_masks; };
        hooks.floatingMsg = [](const std::string& text) { g_floated.push_back(text); };
        RootServices::install(hooks);
        TowerLinks::Hooks links;
        // An empty layer is enough, because the tests count the reward cells and do not look
        // inside them.
        links.makeRewardCell = [](engine::Object*) { return WQLayer::create(); };
        TowerLinks::install(links);
        // The fixture holds the reference that new gives and returns it in TearDown.
        claimer = new Claimer();
        pick = ZuduiChoujiangUI::create(1, 7, claimer, engine::callfuncO(&Claimer::onRefresh));
        scene->addChild(pick);
        engine::Director::getInstance()->stepFrames(1);
    }
    void TearDown() override {
        engine::safeRelease(claimer);
        TowerLinks::install({});
        FightTest::TearDown();
    }
    static void tapCell(int index) {
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_REWARDSEL,
                                                       engine::Array::createWith({engine::Integer::create(index)})));
    }
    static engine::Array* result(const std::string& takers) {
        // A result is [rewards, takers], with each taker given as [cell index, name].
        return CJSONUtil::ArrayFromJSONString("[" + std::string(kSix) + ", " + takers + "]");
    }
    static std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
    Claimer* claimer = nullptr;
    ZuduiChoujiangUI* pick = nullptr;
};

TEST_F(ZuduiChoujiangUITest, OnePickThenLaterTapsAreInertAndAResultShowsAtOnceAndOnce) {
    tapCell(4);
    // The second tap must change nothing: 4 stays picked and cell 1 stays unselected.
    tapCell(1);
    EXPECT_EQ(pick->getPicked(), 4);
    EXPECT_TRUE(pick->getCells()[4]->getselected());
    EXPECT_FALSE(pick->getCells()[1]->getselected());
    EXPECT_FALSE(pick->getHint()->isVisible());
    // Picked: a result is shown as it comes, the names of one cell one under the other.
    advance(3);
    // Three seconds in, the countdown is still running; the pick made above is what lets the
    // result show now.
    pick->setJiangli(result(R"([[4, "Hua Rong"], [4, "Ou Peng"], [0, "Deng Fei"]])"));
    EXPECT_TRUE(pick->isResultShown());
    EXPECT_EQ(pick->getTakers().at(4), "Hua Rong\nOu Peng");
    EXPECT_EQ(pick->getRewardCells().size(), 6u);
    // Three takers share two cells, 4 and 0, so there are two labels.
    EXPECT_EQ(pick->getTakerLabels().size(), 2u);
    EXPECT_TRUE(pick->getClaimButton()->getEnable());
    // The countdown's end does not show it again, and a second push replaces it.
    advance(20);
    EXPECT_EQ(pick->getRewardCells().size(), 6u);
    pick->setJiangli(result(R"([[2, "Hua Rong"]])"));
    // The cells are replaced, not added to: still six, while the labels drop from two to one.
    EXPECT_EQ(pick->getRewardCells().size(), 6u);
    EXPECT_EQ(pick->getTakerLabels().size(), 1u);
    EXPECT_EQ(g_masks, 0);

    pick->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    // The second claim must do nothing, so both counters stay at 1.
    pick->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(claimer->refreshed, 1);
    EXPECT_EQ(claimer->claimed, 1);
}

TEST_F(ZuduiChoujiangUITest, AnEarlyResultWaitsForTheCountdownsEnd) {
    pick->setJiangli(result(R"([[5, "Hua Rong"]])"));
    EXPECT_FALSE(pick->isResultShown());
    advance(10);
    // Ten of the twenty seconds are gone, which leaves 10 on the label.
    EXPECT_EQ(pick->getCountdownLabel()->getString(), text("tqd_478") + "10");
    EXPECT_FALSE(pick->isResultShown());
    // Brings the total to 20.5 seconds, just past the countdown's end.
    advance(10.5);
    EXPECT_TRUE(pick->isResultShown());
    EXPECT_EQ(g_masks, 0);
    EXPECT_TRUE(pick->getClaimButton()->getEnable());
}

TEST_F(ZuduiChoujiangUITest, WithoutAResultTheMaskGoesAfterTheWaitAndTheClaimCloses) {
    tapCell(0);
    advance(20.5);
    // With a pick but no result, the mask goes up when the countdown ends and the claim stays
    // disabled.
    EXPECT_TRUE(pick->isWaitingUnderMask());
    EXPECT_EQ(g_masks, 1);
    EXPECT_FALSE(pick->getClaimButton()->getEnable());
    // Uses up the wait that began when the mask went up. The claim is then enabled, so the player
    // can still leave without a result.
    advance(ZuduiChoujiangUI::kResultWait);
    EXPECT_EQ(g_masks, 0);
    EXPECT_EQ(g_floated, std::vector<std::string>{text("zudui_noresult")});
    EXPECT_TRUE(pick->getClaimButton()->getEnable());
    pick->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(claimer->claimed, 1);
}

TEST_F(ZuduiChoujiangUITest, AResultUnderTheMaskLowersItAndARemovedPickLeavesNoMask) {
    advance(20.5);
    EXPECT_EQ(g_masks, 1);
    // An empty list of takers is still a result: it ends the wait and shows the cells without
    // names.
    pick->setJiangli(result("[]"));
    EXPECT_EQ(g_masks, 0);
    EXPECT_TRUE(pick->isResultShown());
    EXPECT_TRUE(pick->getTakerLabels().empty());

    ZuduiChoujiangUI* other = ZuduiChoujiangUI::create(1, 8, nullptr, nullptr);
    scene->addChild(other);
    advance(21);
    EXPECT_EQ(g_masks, 1);
    // The wait goes away with the node, so the removal itself has to lower the mask.
    other->removeFromParentAndCleanup(true);
    EXPECT_EQ(g_masks, 0);
}

}  // namespace
