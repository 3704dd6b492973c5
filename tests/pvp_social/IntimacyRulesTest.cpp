/*
 * Checks the intimacy rules against three small tables loaded as JSON before each test. The rules
 * look up partner levels, rings and interactions in the shared tables of SysDataConfig, so the
 * fixture resets those on both sides of a test. Names come from an echo text table, where a text
 * is its own id in brackets, which is why interactions are looked up by strings such as
 * "[tqd_638]".
 */
#include "pvp_social/IntimacyRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/SysHunJieLevelInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "engine/base/Dictionary.h"
#include "managers/SysDataConfig.h"
#include "support/TextTableFixture.h"

namespace {

// Feeds a table in through the callback that takes loaded JSON; ownership of the string passes to
// the callee.
void loadTable(const char* type, const char* json) {
    SysDataConfig::onGetJsonInfo(nullptr, type, std::make_unique<std::string>(json));
}

/// Five partner levels, three rings keyed 1, 2 and 7, one interaction of each kind; the echo
/// text table names the interactions "[tqd_637]" and so on.
class IntimacyRulesTest : public text_test::EchoTextTest {
protected:
    void SetUp() override {
        text_test::EchoTextTest::SetUp();
        SysDataConfig::resetTables();
        testing_support::LogCapture quiet;
        loadTable("xialvlevel", R"([{"level": 1, "name": "A", "luckValue": 100, "addition": 150},
                                    {"level": 2, "name": "B", "luckValue": 400, "addition": 400},
                                    {"level": 3, "name": "C", "luckValue": 900, "addition": 600},
                                    {"level": 4, "name": "D", "luckValue": 1600, "addition": 800},
                                    {"level": 5, "name": "E", "luckValue": 2500, "addition": 1000}])");
        loadTable("hunjielevel", R"([{"hunjielevel": 1, "level": 1}, {"hunjielevel": 2, "level": 2},
                                     {"hunjielevel": 7, "level": 3}])");
        loadTable("qinmihudong", R"([{"name": "[tqd_638]", "cost": 20, "addLuckValue": 60, "getExpRatio": 20,
                                      "getYinRatio": 7, "getXinshiRatio": 5, "expGuding": 150, "yinGuding": 9,
                                      "shiGuding": 10},
                                     {"name": "[tqd_642]", "cost": 0, "addLuckValue": 20, "getExpRatio": 3,
                                      "getYinRatio": 500, "getXinshiRatio": 5, "expGuding": 4, "yinGuding": 3000,
                                      "shiGuding": 10}])");
    }
    void TearDown() override {
        SysDataConfig::resetTables();
        text_test::EchoTextTest::TearDown();
    }
};

// A threshold belongs to the level it opens: 899 is still level 2 and 900 is level 3. With no
// level reached the next row is the first, and after the last level the next row is level 5 again,
// so with a table loaded a caller gets a row in each of these cases.
TEST_F(IntimacyRulesTest, TheLevelALuckReachesAndTheRowAfterIt) {
    struct Case {
        int luck;
        int level;  // 0: none
        int next;
    };
    const Case cases[] = {
        {99, 0, 1},  {-5, 0, 1},   {100, 1, 2},  {101, 1, 2},   {899, 2, 3},
        {900, 3, 4}, {2499, 4, 5}, {2500, 5, 5}, {99999, 5, 5},
    };
    testing_support::LogCapture quiet;
    for (const Case& c : cases) {
        SysXiaLvLevelInfo* current = intimacy::levelOf(c.luck);
        EXPECT_EQ(current ? current->getLevel() : 0, c.level) << c.luck;
        SysXiaLvLevelInfo* next = intimacy::nextLevelOf(current);
        ASSERT_NE(next, nullptr) << c.luck;
        EXPECT_EQ(next->getLevel(), c.next) << c.luck;
    }
    EXPECT_EQ(intimacy::levelCount(), 5);
}

// Without rows even 5000 luck finds nothing, so callers have to cope with null, from nextLevelOf
// as well, and with 0 as the highest ring.
TEST_F(IntimacyRulesTest, WithoutATableNoLevelIsReached) {
    SysDataConfig::resetTables();
    testing_support::LogCapture quiet;
    EXPECT_EQ(intimacy::levelOf(5000), nullptr);
    EXPECT_EQ(intimacy::nextLevelOf(nullptr), nullptr);
    EXPECT_EQ(intimacy::highestRingLevel(), 0);
    EXPECT_EQ(intimacy::ringRow(1), nullptr);
}

