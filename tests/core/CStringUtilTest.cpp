/*
 * Checks text helpers against tables of inputs and expected results, from splitting and number
 * conversion to UTF-8, filter words and countdowns. Where a result holds words from the text
 * table, the fixture's lookup answers with the id in brackets, so the expectations do not depend
 * on a language. The filter tests have a fixture of their own: they install a word list, which the
 * helpers keep between calls, and clear it after each test.
 */
#include "core/CStringUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "support/TextTableFixture.h"

namespace {

using CStringUtilTest = text_test::EchoTextTest;

// An item that is not a string becomes a marker text, so a wrong type shows up as a readable
// mismatch instead of a null access.
std::vector<std::string> pieces(const engine::Array* array) {
    std::vector<std::string> out;
    for (const engine::Object* item : *array) {
        const auto* text = engine::as<engine::String>(item);
        out.push_back(text ? text->getString() : "<not a string>");
    }
    return out;
}

TEST_F(CStringUtilTest, SplitKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> pieces;
    };
    // There is one piece more than there are separators: "x{0}y{0}" holds two and gives three
    // pieces, the last one empty. A separator counts only when complete, so "a{0" stays whole, and
    // an empty separator leaves the text in one piece.
    const Case cases[] = {
        {"a..b", ".", {"a", "", "b"}},
        {"SS", ".", {"SS"}},
        {"SS.LOGIN_SERVER", ".", {"SS", "LOGIN_SERVER"}},
        {"", ".", {""}},
        {".a.", ".", {"", "a", ""}},
        {"12-34", "-", {"12", "34"}},
        {"x{0}y{0}", "{0}", {"x", "y", ""}},
        {"a{0", "{0}", {"a{0"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(CStringUtil::split(c.text, c.separator)), c.pieces) << c.text;
}

TEST_F(CStringUtilTest, NumbersToTextAndBack) {
    // Leading white space and one sign are accepted, then reading stops at the first character
    // that is not a digit: "12 34" gives 12 and "0x1F" gives 0. Values out of range stick at the
    // nearest limit instead of wrapping.
    const std::pair<const char*, int> reads[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"12 34", 12},
        {"0x1F", 0},
        {"\t\n7", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& [text, value] : reads) EXPECT_EQ(CStringUtil::string2int(text), value) << '"' << text << '"';

    // INT_MIN is worth its own row: it has no positive counterpart in an int, so code that negates
    // first would overflow.
    const std::pair<int, const char*> writes[] = {{0, "0"}, {-12, "-12"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : writes) EXPECT_EQ(CStringUtil::int2String(value), text);

    const std::pair<int, const char*> signedTexts[] = {{0, "+0"}, {5, "+5"}, {-3, "-3"}, {INT_MIN, "-2147483648"}};
    for (const auto& [value, text] : signedTexts) EXPECT_EQ(CStringUtil::getNumberFullStr(value), text);
}

TEST_F(CStringUtilTest, SmallTextChecks) {
    // The result is a code and not a truth value: 0 means nothing but digits, -1 means something
    // else was found. Empty text counts as digits.
    const std::pair<const char*, int> digits[] = {
        {"", 0}, {"0123", 0}, {"12a", -1}, {"-1", -1}, {" 1", -1}, {"\xEF\xBC\x91", -1},  // full-width one
    };
    for (const auto& [text, result] : digits) EXPECT_EQ(CStringUtil::is_digit(text), result) << '"' << text << '"';

    const std::pair<const char*, const char*> names[] = {
        {"a/b/c.png", "c.png"}, {"c.png", "c.png"}, {"dir/", ""}, {"/x", "x"}, {"", ""},
    };
    for (const auto& [path, name] : names) EXPECT_EQ(CStringUtil::getFileName(path), name) << path;

    EXPECT_TRUE(CStringUtil::isEmptyStr(""));
    EXPECT_FALSE(CStringUtil::isEmptyStr(" "));
    EXPECT_EQ(CStringUtil::escapeErrorChar("a<b>&'\""), "a<b>&'\"");
}

TEST_F(CStringUtilTest, NumeralWords) {
    // The digits map to consecutive ids, 0 to 213 and 9 to 222; the id after them, 223, serves
    // every number outside that range.
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(CStringUtil::getChineseNumber(n), "[tqd_" + std::to_string(213 + n) + "]");
    for (int n : {10, -1, 100, INT_MIN}) EXPECT_EQ(CStringUtil::getChineseNumber(n), "[tqd_223]") << n;
}

TEST_F(CStringUtilTest, WideTextToUtf8) {
    struct Case {
        std::wstring text;
        std::string utf8;
    };
    // The rows sit on both sides of each change in length: 0x7F takes one byte and 0x80 two, 0x800
    // three, 0x10000 four. 0x6B66 splits into the bits 0110, 101101 and 100110, giving E6 AD A6.
    // Surrogates and values above 0x10FFFF become a question mark. The rows above 0xFFFF need a
    // 32-bit wchar_t. In the last row b has its own literal, since it would otherwise be read as
    // part of the hex escape.
    const Case cases[] = {
        {L"Az", "Az"},
        {std::wstring(1, L'\x7F'), "\x7F"},
        {std::wstring(1, static_cast<wchar_t>(0x80)), "\xC2\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x7FF)), "\xDF\xBF"},
        {std::wstring(1, static_cast<wchar_t>(0x800)), "\xE0\xA0\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x6B66)), "\xE6\xAD\xA6"},
        {std::wstring(1, static_cast<wchar_t>(0xFFFF)), "\xEF\xBF\xBF"},
        {std::wstring(1, static_cast<wchar_t>(0x10000)), "\xF0\x90\x80\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
        {std::wstring(1, static_cast<wchar_t>(0x110000)), "?"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)), "?"},
        {std::wstring(1, static_cast<wchar_t>(-1)), "?"},
        {std::wstring(L"a") + static_cast<wchar_t>(0x1F600) + L"b",
         "a\xF0\x9F\x98\x80"
         "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(CStringUtil::WStrToUTF8(c.text), c.utf8);

    // The two-argument form appends and leaves earlier text in place.
    std::string out = "keep:";
    CStringUtil::WStrToUTF8(L"x", out);
    EXPECT_EQ(out, "keep:x");
}

TEST_F(CStringUtilTest, TextureNameLists) {
    std::vector<std::string> list = {"old.png"};
    CStringUtil::createTextureNameVector(list, "tab_btn_s_", 1, 2);
    EXPECT_EQ(list, (std::vector<std::string>{"tab_btn_s_1.png", "tab_btn_s_2.png"}));
    // Old entries are dropped even when no new name is made.
    CStringUtil::createTextureNameVector(list, "radiobtn_", 0, 0);
    EXPECT_TRUE(list.empty());
}

class WordFilterTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        // The list would outlive the test otherwise; it goes before the base class tears down, as
        // its words are engine objects.
        CStringUtil::setFilterWords(nullptr);
        EngineTest::TearDown();
    }
    static void useWords(std::initializer_list<engine::Object*> words) {
        CStringUtil::setFilterWords(engine::Array::createWith(words));
    }
};

TEST_F(WordFilterTest, FindsAndStarsEveryFilterWord) {
    // The empty word and the number are not words: they must neither match nor be replaced.
    useWords({engine::String::create("abc"), engine::String::create(""), engine::Integer::create(7),
              engine::String::create("bad"), engine::String::create("\xE5\x9D\x8F")});
    struct Case {
        const char* text;
        bool contains;
        const char* filtered;
    };
    const Case cases[] = {
        {"hello", false, "hello"},
        {"", false, ""},
        {"abcabc d", true, "** d"},       // one star per occurrence, whatever the word's length
        {"xxabcxx", true, "xx*xx"},       // inside a longer word
        {"ABC ab c", false, "ABC ab c"},  // case and gaps matter
        {"bad words abc", true, "* words *"},
        {"7 seven", false, "7 seven"},
        {"\xE5\xA5\xBD\xE5\x9D\x8F\xE5\xA5\xBD", true, "\xE5\xA5\xBD*\xE5\xA5\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStringUtil::isContainFilterWord(c.text), c.contains) << c.text;
        EXPECT_EQ(CStringUtil::getFilteredStr(c.text), c.filtered) << c.text;
    }
}

TEST_F(WordFilterTest, WordsApplyInTableOrderOnTheFilteredText) {
    useWords({engine::String::create("aa"), engine::String::create("*b")});
    // The four letters hold two separate pairs; matches do not overlap, so there are two stars and
    // not three.
    EXPECT_EQ(CStringUtil::getFilteredStr("aaaa"), "**");  // searching goes on after each star
    // "aab" first becomes "*b", which the second word then matches as a whole.
    EXPECT_EQ(CStringUtil::getFilteredStr("aab"), "*");    // the second word meets the first one's star
    // Replacing a star by a star changes nothing, so a search that began again at the same place
    // would never finish.
    useWords({engine::String::create("*")});
    EXPECT_EQ(CStringUtil::getFilteredStr("a**b"), "a**b");  // a word that is a star ends too
}

TEST_F(WordFilterTest, WithoutATableNothingIsFiltered) {
    const char* const text = "abc";
    CStringUtil::setFilterWords(nullptr);
    EXPECT_FALSE(CStringUtil::isContainFilterWord(text));
    EXPECT_EQ(CStringUtil::getFilteredStr(text), text);
    useWords({engine::String::create("")});  // a table of one empty word is as good as none
    EXPECT_FALSE(CStringUtil::isContainFilterWord(text));
    EXPECT_EQ(CStringUtil::getFilteredStr(text), text);
}

TEST_F(CStringUtilTest, Countdowns) {
    // Negative times count as zero in all four forms. The clock lets its hours run past 24, and
    // the minutes form has no hours at all, so 7199 gives 119:59. The simple form shows whole
    // minutes below 7200, then whole hours, with 86400 still 24 hours; the larger rows show days
    // plus hours and leave out zero hours, as 172800 does. The last form names all four units:
    // 90000 = 86400 + 3600 gives one day, one hour and two zeros.
    struct Case {
        int seconds;
        const char* clock;    // makeTimeLeftString
        const char* minutes;  // makeTimeLeftStringLessThanHour
        const char* simple;   // makeSimpleTimeLeftString
        const char* withDay;  // makeTimeLeftStringWithDay
    };
    // clang-format off
    const Case cases[] = {
        {0,      "00:00:00",  "00:00",   "0[tqd_228]",           "0[tqd_224]0[tqd_225]0[tqd_226]0[tqd_227]"},
        {59,     "00:00:59",  "00:59",   "0[tqd_228]",           "0[tqd_224]0[tqd_225]0[tqd_226]59[tqd_227]"},
        {3599,   "00:59:59",  "59:59",   "59[tqd_228]",          "0[tqd_224]0[tqd_225]59[tqd_226]59[tqd_227]"},
        {3600,   "01:00:00",  "60:00",   "60[tqd_228]",          "0[tqd_224]1[tqd_225]0[tqd_226]0[tqd_227]"},
        {7199,   "01:59:59",  "119:59",  "119[tqd_228]",         "0[tqd_224]1[tqd_225]59[tqd_226]59[tqd_227]"},
        {7200,   "02:00:00",  "120:00",  "2[tqd_225]",           "0[tqd_224]2[tqd_225]0[tqd_226]0[tqd_227]"},
        {86399,  "23:59:59",  "1439:59", "23[tqd_225]",          "0[tqd_224]23[tqd_225]59[tqd_226]59[tqd_227]"},
        {86400,  "24:00:00",  "1440:00", "24[tqd_225]",          "1[tqd_224]0[tqd_225]0[tqd_226]0[tqd_227]"},
        {90000,  "25:00:00",  "1500:00", "1[tqd_224]1[tqd_225]", "1[tqd_224]1[tqd_225]0[tqd_226]0[tqd_227]"},
        {172800, "48:00:00",  "2880:00", "2[tqd_224]",           "2[tqd_224]0[tqd_225]0[tqd_226]0[tqd_227]"},
        {360000, "100:00:00", "6000:00", "4[tqd_224]4[tqd_225]", "4[tqd_224]4[tqd_225]0[tqd_226]0[tqd_227]"},
        {-5,     "00:00:00",  "00:00",   "0[tqd_228]",           "0[tqd_224]0[tqd_225]0[tqd_226]0[tqd_227]"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(CStringUtil::makeTimeLeftString(c.seconds), c.clock) << c.seconds;
        EXPECT_EQ(CStringUtil::makeTimeLeftStringLessThanHour(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(CStringUtil::makeSimpleTimeLeftString(c.seconds), c.simple) << c.seconds;
        EXPECT_EQ(CStringUtil::makeTimeLeftStringWithDay(c.seconds), c.withDay) << c.seconds;
    }
}

}  // namespace
