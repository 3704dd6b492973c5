/*
 * Tests the decisions behind the friends lists as plain functions, without building a screen.
 * Player records are parsed from short JSON packets; from them and from the tab, mode and counts
 * the rules work out a row's mode, where the rows stand, and which action a button leads to. A
 * last test covers the filter that turns a raw list into player records.
 */
#include "pvp_social/ShejiaoRules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/CJSONUtil.h"
#include "data/UserSimpleInfo.h"
#include "engine/base/Array.h"
#include "support/EngineFixture.h"

namespace {
namespace rules = shejiao_rules;

class ShejiaoRulesTest : public testing_support::EngineTest {};

/// A player record with the flags at elements 3 to 8 and the apprentice counts 9 and 10.
UserSimpleInfo* player(const std::string& flags, int max = 3, int count = 1) {
    // The text must hold exactly six flags: the first lands at element 3, the last at 8. One too
    // few would shift the two counts down into the wrong places.
    UserSimpleInfo* p = UserSimpleInfo::create();
    p->loadFromPacket(CJSONUtil::ArrayFromJSONString("[20101, [20101, \"Mu Wan\", 10001, 0, \"\", \"\", \"\"], [], " +
                                                     flags + ", " + std::to_string(max) + ", " + std::to_string(count) +
                                                     "]"));
    return p;
}

TEST_F(ShejiaoRulesTest, ARowTakesModeSixFromElementEightAndModeFiveFromElementFourWhichWins) {
    // The second flag is element 4 and the sixth is element 8. With both set the result is 5, so
    // element 4 has to be asked first; with neither, the mode passed in comes back.
    const struct {
        const char* flags;
        int expected;
    } cases[] = {
        {"0, 0, 0, 0, 0, 0", 3},
        {"0, 0, 0, 0, 0, 1", 6},
        {"0, 1, 0, 0, 0, 0", 5},
        {"0, 1, 0, 0, 0, 1", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(rules::rowMode(3, player(c.flags)), c.expected) << c.flags;
    // Only elements 3 to 8 count as flags. Element 9 holds 3 here, the apprentice limit, and still
    // reads as false.
    EXPECT_FALSE(rules::flagAt(player("1, 1, 1, 1, 1, 1"), 2));
    EXPECT_FALSE(rules::flagAt(player("1, 1, 1, 1, 1, 1"), 9));
    EXPECT_TRUE(rules::flagAt(player("0, 0, 1, 0, 0, 0"), 5));
}

TEST_F(ShejiaoRulesTest, EmptyListsShowOneRowAtFiftyByMode) {
    for (int mode : {0, 1}) {
        const rules::ListLayout l = rules::layoutOf(1, mode, 0, 3);
        ASSERT_EQ(l.rows.size(), 1u);
        EXPECT_EQ(l.rows[0].kind, rules::RowPlace::Empty);
        EXPECT_EQ(l.rows[0].y, 50);
    }
    // Mode 2 has nobody to list either, but offers a slot to fill instead of the empty notice.
    const rules::ListLayout invite = rules::layoutOf(1, 2, 0, 3);
    ASSERT_EQ(invite.rows.size(), 1u);
    EXPECT_EQ(invite.rows[0].kind, rules::RowPlace::FreeSlot);
}

TEST_F(ShejiaoRulesTest, AMastersApprenticesAndFreeSlotsStandTwoHundredThirtyApart) {
    // One apprentice out of a limit of three leaves two free slots, at 1 * 230 and 2 * 230.
    const rules::ListLayout one = rules::layoutOf(1, 1, 1, 3);
    ASSERT_EQ(one.rows.size(), 3u);
    EXPECT_EQ(one.rows[0].kind, rules::RowPlace::Player);
    EXPECT_EQ(one.rows[0].y, 0);
    EXPECT_EQ(one.rows[1].kind, rules::RowPlace::FreeSlot);
    EXPECT_EQ(one.rows[1].y, 230);
    EXPECT_EQ(one.rows[2].y, 460);
    const rules::ListLayout two = rules::layoutOf(1, 1, 2, 3);
    ASSERT_EQ(two.rows.size(), 3u);
    // The second apprentice does not overlap the first (rows are 223 high).
    EXPECT_EQ(two.rows[1].kind, rules::RowPlace::Player);
    EXPECT_EQ(two.rows[1].y, 230);
    EXPECT_EQ(two.rows[2].kind, rules::RowPlace::FreeSlot);
    EXPECT_EQ(two.rows[2].y, 460);
    // At the limit no free slot is added.
    EXPECT_EQ(rules::layoutOf(1, 1, 3, 3).rows.size(), 3u);
}

TEST_F(ShejiaoRulesTest, OnlyExactlyTenPlayersGetTheMoreRow) {
    for (int count : {9, 10, 11}) {
        const rules::ListLayout l = rules::layoutOf(3, 0, count, 3);
        const bool more = !l.rows.empty() && l.rows.back().kind == rules::RowPlace::More;
        EXPECT_EQ(more, count == 10) << count;
        if (more) {
            // The row starts at 10 * 134 + 62 = 1402 and the content ends one 134 step lower, at
            // 1536.
            EXPECT_EQ(l.rows.back().y, 10 * 134 + 62);
            EXPECT_EQ(l.contentHeight, 11 * 134 + 62);
        }
        // Player rows do not use the 134 step: the second stands at 140. Ten steps of 140 make
        // 1400, just above the extra row at 1402.
        EXPECT_EQ(l.rows[1].y, 140);
    }
}

TEST_F(ShejiaoRulesTest, AnApprenticeSeesTheGraduationPanelUnderHisMaster) {
    const rules::ListLayout l = rules::layoutOf(1, 4, 1, 3);
    EXPECT_TRUE(l.graduationPanel);
    EXPECT_EQ(l.graduationY, 134);
    EXPECT_FALSE(rules::layoutOf(1, 3, 1, 3).graduationPanel);
}

TEST_F(ShejiaoRulesTest, TheButtonsActionByTabAndRowMode) {
    using A = rules::Action;
    // The fourth flag, element 6, is what differs between this master and the closed ones.
    UserSimpleInfo* open = player("0, 0, 0, 1, 0, 0", 3, 1);
    UserSimpleInfo* closedRoom = player("0, 0, 0, 0, 0, 0", 3, 1);
    UserSimpleInfo* closedFull = player("0, 0, 0, 0, 0, 0", 3, 3);
    UserSimpleInfo* friendOf = player("0, 0, 1, 0, 0, 0");
    // In mode 3 the open flag comes before the level: level 3 may still apply to an open master.
    // With a closed one, level 6 is too low and 7 is enough to reach the next answer, which
    // depends on whether the count has reached the limit (3 of 3) or not (1 of 3).
    const struct {
        int tab, mode;
        UserSimpleInfo* p;
        int level;
        A expected;
    } cases[] = {
        {0, 0, open, 22, A::ShowPlayer},
        {2, 0, open, 22, A::ShowPlayer},
        {3, 0, friendOf, 22, A::AlreadyFriend},
        {3, 0, open, 22, A::AskFriend},
        {1, 0, open, 22, A::None},
        {1, 1, open, 22, A::Expel},
        {1, 2, nullptr, 22, A::Invite},
        {1, 3, open, 22, A::Apply},
        {1, 3, open, 3, A::Apply},
        {1, 3, closedRoom, 6, A::TooLow},
        {1, 3, closedRoom, 7, A::NoApprentices},
        {1, 3, closedFull, 22, A::MasterFull},
        {1, 4, open, 22, A::Dissolve},
        {1, 5, open, 22, A::Withdraw},
        {1, 6, open, 22, A::ClaimMaster},
        {4, 0, open, 22, A::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rules::actionOf(c.tab, c.mode, c.p, c.level), c.expected) << c.tab << "/" << c.mode;
}

TEST_F(ShejiaoRulesTest, ListEntriesThatAreNoRecordAreSkipped) {
    engine::Array* players =
        rules::playersOf(CJSONUtil::ArrayFromJSONString("[[20101, [20101, \"A\", 1, 0, \"\", \"\", \"\"]], 7, null]"));
    ASSERT_EQ(players->count(), 1u);
    // A null list gives an empty array, not null, so callers can count without a test.
    EXPECT_EQ(rules::playersOf(nullptr)->count(), 0u);
}
}  // namespace
