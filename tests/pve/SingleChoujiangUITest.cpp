// The tower wheel on a running scene with the shipped art, on the manual clock.
#include <string>

#include "cards/BaseCardSlot.h"
#include "core/CJSONUtil.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserTowerInfo.h"
#include "engine/platform/SceneDriver.h"
#include "pve/FightFixture.h"
#include "pve/SingleChoujiangSlot.h"
#include "pve/SingleChoujiangUI.h"
#include "pve/TowerLinks.h"
#include "ui/CardGridSlot.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;

// Eight cells, indexed 0 to 7, each starting with type, count and id. Only cells 3 and 4 carry an
// id, and those are the two whose taps open a detail.
constexpr const char* kWheel =
    "[[2, 20, 0, 0], [24, 3, 0, 0], [26, 5, 0, 0], [5, 1, 10004, 0], [10, 1, 14002, 1], [2, 50, 0, 0], "
    "[24, 6, 0, 0], [26, 12, 0, 0]]";

// Counts the detail hook's calls. It outlives a single test, so SetUp sets it back to 0.
int g_details = 0;

class SingleChoujiangUITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
        g_details = 0;
        // Only the detail hook is filled in; the others keep their defaults, which is why the
        // spin's after-image ends at once in these tests.
        TowerLinks::Hooks hooks;
        hooks.showCardDetail = [](engine::Object*, WQLayer*) { ++g_details; };
        TowerLinks::install(hooks);
    }
    // The hooks and the cell maker are global, so both are cleared before the base fixture shuts
    // down.
    void TearDown() override {
        TowerLinks::install({});
        CardGridSlot::setMaker(nullptr);
        FightTest::TearDown();
    }
    // Builds the tower record from a packet. Counting from 0, the wheel is entry 3, the given-up
    // cells entry 4 and the drawn cell entry 5, the one getInt5() reads.
    static UserTowerInfo* record(const std::string& givenUp, int drawn) {
        UserTowerInfo* r = UserTowerInfo::create();
        r->loadFromPacket(CJSONUtil::ArrayFromJSONString("[1, 2, 3, " + std::string(kWheel) + ", " + givenUp + ", " +
                                                         std::to_string(drawn) + ", 0]"));
        return r;
    }
    SingleChoujiangUI* open(UserTowerInfo* r, bool first) {
        SingleChoujiangUI* wheel = SingleChoujiangUI::create(r, nullptr, first);
        scene->addChild(wheel);
        engine::Director::getInstance()->stepFrames(1);
        return wheel;
    }
    static std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
    /// Seconds of the clock until the spin is over, in frames of 1/30 s.
    static double spinSeconds(SingleChoujiangUI* wheel) {
        int frames = 0;
        // The limit of 300 frames, 10 s, turns a wheel that does not stop into a failed check
        // instead of an endless loop.
        while (wheel->isSpinning() && frames < 300) {
            engine::Director::getInstance()->stepFrames(1);
            ++frames;
        }
        return frames / 30.0;
    }
};

