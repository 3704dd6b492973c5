/*
 * Checks how DataTranslate::DoAssignment copies engine objects into plain fields, with an overload
 * chosen by the type of the destination pointer. Scalars are copied out, while array and
 * dictionary fields hold pointers, so those tests follow retain counts and the release that
 * endFrame brings. A refused value leaves the field as it was, and LogCapture shows whether the
 * refusal was reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DataTranslate.h"
#include "core/NullObject.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

class DataTranslateTest : public EngineTest {};

TEST_F(DataTranslateTest, ScalarFieldsTakeOnlyTheirOwnType) {
    Object* number = Integer::create(42);
    Object* text = String::create("name");
    Object* flag = Bool::create(true);
    Object* null = NullObject::create();

    LogCapture logs;
    int i = -1;
    std::string s = "old";
    bool b = false;
    // Each start value differs from the one assigned, so an overload that did nothing would be
    // noticed.
    DataTranslate::DoAssignment(number, &i);
    DataTranslate::DoAssignment(text, &s);
    DataTranslate::DoAssignment(flag, &b);
    EXPECT_EQ(i, 42);
    EXPECT_EQ(s, "name");
    EXPECT_TRUE(b);
    EXPECT_TRUE(logs.lines().empty());

    // Missing elements and JSON nulls leave the field quietly; other types are refused.
    int j = 5;
    DataTranslate::DoAssignment(nullptr, &j);
    DataTranslate::DoAssignment(null, &j);
    EXPECT_EQ(j, 5);
    EXPECT_TRUE(logs.lines().empty());
    // Three mismatches, one for each scalar type, give the count of 3 below. The number 42 is not
    // turned into text or into a bool.
    DataTranslate::DoAssignment(text, &j);
    DataTranslate::DoAssignment(number, &s);
    DataTranslate::DoAssignment(number, &b);
    EXPECT_EQ(j, 5);
    EXPECT_EQ(s, "name");
    EXPECT_TRUE(b);
    EXPECT_EQ(logs.count("refused a value of another type"), 3);
}

TEST_F(DataTranslateTest, NullDestinationAssignsNothing) {
    LogCapture logs;
    // The casts pick the overload; a bare nullptr would fit several of them.
    DataTranslate::DoAssignment(Integer::create(1), static_cast<int*>(nullptr));
    DataTranslate::DoAssignment(String::create("x"), static_cast<std::string*>(nullptr));
    DataTranslate::DoAssignment(Array::create(), static_cast<Array**>(nullptr));
    EXPECT_EQ(logs.count("Error! Empty variabel!"), 3);
}

TEST_F(DataTranslateTest, ArrayFieldRetainsAndReplaces) {
    Array* field = nullptr;
    // A weak reference does not keep the array alive, so after endFrame only the field's own
    // retain can.
    WeakRef<Array> first(Array::create());
    DataTranslate::DoAssignment(first.get(), &field);
    endFrame();
    ASSERT_EQ(field, first.get()) << "kept beyond the frame";

    DataTranslate::DoAssignment(Array::create(), &field);
    endFrame();
    EXPECT_TRUE(first.expired()) << "the array held before is released";
    // Assigning a field to itself must not release the array before retaining it, since the field
    // holds the only reference. The count stays at 1.
    DataTranslate::DoAssignment(field, &field);
    EXPECT_EQ(field->retainCount(), 1u);

    LogCapture logs;
    Array* before = field;
    DataTranslate::DoAssignment(Dictionary::create(), &field);
    EXPECT_EQ(field, before) << "a dictionary is no array";
    // The field owns one reference, which the test has to give back.
    safeRelease(field);
}

TEST_F(DataTranslateTest, DictionaryFieldRetainsOnlyWhenAsked) {
    Dictionary* held = nullptr;
    Dictionary* borrowed = nullptr;
    Dictionary* value = Dictionary::create();
    DataTranslate::DoAssignment(value, &held, true);
    DataTranslate::DoAssignment(value, &borrowed, false);
    EXPECT_EQ(held, value);
    EXPECT_EQ(borrowed, value);
    EXPECT_EQ(value->retainCount(), 2u) << "one for the pool, one for the retaining field";
    // Only the retaining field is released; the borrowed pointer owns nothing, and releasing it
    // too would take away the pool's reference.
    safeRelease(held);
}

}  // namespace
