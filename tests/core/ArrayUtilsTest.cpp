/*
 * Checks two array helpers by value and by object identity. A difference hands back the very
 * elements of its first operand, while a copy makes new boxes, so comparing the numbers alone
 * would not tell the two apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ArrayFactory.h"
#include "core/ArrayUtils.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using namespace engine;
using testing_support::EngineTest;

using testing_support::ints;
using testing_support::valuesOf;
namespace {

class ArrayUtilsTest : public EngineTest {};

TEST_F(ArrayUtilsTest, DiffKeepsOrderAndIdentity) {
    struct Case {
        std::vector<int> a;
        std::vector<int> b;
        std::vector<int> expected;
    };
    // The second row loses both 2s to a single 2 in b and ignores the 5 that a lacks, so
    // occurrences are not counted off one by one.
    const std::vector<Case> cases = {
        {{1, 2, 3}, {2}, {1, 3}}, {{1, 2, 2, 3}, {2, 5}, {1, 3}}, {{4, 1}, {}, {4, 1}}, {{}, {1}, {}},
        {{1, 2}, {2, 1}, {}},
    };
    for (const Case& c : cases) {
        Array* a = Array::create();
        for (int v : c.a) a->add(Integer::create(v));
        Array* b = Array::create();
        for (int v : c.b) b->add(Integer::create(v));
        Array* result = ArrayUtils::diff(a, b);
        EXPECT_NE(result, a);
        EXPECT_EQ(valuesOf(result), c.expected);
        for (Object* kept : *result) EXPECT_TRUE(a->contains(kept)) << "the elements of a, not copies";
    }
    Array* a = ints({1});
    // With nothing to subtract, a itself comes back, so a change to this result is a change to a.
    EXPECT_EQ(ArrayUtils::diff(a, nullptr), a);
    ASSERT_NE(ArrayUtils::diff(nullptr, a), nullptr);
    EXPECT_TRUE(ArrayUtils::diff(nullptr, a)->empty());

    Array* mixed = Array::createWith({String::create("x"), Integer::create(1)});
    EXPECT_EQ(ArrayUtils::diff(mixed, ints({1}))->count(), 1u) << "a non-int element never matches";
}

TEST_F(ArrayUtilsTest, CopySimpleArrayMakesNewBoxes) {
    Array* a = Array::createWith({Integer::create(3), String::create("x"), Integer::create(8)});
    Array* copy = ArrayUtils::copySimpleArray(a);
    // The string reads as -1 but keeps its slot, so indexes in the copy still line up.
    EXPECT_EQ(valuesOf(copy), (std::vector<int>{3, -1, 8}));
    EXPECT_NE(copy->objectAt(0), a->objectAt(0));
    EXPECT_TRUE(ArrayUtils::copySimpleArray(nullptr)->empty());
}

}  // namespace
