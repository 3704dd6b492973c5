#include <gtest/gtest.h>

#include "core/CJSONUtil.h"
#include "data/UserTowerInfo.h"
#include "pve/TowerRules.h"
#include "support/EngineFixture.h"

namespace {

using tower_rules::FloorAnswer;
using tower_rules::LayerState;

class TowerRulesTest : public testing_support::EngineTest {};

TEST_F(TowerRulesTest, PassedLayersOfARecord) {
    EXPECT_EQ(tower_rules::passedLayers(nullptr), 0);
    struct Case {
        const char* record;
        int passed;
    };
    const Case cases[] = {
        {"[1, 1, 1, [], [], 0, 0]", 0},  {"[1, 2, 3, [], [], 0, 0]", 7},  {"[1, 5, 5, [], [], 0, 0]", 24},
        {"[1, 0, 1, [], [], 0, 1]", 25}, {"[1, 0, 4, [], [], 0, 1]", 25},
    };
    for (const Case& c : cases) {
        UserTowerInfo* record = UserTowerInfo::create();
        record->loadFromPacket(CJSONUtil::ArrayFromJSONString(c.record));
        EXPECT_EQ(tower_rules::passedLayers(record), c.passed) << c.record;
    }
}

TEST_F(TowerRulesTest, TheStateOfALayerRow) {
    // The record stands at floor F, layer L; the row is layer n of floor f.
    struct Case {
        int F, L, f, n;
        LayerState state;
    };
    const Case cases[] = {
        {0, 1, 3, 1, LayerState::Passed},                                    // the tower passed: every row
        {0, 1, 5, 5, LayerState::Passed}, {3, 2, 2, 5, LayerState::Passed},  // a floor below the record's
        {2, 3, 2, 2, LayerState::Passed}, {2, 3, 2, 3, LayerState::Attack},
        {2, 3, 2, 4, LayerState::Locked}, {2, 3, 3, 1, LayerState::Locked},  // a floor above: nothing of it is passed
        {1, 1, 1, 1, LayerState::Attack},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tower_rules::layerState(c.F, c.L, c.f, c.n), c.state)
            << c.F << " " << c.L << " " << c.f << " " << c.n;
    EXPECT_STREQ(tower_rules::layerButtonFrame(LayerState::Passed), "btn_passed_0.png");
    EXPECT_STREQ(tower_rules::layerButtonFrame(LayerState::Attack), "btn_jingong_0.png");
    EXPECT_STREQ(tower_rules::layerButtonFrame(LayerState::Locked), "btn_unopen_0.png");
}

TEST_F(TowerRulesTest, FloorButtons) {
    struct Case {
        int touched, shown, recordFloor;
        FloorAnswer answer;
    };
    const Case cases[] = {
        {2, 2, 3, FloorAnswer::AlreadyShown}, {1, 2, 3, FloorAnswer::Go},         {3, 2, 3, FloorAnswer::Go},
        {4, 2, 3, FloorAnswer::NotReached},   {5, 1, 0, FloorAnswer::Go},  // a passed tower opens every floor
        {1, 1, 0, FloorAnswer::AlreadyShown}, {2, 1, 1, FloorAnswer::NotReached},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tower_rules::floorAnswer(c.touched, c.shown, c.recordFloor), c.answer)
            << c.touched << " " << c.shown << " " << c.recordFloor;
}

TEST_F(TowerRulesTest, SpinStepsTurnTwiceAtLeast) {
    EXPECT_EQ(tower_rules::spinSteps(0, 0), 16);
    EXPECT_EQ(tower_rules::spinSteps(5, 2), 21);
    EXPECT_EQ(tower_rules::spinSteps(2, 5), 19);
    EXPECT_EQ(tower_rules::spinSteps(7, 6), 23);
}

TEST_F(TowerRulesTest, TheLayerListShowsTheCurrentLayerAtTheTop) {
    // Five rows of 287 (1433 high) in a view of 545: index 0 at the top is 545 - 1433.
    const float top = 545.0f - 1433.0f;
    EXPECT_FLOAT_EQ(tower_rules::layerOffset(545, 5, 1), top);
    EXPECT_FLOAT_EQ(tower_rules::layerOffset(545, 5, 2), top + 287);
    EXPECT_FLOAT_EQ(tower_rules::layerOffset(545, 5, 4), top + 861);
    // The fifth layer cannot reach the top: the list goes to its end, where the row is shown.
    EXPECT_FLOAT_EQ(tower_rules::layerOffset(545, 5, 5), 0);
    // A list shorter than the view stays at its top.
    EXPECT_FLOAT_EQ(tower_rules::layerOffset(545, 1, 1), 545.0f - 285.0f);
}

}  // namespace
