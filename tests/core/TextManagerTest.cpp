/*
 * Exercises the text table from file to lookup. TextManager loads a language file with initConfig
 * and then answers by id, either as a plain string or as a boxed one. XMLParser is also driven
 * directly, for its refusal of broken files, its entry count and its text replacement. TextManager
 * is a shared instance, so a table loaded in one test would still answer in the next unless it is
 * unloaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TextManager.h"
#include "support/EngineFixture.h"
#include "support/TextTableFixture.h"

namespace {

using testing_support::LogCapture;

// The path is joined from adjacent string literals, so TEST_FIXTURE_DIR has to be defined as a
// quoted literal.
const std::string kTexts = TEST_FIXTURE_DIR "/texts.xml";
const std::string kTruncated = TEST_FIXTURE_DIR "/texts_truncated.xml";

// Every test starts and ends without a table, so the leak check sees the whole table go.
class TextManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        text_test::unloadTextTable();
        EngineTest::SetUp();
    }
    void TearDown() override {
        text_test::unloadTextTable();
        EngineTest::TearDown();
    }
    TextManager* texts = TextManager::getInstance();
};

TEST_F(TextManagerTest, LooksUpTheTextsOfTheLanguageFile) {
    texts->initConfig(kTexts);
    struct Case {
        const char* id;
        const char* text;
    };
    const Case cases[] = {
        {"plain", "Hello, hero"},
        {"second_attribute", "Found by its id"},
        {"blank", ""},
        {"empty", ""},
        {"self_closed", ""},
        {"escaped_break", "First line\nSecond line"},
        {"real_break", "First line\nSecond line"},
        {"entities", "Tom & Jerry <3 \xE6\xAD\xA6\xE4\xBE\xA0"},
        {"cdata", "a <b> c"},
        {"markup_inside", "Hello brave hero"},
        {"padded", "  padded  "},
        {"utf8", "\xE6\xAD\xA6\xE4\xBE\xA0"},
        {"twice", "second"},
        {"kept", "kept"},  // neither the blank duplicate nor the text without an id replaces it
        {"label", ""},
        {"", ""},
        {"absent", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts->getTextByTid(c.id), c.text) << "id \"" << c.id << "\"";
        const engine::String* boxed = texts->getTextByTidCC(c.id);
        // The boxed lookup gives null where the plain one gives an empty text, so callers cannot
        // tell a blank entry from an absent id by either.
        EXPECT_EQ(boxed != nullptr, *c.text != '\0') << "id \"" << c.id << "\"";
    }
}

TEST_F(TextManagerTest, WithoutATableEveryLookupIsEmpty) {
    EXPECT_EQ(texts->getTextByTid("plain"), "");
    EXPECT_EQ(texts->getTextByTidCC("plain"), nullptr);

    const char* const unloadable[] = {"", "language/no-such-file.xml", kTruncated.c_str()};
    for (const char* path : unloadable) {
        // A good table is loaded again for each bad path, so the empty answer below shows that a
        // failed load also drops the table that was there.
        texts->initConfig(kTexts);
        ASSERT_EQ(texts->getTextByTid("plain"), "Hello, hero");
        LogCapture logs;
        texts->initConfig(path);
        // A broken file gives no table at all, not the texts read before the error.
        EXPECT_EQ(texts->getTextByTid("plain"), "") << path;
        EXPECT_TRUE(logs.contains("TextManager: no text table loaded")) << path;
    }
}

TEST_F(TextManagerTest, LoadingAgainReplacesEveryText) {
    texts->initConfig(kTexts);
    const std::string other = text_test::writeTempFile(
        "other_texts.xml", "<t><text tid=\"plain\">Greetings</text><text tid=\"new\">New</text></t>");
    texts->initConfig(other);
    EXPECT_EQ(texts->getTextByTid("plain"), "Greetings");
    EXPECT_EQ(texts->getTextByTid("new"), "New");
    // The first table has a text for utf8 and the second has none; an empty answer proves
    // replacement, not merging.
    EXPECT_EQ(texts->getTextByTid("utf8"), "");
}

TEST_F(TextManagerTest, ParserRefusesABrokenFileWhole) {
    LogCapture logs;
    EXPECT_EQ(XMLParser::parseWithFile(kTruncated), nullptr);
    EXPECT_TRUE(logs.contains("texts_truncated.xml: line"));
    XMLParser* parser = XMLParser::parseWithFile(kTexts);
    ASSERT_NE(parser, nullptr);
    // Eleven ids have a non-empty text in the lookup test above. "twice" counts once, and blank
    // texts do not count.
    EXPECT_EQ(parser->count(), 11u);
    ASSERT_NE(parser->getString("plain"), nullptr);
    EXPECT_EQ(parser->getString("plain")->getString(), "Hello, hero");
}

TEST(XMLParserReplace, ReplacesLeftToRightWithoutRescanning) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // In the last case the text is three characters: backslash, backslash, n. The first backslash
    // is not followed by n, so the match starts at the second, leaving one backslash and a line
    // break.
    const Case cases[] = {
        {"a\\nb\\n", "\\n", "\n", "a\nb\n"},
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not scanned again
        {"aaaa", "aa", "a", "aa"},     // matches do not overlap
        {"abc", "", "x", "abc"},       // nothing to look for
        {"", "a", "b", ""},
        {"no match", "z", "y", "no match"},
        {"\\\\n", "\\n", "\n", "\\\n"},  // an escaped backslash is not special
    };
    for (const Case& c : cases) EXPECT_EQ(XMLParser::replace(c.text, c.from, c.to), c.result) << c.text;
}

}  // namespace