TEST_F(IntimacyRulesTest, GainsByLevelAndKind) {
    const auto* experience = intimacy::interactionRow("[tqd_638]");
    const auto* coins = intimacy::interactionRow("[tqd_642]");
    ASSERT_NE(experience, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(intimacy::kindOf("[tqd_638]"), intimacy::InteractionKind::Experience);
    EXPECT_EQ(intimacy::kindOf("[tqd_642]"), intimacy::InteractionKind::Coins);
    // The kind comes from the name and needs no table row: no interaction named "[tqd_640]" was
    // loaded.
    EXPECT_EQ(intimacy::kindOf("[tqd_640]"), intimacy::InteractionKind::Other);

    struct Case {
        const SysQinMiHuDongInfo* row;
        intimacy::InteractionKind kind;
        int level;
        intimacy::Gains gains;
    };
    using K = intimacy::InteractionKind;
    // Gains are ratio times level plus the fixed part: 20 * 3 + 150 = 210 experience, 500 * 3 +
    // 3000 = 4500 coins. At level 0 just the fixed part is left. The kind passed in decides
    // whether experience or coins are paid, so Other leaves both at 0 even on the experience row.
    const Case cases[] = {
        // Level 3, ratio 5, fixed 10: 25 heart stones; an experience interaction gives no coins.
        {experience, K::Experience, 3, {20, 60, 25, 210, 0}},
        {coins, K::Coins, 3, {0, 20, 25, 0, 4500}},
        {coins, K::Coins, 0, {0, 20, 10, 0, 3000}},
        {experience, K::Other, 2, {20, 60, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        const intimacy::Gains g = intimacy::gainsOf(*c.row, c.kind, c.level);
        EXPECT_EQ(g.cost, c.gains.cost) << c.level;
        EXPECT_EQ(g.luck, c.gains.luck) << c.level;
        EXPECT_EQ(g.heartStones, c.gains.heartStones) << c.level;
        EXPECT_EQ(g.experience, c.gains.experience) << c.level;
        EXPECT_EQ(g.coins, c.gains.coins) << c.level;
    }
    testing_support::LogCapture log;
    EXPECT_EQ(intimacy::interactionRow("[tqd_639]"), nullptr);
    EXPECT_FALSE(log.lines().empty());
}

// Additions are hundredths of a percent, cut toward zero: 99 gives 0, and -150 gives -1 where
// rounding down would give -2.
TEST_F(IntimacyRulesTest, AdditionsShowWholePercents) {
    for (const auto& [addition, percent] : {std::pair{150, 1}, {1000, 10}, {99, 0}, {0, 0}, {-150, -1}})
        EXPECT_EQ(intimacy::additionPercent(addition), percent) << addition;
}

TEST_F(IntimacyRulesTest, ForgingRefusalsInOrderUpToTheHighestRingPresent) {
    // Rings keyed 1, 2, 7: the highest is 7, not the row keyed by the row count (3).
    const int highest = intimacy::highestRingLevel();
    EXPECT_EQ(highest, 7);
    struct Case {
        bool level, stones, coins;
        int ring;
        const char* refusal;
    };
    // A true flag means that requirement is not met. Level is tested before stones, stones before
    // coins, and the ring limit last, so ring 7 with too low a level is refused for the level
    // (tqd_621), and for the limit (tqd_624) once the other three are met.
    const Case cases[] = {
        {true, true, true, 1, "tqd_621"},   {false, true, true, 1, "tqd_622"},   {false, false, true, 1, "tqd_623"},
        {true, false, false, 7, "tqd_621"}, {false, false, false, 7, "tqd_624"}, {false, false, false, 2, nullptr},
    };
    for (const Case& c : cases) {
        const char* refusal = intimacy::forgeRefusal(c.level, c.stones, c.coins, c.ring, highest);
        EXPECT_STREQ(refusal ? refusal : "", c.refusal ? c.refusal : "") << c.ring;
    }
    testing_support::LogCapture log;
    // Rows are found by key and not by position: a third ring is loaded, but its key is 7.
    EXPECT_EQ(intimacy::ringRow(3), nullptr);
    EXPECT_NE(intimacy::ringRow(7), nullptr);
}

}  // namespace