// The steps are two full turns of 8 plus the forward distance to the target. From 5 to 2 that is
// 16 + 5 = 21, passing 7 and wrapping to 0; from 2 to 5 it is 16 + 3 = 19.
TEST_F(SingleChoujiangUITest, TheSpinTurnsTwiceAndStopsOnTheDrawnCell) {
    struct Case {
        const char* name;
        int lit, target, steps;
    };
    const Case cases[] = {{"0 to 0", 0, 0, 16}, {"5 to 2", 5, 2, 21}, {"2 to 5", 2, 5, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A re-opened wheel is lit on its drawn cell; the draw then goes to the target.
        UserTowerInfo* r = record("[]", c.lit);
        SingleChoujiangUI* wheel = open(r, false);
        ASSERT_EQ(wheel->getLitCell(), c.lit);
        // Reloads the same record object the wheel was opened with, so the spin finds the new
        // target there.
        r->loadFromPacket(CJSONUtil::ArrayFromJSONString("[1, 2, 3, " + std::string(kWheel) + ", [], " +
                                                         std::to_string(c.target) + ", 0]"));
        wheel->startChouJiang();
        EXPECT_EQ(wheel->getSteps(), c.steps);
        // One extra interval of 0.15 s passes after the last step: 16 steps take 17 x 0.15 = 2.55
        // s. The tolerance is one frame, as time is counted in whole frames.
        EXPECT_NEAR(spinSeconds(wheel), (c.steps + 1) * 0.15, 1.0 / 30 + 1e-6);
        EXPECT_EQ(wheel->getStepsDone(), c.steps);
        EXPECT_EQ(wheel->getLitCell(), c.target);
        // The after-image (not installed here) ends at once: only the target is selected.
        for (std::size_t i = 0; i < wheel->getCells().size(); ++i)
            EXPECT_EQ(wheel->getCells()[i]->getselected(), static_cast<int>(i) == c.target) << i;
        // Takes the wheel off the scene so that the next case does not open on top of it.
        wheel->removeFromParentAndCleanup(true);
    }
}

TEST_F(SingleChoujiangUITest, TheFirstDrawSendsNothingAndEnablesTheClaimAfterTheSpin) {
    // The record already names cell 3, yet a first-time wheel is lit on cell 0 and keeps the claim
    // disabled, so the result is not given away before the spin.
    SingleChoujiangUI* wheel = open(record("[]", 3), true);
    EXPECT_EQ(wheel->getLitCell(), 0);
    EXPECT_EQ(wheel->getDrawCaption()->getString(), text("tqd_460"));
    EXPECT_FALSE(wheel->getClaimButton()->getEnable());
    wheel->onButton(wheel->getDrawButton(), 0);
    EXPECT_FALSE(wheel->getDrawButton()->getEnable());
    EXPECT_FALSE(wheel->isFirst());
    // Called only to run the clock until the wheel stops; the returned time is not needed.
    spinSeconds(wheel);
    EXPECT_EQ(wheel->getLitCell(), 3);
    EXPECT_TRUE(wheel->getClaimButton()->getEnable());
    EXPECT_TRUE(wheel->getDrawButton()->getEnable());  // the first re-draw has a price
}

// The price row is the number of given-up cells plus one: none gives row 1, two give row 3. Three
// given-up cells lead past the last row, so the button is disabled and the caption changes.
TEST_F(SingleChoujiangUITest, AReopenedWheelShowsItsDrawAndTheNextPrice) {
    struct Case {
        const char* givenUp;
        bool priced;
        const char* price;
    };
    // The price rows are those of re-draws 1 (5000 coins), 2 and 3 (10 and 30 ingots).
    const Case cases[] = {{"[]", true, "5000"}, {"[0, 4]", true, "30"}, {"[0, 4, 6]", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.givenUp);
        SingleChoujiangUI* wheel = open(record(c.givenUp, 5), false);
        EXPECT_EQ(wheel->getLitCell(), 5);
        const std::string givenUp = c.givenUp;
        for (std::size_t i = 0; i < wheel->getCells().size(); ++i) {
            // A plain text search is enough because the cell indices are single digits, so no
            // index can match inside another.
            const bool masked = givenUp.find(std::to_string(i)) != std::string::npos;
            EXPECT_EQ(wheel->getCells()[i]->isGivenUp(), masked) << i;
            EXPECT_EQ(wheel->getCells()[i]->getselected(), i == 5) << i;
        }
        EXPECT_TRUE(wheel->getClaimButton()->getEnable());
        EXPECT_EQ(wheel->getDrawButton()->getEnable(), c.priced);
        const std::string caption = wheel->getDrawCaption()->getString();
        if (c.priced) {
            // rfind with position 0 tests only the start of the string, so the caption must begin
            // with this text and hold the price somewhere in it.
            EXPECT_EQ(caption.rfind(text("tqd_461"), 0), 0u) << caption;
            EXPECT_NE(caption.find(c.price), std::string::npos) << caption;
        } else {
            EXPECT_EQ(caption, text("tqd_462"));
        }
        wheel->removeFromParentAndCleanup(true);
    }
}

TEST_F(SingleChoujiangUITest, AFailedRedrawKeepsTheDrawButtonDisabledAndTheWheelAsItWas) {
    SingleChoujiangUI* wheel = open(record("[0]", 5), false);
    wheel->onButton(wheel->getDrawButton(), 0);  // no connection here: nothing goes out
    EXPECT_FALSE(wheel->getDrawButton()->getEnable());
    // Any code other than 0 is a refusal: the wheel does not spin, the record keeps its drawn cell
    // 5, and that draw can still be claimed.
    wheel->onChongchou(CJSONUtil::ArrayFromJSONString("[18]"));
    EXPECT_FALSE(wheel->getDrawButton()->getEnable());
    EXPECT_FALSE(wheel->isSpinning());
    EXPECT_EQ(wheel->getRecord()->getInt5(), 5);
    EXPECT_TRUE(wheel->getClaimButton()->getEnable());
    // A success without its records is a failure too.
    wheel->onChongchou(CJSONUtil::ArrayFromJSONString("[0]"));
    EXPECT_FALSE(wheel->isSpinning());
}

// The taps go through the scene at fixed screen points, so they have to follow if the cells move.
// The two taps without a detail come first and must leave the count at 0; after that, each card
// tap adds exactly one.
TEST_F(SingleChoujiangUITest, OnlyATapOnACardCellOpensItsDetail) {
    open(record("[]", 0), false);
    engine::SceneDriver::tapTopLeft(320, 150);  // the wheel's text, no cell
    engine::SceneDriver::tapTopLeft(167, 247);  // cell 0: ingots, no detail
    EXPECT_EQ(g_details, 0);
    engine::SceneDriver::tapTopLeft(467, 367);  // cell 3: a card
    EXPECT_EQ(g_details, 1);
    engine::SceneDriver::tapTopLeft(467, 487);  // cell 4: a fragment
    EXPECT_EQ(g_details, 2);
}

}  // namespace
