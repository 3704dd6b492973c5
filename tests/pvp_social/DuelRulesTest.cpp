/*
 * Checks the estimate a player is shown before a duel, and one text the game ships. Opponents are
 * built slot by slot as the packs a record loads from, then passed to the estimate with a mode, a
 * level and the coins held. The opponent's record has to come out of this unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/SysBiWuJieGuo.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pvp_social/DuelRules.h"
#include "support/EngineFixture.h"

namespace {

class DuelRulesTest : public testing_support::EngineTest {};

// Slots 11 and 17 hold strings and the other sixteen integers; only slot 8 (level) and slot 14
// (worth) vary.
UserRankInfo* opponent(int level, int worth) {
    engine::Array* pack = engine::Array::create();
    for (int i = 0; i < 18; ++i) {
        if (i == 11 || i == 17)
            pack->add(engine::String::create(""));
        else
            pack->add(engine::Integer::create(i == 8 ? level : i == 14 ? worth : 0));
    }
    UserRankInfo* record = UserRankInfo::create();
    record->loadFromPack(pack);
    return record;
}

TEST_F(DuelRulesTest, TheEstimateFollowsTheLevelBandsAndTheCoinsHeld) {
    struct Case {
        int level, coins, opponentLevel;
        int winExp, lost, loseExp;
    };
    // Winning and losing round their bands differently. Win experience is 3 for each band of ten
    // begun: 35 begins four, so 12. Losing compares whole tens: 35 against 30 is 3 to 3 and gives
    // 2, though rounding up would make it 4 to 3.
    const Case cases[] = {
        {9, 0, 1, 3, 0, 2},           // level 9: one band begun
        {10, 150, 10, 3, 15, 2},      // a tenth of 150
        {11, 9, 1, 6, 0, 1},          // 9 coins: nothing to lose; a higher band than level 1
        {30, 25000, 30, 9, 2000, 2},  // capped at 2000; same band
        {35, 0, 29, 12, 0, 1},        // 3 > 2
        {35, 0, 30, 12, 0, 2},        // 3 = 3
    };
    for (const Case& c : cases) {
        const SysBiWuJieGuo* e =
            duel_rules::estimate(opponent(c.opponentLevel, 420), duel_rules::MODE_BIWU, c.level, c.coins);
        SCOPED_TRACE("level " + std::to_string(c.level) + " coins " + std::to_string(c.coins));
        EXPECT_EQ(e->getWinCoins(), 420);
        EXPECT_EQ(e->getWinExp(), c.winExp);
        EXPECT_EQ(e->getLoseCoins(), -c.lost);
        EXPECT_EQ(e->getLoseExp(), c.loseExp);
    }
}

TEST_F(DuelRulesTest, ASnatchWinsNoCoinsAndLeavesTheSharedRecordAsItWas) {
    UserRankInfo* record = opponent(20, 420);
    const SysBiWuJieGuo* e = duel_rules::estimate(record, duel_rules::MODE_DUOJING, 22, 5000);
    EXPECT_EQ(e->getWinCoins(), 0);
    EXPECT_EQ(e->getLoseCoins(), -500);
    // The list row and the duel screen read the same record: its worth stays.
    EXPECT_EQ(record->getInt(14), 420);
}

TEST_F(DuelRulesTest, TheShippedTableHoldsTheServersFightAllowedText) {
    const std::filesystem::path repository =
        std::filesystem::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();
    std::ifstream in(repository / "assets/language/language.xml");
    std::stringstream all;
    all << in.rdbuf();
    // The whole element is matched, so a changed space or full stop in the constant or the table
    // fails here. A table that cannot be opened leaves the text empty and fails too.
    EXPECT_NE(all.str().find(std::string("<text tid=\"") + duel_rules::FIGHT_ALLOWED_TID + "\">" +
                             duel_rules::FIGHT_ALLOWED_TEXT + "</text>"),
              std::string::npos);
}

}  // namespace
