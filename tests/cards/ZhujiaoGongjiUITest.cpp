/*
 * Checks the main character's attack and defence blocks in two stages. The first works out seven
 * numbers per block from the formations, the level table and the server's statistics, and the
 * second shows such numbers as rows of text. Kind 0 is attack and kind 1 is defence. In both sets
 * values 0 and 1 are the range, 2 the base, 3 and 4 the tries and wins behind the percentage, and
 * the last one is a plain number for attack but a running countdown for defence.
 */
#include "cards/ZhujiaoGongjiUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "core/CStringUtil.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "data/UserZhuJiaoData.h"
#include "ui/SingleInfoBar.h"
#include "ui/WQLabel.h"

namespace {

using testing_support::ints;

/// A player of a given level with different attack and defence formations.
class ZhujiaoGongjiUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        engine::Array* list = engine::Array::create();
        // The two entries hold different numbers throughout, so a block that reads the wrong
        // formation gives a visibly wrong sum.
        list->add(slotArray(1, 1, 0, 0, {100, 200, 30, 40}, nullptr, nullptr));
        list->add(slotArray(1, 2, 0, 0, {500, 600, 70, 80}, nullptr, nullptr));
        user->getUserFormationData()->loadAllFromServerData(list, 0);
    }
    /// Level `level`, attack bonus 5, defence bonus 7.
    void setLevel(int level) { user->getUserZhuJiaoData()->loadFromServerData(ints({0, level, 0, 0, 0, 5, 7, 0, 60})); }
    // The four fight sums of formation n, computed afresh by the user data so that the tests need
    // not repeat its formula.
    [[nodiscard]] std::array<int, 4> formation(int n) const {
        engine::Array* sums = user->getUserFormationData()->getUserFormationDataFightValue(
            user->getUserFormationData()->getUserFormationData(n));
        return {zhujiao_stats::intAt(sums, 0), zhujiao_stats::intAt(sums, 1), zhujiao_stats::intAt(sums, 2),
                zhujiao_stats::intAt(sums, 3)};
    }
};

TEST_F(ZhujiaoGongjiUITest, TheDefenceBlockReadsTheDefenceFormationOnlyFromItsLevel) {
    const std::array<int, 4> f1 = formation(1);
    const std::array<int, 4> f2 = formation(2);
    ASSERT_NE(f1[2], f2[2]) << "the two formations differ";
    // Level 19 is the last at which defence still uses formation 1, and 20 the first at which it
    // uses formation 2. Attack stays with formation 1 at both.
    for (const auto& [level, f] : {std::pair{19, f1}, std::pair{20, f2}}) {
        setLevel(level);
        const std::array<int, 7> attack = zhujiao_stats::blockValues(0, nullptr);
        const std::array<int, 7> defence = zhujiao_stats::blockValues(1, nullptr);
        // Attack takes sums 0 and 1 plus its bonus of 5. Defence takes sums 2 and 3 plus 7.
        EXPECT_EQ(attack[0], f1[0] + 5) << level;
        EXPECT_EQ(attack[1], f1[1] + 5) << level;
        EXPECT_EQ(defence[0], f[2] + 7) << level;
        EXPECT_EQ(defence[1], f[3] + 7) << level;
        const SysZhujiaoUpgradeInfo* row = SysDataConfig::getZhujiaoShengjiInfo(level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(attack[2], row->getBaseAttack());
        EXPECT_EQ(defence[2], row->getBaseDefense());
    }
}

TEST_F(ZhujiaoGongjiUITest, ShortOrOddStatisticsReadAsZeroAndAZeroDivisorShowsZeroPercent) {
    setLevel(22);
    // Entries 1 to 4 of the statistics go to attack and 5 to 8 to defence, while entry 0 appears
    // in neither. An entry past the end, or one that is not an integer like the text 48, reads as
    // 0 without shifting the others.
    const struct {
        engine::Array* stats;
        std::array<int, 4> attack;   // values 3 to 6
        std::array<int, 4> defence;  // values 3 to 6
    } cases[] = {
        {nullptr, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {ints({0, 48, 31}), {48, 31, 0, 0}, {0, 0, 0, 0}},
        {engine::Array::createWith({engine::Integer::create(0), engine::String::create("48"),
                                    engine::Integer::create(9), engine::Integer::create(1), engine::Integer::create(2),
                                    engine::Integer::create(3)}),
         {0, 9, 1, 2},
         {3, 0, 0, 0}},
        {ints({0, 48, 31, 12, 5, 36, 27, 4, 5400}), {48, 31, 12, 5}, {36, 27, 4, 5400}},
    };
    for (const auto& c : cases) {
        const std::array<int, 7> attack = zhujiao_stats::blockValues(0, c.stats);
        const std::array<int, 7> defence = zhujiao_stats::blockValues(1, c.stats);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(attack[3 + i], c.attack[i]);
            EXPECT_EQ(defence[3 + i], c.defence[i]);
        }
    }
    // Wins * 100 / tries, rounded down: 31 of 48 is 64.58 and shows 64%. No tries must give 0%
    // rather than a division by zero. Two billion times 100 doesn't fit in 32 bits, so the product
    // needs a wider type.
    const struct {
        int tries, wins;
        const char* shown;
    } ratios[] = {{0, 5, "0%"}, {0, 0, "0%"}, {48, 31, "64%"}, {3, 3, "100%"}, {2000000000, 2000000000, "100%"}};
    for (const auto& r : ratios) EXPECT_EQ(zhujiao_stats::ratioText({0, 0, 0, r.tries, r.wins, 0, 0}), r.shown);
}

TEST_F(ZhujiaoGongjiUITest, TheBlocksShowTheirRowsAndOnlyTheDefenceCountsDown) {
    auto* attack = ZhujiaoGongjiUI::create(0);
    auto* defence = ZhujiaoGongjiUI::create(1);
    scene->addChild(attack);
    scene->addChild(defence);
    // Tries are 0 here, so the percentage must show 0% although 4 wins are given.
    attack->setData({10, 20, 30, 0, 4, 5, 6});
    defence->setData({1, 2, 3, 4, 2, 6, 2});
    EXPECT_EQ(attack->getRangeLabel()->getString(), "10-20");
    EXPECT_EQ(attack->getRow(2)->getValueLabel()->getString(), "0%");
    EXPECT_EQ(attack->getRow(6)->getValueLabel()->getString(), "6");
    EXPECT_EQ(defence->getRow(2)->getValueLabel()->getString(), "50%");
    EXPECT_EQ(defence->getRow(6)->getValueLabel()->getString(), CStringUtil::makeTimeLeftString(2));
    // The countdown starts at 2 and runs for longer than that, so without a lower limit it would
    // reach -1.
    step(31 * 3);  // three seconds: 2 -> 0, never below
    EXPECT_EQ(defence->getCountdown(), 0);
    EXPECT_EQ(defence->getRow(6)->getValueLabel()->getString(), CStringUtil::makeTimeLeftString(0));
    // The same row in the attack block is no timer and must keep its 6 while time passes.
    EXPECT_EQ(attack->getRow(6)->getValueLabel()->getString(), "6");
}

}  // namespace
