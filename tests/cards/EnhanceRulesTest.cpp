// The enhancement screens' arithmetic and rules over the shipped tables.
#include <gtest/gtest.h>

#include <string>

#include "BagFixture.h"
#include "cards/EnhanceRules.h"
#include "cards/QiangHuaEffectUI.h"
#include "core/NullObject.h"
#include "data/UserZhuJiaoData.h"

namespace {

using testing_support::ints;

// Builds cards from explicit numbers, so that a table row can differ from its neighbour in just
// the field under test. owned() passes the packet to own() and returns the card the rules read.
// The rules are free functions called without a screen; only the ball test at the end plays an
// effect in the scene.
class EnhanceRulesTest : public bag_test::BagTest {
protected:
    /// An owned card with its rarity: [0, id, level, exp, 0, 0, type, card id, stats, stage, rarity].
    UserCardInfo* owned(int id, int type, int cardId, int level, int exp, int stage, int rarity,
                        std::initializer_list<int> stats = {100, 120, 80, 90}) {
        // An initializer_list has no subscript, hence the copy. Callers must give four stats,
        // since s[0] to s[3] are all read; their order is attack lower, attack upper, defence
        // lower, defence upper.
        std::vector<int> s(stats);
        return own(ints({0, id, level, exp, 0, 0, type, cardId, s[0], s[1], s[2], s[3], stage, rarity}));
    }
    static engine::Array* ids(std::initializer_list<int> values) { return ints(values); }
};

// A material gives a range and a cost by its rarity, and its carried experience is added to both
// ends. Rarity 1 gives 50 to 80 for 100, so card 202 gives 50 + 304 = 354 to 80 + 304 = 384. All
// three add up: 50 + 354 + 180 = 584, 80 + 384 + 240 = 704, at a cost of 100 + 100 + 200 = 400.
TEST_F(EnhanceRulesTest, ThePreviewCarriesEightTenthsOfHigherMaterialsAndKeepsToTheStagesLimit) {
    owned(201, 5, 10009, 1, 0, 1, 1);   // level 1: its rarity's range only
    owned(202, 5, 10009, 4, 20, 1, 1);  // (360 + 20) x 0.8 = 304 carried
    owned(203, 5, 10010, 2, 1, 1, 2);   // (100 + 1) x 0.8 = 80.8, truncated
    // Level 1 without experience, so the new level comes from the fed amount alone.
    UserCardInfo* fresh = owned(300, 5, 10001, 1, 0, 1, 3);
    // One level under stage 1's limit of 20, which has to stop the large material.
    UserCardInfo* nearCap = owned(301, 5, 10001, 19, 0, 1, 3);
    UserCardInfo* lastStage = owned(302, 5, 10001, 79, 0, 7, 3);
    UserCardInfo* sixth = owned(303, 5, 10001, 69, 0, 6, 3);
    owned(204, 5, 10009, 80, 5000, 1, 1);  // far past the table's end when fed
    const struct {
        const char* what;
        UserCardInfo* target;
        // The lists' backing arrays live as long as the table, because it is brace-initialised in
        // place. A list copied out of a row must not outlive it.
        std::initializer_list<int> materials;
        // The level follows the low end of the range: 354 is short of the 360 where level 4
        // starts, so the second row expects 3, although its high end of 384 is past it.
        int low, high, cost, level;
    } cases[] = {
        {"one level-1 material", fresh, {201}, 50, 80, 100, 1},
        {"a carried material", fresh, {202}, 354, 384, 100, 3},
        {"the carry truncated", fresh, {203}, 180, 240, 200, 2},
        {"all three", fresh, {201, 202, 203}, 584, 704, 400, 5},
        {"clamped at the stage's limit", nearCap, {204}, 0, 0, 100, 20},
        {"past the table, then the limit 80.5", lastStage, {204}, 0, 0, 100, 80},
        {"past the table, then the limit 70", sixth, {204}, 0, 0, 100, 70},
        {"no materials", fresh, {}, 0, 0, 0, 1},
        {"an unknown material counts nothing", fresh, {999}, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const enhance::UpgradePreview preview = enhance::upgradePreview(c.target, ids(c.materials));
        // A low of 0 marks a row whose range is not compared; cost and level are checked for every
        // row.
        if (c.low > 0) {
            EXPECT_EQ(preview.low, c.low);
            EXPECT_EQ(preview.high, c.high);
        }
        EXPECT_EQ(preview.cost, c.cost);
        EXPECT_EQ(preview.newLevel, c.level);
    }
    EXPECT_EQ(enhance::levelAt(1000000, 6), 70) << "the last row's level, then the limit";
    EXPECT_EQ(enhance::levelAt(1000000, 7), 80);
}

// The rows with two broken rules fix the order. Missing materials are reported before a missing
// target, and a target among its own materials before a target at its limit. A null list counts as
// an empty one.
TEST_F(EnhanceRulesTest, UpgradeChecksReportTheFirstBrokenRule) {
    owned(400, 5, 10001, 5, 0, 1, 3);
    owned(401, 5, 10001, 20, 0, 1, 3);  // at the limit of stage 1
    owned(402, 5, 10009, 1, 0, 1, 1);
    const struct {
        const char* what;
        int target;
        engine::Array* materials;
        const char* refusal;
    } cases[] = {
        {"no target, materials", 0, ids({402}), "tqd_578"},
        {"a negative target", -1, ids({402}), "tqd_587"},
        {"a target, no materials", 400, ids({}), "tqd_586"},
        {"the null marker", 400, nullptr, "tqd_586"},
        {"neither", 0, ids({}), "tqd_586"},
        {"the target among its materials", 400, ids({402, 400}), "tqd_584"},
        {"the target at its limit", 401, ids({402}), "tqd_585"},
        {"the target among its materials and at its limit", 401, ids({401}), "tqd_584"},
        {"ready", 400, ids({402}), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(enhance::upgradeRefusal(c.target, c.materials), c.refusal) << c.what;
}

// Rows that break two rules fix the order: copies and pills come before the level limit, and coins
// before the player level. Missing copies can be made up with pills, so 0 copies with 24 of 24
// pills pass, while 1 copy with 11 of 12 does not.
TEST_F(EnhanceRulesTest, RebirthChecksReportTheFirstBrokenRuleInOrder) {
    UserCardInfo* capped = owned(500, 5, 10006, 30, 0, 2, 6);
    UserCardInfo* below = owned(501, 5, 10006, 29, 0, 2, 6);
    UserCardInfo* last = owned(502, 5, 10006, 80, 0, 7, 6);
    UserCardInfo* book = owned(503, 9, 14001, 20, 0, 1, 3);
    // Level 81 is the first whole level past 80.5, so this card passes the limit check and meets
    // the refusal for having no further stage.
    UserCardInfo* past = owned(504, 5, 10006, 81, 0, 7, 6);
    // Reloads the hero record with the level at index 1.
    const auto level = [this](int value) {
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, value, 0, 0, 0, 0, 0, 0, 60, 0}));
    };
    const struct {
        const char* what;
        UserCardInfo* target;
        // Here owned and needed are pill counts, handed straight to the rule.
        int copies, owned, needed, coins, playerLevel;
        const char* refusal;
    } cases[] = {
        {"no target", nullptr, 2, 0, 0, 100000, 30, "tqd_600"},
        {"short of copies and pills", capped, 1, 11, 12, 100000, 30, "tqd_352"},
        {"pills only", capped, 0, 24, 24, 100000, 30, ""},
        {"copies only", capped, 2, 0, 0, 100000, 30, ""},
        {"one level below the limit, everything else ready", below, 2, 0, 0, 100000, 30, "tqd_603"},
        {"short of copies and below the limit", below, 0, 0, 24, 100000, 30, "tqd_352"},
        // The last stage's limit 80.5 is never reached by a whole level: "reach the limit" comes first.
        {"the last stage at level 80", last, 7, 0, 0, 100000, 40, "tqd_603"},
        {"the last stage past its limit", past, 7, 0, 0, 100000, 40, "tqd_601"},
        {"short of coins", capped, 2, 0, 0, 9999, 30, "tqd_550"},
        {"below the player level", capped, 2, 0, 0, 100000, 9, "tqd_602"},
        {"short of coins and player level", capped, 2, 0, 0, 1, 1, "tqd_550"},
        {"a book", book, 1, 0, 0, 100000, 30, "tqd_509"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Coins and player level are not arguments of the rule, which reads them from the user's
        // data. Both are set for every row, so nothing is left over from the row before.
        user->setValue(kCoins, c.coins);
        level(c.playerLevel);
        EXPECT_EQ(enhance::rebirthRefusal(c.target, c.copies, c.owned, c.needed), c.refusal);
    }
}

// Pills cover the copies still missing: (2 - 0) x 12 = 24, (2 - 1) x 12 = 12. With 3 copies the
// answer is 0, not -12.
TEST_F(EnhanceRulesTest, CopiesArePaidForWithPillsOfTheTargetsKind) {
    UserCardInfo* hero = owned(600, 5, 10006, 30, 0, 2, 6);
    UserCardInfo* weapon = owned(601, 6, 11001, 30, 0, 2, 4);
    EXPECT_EQ(enhance::copiesNeeded(hero), 2);
    // This 24 is a pill type; the 24 expected below is an amount.
    EXPECT_EQ(enhance::pillType(hero), 24);
    EXPECT_EQ(enhance::pillType(weapon), 25);
    // The pill row of rarity 6 takes 12 for each copy missing.
    EXPECT_EQ(enhance::pillsNeeded(hero, 0), 24);
    EXPECT_EQ(enhance::pillsNeeded(hero, 1), 12);
    EXPECT_EQ(enhance::pillsNeeded(hero, 2), 0);
    EXPECT_EQ(enhance::pillsNeeded(hero, 3), 0);
    // Rarity 4 uses another pill row than the hero's rarity 6, hence 8 and not a multiple of 12.
    EXPECT_EQ(enhance::pillsNeeded(weapon, 1), 8);
    EXPECT_EQ(enhance::pillsNeeded(nullptr, 0), 0);
}

// The ratio's share is added to the old value, not put in its place: 430 grows by about 559 to
// about 989.
TEST_F(EnhanceRulesTest, TheNextStageRaisesStatsByItsRatioAndTheLastStageKeepsThem) {
    UserCardInfo* hero = owned(700, 5, 10006, 30, 0, 2, 6, {430, 470, 340, 372});
    const enhance::Stats next = enhance::rebornStats(hero);
    // The expectation repeats the float product and the cast, because 1.3 has no exact float form
    // and a number written by hand would depend on rounding.
    EXPECT_EQ(next.attackLower, 430 + static_cast<int>(1.3f * 430.0f));
    EXPECT_EQ(next.defenceLower, 340 + static_cast<int>(1.3f * 340.0f));
    EXPECT_EQ(next.attackUpper, 470 + static_cast<int>(1.3f * 470.0f));
    EXPECT_EQ(next.defenceUpper, 372 + static_cast<int>(1.3f * 372.0f));
    UserCardInfo* last = owned(701, 6, 11001, 80, 0, 7, 4, {10, 20, 30, 40});
    const enhance::Stats same = enhance::rebornStats(last);
    EXPECT_EQ(same.attackLower, 10);
    EXPECT_EQ(same.defenceUpper, 40);
    // Whole values are written without a decimal point, and 10000 without an exponent.
    EXPECT_EQ(enhance::streamFloat(40.0f), "40");
    EXPECT_EQ(enhance::streamFloat(40.5f), "40.5");
    EXPECT_EQ(enhance::streamFloat(10000.0f), "10000");
}

// Materials launch one ball each, up to five. A rebirth launches one for copies and one for pills,
// however many there are: [row, 0] and [0, 24] give 1, [row, 24] gives 2.
TEST_F(EnhanceRulesTest, BallsFollowWhatWasConsumed) {
    SysCardInfo* row = owned(800, 5, 10006, 1, 0, 1, 6)->getCardInfo();
    ASSERT_NE(row, nullptr);
    // Builds a description of n card rows with an optional pill element behind them.
    const auto rows = [row](int n, engine::Object* then = nullptr) {
        engine::Array* list = engine::Array::create();
        for (int i = 0; i < n; ++i) list->add(row);
        if (then) list->add(then);
        return list;
    };
    engine::Array* six = rows(6);
    const struct {
        const char* what;
        const char* mode;
        engine::Array* consumed;
        int balls;
    } cases[] = {
        {"six materials", "qianghua", six, 5},
        {"one material", "qianghua", rows(1), 1},
        {"copies only", "zhuansheng", rows(1, engine::Integer::create(0)), 1},
        {"pills only", "zhuansheng",
         engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(24)}), 1},
        {"both", "zhuansheng", rows(1, engine::Integer::create(24)), 2},
        {"an empty description", "zhuansheng", engine::Array::create(), 0},
        {"a missing pill element", "zhuansheng", rows(1), 1},
        {"another mode", "jinjie", six, 0},
        {"nothing", "qianghua", nullptr, 0},
    };
    // The frames below drain the pool: the descriptions are kept for the whole table.
    engine::Array* held = engine::Array::create();
    for (const auto& c : cases)
        if (c.consumed) held->add(c.consumed);
    engine::RetainGuard keep(held);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same number is checked twice: as computed beforehand, and as launched once the
        // frames have run.
        EXPECT_EQ(QiangHuaEffectUI::ballCount(c.mode, c.consumed), c.balls);
        QiangHuaEffectUI* effect = QiangHuaEffectUI::create(c.mode, c.consumed, nullptr);
        scene->addChild(effect);
        effect->play();
        for (int i = 0; i < 10; ++i) step();  // past 0.25 s
        EXPECT_EQ(effect->ballsLaunched(), c.balls);
        // Taken off the scene so that the next row's frames do not drive this effect too.
        effect->removeFromParentAndCleanup(true);
    }
}

}  // namespace
