/*
 * Checks how tower and team records are filled from nested server arrays and how the tower store
 * merges them. towerPacket and rewardLines build the input, which goes either straight into one
 * UserTowerInfo or, wrapped in a list, into UserTowerData. The tests then look at values and also
 * at object identity, since a held tower is updated in place while its lists stay separate from
 * those of the update. The last test does the same kind of loading for a team and its members.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ArrayFactory.h"
#include "core/NullObject.h"
#include "data/UserResourceData.h"
#include "data/UserTowerData.h"
#include "data/UserTowerInfo.h"
#include "data/UserTowerLimitInfo.h"
#include "data/ZuduiPlayer.h"
#include "data/ZuduiTeam.h"
#include "engine/base/Array.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::Array;
using engine::Object;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class TowerRecordsTest : public testing_support::EngineTest {};

Object* box(int value) { return ArrayFactory::objectMake(value); }

// Builds the seven positions of a tower record: id, a fixed 1, layer, reward lines, values and two
// plain numbers. The two lists are passed as Object so that a case can put a null marker or a
// wrong kind in their place.
Array* towerPacket(int id, int layer, Object* rewards, Object* values, int int5 = 5, int int6 = 6) {
    return Array::createWith({box(id), box(1), box(layer), rewards, values, box(int5), box(int6)});
}

Array* rewardLines() { return Array::createWith({ints({1, 500, 0, 0}), ints({5, 1, 10001, 0})}); }

TEST_F(TowerRecordsTest, ConstructionStartsAtTheFirstLayerWithoutLists) {
    UserTowerInfo* info = UserTowerInfo::create();
    EXPECT_EQ(info->getTowerId(), 0);
    EXPECT_EQ(info->getInt1(), 1);
    EXPECT_EQ(info->getLayer(), 1);
    EXPECT_EQ(info->getRewards(), nullptr);
    EXPECT_EQ(info->getValues(), nullptr);
    EXPECT_EQ(info->getInt5(), 0);
    // Uses the constructor that takes an id, on the stack, so the object ends with the test;
    // create() above gives id 0.
    UserTowerInfo held(9);
    EXPECT_EQ(held.getTowerId(), 9);
}

TEST_F(TowerRecordsTest, PacketListsAreRebuiltAndEmptyWhenAbsent) {
    struct Case {
        const char* what;
        Object* rewards;
        Object* values;
        std::size_t lines;
        std::vector<int> valueList;
    };
    // In the last two rows the lists must exist and be empty. That differs from a record that was
    // never loaded, where both getters return null.
    const std::vector<Case> cases{
        {"both lists", rewardLines(), ints({3, 1}), 2, {3, 1}},
        {"null markers", NullObject::create(), NullObject::create(), 0, {}},
        {"wrong kinds", box(4), ArrayFactory::objectMake("x"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserTowerInfo* info = UserTowerInfo::create();
        info->loadFromPacket(towerPacket(2, 3, c.rewards, c.values));
        EXPECT_EQ(info->getTowerId(), 2);
        EXPECT_EQ(info->getLayer(), 3);
        ASSERT_NE(info->getRewards(), nullptr);
        EXPECT_EQ(info->getRewards()->count(), c.lines);
        ASSERT_NE(info->getValues(), nullptr);
        EXPECT_EQ(valuesOf(info->getValues()), c.valueList);
        EXPECT_EQ(info->getInt5(), 5);
        EXPECT_EQ(info->getInt6(), 6);
    }

    // A short packet gives empty lists too, and a missing packet keeps everything.
    UserTowerInfo* info = UserTowerInfo::create();
    info->loadFromPacket(towerPacket(2, 3, rewardLines(), ints({3})));
    // Only three elements arrive, so the layer becomes 4 and the positions of both lists are
    // missing. Lists are rebuilt on each load and end up empty, while a plain number such as int5
    // keeps its earlier 5.
    info->loadFromPacket(ints({2, 1, 4}));
    EXPECT_EQ(info->getLayer(), 4);
    EXPECT_EQ(info->getRewards()->count(), 0u);
    EXPECT_EQ(info->getInt5(), 5);
    info->loadFromPacket(NullObject::create());
    EXPECT_EQ(info->getLayer(), 4);

    // The values are copied, not shared with the packet.
    Array* values = ints({7});
    info->loadFromPacket(towerPacket(2, 3, rewardLines(), values));
    values->add(box(8));
    EXPECT_EQ(valuesOf(info->getValues()), (std::vector<int>{7}));
    // Each reward line becomes a UserResourceData. The second line is {5, 1, 10001, 0}, and its
    // third number is the id.
    auto* line = engine::as<UserResourceData>(info->getRewards()->objectAt(1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getId(), 10001);
}

TEST_F(TowerRecordsTest, PutNewCopiesIntoTheHeldTower) {
    UserTowerData* towers = UserTowerData::create();
    // The outer array holds the list of towers first and the limits second; {2, 1} means 2 single
    // resets and 1 team entry used.
    towers->loadFromServerPacket(
        Array::createWith({Array::createWith({towerPacket(1, 2, rewardLines(), ints({1})),
                                              towerPacket(2, 1, NullObject::create(), ints({}))}),
                           ints({2, 1})}));
    UserTowerInfo* held = towers->getUserTowerInfo(1);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(towers->getTowerLimitInfo()->getSingleResetsUsed(), 2);
    EXPECT_EQ(towers->getTowerLimitInfo()->getTeamEntriesUsed(), 1);

    UserTowerInfo* update = UserTowerInfo::create();
    update->loadFromPacket(towerPacket(1, 5, Array::createWith({ints({2, 30, 0, 0})}), ints({4, 4}), 0, 1));
    // False means that tower 1 was already held: its contents are overwritten and the object
    // passed in is not stored. Pointers to the held tower, such as the one fetched above,
    // therefore see the new layer.
    EXPECT_FALSE(towers->putNewTowerInfo(update));
    EXPECT_EQ(towers->getUserTowerInfo(1), held);
    EXPECT_EQ(held->getLayer(), 5);
    EXPECT_EQ(held->getInt6(), 1);
    EXPECT_EQ(held->getRewards()->count(), 1u);
    EXPECT_EQ(held->getRewards()->objectAt(0), update->getRewards()->objectAt(0));  // same line records
    // The two records share the reward lines but not the arrays around them, so adding to a list
    // of one does not change the other.
    EXPECT_NE(held->getRewards(), update->getRewards());
    EXPECT_NE(held->getValues(), update->getValues());
    EXPECT_EQ(valuesOf(held->getValues()), (std::vector<int>{4, 4}));

    UserTowerInfo* fresh = UserTowerInfo::create();
    fresh->loadFromPacket(towerPacket(3, 1, NullObject::create(), NullObject::create()));
    // For an id not yet held the store keeps the very object it is given and returns true.
    EXPECT_TRUE(towers->putNewTowerInfo(fresh));
    EXPECT_EQ(towers->getUserTowerInfo(3), fresh);

    // Reloading ends with exactly the server's towers; the limits follow.
    towers->loadFromServerPacket(
        Array::createWith({Array::createWith({towerPacket(2, 2, rewardLines(), ints({}))}), ints({0, 3})}));
    // Towers 1, 2 and 3 were held before. The new list names only tower 2, so the other two must
    // go and one remains.
    EXPECT_EQ(towers->getTowerInfos()->size(), 1);
    EXPECT_EQ(towers->getUserTowerInfo(1), nullptr);
    EXPECT_EQ(towers->getTowerLimitInfo()->getTeamEntriesUsed(), 3);
    towers->loadFromServerPacket(nullptr);
    EXPECT_EQ(towers->getTowerInfos()->size(), 1);
}

TEST_F(TowerRecordsTest, TeamMembership) {
    // A member is an id, a name and a nested array, which getSlot gives access to after loading.
    auto member = [](int id, const char* name) {
        return Array::createWith({box(id), ArrayFactory::objectMake(name), ints({0, 1, 1, 55})});
    };
    ZuduiTeam* team = ZuduiTeam::create();
    EXPECT_FALSE(team->isInTeam(0));
    // The sixth element is the member list. Its null marker is skipped, so three elements give two
    // members.
    team->loadFromPack(Array::createWith(
        {box(31), box(2), box(200001), box(0), box(0),
         Array::createWith({member(200001, "Zhao Yun"), NullObject::create(), member(200002, "Liu Mei")})}));
    EXPECT_EQ(team->getTeamId(), 31);
    ASSERT_EQ(team->getMembers()->count(), 2u);
    EXPECT_TRUE(team->isInTeam(200002));
    EXPECT_FALSE(team->isInTeam(200003));
    auto* first = engine::as<ZuduiPlayer>(team->getMembers()->objectAt(0));
    EXPECT_EQ(first->getName(), "Zhao Yun");
    ASSERT_NE(first->getSlot(), nullptr);

    // A team without a member list is an empty team.
    team->loadFromPack(ints({31, 2, 200001, 0, 0}));
    EXPECT_EQ(team->getMembers()->count(), 0u);
    // The id 200001 is still the third number of this packet, so membership is decided by the
    // member list alone.
    EXPECT_FALSE(team->isInTeam(200001));
}

}  // namespace
