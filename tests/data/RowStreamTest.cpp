#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "data/RowStream.h"
#include "data/SysCardExp.h"
#include "data/SysCardInfo.h"
#include "data/SysGuideInfo.h"
#include "data/SysHeroInfo.h"
#include "data/SysJieShuInfo.h"
#include "data/SysQuestInfo.h"
#include "data/SysVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using engine::as;
using testing_support::EngineTest;

namespace {

class RowStreamTest : public EngineTest {};

/// An engine value written out with its kinds and a dictionary's keys, to compare two values.
std::string describe(const engine::Object* value) {
    if (!value) return "none";
    if (auto* i = as<engine::Integer>(value)) return "i" + std::to_string(i->getValue());
    if (auto* s = as<engine::String>(value)) return "s'" + s->getString() + "'";
    if (auto* b = as<engine::Bool>(value)) return b->getValue() ? "true" : "false";
    if (NullObject::isNull(value)) return "null";
    if (auto* a = as<engine::Array>(value)) {
        std::string text = "[";
        for (const engine::Object* element : *a) text += describe(element) + ",";
        return text + "]";
    }
    if (auto* d = as<engine::Dictionary>(value)) {
        std::string text = "{";
        for (const auto& entry : *d) text += entry.key.strKey + ":" + describe(entry.value) + ",";
        return text + "}";
    }
    return "?";
}

/// Every field of the row's table, in table order.
template <class Row>
std::vector<std::string> fieldsOf(const Row& row) {
    std::vector<std::string> values;
    for (const auto& field : RowFields<Row>::registered()->fields()) {
        std::visit(
            [&](auto member) {
                const auto& value = row.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, float>)
                    values.push_back(std::to_string(value));
                else if constexpr (std::is_same_v<Value, std::string>)
                    values.push_back(value);
                else
                    values.push_back(describe(value.get()));
            },
            field.member);
    }
    return values;
}

/// Reads `text` both ways, the rows from each element's tree and the rows streamed member by
/// member, and expects the same rows; `extra` adds what a row makes by hand.
template <class Row, class Extra>
void expectSameRows(const std::string& text, Extra extra) {
    SCOPED_TRACE(text);
    std::unique_ptr<JsonDocument> whole = CJSONUtil::FromJSONString(text);
    ASSERT_NE(whole, nullptr);
    std::vector<engine::Object*> fromTrees;
    for (const JsonNode& element : whole->GetArray()) fromTrees.push_back(newRowFrom<Row>(element));
    ASSERT_NE(RowFields<Row>::registered(), nullptr);  // so the rows below are streamed

    std::string buffer = text;
    std::vector<engine::Object*> streamed;
    {
        RowStream<Row> stream(streamed);
        EXPECT_TRUE(CJSONUtil::ForEachRowInsitu(buffer.data(), buffer.size(), stream));
    }
    buffer.assign(buffer.size(), '#');  // the rows keep no pointer into the text
    ASSERT_EQ(streamed.size(), fromTrees.size());
    for (std::size_t i = 0; i < streamed.size(); ++i) {
        const auto& a = *static_cast<Row*>(fromTrees[i]);
        const auto& b = *static_cast<Row*>(streamed[i]);
        EXPECT_EQ(fieldsOf(b), fieldsOf(a)) << "row " << i;
        EXPECT_EQ(extra(b), extra(a)) << "row " << i;
    }
    for (engine::Object* row : fromTrees) row->release();
    for (engine::Object* row : streamed) row->release();
}

template <class Row>
void expectSameRows(const std::string& text) {
    expectSameRows<Row>(text, [](const Row&) { return 0; });
}

TEST_F(RowStreamTest, StreamedRowsAreTheRowsOfTheElementTrees) {
    // Wrong kinds, nested values, repeats of a key (whatever the first one held), keys the
    // table does not name, elements that are not objects, big and fractional numbers.
    const std::vector<std::string> cardExp{
        R"([{"level": 1, "nextneedexp": 100, "baseexp": 0}, {"baseexp": 30, "level": 4}])",
        R"([{"level": "4", "nextneedexp": {"a": [1, 2]}, "baseexp": [3]}, {"level": null, "baseexp": true}])",
        R"([{"level": 4, "level": 9}, {"level": [1], "level": 9}, {"level": "x", "level": 9, "baseexp": 1}])",
        R"([{"level": {"level": 5}, "other": {"level": 6}, "nextneedexp": [[[[7]]]], "x": [{"y": [8]}]}])",
        R"([{"level": 2.9, "baseexp": -3000000000, "nextneedexp": 18446744073709551615}, {"level": -1e300}])",
        R"([7, "text", null, true, [1, {"level": 3}], {}, {"level": 1}])",
        R"([])",
    };
    for (const std::string& text : cardExp) expectSameRows<SysCardExp>(text);

    // Arrays read as engine arrays (nested objects and their keys too), text and floats.
    const std::vector<std::string> vip{
        R"([{"level": 1, "description": "a\"b\\c\u00e9", "rewardList": [{"type": 2, "number": 50, "id": 0},
             {"type": 5, "type": 6, "number": 1.5, "list": [true, null, "x", [2]]}]}])",
        R"([{"rewardList": {"a": 1}}, {"rewardList": "[1]"}, {"rewardList": []}, {"rewardList": [1], "rewardList": [2]}])",
        R"([{"description": 5, "description": "later"}, {"description": ["x"]}, {"description": ""}])",
    };
    for (const std::string& text : vip) expectSameRows<SysVipInfo>(text);
    expectSameRows<SysQuestInfo>(R"([{"id": 1, "qiantiId": [0], "chufaId": [2, 3], "conNum1": "1", "x": 1},
        {"qiantiId": [[1, 2], {"a": {"b": [3]}}], "chufaId": null}])");
    expectSameRows<SysJieShuInfo>(R"([{"jieShu": 1.0, "heroAtkDefRatio": 1.3, "cardLevelLimit": 30},
        {"jieShu": "2", "costYinLiang": 1e40, "rebirthNeedCardNum": -0.5}])");
}

