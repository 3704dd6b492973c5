/*
 * Checks a map that keeps insertion order, takes number or text keys but not both at once, and
 * retains its values. The helpers turn its key and value arrays into plain vectors so that order
 * can be compared directly. Weak references and endFrame show when a value is really released,
 * since a newly created object is also held by the pool until the frame ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HashMap.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

/// Maps made here are retained by the fixture so that they survive the frames a test ends.
class HashMapTest : public EngineTest {
protected:
    void TearDown() override {
        // Gives back the reference taken in make(), before the base fixture finishes.
        for (HashMap* map : maps) map->release();
        EngineTest::TearDown();
    }
    HashMap* make() {
        HashMap* map = HashMap::create();
        // Without this the pool would hold the only reference, and the first endFrame would
        // destroy the map under the test.
        map->retain();
        maps.push_back(map);
        return map;
    }
    std::vector<HashMap*> maps;
};

// Keys come back as Integer objects, so this suits only maps with number keys.
std::vector<int> intKeys(const HashMap* map) {
    std::vector<int> keys;
    for (Object* key : *map->keys()) keys.push_back(as<Integer>(key)->getValue());
    return keys;
}

std::vector<std::string> texts(Array* array) {
    std::vector<std::string> out;
    for (Object* value : *array) out.push_back(as<String>(value)->getString());
    return out;
}

TEST_F(HashMapTest, IteratesInInsertionOrderAndRePutMovesToTheEnd) {
    HashMap* map = make();
    map->put(30, String::create("c"));
    map->put(10, String::create("a"));
    map->put(20, String::create("b"));
    EXPECT_EQ(intKeys(map), (std::vector<int>{30, 10, 20}));

    WeakRef<Object> replaced(map->get(10));
    // Putting an existing key again moves it to the end: 30, 10, 20 becomes 30, 20, 10.
    map->put(10, String::create("a2"));
    // The old value is still held by the pool after the map lets go, so it expires only once the
    // frame ends.
    endFrame();
    EXPECT_TRUE(replaced.expired()) << "the replaced value is released";
    EXPECT_EQ(intKeys(map), (std::vector<int>{30, 20, 10}));
    EXPECT_EQ(texts(map->values()), (std::vector<std::string>{"c", "b", "a2"}));

    map->remove(30);
    map->put(30, String::create("c2"));
    EXPECT_EQ(intKeys(map), (std::vector<int>{20, 10, 30}));
    std::vector<int> iterated;
    for (const HashMap::Entry& entry : *map) iterated.push_back(static_cast<int>(entry.key.intKey));
    EXPECT_EQ(iterated, intKeys(map));
    EXPECT_EQ(map->size(), 3);
}

// The first key put into an empty map fixes the kind. A key of the other kind is refused with a
// log line and is not converted, so "3" does not find the entry for 3.
TEST_F(HashMapTest, FirstKeyDecidesTheKeyKind) {
    LogCapture logs;
    // Not retained, which is enough because this test does not end a frame.
    HashMap* byId = HashMap::create();
    byId->put(3, Integer::create(1));
    byId->put("3", Integer::create(2));
    EXPECT_EQ(byId->size(), 1);
    EXPECT_FALSE(byId->containsKey("3"));
    EXPECT_EQ(byId->get("3"), nullptr);
    EXPECT_EQ(logs.count("HashMap: refused a text key"), 1);

    HashMap* byName = HashMap::create();
    byName->put("a", Integer::create(1));
    byName->put(1, Integer::create(2));
    EXPECT_EQ(byName->size(), 1);
    EXPECT_EQ(logs.count("HashMap: refused a number key"), 1);

    // Once emptied, the map takes either kind again.
    byName->remove("a");
    byName->put(7, Integer::create(3));
    byId->clear();
    byId->put("x", Integer::create(4));
    EXPECT_TRUE(byName->containsKey(7));
    EXPECT_TRUE(byId->containsKey("x"));
    // Still only the two refusals from above: the puts after emptying were accepted without a
    // message.
    EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(HashMapTest, LookupsAndRemoval) {
    HashMap* map = HashMap::create();
    EXPECT_TRUE(map->isEmpty());
    Object* kept = String::create("v");
    map->put("k", kept);
    map->put("n", String::create("w"));
    EXPECT_TRUE(map->containsValue(kept));
    EXPECT_FALSE(map->containsValue(String::create("v"))) << "values are compared by identity";
    EXPECT_FALSE(map->containsValue(nullptr));
    EXPECT_EQ(map->get("k"), kept);
    EXPECT_EQ(map->get("missing"), nullptr);

    // Putting null acts as a removal, so the map goes from two entries to one.
    map->put("k", nullptr);
    EXPECT_FALSE(map->containsKey("k"));
    map->remove("missing");
    EXPECT_EQ(map->size(), 1);
    EXPECT_EQ(texts(map->keys()), (std::vector<std::string>{"n"}));
}

TEST_F(HashMapTest, HoldsItsValuesUntilItGoes) {
    HashMap* map = HashMap::create();
    map->retain();
    WeakRef<Object> value(String::create("v"));
    map->put(1, value.get());
    // Drops the pool's references to both objects: the value now lives through the map, and the
    // map through the retain above.
    endFrame();
    EXPECT_FALSE(value.expired());
    // The last reference to the map, so it is destroyed and releases its value at once, with no
    // further frame needed.
    map->release();
    EXPECT_TRUE(value.expired());
}

}  // namespace
