/*
 * Checks the reference counting that the engine's objects share, and how weak references, arrays
 * and dictionaries work with it. Objects from create belong to the frame and go when it ends
 * unless something retains them, while those made with new belong to the caller. Counts are
 * compared at each step to show who holds a reference.
 */
#include <gtest/gtest.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
class ObjectTest : public EngineTest {};
}  // namespace

TEST_F(ObjectTest, AutoreleasedObjectsGoAtTheEndOfTheFrame) {
    long before = Object::liveCount();
    Integer* kept = Integer::create(7);
    kept->retain();
    Integer::create(8);
    // Both are alive until the frame ends. Then only the retained one is left, and its release
    // brings the count back to the start.
    EXPECT_EQ(Object::liveCount(), before + 2);
    endFrame();
    EXPECT_EQ(Object::liveCount(), before + 1);
    EXPECT_EQ(kept->getValue(), 7);
    kept->release();
    EXPECT_EQ(Object::liveCount(), before);
}

TEST_F(ObjectTest, WeakReferenceReadsNullOnceTheObjectIsGone) {
    auto* object = new Object();
    WeakRef<Object> weak(object);
    EXPECT_EQ(weak.get(), object);
    object->release();
    EXPECT_EQ(weak.get(), nullptr);
    // Still true after the object is gone, which tells a reference that has lost its object from
    // one that never had any.
    EXPECT_TRUE(weak.wasSet());
    EXPECT_TRUE(WeakRef<Object>().expired());
}

TEST_F(ObjectTest, ContainersRetainWhatTheyHoldAndReleaseOnClear) {
    Array* array = Array::create();
    Dictionary* dict = Dictionary::create();
    String* text = String::create("a");
    array->add(text);
    dict->set("k", text);
    // One reference belongs to the frame, one to the array and one to the dictionary.
    EXPECT_EQ(text->retainCount(), 3u);
    array->clear();
    dict->remove("k");
    EXPECT_EQ(text->retainCount(), 1u);
    // Positions outside the array give null, past the end as well as below zero.
    EXPECT_EQ(array->objectAt(5), nullptr);
    EXPECT_EQ(array->objectAtSigned(-1), nullptr);
}

TEST_F(ObjectTest, DictionaryKeepsInsertionOrderAndRePutMovesToTheEnd) {
    Dictionary* dict = Dictionary::create();
    dict->set(3, Integer::create(30));
    dict->set("x", Integer::create(1));
    dict->set(1, Integer::create(10));
    // Key 3 is put again, so it moves behind "x" and 1 and takes the new value 31.
    dict->set(3, Integer::create(31));
    std::vector<std::string> order;
    for (const auto& entry : *dict)
        order.push_back(entry.key.isInt ? std::to_string(entry.key.intKey) : entry.key.strKey);
    EXPECT_EQ(order, (std::vector<std::string>{"x", "1", "3"}));
    EXPECT_EQ(as<Integer>(dict->get(3))->getValue(), 31);
    EXPECT_EQ(dict->get("3"), nullptr);  // text and int keys are distinct
    EXPECT_EQ(as<String>(dict->allKeys()->objectAt(0))->getString(), "x");
}

TEST_F(ObjectTest, TypeTestsTellBoxedValuesApart) {
    Object* value = Integer::create(1);
    EXPECT_NE(as<Integer>(value), nullptr);
    EXPECT_EQ(as<String>(value), nullptr);
    EXPECT_EQ(as<Integer>(static_cast<Object*>(nullptr)), nullptr);
}
