/*
 * Checks the sorting that SortableRecord offers its subclasses, using a small record that answers
 * for two keys. sortOn takes an array, one key or a list of keys, and a sort type, and reorders
 * the array in place. It also leaves the keys and the type behind as shared static state, which
 * less and sortType then read, so the outcome of less depends on the latest sortOn call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SortableRecord.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using engine::Array;
using testing_support::EngineTest;

namespace {

/// A family member with two sort keys.
class Unit : public SortableRecord {
public:
    RECORD_CREATE_FUNC(Unit)
    static Unit* make(int rarity, int level, int id) {
        Unit* unit = create();
        unit->rarity = rarity;
        unit->level = level;
        unit->id = id;
        return unit;
    }
    // The sort sees a record only through this method, so the key texts here must match those
    // passed to sortOn. Values are boxed as Integer, and an unknown key gives null.
    engine::Object* getValue(const std::string& key) const override {
        if (key == "rarelevel") return engine::Integer::create(rarity);
        if (key == "level") return engine::Integer::create(level);
        return nullptr;
    }
    int rarity = 0;
    int level = 0;
    int id = 0;
};

std::vector<int> idsOf(const Array* array) {
    std::vector<int> ids;
    for (const engine::Object* element : *array) ids.push_back(engine::as<Unit>(element)->id);
    return ids;
}

// Rarities 3 and 5 occur twice with different levels, so the second key has ties to settle, and no
// two units are equal on both keys, which leaves one valid order.
Array* units() {
    // id: rarity, level
    return Array::createWith(
        {Unit::make(3, 10, 1), Unit::make(5, 2, 2), Unit::make(3, 20, 3), Unit::make(4, 7, 4), Unit::make(5, 9, 5)});
}

class SortableRecordTest : public EngineTest {};

TEST_F(SortableRecordTest, TwoKeysAscendingAndDescending) {
    struct Case {
        int sortType;
        std::vector<int> ids;
    };
    // Ascending, units 1 and 3 share rarity 3 and are ordered by levels 10 and 20, then comes unit
    // 4, then units 2 and 5 with levels 2 and 9. Descending reverses both keys, giving exactly the
    // mirrored list.
    const Case cases[] = {
        {0, {1, 3, 4, 2, 5}},   // rarity up, then level up
        {16, {1, 3, 4, 2, 5}},  // bit 2 clear: still ascending
        {2, {5, 2, 4, 3, 1}},   // rarity down, then level down
        {18, {5, 2, 4, 3, 1}},
    };
    for (const Case& c : cases) {
        // A new array for each case, so that no case starts from the order the previous one left.
        Array* array = units();
        SortableRecord::sortOn(array, std::vector<std::string>{"rarelevel", "level"}, c.sortType);
        EXPECT_EQ(idsOf(array), c.ids) << c.sortType;
        EXPECT_EQ(SortableRecord::sortType(), c.sortType);
    }
}

TEST_F(SortableRecordTest, SingleKeyAndLessFollowTheStoredKeys) {
    Array* array = Array::createWith({Unit::make(3, 0, 3), Unit::make(5, 0, 5), Unit::make(4, 0, 4)});
    SortableRecord::sortOn(array, "rarelevel", 18);
    EXPECT_EQ(idsOf(array), (std::vector<int>{5, 4, 3}));
    SortableRecord::sortOn(array, "rarelevel", 0);
    EXPECT_EQ(idsOf(array), (std::vector<int>{3, 4, 5}));
    auto* low = engine::as<Unit>(array->objectAt(0));
    auto* high = engine::as<Unit>(array->objectAt(2));
    // These comparisons rely on the sort just above, with key "rarelevel" and type 0. After the
    // earlier descending sort their results would be the other way round.
    EXPECT_TRUE(SortableRecord::less(low, high));
    EXPECT_FALSE(SortableRecord::less(high, low));
    EXPECT_FALSE(SortableRecord::less(low, low));  // equal on every key
}

TEST_F(SortableRecordTest, ElementsOutsideTheFamilyDoNotBreakTheSort) {
    Array* array = Array::createWith({Unit::make(4, 0, 4), engine::Integer::create(7), Unit::make(2, 0, 2)});
    SortableRecord::sortOn(array, "rarelevel", 0);
    ASSERT_EQ(array->count(), 3u);
    // The integer has no sort keys; it ends up in front of the units, and the units 2 and 4 are
    // still in ascending order behind it.
    EXPECT_NE(engine::as<engine::Integer>(array->objectAt(0)), nullptr);
    EXPECT_EQ(engine::as<Unit>(array->objectAt(1))->id, 2);
    SortableRecord::sortOn(nullptr, "rarelevel", 0);  // nothing to sort
}

}  // namespace
