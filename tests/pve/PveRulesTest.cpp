/*
 * Checks the fight rules as plain functions: how a position moves on after won fights, how a long
 * unit list is folded to three, which text id a refusal code gets, and the range of the default
 * random source. The tables spell out inputs and expected results, so a changed rule shows up as a
 * named case. Only the unit list needs the engine fixture, because its units and arrays are engine
 * objects.
 */
#include <gtest/gtest.h>

#include "data/BattleUnitInfo.h"
#include "engine/base/Array.h"
#include "pve/PveRules.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

namespace {

using pve_rules::Position;
using pve_rules::RoundFacts;

TEST(PveRulesTest, TheAdvanceAfterWonFights) {
    // Scene 1-1-2: three rounds, the next scene 1-1-3; a scene without a next one keeps its place.
    const RoundFacts normal{0, 3, 3, 1, 1, 3};
    const RoundFacts lastNormal = normal;
    // The leading 2 makes the round special, and its kill need is 1 instead of 3, so one win
    // completes it.
    const RoundFacts special{2, 1, 3, 1, 1, 3};
    const RoundFacts noNext{0, 2, 2, 0, 0, 0};
    struct Case {
        const char* name;
        Position at;
        int fights;
        RoundFacts round;
        float multiple;
        Position want;
    };
    // A position ends with the round and the wins in it. With a need of 3, two wins plus one
    // complete round 1 and give round 2 with 0 wins; a sweep of 5 on top of one win gives the
    // same, as the surplus is dropped. A multiple above 1 means farming, which sends a normal last
    // round back to round 1 of its scene.
    const Case cases[] = {
        {"a first win counts", {1, 1, 2, 1, 0}, 1, normal, 1, {1, 1, 2, 1, 1}},
        {"the second win counts", {1, 1, 2, 1, 1}, 1, normal, 1, {1, 1, 2, 1, 2}},
        {"the kill need won goes to the next round", {1, 1, 2, 1, 2}, 1, normal, 1, {1, 1, 2, 2, 0}},
        {"the last round at the progress moves the scene on", {1, 1, 2, 3, 2}, 1, lastNormal, 1, {1, 1, 3, 1, 0}},
        {"the last round while farming stays in the scene", {1, 1, 2, 3, 2}, 1, lastNormal, 2, {1, 1, 2, 1, 0}},
        {"the same at multiple 4", {1, 1, 2, 3, 2}, 1, lastNormal, 4, {1, 1, 2, 1, 0}},
        {"a special round moves the scene on", {1, 1, 2, 3, 0}, 1, special, 1, {1, 1, 3, 1, 0}},
        {"a special round won while farming too", {1, 1, 2, 3, 0}, 1, special, 2, {1, 1, 3, 1, 0}},
        {"next ids 0/0/0 keep the scene", {2, 2, 1, 2, 1}, 1, noNext, 1, {2, 2, 1, 1, 0}},
        {"a sweep past the kill need carries nothing over", {1, 1, 2, 1, 1}, 5, normal, 1, {1, 1, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pve_rules::advance(c.at, c.fights, c.round, c.multiple), c.want);
    }
}

class CountRuleTest : public testing_support::EngineTest {};

// Fills a unit through its server packet; the 1 and the 0 are fixed filler for values these tests
// do not compare.
BattleUnitInfo* unit(int id, int real, int lower, int upper) {
    BattleUnitInfo* u = BattleUnitInfo::create();
    u->loadFromServer(testing_support::ints({id, 1, real, 0, lower, upper}));
    return u;
}

std::vector<std::vector<int>> rows(engine::Array* units) {
    std::vector<std::vector<int>> out;
    for (engine::Object* o : *units) {
        auto* u = engine::as<BattleUnitInfo>(o);
        out.push_back({u->getCardId(), u->getRealValue(), u->getAttackLower(), u->getAttackUpper()});
    }
    return out;
}

// Of five units, those with 50 and 40 stay, strongest first. The other three add up to one unit
// with id -1: value 10+20+30 = 60, lower 5+10+25 = 40, upper 15+30+35 = 80. Three units keep even
// their order.
TEST_F(CountRuleTest, AtMostThreeStandAsTheyAreMoreMergeBelowTheTwoStrongest) {
    engine::Array* three = engine::Array::createWith({unit(1, 10, 5, 15), unit(2, 30, 20, 40), unit(3, 20, 10, 30)});
    EXPECT_EQ(rows(pve_rules::countRule(three)),
              (std::vector<std::vector<int>>{{1, 10, 5, 15}, {2, 30, 20, 40}, {3, 20, 10, 30}}));
    engine::Array* five = engine::Array::createWith(
        {unit(1, 10, 5, 15), unit(2, 50, 40, 60), unit(3, 20, 10, 30), unit(4, 40, 30, 50), unit(5, 30, 25, 35)});
    EXPECT_EQ(rows(pve_rules::countRule(five)),
              (std::vector<std::vector<int>>{{2, 50, 40, 60}, {4, 40, 30, 50}, {-1, 60, 40, 80}}));
    EXPECT_EQ(rows(five)[0], (std::vector<int>{1, 10, 5, 15})) << "the given list keeps its order";
    // A null list has to come back as an empty array, since rows() dereferences what it is given.
    EXPECT_TRUE(rows(pve_rules::countRule(nullptr)).empty());
}

TEST(PveRulesTest, RefusedReportsHaveTheirTexts) {
    const std::pair<int, const char*> cases[] = {{9, "tqd_201"},     {10001, "tqd_323"}, {10002, "tqd_201"},
                                                 {20001, "tqd_324"}, {20002, "tqd_322"}, {1, "tqd_325"},
                                                 {-1, "tqd_325"}};
    // Compares the characters, not the pointers. Codes 9 and 10002 share one text, as do 1 and -1.
    for (const auto& [code, tid] : cases) EXPECT_STREQ(pve_rules::attackFailureTid(code), tid) << code;
}

// The upper bound is exclusive: a result of exactly 1.0 scaled to n entries would give index n,
// one past the end.
TEST(PveRulesTest, TheDefaultRandomStaysBelowOne) {
    for (int i = 0; i < 1000; ++i) {
        const double r = pve_rules::defaultRandom();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

}  // namespace
