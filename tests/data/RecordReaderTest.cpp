/*
 * Pins down how RecordReader picks elements out of a positional server array by index and kind.
 * The typed getters return a default when an element is missing or of another kind, while read and
 * readInts write into a caller's field and leave it alone in that case. Input comes from JSON
 * text, and a reader is built over the parsed array before it is queried.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "data/RecordReader.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using engine::Array;
using testing_support::EngineTest;

namespace {

class RecordReaderTest : public EngineTest {};

// One server array with every kind of element: 0 int, 1 text, 2 bool, 3 array, 4 null, 5 dict.
Array* mixedArray() { return CJSONUtil::ArrayFromJSONString(R"([7, "seven", true, [1, 2], null, {"a": 1}])"); }

// Conversion goes one way: the int 7 also reads as a bool, but the bool at index 2 does not read
// as an int and gives -1. SIZE_MAX checks that the largest index is treated as past the end.
TEST_F(RecordReaderTest, TypedReadsGiveTheDefaultForMissingAndWrongKinds) {
    RecordReader reader(mixedArray());
    ASSERT_TRUE(reader.valid());
    struct Case {
        std::size_t index;
        int asInt;
        std::string asText;
        bool asBool;
        bool isArray;
    };
    const Case cases[] = {
        {0, 7, "", true, false},   {1, -1, "seven", false, false},   {2, -1, "", true, false},
        {3, -1, "", false, true},  {4, -1, "", false, false},        {5, -1, "", false, false},
        {6, -1, "", false, false}, {SIZE_MAX, -1, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(reader.intAt(c.index), c.asInt);
        EXPECT_EQ(reader.stringAt(c.index), c.asText);
        EXPECT_EQ(reader.boolAt(c.index), c.asBool);
        EXPECT_EQ(reader.arrayAt(c.index) != nullptr, c.isArray);
    }
    // A caller's own default replaces the built-in one.
    EXPECT_EQ(reader.intAt(9, 42), 42);
    EXPECT_EQ(reader.stringAt(9, "x"), "x");
}

// An int object is no array either, so it is handled like null: size 0, and a read leaves the
// field at 5.
TEST_F(RecordReaderTest, NoArrayOrNullMarkerIsInvalidAndReadsNothing) {
    const engine::Object* inputs[] = {nullptr, NullObject::create(), engine::Integer::create(3)};
    for (const engine::Object* input : inputs) {
        RecordReader reader(input);
        EXPECT_FALSE(reader.valid());
        EXPECT_EQ(reader.size(), 0u);
        int field = 5;
        EXPECT_FALSE(reader.read(0, field));
        EXPECT_EQ(field, 5);
    }
}

TEST_F(RecordReaderTest, AssignmentsKeepTheFieldUnlessTheKindMatches) {
    // The starting values differ from anything in the array, so a failed read that still wrote
    // would show.
    RecordReader reader(mixedArray());
    int number = 99;
    std::string text = "old";
    bool flag = false;
    EXPECT_FALSE(reader.read(1, number));   // text into an int
    EXPECT_FALSE(reader.read(4, number));   // null marker
    EXPECT_FALSE(reader.read(60, number));  // past the end
    EXPECT_EQ(number, 99);
    EXPECT_FALSE(reader.read(0, text));
    EXPECT_EQ(text, "old");
    EXPECT_TRUE(reader.read(1, text));
    EXPECT_EQ(text, "seven");
    EXPECT_TRUE(reader.read(0, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(reader.read(0, number));
    EXPECT_EQ(number, 7);
}

// 256 is 0x100 with a low byte of 0, so it reads as false; 257 is 0x101 and reads as true, as does
// -1 with its low byte 0xFF.
TEST_F(RecordReaderTest, BoolTakesTheLowByteOfAnInt) {
    RecordReader reader(CJSONUtil::ArrayFromJSONString("[256, 257, 0, -1, false]"));
    const bool expected[] = {false, true, false, true, false};
    // The default passed is the opposite of the expected value, so falling back to it would fail
    // the check.
    for (std::size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(reader.boolAt(i, !expected[i]), expected[i]) << i;
}

TEST_F(RecordReaderTest, IntRunStopsQuietlyAtTheEnd) {
    RecordReader reader(CJSONUtil::ArrayFromJSONString(R"([1, 2, "x"])"));
    int a = 0, b = 0, c = -5, d = -6;
    // Slot 2 holds text and slot 3 does not exist; c and d keep their starting values.
    reader.readInts(0, {&a, &b, &c, &d});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, -5);
    EXPECT_EQ(d, -6);
}

TEST_F(RecordReaderTest, OwnedListTakesTheElementAndReleasesTheOldOne) {
    Array* first = CJSONUtil::ArrayFromJSONString("[[1], [2, 3]]");
    RetainPtr<Array> list;
    {
        RecordReader reader(first);
        ASSERT_TRUE(reader.read(0, list));
        EXPECT_EQ(list.get(), first->objectAt(0));
        EXPECT_FALSE(reader.read(5, list));  // keeps what it holds
        EXPECT_EQ(list.get(), first->objectAt(0));
        ASSERT_TRUE(reader.read(1, list));
        EXPECT_EQ(list->count(), 2u);
    }
    // Ending the frame drops the parsed array, so the count below can be read only because the
    // list holds its own reference.
    endFrame();  // the server array goes; the list keeps its element
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2u);
    list.reset();
}

}  // namespace
