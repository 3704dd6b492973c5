/*
 * Checks a counter that gains points as time passes, such as stamina. Each test loads an array of
 * current value, maximum, interval and seconds to the next point, and the ticking test then calls
 * autoRecovery once per simulated second. valuesOf gathers the four getters into a Counter so that
 * a whole state is compared at once. Two derived records with a fifth element, the pills, go
 * through the same loading to show which values survive unusable input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/NullObject.h"
#include "data/TimeRecoveryData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class TimeRecoveryDataTest : public EngineTest {};

Array* ints(std::initializer_list<int> values) {
    Array* array = Array::create();
    for (int value : values) array->add(Integer::create(value));
    return array;
}

struct Counter {
    int current, max, interval, next;
};

Counter valuesOf(const TimeRecoveryData* data) {
    return {data->getCurrent(), data->getMax(), data->getInterval(), data->getNextRecTime()};
}

bool operator==(const Counter& a, const Counter& b) {
    return a.current == b.current && a.max == b.max && a.interval == b.interval && a.next == b.next;
}

TEST_F(TimeRecoveryDataTest, TicksRefillTowardsTheMaximum) {
    struct Case {
        const char* what;
        Counter start;
        int ticks;
        Counter after;
        int allRecTime;  // before ticking
    };
    // The total time is (missing points - 1) * interval + countdown, so 10 of 100 with 5 seconds
    // left gives 89 * 360 + 5. In the 365-tick row, 5 ticks bring 99 and restart the countdown at
    // 360, and 360 more bring 100 and restart it once again.
    const std::vector<Case> cases = {
        {"one tick to a point", {10, 100, 360, 1}, 1, {11, 100, 360, 360}, 89 * 360 + 1},
        {"counting down", {10, 100, 360, 5}, 3, {10, 100, 360, 2}, 89 * 360 + 5},
        {"full stays put", {100, 100, 360, 200}, 5, {100, 100, 360, 200}, 0},
        {"above the maximum stays put", {120, 100, 360, 7}, 5, {120, 100, 360, 7}, 0},
        {"two points to full", {98, 100, 360, 5}, 365, {100, 100, 360, 360}, 365},
        {"countdown at 0 runs past 0 without a point", {10, 100, 360, 0}, 3, {10, 100, 360, -3}, 89 * 360},
        {"interval 0 gives one point, then none", {10, 100, 0, 1}, 3, {11, 100, 0, -2}, 1},
    };
    for (const Case& c : cases) {
        TimeRecoveryData* data = TimeRecoveryData::create();
        data->loadFromServerData(ints({c.start.current, c.start.max, c.start.interval, c.start.next}));
        EXPECT_EQ(data->getAllRecTime(), c.allRecTime) << c.what;
        for (int i = 0; i < c.ticks; ++i) data->autoRecovery();
        EXPECT_TRUE(valuesOf(data) == c.after) << c.what;
    }
}

TEST_F(TimeRecoveryDataTest, AllRecTimeIsCappedInsteadOfOverflowing) {
    TimeRecoveryData* data = TimeRecoveryData::create();
    // INT_MAX missing points at INT_MAX seconds each go far beyond an int, so the result has to
    // stop at INT_MAX and not wrap round.
    data->loadFromServerData(ints({0, INT_MAX, INT_MAX, 10}));
    EXPECT_EQ(data->getAllRecTime(), INT_MAX);
}

TEST_F(TimeRecoveryDataTest, MissingNullAndShortArraysKeepValues) {
    UserTiliData* stamina = UserTiliData::create();
    stamina->loadFromServerData(ints({10, 100, 360, 5, 3}));
    ASSERT_EQ(stamina->getPills(), 3);

    stamina->loadFromServerData(NullObject::create());
    stamina->loadFromServerData(nullptr);
    stamina->loadFromServerData(Integer::create(4));
    EXPECT_TRUE(valuesOf(stamina) == (Counter{10, 100, 360, 5}));
    EXPECT_EQ(stamina->getPills(), 3) << "the null marker keeps the pills held too";

    // Elements are taken one by one: 50 replaces the current value, the string leaves the maximum
    // at 100, and the absent positions keep 360, 5 and the 3 pills.
    stamina->loadFromServerData(Array::createWith({Integer::create(50), String::create("x")}));
    EXPECT_TRUE(valuesOf(stamina) == (Counter{50, 100, 360, 5})) << "a short, wrong-typed array";
    EXPECT_EQ(stamina->getPills(), 3);

    UserNeiliData* innerEnergy = UserNeiliData::create();
    innerEnergy->loadFromServerData(ints({1, 2, 3, 4, 9}));
    EXPECT_EQ(innerEnergy->getPills(), 9);
    EXPECT_TRUE(valuesOf(innerEnergy) == (Counter{1, 2, 3, 4}));
}

}  // namespace
