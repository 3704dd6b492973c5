/*
 * Checks the couples functions by value, with no screen or server: how stones are shared by
 * weight, how result lines are worded, how scores are ranked and which page a pager word asks for.
 * The tests share no state and can run in any order. Most walk a table of cases, so a new edge
 * case is one more row.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "pvp_social/CouplesRules.h"

namespace {

// The two shares need not add up to the stones: 100 at 1:3 gives 8 and 25, each being a third of
// its weighted part, rounded separately.
TEST(CouplesRulesTest, SharesCutTowardZeroInTheirOrderAndZeroWeightsGiveNothing) {
    struct Case {
        int stones, a, b, husband, wife;
    };
    const Case cases[] = {
        {100, 1, 3, 8, 25},                 // (100 / 4) x 1 / 3 and (100 / 4) x 3 / 3
        {3, 2, 2, 0, 0},                    // fewer stones than the weights
        {100, 0, 0, 0, 0},                  // no weights: no share, no division
        {0, 1, 1, 0, 0},                    //
        {90, 0, 3, 0, 30},                  // one weight alone
        {INT_MAX, INT_MAX, INT_MAX, 0, 0},  // the weights' sum stays out of the int range
        {INT_MAX, 1, 0, INT_MAX / 3, 0},    //
        {-100, 1, 3, -8, -25},              // cut toward zero, as the server does
    };
    for (const Case& c : cases) {
        const couples::Shares s = couples::heartShares(c.stones, c.a, c.b);
        EXPECT_EQ(s.husband, c.husband) << c.stones << " " << c.a << ":" << c.b;
        EXPECT_EQ(s.wife, c.wife) << c.stones << " " << c.a << ":" << c.b;
    }
}

// Zero gets no sign, and the minus of a loss comes from the number itself.
TEST(CouplesRulesTest, ResultLinesSignOnlyGains) {
    EXPECT_EQ(couples::signedLine("Stones ", 5), "Stones +5");
    EXPECT_EQ(couples::signedLine("Stones ", 0), "Stones 0");
    EXPECT_EQ(couples::signedLine("Stones ", -2), "Stones -2");
    EXPECT_STREQ(couples::poachingResultTid(1), "tqd_679");
    EXPECT_STREQ(couples::poachingResultTid(0), "tqd_680");
    EXPECT_STREQ(couples::poachingResultTid(-2), "tqd_680");
}

// The result holds positions in the input, highest score first: 0, 5, 5, 9 gives 3, 1, 2, 0. The
// two fives stay as 1, 2, which an unstable sort would not guarantee.
TEST(CouplesRulesTest, CompetitorsRankByScoreAndEqualScoresKeepTheServersOrder) {
    struct Case {
        std::vector<int> scores;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {{}, {}}, {{7}, {0}}, {{12, 12, 0}, {0, 1, 2}}, {{8, 15, 8}, {1, 0, 2}}, {{0, 5, 5, 9}, {3, 1, 2, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(couples::competitorOrder(c.scores), c.order);
}

// Zero means there is no page to ask for. A word other than "pre" or "next" asks for the current
// page again, even on the last one.
TEST(CouplesRulesTest, PagerWordsStopAtTheFirstAndTheLastPage) {
    struct Case {
        const char* word;
        int page;
        bool last;
        int asked;
    };
    const Case cases[] = {
        {"pre", 1, false, 0},  {"pre", 2, false, 1},  {"next", 1, true, 0},
        {"next", 1, false, 2}, {"again", 3, true, 3}, {"", 2, false, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(couples::pageAsked(c.word, c.page, c.last), c.asked) << c.word << c.page;
}

}  // namespace
