#include <gtest/gtest.h>

#include <vector>

#include "core/ArrayFactory.h"
#include "core/NullObject.h"
#include "data/UserLianwuchangData.h"
#include "data/UserLianwuchangInfo.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEFarmInfo.h"
#include "data/UserPVEInfo.h"
#include "engine/base/Array.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::Array;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class PveRecordsTest : public testing_support::EngineTest {};

/// A farm record of chapter 3, local 2, scene 4 with the given per-round counts and values.
Array* farmPacket(std::initializer_list<int> counts, std::initializer_list<int> values, int scene = 4) {
    return Array::createWith({ArrayFactory::objectMake(3), ArrayFactory::objectMake(2), ArrayFactory::objectMake(scene),
                              ints(counts), ints(values)});
}

UserPVEInfo* progress(std::initializer_list<int> values) {
    UserPVEInfo* info = UserPVEInfo::create();
    info->loadFromServerData(ints(values));
    return info;
}

TEST_F(PveRecordsTest, ProgressAnswersThePlaceQueries) {
    UserPVEInfo* info = progress({3, 2, 4, 1, 0, 0});
    EXPECT_EQ(info->getChapterCopy(), 3);
    struct Place {
        int c, l;
        bool canEnter, isNew, isCurrent;
    };
    const std::vector<Place> places{
        {3, 2, true, false, true},  {3, 3, false, true, false}, {2, 9, true, false, false},
        {3, 1, true, false, false}, {4, 1, false, true, false}, {1, 1, true, false, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << p.c << "," << p.l);
        EXPECT_EQ(info->canEnter(p.c, p.l), p.canEnter);
        EXPECT_EQ(info->isNew(p.c, p.l), p.isNew);
        EXPECT_EQ(info->isCurrent(p.c, p.l), p.isCurrent);
    }
    EXPECT_TRUE(info->canEnterScene(3, 2, 4));
    EXPECT_FALSE(info->canEnterScene(3, 2, 5));
    EXPECT_TRUE(info->canEnterScene(3, 1, 9));
}

TEST_F(PveRecordsTest, FarmingIsStrictlyBeforeTheFurthestRoundUnlessAllCleared) {
    UserPVEInfo* info = progress({3, 2, 4, 1, 0, 0});
    struct Round {
        int c, l, s, r;
        bool farming;
    };
    const std::vector<Round> rounds{
        {3, 2, 4, 1, false}, {3, 2, 3, 5, true}, {3, 2, 4, 2, false}, {2, 9, 9, 9, true}, {3, 3, 1, 1, false}};
    for (const Round& r : rounds) EXPECT_EQ(info->isFarming(r.c, r.l, r.s, r.r), r.farming) << r.c << r.l << r.s << r.r;

    UserPVEInfo* cleared = progress({3, 2, 4, 1, 0, 1});
    EXPECT_TRUE(cleared->isFarming(3, 2, 4, 1));
    EXPECT_TRUE(cleared->isFarming(9, 9, 9, 9));
    EXPECT_FALSE(cleared->isCurrent(3, 2));
}

