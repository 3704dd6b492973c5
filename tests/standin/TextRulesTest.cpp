/*
 * Tests the text rules as plain functions, with no server or fixture: which texts count as clean,
 * what a digest looks like, and how text is made fit for the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "standin/TextRules.h"

namespace {

using namespace standin::text_rules;

TEST(StandinTextRules, CleanTextIsValidUtf8WithoutControls) {
    struct Case {
        std::string text;
        bool clean;
    };
    // The case with a NUL gives its length, 3 + 1 + 4 = 8, because a string built from the bare
    // literal would stop at "nul" and pass as clean.
    const Case cases[] = {
        {"plain name", true},
        {"\xe5\x89\x91\xe5\xae\xa2", true},  // two CJK characters
        {"\xf0\x9f\x90\x89", true},          // four-byte character
        {"", false},
        {"tab\there", false},
        {"del\x7f", false},
        {"\xc2\x85", false},      // C1 control
        {"\xc0\xaf", false},      // overlong
        {"\xed\xa0\x80", false},  // surrogate
        {"\xe5\x89", false},      // cut short
        {"\xff", false},
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {std::string("nul\0byte", 8), false},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},  // over the limit given
    };
    for (const Case& c : cases) EXPECT_EQ(isCleanText(c.text, 64), c.clean) << c.text;
}

TEST(StandinTextRules, DigestIsThirtyTwoLowercaseHexDigits) {
    EXPECT_TRUE(isMd5Digest("1e96f616dbeda20c6d50f69af939435b"));
    EXPECT_FALSE(isMd5Digest("1E96F616DBEDA20C6D50F69AF939435B"));
    EXPECT_FALSE(isMd5Digest("1e96f616dbeda20c6d50f69af939435"));
    EXPECT_FALSE(isMd5Digest("1e96f616dbeda20c6d50f69af939435bb"));
    // The right length, 32, but the last two characters are no hex digits; the two cases above are
    // 31 and 33 long.
    EXPECT_FALSE(isMd5Digest("1e96f616dbeda20c6d50f69af93943zz"));
}

TEST(StandinTextRules, LoggableTextIsCutAndPrintable) {
    EXPECT_EQ(loggable("PLT.LOGIN_PLAT"), "PLT.LOGIN_PLAT");
    EXPECT_EQ(loggable("a\nb\x1b[31m"), "a?b?[31m");
    // The limit counts the kept text without the dots: 60 characters become 48 plus "...", 51 in
    // all.
    EXPECT_EQ(loggable(std::string(60, 'x'), 48), std::string(48, 'x') + "...");
}

}  // namespace