TEST_F(RowStreamTest, WhatARowMakesByHandIsMadeFromTheMembersItsTableDoesNotName) {
    // Heroes read their skill list from a text member by hand; guides from one of their
    // fields; a weapon sets its kind after its card fields.
    auto skills = [](const SysHeroInfo& hero) {
        return describe(hero.getSkilllist()) + std::to_string(hero.getCardtype());
    };
    expectSameRows<SysHeroInfo>(
        R"([{"id": 1, "skilllist": "[101, 151]", "gender": 1}, {"skilllist": "[1]", "skilllist": "[2]"},
            {"skilllist": [101]}, {"id": 3}, {"skilllist": "not a list"}, {"skilllist": "[1.5, \"a\"]"}, 4,
            {"skilllist": 7, "skilllist": "[9]", "cardtype": 2}])",
        skills);
    auto triggers = [](const SysGuideInfo& guide) { return describe(guide.getTrigidsArray()); };
    expectSameRows<SysGuideInfo>(
        R"([{"id": 1, "trigids": "[2000, 2001]"}, {"trigids": 5}, {"trigids": "[1]", "trigids": "[2]"}])", triggers);
    auto kind = [](const SysWeaponInfo& weapon) { return weapon.getCardtype(); };
    expectSameRows<SysWeaponInfo>(R"([{"id": 4, "cardtype": 5, "name": "Sword"}, {"name": 3}])", kind);
}

/// A row that reads its base's table first, then its own, then a member by hand.
class BaseRecord : public engine::Object {
public:
    bool init() { return true; }
    virtual void loadFromJson(const JsonNode& node) {
        static const RowFields<BaseRecord> fields{{"a", &BaseRecord::a}, {"t", &BaseRecord::t}};
        fields.read(node, *this);
    }
    int a = 0;
    std::string t;
};

class ChainedRecord : public BaseRecord {
public:
    void loadFromJson(const JsonNode& node) override {
        BaseRecord::loadFromJson(node);
        static const RowFields<ChainedRecord> fields{{"b", &ChainedRecord::b}};
        fields.read(node, *this);
        c = CJSONUtil::GetInteger(node, "c");
    }
    int b = 0;
    int c = 0;
};

TEST_F(RowStreamTest, ARowReadingItsBasesTableToo) {
    // Only the streamed row's own table is filled member by member; the base's table reads
    // its members from what is handed to loadFromJson, as it reads them from the tree.
    auto all = [](const ChainedRecord& row) {
        return std::to_string(row.a) + row.t + std::to_string(row.b) + std::to_string(row.c);
    };
    expectSameRows<ChainedRecord>(
        R"([{"a": 1, "t": "x", "b": 2, "c": 3}, {"b": 4, "b": 5, "a": [6], "c": "7"}, {"t": "y", "a": 8}, 9])", all);
}

TEST_F(RowStreamTest, ARowCutShortByABrokenTextIsNotKept) {
    // The rows before the fault are handed out (the caller drops them); the one being read
    // when the text broke off belongs to nobody and must not stay alive.
    expectSameRows<SysCardExp>(R"([{"level": 1}])");  // the table exists: the rows below stream
    for (const char* text : {R"([{"level": 1}, {"level": 2, "baseexp": [1, )", R"([{"level": 1}, {"level": 2)",
                             R"([{"level": 1}, {"level": 2}] x)"}) {
        SCOPED_TRACE(text);
        std::string buffer = text;
        std::vector<engine::Object*> rows;
        {
            RowStream<SysCardExp> stream(rows);
            EXPECT_FALSE(CJSONUtil::ForEachRowInsitu(buffer.data(), buffer.size(), stream));
        }
        EXPECT_LE(rows.size(), 2u);
        for (engine::Object* row : rows) row->release();
        EXPECT_EQ(liveDelta(), 0);
    }
}

}  // namespace