TEST_F(PveRecordsTest, RewardMultipleFollowsTheReplayCount) {
    UserPVEInfo* info = progress({3, 2, 4, 1, 0, 0});
    UserPVEFarmData* farms = UserPVEFarmData::create();
    farms->updateFarmInfo(farmPacket({0, 1, 2, 5}, {}, 3));
    struct Case {
        int s, r;
        float multiple;
    };
    const std::vector<Case> cases{
        {4, 1, 1.0f},      // not replayed: the furthest round itself
        {2, 1, 2.0f},      // replayed, but the scene has no farm record
        {3, 1, 2.0f},      // count 0
        {3, 2, 4.0f},      // count 1
        {3, 3, 10000.0f},  // count 2 reaches the cap
        {3, 4, 10000.0f},  // beyond the cap
        {3, 9, 2.0f},      // a round the record does not list counts 0
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(info->getRewardMultiple(3, 2, c.s, c.r, farms), c.multiple) << c.s << c.r;
    EXPECT_FLOAT_EQ(info->getRewardMultiple(3, 2, 3, 2, nullptr), 2.0f);
}

TEST_F(PveRecordsTest, CurrentRoundOfAReplay) {
    struct Case {
        std::vector<int> counts;
        int round, count;
    };
    const std::vector<Case> cases{
        {{}, 1, 0},        {{0, 0}, 1, 0},    {{1, 0, 0}, 2, 0}, {{1, 1, 1}, 1, 1},
        {{2, 2, 1}, 3, 1}, {{2, 1, 1}, 2, 1}, {{2, 2}, 2, 2},    {{3}, 0, 0},
    };
    for (const Case& c : cases) {
        auto* counts = Array::create();
        for (int v : c.counts) counts->add(ArrayFactory::objectMake(v));
        UserPVEFarmInfo* farm = UserPVEFarmInfo::create();
        farm->loadFromServerData(Array::createWith({ArrayFactory::objectMake(1), ArrayFactory::objectMake(1),
                                                    ArrayFactory::objectMake(1), counts, ints({7, 8, 9})}));
        const std::vector<int> current = valuesOf(farm->get_CurrentRoundInfo());
        ASSERT_EQ(current.size(), 3u);
        EXPECT_EQ(current[0], c.round) << testing::PrintToString(c.counts);
        EXPECT_EQ(current[1], c.count) << testing::PrintToString(c.counts);
        // The value of a round the counts do not list is 0, like its count.
        const bool listed = c.round >= 1 && c.round <= static_cast<int>(c.counts.size());
        EXPECT_EQ(current[2], listed ? 6 + c.round : 0) << testing::PrintToString(c.counts);
    }
}

TEST_F(PveRecordsTest, RoundInfoIsBoundsChecked) {
    UserPVEFarmInfo* farm = UserPVEFarmInfo::create();
    farm->loadFromServerData(farmPacket({2, 1, 0}, {5}));
    EXPECT_EQ(farm->getKey(), "3_2_4");
    EXPECT_EQ(valuesOf(farm->get_RoundInfo(1)), (std::vector<int>{2, 5}));
    EXPECT_EQ(valuesOf(farm->get_RoundInfo(2)), (std::vector<int>{1, 0}));  // values list shorter
    for (int n : {0, -1, 4, 1 << 30}) EXPECT_EQ(valuesOf(farm->get_RoundInfo(n)), (std::vector<int>{0, 0})) << n;

    // Lists of the wrong kind or holding other things read as zero counts.
    UserPVEFarmInfo* odd = UserPVEFarmInfo::create();
    odd->loadFromServerData(
        Array::createWith({ArrayFactory::objectMake(1), ArrayFactory::objectMake("x"), ArrayFactory::objectMake(1),
                           NullObject::create(), Array::createWith({ArrayFactory::objectMake("y")})}));
    EXPECT_EQ(odd->getRoundCounts(), nullptr);
    EXPECT_EQ(valuesOf(odd->get_CurrentRoundInfo()), (std::vector<int>{1, 0, 0}));
}

TEST_F(PveRecordsTest, FarmStoreReloadsExactlyAndUpdatesByKey) {
    UserPVEFarmData* farms = UserPVEFarmData::create();
    farms->loadFromServerData(
        Array::createWith({farmPacket({1}, {}, 1), farmPacket({1}, {}, 2), farmPacket({1}, {}, 3)}));
    EXPECT_EQ(farms->getFarmInfos()->size(), 3);

    farms->loadFromServerData(Array::createWith({farmPacket({2}, {}, 2), NullObject::create()}));
    EXPECT_EQ(farms->getFarmInfos()->size(), 1);
    EXPECT_EQ(farms->getUserPVEFarmInfo(3, 2, 1), nullptr);
    ASSERT_NE(farms->getUserPVEFarmInfo(3, 2, 2), nullptr);

    farms->updateFarmInfo(farmPacket({0, 2}, {}, 2));
    EXPECT_EQ(farms->getFarmInfos()->size(), 1);
    EXPECT_EQ(farms->getUserPVEFarmInfo(3, 2, 2)->getRoundCount(2), 2);
    farms->updateFarmInfo(NullObject::create());
    farms->loadFromServerData(nullptr);
    EXPECT_EQ(farms->getFarmInfos()->size(), 1);
    EXPECT_EQ(farms->getMaxFarmSceneInLocal(3, 2), nullptr);
}

TEST_F(PveRecordsTest, TrainingGroundSlots) {
    UserLianwuchangData* grounds = UserLianwuchangData::create();
    grounds->loadFromServerData(Array::createWith({ints({0, 11, 0, 2, 1}), ints({0, 12, 0, 0, 0})}));
    EXPECT_EQ(grounds->getInfos()->size(), 2);
    EXPECT_EQ(grounds->getLianwuchanginfo(11)->getInt(3), 2);

    grounds->setInfo(ints({0, 11, 0, 3, 2}));
    EXPECT_EQ(grounds->getLianwuchanginfo(11)->getInt(3), 3);

    UserLianwuchangInfo* fresh = grounds->getLianwuchanginfo(40);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getGroundId(), 40);
    for (std::size_t i : {0u, 2u, 3u, 4u}) EXPECT_EQ(fresh->getInt(i), 0);
    EXPECT_EQ(grounds->getLianwuchanginfo(40), fresh);  // stored
    EXPECT_EQ(grounds->getInfos()->size(), 3);
}

TEST_F(PveRecordsTest, ReadersKeepTheRecordWithoutAnArray) {
    UserPVEInfo* info = progress({3, 2, 4, 1, 7, 0});
    info->loadFromServerData(nullptr);
    info->loadFromServerData(NullObject::create());
    info->loadFromServerData(ArrayFactory::objectMake(5));
    EXPECT_EQ(info->getInt4(), 7);
    // A short or mistyped array changes only what it carries.
    info->loadFromServerData(Array::createWith({ArrayFactory::objectMake(5), ArrayFactory::objectMake("x")}));
    EXPECT_EQ(info->getChapter(), 5);
    EXPECT_EQ(info->getLocal(), 2);
    EXPECT_EQ(info->getChapterCopy(), 5);
}

}  // namespace
