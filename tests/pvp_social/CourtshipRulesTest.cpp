/*
 * Checks the courtship rules by value: who may join or publish, how long a notice or cool-down
 * still runs, how notices are ordered and how often an invitation may go out. One test also reads
 * the shipped language file, because the code compares against texts that have to match it
 * exactly. Only the invitation limiter carries state from one call to the next, so its steps must
 * run in order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelRules.h"

namespace {

// Looks a text up in the language file, found three directories above the fixtures. An absent tid,
// or a file that could not be opened, gives a marker naming the tid instead of an empty string, so
// a failed comparison shows which text was wanted.
std::string shippedText(const std::string& tid) {
    const std::filesystem::path repository =
        std::filesystem::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();
    std::ifstream in(repository / "assets/language/language.xml");
    std::stringstream all;
    all << in.rdbuf();
    std::smatch m;
    // The match holds iterators into this string, so it must live until the captured text has been
    // copied out.
    const std::string body = all.str();
    if (!std::regex_search(body, m, std::regex("<text tid=\"" + tid + "\">([^<]*)</text>")))
        return "<missing " + tid + ">";
    return m[1];
}

TEST(CourtshipRulesTest, TheServersSuccessTextsAreShippedAndTheButtonRolesStayApart) {
    EXPECT_EQ(shippedText(courtship::JOIN_ACCEPTED_TID), courtship::JOIN_ACCEPTED_TEXT);
    EXPECT_EQ(shippedText(duel_rules::FIGHT_ALLOWED_TID), duel_rules::FIGHT_ALLOWED_TEXT);
    // Each button compares its stored role; two equal texts would merge two roles.
    const std::vector<std::vector<std::string>> roles = {
        {shippedText(courtship::ROLE_ATTACK), shippedText(courtship::ROLE_VIEW)},
        {shippedText(courtship::ROLE_CONTEST), shippedText(courtship::ROLE_VIEW), courtship::ROLE_TAKING_PART},
        {shippedText(courtship::ROLE_BUY), shippedText(courtship::ROLE_USE)},
    };
    for (const auto& group : roles)
        for (std::size_t i = 0; i < group.size(); ++i)
            for (std::size_t j = i + 1; j < group.size(); ++j) {
                // Inequality alone would let two absent texts pass, since their markers carry
                // different tids.
                EXPECT_EQ(group[i].find("<missing"), std::string::npos) << group[i];
                EXPECT_NE(group[i], group[j]);
            }
}

// The first condition that holds decides: partner, then participating, publishing and poaching.
// Publishing does not ask about a partner, so a player with only a partner is refused joining with
// tqd_666 but may publish.
TEST(CourtshipRulesTest, RefusalsComeInTheirOrder) {
    struct Case {
        bool partner, participating, publishing, poaching;
        const char* join;
        const char* publish;
    };
    const Case cases[] = {
        {true, true, true, true, "tqd_666", "tqd_667"},   {false, true, true, true, "tqd_667", "tqd_667"},
        {false, false, true, true, "tqd_668", "tqd_668"}, {false, false, false, true, "tqd_669", "tqd_669"},
        {true, false, false, false, "tqd_666", nullptr},  {false, false, false, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* join = courtship::joinRefusal(c.partner, c.participating, c.publishing, c.poaching);
        const char* publish = courtship::publishRefusal(c.participating, c.publishing, c.poaching);
        // Null means allowed. It becomes an empty string here because a std::string cannot be
        // built from a null pointer, and the texts are then compared by content rather than by
        // address.
        EXPECT_EQ(join ? std::string(join) : "", c.join ? std::string(c.join) : "");
        EXPECT_EQ(publish ? std::string(publish) : "", c.publish ? std::string(c.publish) : "");
    }
}

// A first argument of 2 accepts both genders, while 0 and 1 accept only their own. The join reply
// has to equal the accepted text in full, so a shortened or empty one counts as a refusal.
TEST(CourtshipRulesTest, GenderMatchAndAJoinTextOneByteOffFails) {
    EXPECT_TRUE(courtship::genderMatches(1, 1));
    EXPECT_FALSE(courtship::genderMatches(1, 0));
    EXPECT_TRUE(courtship::genderMatches(0, 0));
    EXPECT_FALSE(courtship::genderMatches(0, 1));
    EXPECT_TRUE(courtship::genderMatches(2, 0));
    EXPECT_TRUE(courtship::genderMatches(2, 1));
    const std::string ok = courtship::JOIN_ACCEPTED_TEXT;
    EXPECT_TRUE(courtship::joinAccepted(ok));
    EXPECT_FALSE(courtship::joinAccepted(ok.substr(0, ok.size() - 1)));
    EXPECT_FALSE(courtship::joinAccepted("you have joined the courtship."));
    EXPECT_FALSE(courtship::joinAccepted(""));
}

TEST(CourtshipRulesTest, CountdownsNeverGoBelowZero) {
    EXPECT_EQ(courtship::noticeTimeLeft(1000, 1000), 10800);
    EXPECT_EQ(courtship::noticeTimeLeft(1000, 1000 + 10799), 1);
    EXPECT_EQ(courtship::noticeTimeLeft(1000, 1000 + 11000), 0);
    // The clock is far behind the notice's start, which leaves the full time. A difference wrapped
    // to int would be 1 and give 10799.
    EXPECT_EQ(courtship::noticeTimeLeft(INT_MAX, INT_MIN), 10800);
    EXPECT_EQ(courtship::coolDownLeft(299), 1);
    EXPECT_EQ(courtship::coolDownLeft(300), 0);
    EXPECT_EQ(courtship::coolDownLeft(0), 300);
    EXPECT_EQ(courtship::coolDownLeft(100000), 0);
}

// Results are positions in the list of ids. The own notice moves to the front and the others shift
// down, while the joined one trades places with the first: joining 7 in 5, 6, 7, 8 gives 2, 1, 0,
// 3. An id that is not listed changes nothing.
TEST(CourtshipRulesTest, TheOwnNoticeComesFirstAndTheJoinedOneSwapsToTheTop) {
    using V = std::vector<std::size_t>;
    EXPECT_EQ(courtship::noticeOrder({5, 6, 7}, 7, 0), (V{2, 0, 1}));
    EXPECT_EQ(courtship::noticeOrder({5, 6, 7, 8}, 1, 7), (V{2, 1, 0, 3}));
    EXPECT_EQ(courtship::noticeOrder({5, 6}, 1, 5), (V{0, 1}));
    EXPECT_EQ(courtship::noticeOrder({}, 1, 5), V{});
    EXPECT_EQ(courtship::noticeOrder({5, 6}, 1, 9), (V{0, 1}));
}

TEST(CourtshipRulesTest, TheInvitationLimitSurvivesTheClocksWrap) {
    struct Step {
        int now;
        bool sends;
    };
    // A refused try does not restart the wait: after 0, the try at 9999 fails and 10000 still
    // passes. In the last run 3000 ticks lead up to INT_MAX, one more wraps to INT_MIN and 6999
    // follow, 10000 in all.
    const std::vector<std::vector<Step>> runs = {
        {{-5000, true}, {-5000 + 9999, false}, {-5000 + 10000, true}},
        {{0, true}, {9999, false}, {10000, true}, {10001, false}},
        {{INT_MAX - 3000, true}, {INT_MIN + 6998, false}, {INT_MIN + 6999, true}},
    };
    for (const auto& run : runs) {
        // Each run needs a fresh limiter, as its first try must pass at whatever time it comes,
        // even a negative one.
        courtship::InviteLimiter limiter;
        for (const Step& s : run) EXPECT_EQ(limiter.tryAt(s.now), s.sends) << s.now;
    }
}

}  // namespace
