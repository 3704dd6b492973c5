/*
 * Loads configuration rows from small JSON texts and pins how each field reads when its key is
 * full, missing, of the wrong type, out of range or repeated. A text is parsed into a document, a
 * new row loads from it, and the getters are compared with the expected values. Absent numbers
 * read -1 in most rows but 0 in the float fields, and absent arrays read null unless the row
 * parses its list from a text. The last test compares the quick id list reader with the general
 * JSON converter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/CJSONUtil.h"
#include "data/RowFields.h"
#include "data/SysArenaRankAward.h"
#include "data/SysBookInfo.h"
#include "data/SysCardExp.h"
#include "data/SysCardInfo.h"
#include "data/SysGuideInfo.h"
#include "data/SysHeroInfo.h"
#include "data/SysJieShuInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysQuestInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/SysSkillInfo.h"
#include "data/SysVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using testing_support::EngineTest;

namespace {

class ConfigRowsTest : public EngineTest {};

// Callers dereference the result, so the text must be valid JSON; the expectation prints the text
// that failed to parse.
std::unique_ptr<JsonDocument> json(const char* text) {
    auto doc = CJSONUtil::FromJSONString(text);
    EXPECT_NE(doc, nullptr) << text;
    return doc;
}

// The parsed document is a temporary that dies at the end of the load statement, so a row has to
// take what it needs from it while loading.
template <class Row>
Row* rowOf(const char* text) {
    Row* row = Row::create();
    row->loadFromJson(*json(text));
    return row;
}

TEST_F(ConfigRowsTest, MissingAndWrongTypedKeysReadTheirDefaults) {
    // Each case loads the row twice: first full, then from the given object, so a kept value
    // from the first load would show.
    struct Case {
        const char* name;
        std::function<void(const char*)> check;
    };
    // Every lambda reuses one row object for both loads, because a new row would already hold the
    // defaults and could not show a value left over from before.
    const Case cases[] = {
        {"card",
         [](const char* text) {
             auto* card = SysCardInfo::create();
             card->loadFromJson(*json(R"({"id": 3, "name": "x", "rarelevel": 4, "subtype": 1})"));
             card->loadFromJson(*json(text));
             EXPECT_EQ(card->getId(), -1);
             EXPECT_EQ(card->getName(), "");
             EXPECT_EQ(card->getRarelevel(), -1);
             EXPECT_EQ(card->getSubtype(), -1);
         }},
        {"vip",
         [](const char* text) {
             auto* vip = SysVipInfo::create();
             vip->loadFromJson(*json(R"({"level": 2, "description": "d", "rewardList": [1]})"));
             vip->loadFromJson(*json(text));
             EXPECT_EQ(vip->getLevel(), -1);
             EXPECT_EQ(vip->getDescription(), "");
             EXPECT_EQ(vip->getRewardList(), nullptr);  // no array, not an empty one
         }},
        {"jieshu",
         [](const char* text) {
             auto* stage = SysJieShuInfo::create();
             stage->loadFromJson(*json(R"({"jieShu": 2, "cardLevelLimit": 30})"));
             stage->loadFromJson(*json(text));
             // These fields fall back to 0, unlike the integer fields of the other rows, which
             // fall back to -1.
             EXPECT_EQ(stage->getJieShu(), 0.0f);
             EXPECT_EQ(stage->getCardLevelLimit(), 0.0f);
         }},
        {"skill",
         [](const char* text) {
             auto* skill = SysSkillInfo::create();
             skill->loadFromJson(*json(R"({"skillid": 1, "triggercard": [5], "targetids": [6]})"));
             skill->loadFromJson(*json(text));
             EXPECT_EQ(skill->getSkillid(), -1);
             EXPECT_EQ(skill->getTriggercard(), nullptr);
             EXPECT_EQ(skill->getTargetids(), nullptr);
         }},
    };
    // The empty object covers missing keys. The second gives each checked key a type its field
    // does not accept, such as the text "3" for a number or the number 6 for an array, so no
    // conversion between types may take place.
    const char* objects[] = {
        "{}",
        R"({"id": "3", "name": 5, "rarelevel": null, "subtype": true, "level": [], "description": {},
            "rewardList": {"a": 1}, "jieShu": "2", "cardLevelLimit": false, "skillid": "1",
            "triggercard": "[5]", "targetids": 6})",
    };
    for (const Case& c : cases)
        for (const char* text : objects) {
            SCOPED_TRACE(std::string(c.name) + " " + text);
            c.check(text);
        }
}

// A fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2, not -3. A number beyond the int
// range stops at the nearest limit: 3000000000 gives 2147483647. The range check has to come
// before the conversion, since converting an out-of-range double to int is undefined in C++. The
// last two cases lie even beyond a signed 64-bit integer.
TEST_F(ConfigRowsTest, NumbersAreTruncatedAndSaturated) {
    struct Case {
        const char* text;
        int level;
    };
    const Case cases[] = {{R"({"level": 2.9})", 2},
                          {R"({"level": -2.9})", -2},
                          {R"({"level": 3000000000})", 2147483647},
                          {R"({"level": -3000000000})", -2147483647 - 1},
                          {R"({"level": 1e300})", 2147483647},
                          {R"({"level": 18446744073709551615})", 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(rowOf<SysCardExp>(c.text)->getLevel(), c.level) << c.text;
}

TEST_F(ConfigRowsTest, FirstOfDuplicateKeysCountsAndKeyOrderDoesNotMatter) {
    // Level reads 4 and the later 9 is ignored. Baseexp stands before level here, so a reader that
    // expects the keys in a fixed order would fail.
    auto* row = rowOf<SysCardExp>(R"({"baseexp": 30, "level": 4, "level": 9, "nextneedexp": 7})");
    EXPECT_EQ(row->getLevel(), 4);
    EXPECT_EQ(row->getBaseexp(), 30);
    EXPECT_EQ(row->getNextneedexp(), 7);
}

// The list arrives as a text holding JSON, and the row turns it into an array. A missing, empty or
// wrongly typed value gives an empty array, not null, so callers can count it without a check.
TEST_F(ConfigRowsTest, HeroSkillListIsParsedFromText) {
    struct Case {
        const char* text;
        std::size_t skills;
    };
    const Case cases[] = {
        {R"({"id": 1, "skilllist": "[101, 102]"})", 2}, {R"({"id": 1})", 0}, {R"({"id": 1, "skilllist": ""})", 0},
        {R"({"id": 1, "skilllist": [101]})", 0},  // an array, not the text of one
        {R"({"id": 1, "skilllist": 101})", 0},
    };
    for (const Case& c : cases) {
        auto* hero = rowOf<SysHeroInfo>(c.text);
        ASSERT_NE(hero->getSkilllist(), nullptr) << c.text;
        EXPECT_EQ(hero->getSkilllist()->count(), c.skills) << c.text;
        // None of these texts has a cardtype, so the 5 comes from the hero row itself.
        EXPECT_EQ(hero->getCardtype(), 5);
    }
    testing_support::LogCapture logs;  // a broken text is logged by the converter, not fatal
    EXPECT_EQ(rowOf<SysHeroInfo>(R"({"skilllist": "[101,"})")->getSkilllist()->count(), 0u);
}

TEST_F(ConfigRowsTest, EachCardKindSetsItsOwnType) {
    // The text claims cardtype 5 on purpose: the derived rows must replace it with their own
    // number, so a book still reads 9.
    const char* text = R"({"id": 14001, "cardtype": 5, "rarelevel": 3, "partnumber": 4, "particonid": "book_h_18001"})";
    EXPECT_EQ(rowOf<SysBookInfo>(text)->getCardtype(), 9);
    EXPECT_EQ(rowOf<SysBookInfo>(text)->getPartnumber(), 4);
    EXPECT_EQ(rowOf<SysBookInfo>(text)->getParticonid(), "book_h_18001");
    EXPECT_EQ(rowOf<SysWeaponInfo>(text)->getCardtype(), 6);
    EXPECT_EQ(rowOf<SysArmorInfo>(text)->getCardtype(), 7);
    EXPECT_EQ(rowOf<SysHorseInfo>(text)->getCardtype(), 8);
    EXPECT_EQ(rowOf<SysCardInfo>(text)->getCardtype(), 5);  // the base keeps what the row says
    // The key is arbitrary. The answer is a boxed Integer of 3, which matches the rarelevel in the
    // text.
    auto* value = engine::as<engine::Integer>(rowOf<SysBookInfo>(text)->getValue("anything"));
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getValue(), 3);
}

// The parsed ids back the triggers() lookup: "[1507, 1600]" gives two ids and a hit for 1507. An
// empty or missing list still gives an array, so the lookup simply finds nothing.
TEST_F(ConfigRowsTest, GuideTriggerIdsAreParsedFromText) {
    struct Case {
        const char* text;
        std::size_t count;
        bool has1507;
    };
    const Case cases[] = {
        {R"({"id": 1501, "trigids": "[1507, 1600]"})", 2, true},
        {R"({"id": 1501, "trigids": "[]"})", 0, false},
        {R"({"id": 1501})", 0, false},
    };
    for (const Case& c : cases) {
        auto* guide = rowOf<SysGuideInfo>(c.text);
        ASSERT_NE(guide->getTrigidsArray(), nullptr);
        EXPECT_EQ(guide->getTrigidsArray()->count(), c.count) << c.text;
        EXPECT_EQ(guide->triggers(1507), c.has1507) << c.text;
    }
    testing_support::LogCapture logs;
    // A text that cannot be parsed spoils only the array: the raw text is kept, the other fields
    // still load, and the absent ry reads -1. The log capture is in place before the load because
    // the parse failure is logged.
    auto* broken = rowOf<SysGuideInfo>(R"({"id": 1, "trigids": "not json", "type": "tip", "rx": 10})");
    EXPECT_EQ(broken->getTrigids(), "not json");
    EXPECT_EQ(broken->getTrigidsArray()->count(), 0u);
    EXPECT_EQ(broken->getType(), "tip");
    EXPECT_EQ(broken->getRx(), 10);
    EXPECT_EQ(broken->getRy(), -1);
}

TEST_F(ConfigRowsTest, RowsReadEveryListedKey) {
    // The two condition numbers differ in type: conNum1 is a text and conNum2 a number. The list
    // qiantiId is present and read as an array, while chufaId is absent and stays null.
    auto* quest = rowOf<SysQuestInfo>(
        R"({"id": 3, "name": "A Sworn Companion", "type": "main", "qiantiId": [2], "conNum1": "10003", "conNum2": 1,
            "imgRefId": "quest_3"})");
    EXPECT_EQ(quest->getType(), "main");
    EXPECT_EQ(quest->getConNum1(), "10003");
    ASSERT_NE(quest->getQiantiId(), nullptr);
    EXPECT_EQ(quest->getQiantiId()->count(), 1u);
    EXPECT_EQ(quest->getChufaId(), nullptr);
    // The JSON key itself is spelled "getExpRatio", so renaming it to match the usual field style
    // would make the value read as missing. Description is a number in this row.
    auto* interaction = rowOf<SysQinMiHuDongInfo>(R"({"name": "Tea by the Lake", "getExpRatio": 2, "description": 7})");
    EXPECT_EQ(interaction->getExpRatio(), 2);
    EXPECT_EQ(interaction->getDescription(), 7);
    auto* item = rowOf<SysShopItemInfo>(R"({"id": 1, "pointres": 11, "price": 20, "propshowmode": 1})");
    EXPECT_EQ(item->getPointres(), 11);
    EXPECT_EQ(item->getPropshowmode(), 1);
    EXPECT_EQ(item->getBuylimit(), -1);
    auto* award = rowOf<SysArenaRankAward>(R"({"id": 1, "rewardList": [{"type": 2, "number": 500, "id": 0}]})");
    ASSERT_NE(award->getRewardList(), nullptr);
    EXPECT_EQ(award->getRewardList()->count(), 1u);
}

TEST_F(ConfigRowsTest, IdListTextReadsAsTheJsonConverterReadsIt) {
    // The quick reader of "[1, 2]" texts must agree with the converter on every text.
    const char* texts[] = {
        "[101, 102]", " [ 1 ,2 ]\n", "[]",           "[ ]",           "[-5, 0, -0]", "[2147483647, -2147483648]",
        "[2.9]",      "[1e2]",       "[3000000000]", "[-3000000000]", R"(["a", 1])", "[[1], 2]",
        "[1, null]",  "[true]"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::Array* quick = newArrayFromText(text);
        engine::Array* parsed = CJSONUtil::ArrayFromJSONString(text);
        ASSERT_NE(quick, nullptr);
        ASSERT_NE(parsed, nullptr);
        // Comparing the serialized forms checks the count, order, type and value of the elements
        // in one step.
        EXPECT_EQ(CJSONUtil::ToJSONString(quick), CJSONUtil::ToJSONString(parsed));
        // The quick reader hands its caller a reference to release, while the converter's array is
        // not released here.
        quick->release();
    }
    testing_support::LogCapture logs;
    // Malformed input must give null, not a partly filled array: a leading zero, a trailing or
    // leading comma, text after the bracket, an unclosed list, a value that is no array, and a
    // space after the minus sign.
    for (const char* bad : {"", "[01]", "[1,]", "[1] x", "[1", "1", "{}", "[,1]", "[- 1]"}) {
        engine::Array* quick = newArrayFromText(bad);
        EXPECT_EQ(quick, nullptr) << bad;
        // Releases an array that should not exist, so a failed expectation does not also cause a
        // leak.
        if (quick) quick->release();
    }
}

}  // namespace
