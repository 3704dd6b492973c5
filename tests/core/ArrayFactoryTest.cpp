/*
 * Pins down how the array helpers treat bad input and who owns what they return. Reads that find
 * no value give -1 or an empty text, and a log line appears only when the index misses an existing
 * array. Arrays from Array::createWith belong to the autorelease pool and last until endFrame(),
 * while ArrayFactory::create gives its caller a reference to release. The ownership tests follow
 * this through the pool size, the retain count and the number of live objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "core/NullObject.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

using testing_support::ints;
using testing_support::valuesOf;
namespace {

class ArrayFactoryTest : public EngineTest {};

TEST_F(ArrayFactoryTest, TypedReadsGiveDefaultsOutsideTheArray) {
    // NullObject is a real element that holds a JSON null, so reading index 2 gives the default
    // but is no overflow and logs nothing.
    Array* row = Array::createWith({Integer::create(7), String::create("s"), NullObject::create()});
    struct Case {
        const char* what;
        const Array* array;
        int index;
        int expectedInt;
        const char* expectedText;
        // Expected for each read by itself. The capture is cleared between the int and the text
        // read so that their lines do not add up.
        int overflowLogs;
    };
    const std::vector<Case> cases = {
        {"int in range", row, 0, 7, "", 0},     {"text in range", row, 1, -1, "s", 0},
        {"json null", row, 2, -1, "", 0},       {"one past the end", row, 3, -1, "", 1},
        {"negative index", row, -1, -1, "", 1}, {"null array", nullptr, 0, -1, "", 0},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        EXPECT_EQ(ArrayFactory::getInt(c.array, c.index), c.expectedInt) << c.what;
        EXPECT_EQ(logs.count("ArrayFactory: Array over flow"), c.overflowLogs) << c.what;
        logs.clear();
        EXPECT_EQ(ArrayFactory::getChar(c.array, c.index), c.expectedText) << c.what;
        EXPECT_EQ(logs.count("ArrayFactory: Array over flow"), c.overflowLogs) << c.what;
    }
}

TEST_F(ArrayFactoryTest, IndexThreeOfTwoElementsLogsOnce) {
    LogCapture logs;
    EXPECT_EQ(ArrayFactory::getInt(ints({1, 2}), 3), -1);
    // Comparing the whole log shows that nothing else was written and that the line came once.
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"ArrayFactory: Array over flow"}));
}

// A count past the end is cut short: index 1 with count 10 removes 2 and 3 and leaves 1. A
// negative index is not taken from the end; like a count of zero or less, it changes nothing.
TEST_F(ArrayFactoryTest, SpliceStopsAtTheEnd) {
    struct Case {
        int index;
        int count;
        std::vector<int> left;
    };
    const std::vector<Case> cases = {
        {1, 10, {1}},       {0, 1, {2, 3}},    {1, 1, {1, 3}},     {3, 1, {1, 2, 3}},
        {-1, 2, {1, 2, 3}}, {1, 0, {1, 2, 3}}, {0, -4, {1, 2, 3}}, {0, 3, {}},
    };
    for (const Case& c : cases) {
        // splice changes the array in place, so each case starts from a fresh one.
        Array* array = ints({1, 2, 3});
        ArrayFactory::splice(array, c.index, c.count);
        EXPECT_EQ(valuesOf(array), c.left) << "splice(" << c.index << ", " << c.count << ")";
    }
    // A null array is accepted; coming back without a crash is the whole check.
    ArrayFactory::splice(nullptr, 0, 1);
}

TEST_F(ArrayFactoryTest, CreatedArraysBelongToTheCaller) {
    const std::size_t pending = autoreleasePoolSize();
    Array* empty = ArrayFactory::create();
    // An unchanged pool shows that the new array was not autoreleased, so its single reference is
    // the caller's to release.
    EXPECT_EQ(autoreleasePoolSize(), pending);
    EXPECT_EQ(empty->retainCount(), 1u);
    empty->release();

    Object* a = Integer::create(1);
    Object* b = Integer::create(2);
    // A variable of type Object* lets the null be passed like any other element in the argument
    // list.
    Object* none = nullptr;
    Array* two = ArrayFactory::create(a, b, none, Integer::create(3));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(valuesOf(two), (std::vector<int>{1, 2})) << "stops at the first null";
    // Empties the pool. The numbers stay alive because the array holds references to them, and the
    // array because the test does.
    endFrame();
    EXPECT_EQ(valuesOf(two), (std::vector<int>{1, 2})) << "survives the frame";
    two->release();

    // A null in first place gives no array at all, not an empty one, so there is nothing to
    // release.
    EXPECT_EQ(ArrayFactory::create(none, a), nullptr);
}

TEST_F(ArrayFactoryTest, ShiftedElementOutlivesItsArray) {
    Array* array = ArrayFactory::create(String::create("first"), String::create("second"));
    // Drops the pool's references, leaving the two strings held by the array alone. Otherwise the
    // pool could keep the shifted string alive and hide a mistake.
    endFrame();
    Object* first = ArrayFactory::shift(array);
    array->release();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(as<String>(first)->getString(), "first");
    // The shifted element lives only until the frame ends. No live object remaining shows that the
    // caller has nothing to release.
    endFrame();
    EXPECT_EQ(liveDelta(), 0);

    EXPECT_EQ(ArrayFactory::shift(nullptr), nullptr);
    EXPECT_EQ(ArrayFactory::shift(Array::create()), nullptr);
}

// The string "5" at index 0 is passed over, so the search for 5 gives 1, the first of the two
// boxed fives and not the one at index 3.
TEST_F(ArrayFactoryTest, IndexOfMatchesBoxedIntsOnly) {
    Array* array = Array::createWith({String::create("5"), Integer::create(5), Integer::create(7), Integer::create(5)});
    EXPECT_EQ(ArrayFactory::IndexOf(array, 5), 1);
    EXPECT_EQ(ArrayFactory::IndexOf(array, 7), 2);
    EXPECT_EQ(ArrayFactory::IndexOf(array, 9), -1);
    EXPECT_EQ(ArrayFactory::IndexOf(nullptr, 5), -1);
}

TEST_F(ArrayFactoryTest, ObjectMakeBoxesByArgumentType) {
    EXPECT_EQ(as<Integer>(ArrayFactory::objectMake(4))->getValue(), 4);
    EXPECT_TRUE(as<Bool>(ArrayFactory::objectMake(true))->getValue());
    // A string literal must not decay into the bool form.
    ASSERT_NE(as<String>(ArrayFactory::objectMake("text")), nullptr);
    EXPECT_EQ(as<String>(ArrayFactory::objectMake("text"))->getString(), "text");
    EXPECT_EQ(as<String>(ArrayFactory::objectMake(std::string("s")))->getString(), "s");
    // A null C string still makes a String object, an empty one, so callers get no null back.
    EXPECT_EQ(as<String>(ArrayFactory::objectMake(static_cast<const char*>(nullptr)))->getString(), "");
}

}  // namespace
