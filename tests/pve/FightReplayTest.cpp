/*
 * Checks the pure arithmetic behind a fight replay: damage digits, grades, bar values, boss steps
 * and reward texts. The functions get plain values and need no scene or player, so these tests use
 * no fixture. The boss step cases form a table in which each row is one strike, and a row's
 * carried result can be the next row's input.
 */
#include "pve/FightReplay.h"

#include <gtest/gtest.h>

namespace {

using Six = std::array<std::string, 6>;

TEST(FightReplayTest, DamageDigitsShowAThirdOfTheLossFromTheFirstBone) {
    // A third of 1000 is 333 in whole numbers, and its digits fill the places from the left, with
    // the rest left empty. A loss of 2 gives 0 and still shows one digit.
    EXPECT_EQ(fight_replay::damageDigits(1000), (Six{"3", "3", "3", "", "", ""}));
    EXPECT_EQ(fight_replay::damageDigits(2), (Six{"0", "", "", "", "", ""}));
    EXPECT_EQ(fight_replay::damageDigits(-30), (Six{"0", "", "", "", "", ""})) << "a heal shows no minus digits";
    EXPECT_EQ(fight_replay::digitsOnSix(1234), (Six{"1", "2", "3", "4", "", ""}));
    EXPECT_EQ(fight_replay::digitsOnSix(98765432), (Six{"9", "8", "7", "6", "5", "4"})) << "six places at most";
}

TEST(FightReplayTest, GradesAndBarsGuardTheirDivisors) {
    EXPECT_EQ(fight_replay::grade(300, 300), 10);
    // 250 x 10 / 400 is 6.25, cut to grade 6.
    EXPECT_EQ(fight_replay::grade(250, 400), 6);
    EXPECT_EQ(fight_replay::grade(250, 0), 0) << "a maximum of 0 is grade 0";
    // 2 of 3 wins take 666 off 1000, leaving 334. A count of 0 means the round has just been
    // cleared, so the bar is empty there, whereas the group bar below is full at 0.
    EXPECT_EQ(fight_replay::normalBarValue(2, 3), 334);
    EXPECT_EQ(fight_replay::normalBarValue(0, 3), 0) << "the round is cleared";
    EXPECT_EQ(fight_replay::normalBarValue(1, 0), 0) << "a need below 1 counts as 1";
    EXPECT_EQ(fight_replay::groupBarValue(0, 4), 1000);
    EXPECT_EQ(fight_replay::groupBarValue(0, -1), 1000);
    EXPECT_EQ(fight_replay::groupBarValue(1, 4), 750);
}

TEST(FightReplayTest, BossStepsCarryDecideAndAgreeWithTheServer) {
    struct Case {
        const char* name;
        int carriedIn, value, hp;
        bool defenderLast, attackerLast;
        int result;
        // In each row bar is the health left, so dealt is hp minus bar: 400 - 200 = 200 in the
        // second row. Stage 2 goes with a decided fight.
        int carried, stage, bar, dealt;
        bool decided, killed;
    };
    // A carried rest replaces the attacker's value instead of adding to it: in the second row 200
    // - 400 = -200, and the 500 plays no part. Where the server's result contradicts the sums, a
    // win forces carried to 0 and a loss forces it to -1, which leaves the last enemy 1 health.
    const Case cases[] = {
        // 500 against 300 then 400: the first falls, 200 go on and the second keeps 200.
        {"first enemy falls, the rest carries", 0, 500, 300, false, true, 0, 200, 0, 0, 300, false, true},
        {"the rest meets the last enemy", 200, 500, 400, true, true, 0, -200, 2, 200, 200, true, false},
        {"exact kill by the last attacker", 0, 300, 300, false, true, 0, 0, 2, 0, 300, true, true},
        {"an earlier attacker wounds", 0, 100, 300, false, false, 1, -200, 1, 200, 100, false, false},
        {"an earlier attacker kills exactly", 0, 300, 300, false, false, 1, 0, 1, 0, 300, false, true},
        // The server's word wins the last strike.
        {"won but the sums leave the boss standing", 0, 100, 300, true, true, 1, 0, 2, 0, 300, true, true},
        {"lost but the sums fell the last enemy", 0, 500, 300, true, true, 0, -1, 2, 1, 299, true, false},
        {"lost, an exact kill of the last enemy early", 0, 300, 300, true, false, 0, -1, 2, 1, 299, true, false},
        {"lost and the sums agree", 0, 100, 300, true, true, 0, -200, 2, 200, 100, true, false},
    };
    for (const Case& c : cases) {
        const fight_replay::BossStep s =
            fight_replay::bossStep(c.carriedIn, c.value, c.hp, c.defenderLast, c.attackerLast, c.result);
        EXPECT_EQ(s.carried, c.carried) << c.name;
        EXPECT_EQ(s.stage, c.stage) << c.name;
        EXPECT_EQ(s.bar, c.bar) << c.name;
        EXPECT_EQ(s.dealt, c.dealt) << c.name;
        EXPECT_EQ(s.decided, c.decided) << c.name;
        EXPECT_EQ(s.killed, c.killed) << c.name;
    }
}

TEST(FightReplayTest, RewardMessagesHalveByKind) {
    // Kind 1 splits the first amount, 7 into 3 and 3, and kind 2 the second, 9 into 4 and 4; the
    // odd one is dropped from the text. Kind -1 splits nothing.
    EXPECT_EQ(fight_replay::rewardMessage(1, 7, 10, "C", " E"), "C3 +3 E10");
    EXPECT_EQ(fight_replay::rewardMessage(2, 7, 9, "C", " E"), "C7 E4 +4");
    EXPECT_EQ(fight_replay::rewardMessage(-1, 150, 25, "C", " E"), "C150 E25");
}

}  // namespace
