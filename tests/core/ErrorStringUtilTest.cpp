/*
 * Checks the mapping from numeric codes to text ids for result codes, server states and training
 * ground errors. The echo table answers with the id in brackets, so the expected strings show
 * which id was chosen without depending on real wording. A code without a text gives an empty
 * string, and so do the lookups tried with no table loaded.
 */
#include "core/ErrorStringUtil.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/TextTableFixture.h"

namespace {

struct Case {
    int code;
    const char* text;  // the echo table's text of the id used; "" = no text
};

using ErrorStringUtilTest = text_test::EchoTextTest;

// The ids cannot be computed from the codes: 2 gives 135 and 4 gives 136, but 3 between them gives
// 143. The empty entries lie in gaps or just outside a run, such as 10002 and 70003, where a wrong
// range check would show. 90001 is empty here although getLianwuchangErrorStr has a text for it.
TEST_F(ErrorStringUtilTest, ResultCodesUseTheirTextIds) {
    // The ids that do not follow the codes' order, the ends of each run, and the gaps.
    // clang-format off
    const Case cases[] = {
        {1, "[tqd_134]"}, {2, "[tqd_135]"}, {3, "[tqd_143]"}, {4, "[tqd_136]"}, {7, "[tqd_144]"},
        {8, "[tqd_138]"}, {15, "[tqd_142]"}, {16, "[tqd_146]"}, {18, "[tqd_147]"}, {19, "[tqd_145]"},
        {34, "[tqd_152]"}, {37, "[tqd_154]"}, {39, "[tqd_156]"}, {40, "[tqd_153]"}, {41, "[tqd_157]"},
        {46, "[tqd_75]"}, {48, "[tqd_158]"}, {49, "[tqd_160]"}, {50, "[tqd_159]"}, {51, "[tqd_161]"},
        {53, "[tqd_163]"}, {66, "[tqd_166]"}, {68, "[tqd_177]"}, {69, "[tqd_178]"}, {70, "[tqd_182]"},
        {74, "[tqd_183]"}, {80, "[tqd_189]"}, {81, "[tqd_190]"}, {82, "[tqd_191]"}, {83, "[tqd_192]"},
        {84, "[tqd_193]"}, {101, "[tqd_167]"}, {110, "[tqd_176]"}, {10003, "[tqd_162]"}, {70000, "[tqd_179]"},
        {70001, "[tqd_180]"}, {70002, "[tqd_181]"}, {0, ""}, {-1, ""}, {6, ""},
        {9, ""}, {52, ""}, {56, ""}, {85, ""}, {100, ""},
        {111, ""}, {10002, ""}, {69999, ""}, {70003, ""}, {90001, ""},
        {INT_MAX, ""}, {INT_MIN, ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(ErrorStringUtil::getErrorString(c.code), c.text) << "code " << c.code;
}

// States 0, 2 and 3 have texts of their own; 1, 4 and -1 share id 197, so an unexpected state
// still shows something.
TEST_F(ErrorStringUtilTest, ServerStatesShareOneTextBeyondTheKnownOnes) {
    const Case cases[] = {
        {0, "[tqd_194]"}, {1, "[tqd_197]"}, {2, "[tqd_195]"}, {3, "[tqd_196]"}, {4, "[tqd_197]"}, {-1, "[tqd_197]"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorStringUtil::getServerStateStr(c.code), c.text) << "state " << c.code;
}

// Here too the ids are out of order: 90001 gives 200 and 90002 gives 198. The neighbours 90000 and
// 90006 mark both ends of the range.
TEST_F(ErrorStringUtilTest, TrainingGroundCodes) {
    const Case cases[] = {
        {90001, "[tqd_200]"}, {90002, "[tqd_198]"}, {90003, "[tqd_201]"}, {90004, "[tqd_199]"},
        {90005, "[tqd_202]"}, {90000, ""},          {90006, ""},          {1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorStringUtil::getLianwuchangErrorStr(c.code), c.text) << "code " << c.code;
}

// A plain TEST without the echo fixture, since it needs the table gone. Codes 1 and 0 have texts
// in the tests above, so the empty results come from the missing table.
TEST(ErrorStringUtilWithoutTexts, GivesEmptyTexts) {
    text_test::unloadTextTable();
    EXPECT_EQ(ErrorStringUtil::getErrorString(1), "");
    EXPECT_EQ(ErrorStringUtil::getServerStateStr(0), "");
}

}  // namespace
