/*
 * Checks the player records for VIP standing, items, shop draws and settings by loading them from
 * arrays shaped like the server's and reading them back through their getters. Fields are found by
 * position in those arrays, so the order of the elements in each test is part of what is tested.
 * Several tests load or put a second time to show whether old contents are replaced, updated in
 * place or dropped. Missing, short or wrong-typed input must give neutral values rather than fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerFixture.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserItemInfo.h"
#include "data/UserSettingData.h"
#include "data/UserVipInfo.h"

using namespace engine;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class VipShopItemRecordsTest : public player_test::PlayerTest {};

// Shipped VIP levels 0 to 6: totals 0, 60, 300, 1000, 3000, 6000, 10000; extra formation
// slots 0, 0, 0, 0, 1, 1, 1.
UserVipInfo* vip(int total, int level, std::initializer_list<int> claimed = {}) {
    UserVipInfo* info = UserVipInfo::create();
    // By position: the total is element 1, the level element 2 and the claimed levels a nested
    // list at element 3. The level is passed on its own and is not worked out from the total, so a
    // test can pair any two values.
    info->loadFromServerData(Array::createWith(
        {Integer::create(0), Integer::create(total), Integer::create(level), ints(claimed), Integer::create(0)}));
    return info;
}

TEST_F(VipShopItemRecordsTest, ProgressAndRewards) {
    // Level 4 starts at 3000, so a total of 1200 leaves 3000 - 1200 = 1800 to go.
    UserVipInfo* v3 = vip(1200, 3, {1, 2});
    EXPECT_EQ(valuesOf(v3->get_VipProgress()), (std::vector<int>{1200, 3000}));
    EXPECT_EQ(v3->getNextLvNeed(), 1800);
    struct Case {
        int level;
        int state;
    };
    // State 2 is a claimed level, 1 a level reached but not claimed, and 0 a level above the
    // player's own. Level 0 counts as reached too.
    for (const Case& c : std::vector<Case>{{1, 2}, {2, 2}, {3, 1}, {4, 0}, {0, 1}})
        EXPECT_EQ(v3->canGetRewards(c.level), c.state) << c.level;

    // At the last level there is no next total to aim for, so the player's own total stands on
    // both sides and nothing is left to earn.
    UserVipInfo* top = vip(12000, 6);
    EXPECT_EQ(top->getNextLvNeed(), 0);
    EXPECT_EQ(valuesOf(top->get_VipProgress()), (std::vector<int>{12000, 12000}));

    // Level 40 is outside the shipped table. Limits then read 0 and the next unlocking level reads
    // -1.
    UserVipInfo* unknown = vip(0, 40);
    EXPECT_EQ(unknown->getBuyItemLimit(11), 0) << "no row";
    EXPECT_EQ(unknown->canResetChuangguan(), 0);
    EXPECT_EQ(unknown->getNextVipUnlockForm(), -1);
    EXPECT_TRUE(vip(0, 0)->getClaimedLevels()->empty());
    UserVipInfo* noList = UserVipInfo::create();
    // Element 3 is a plain number here instead of a list, and the getter must still return a list
    // object.
    noList->loadFromServerData(ints({0, 1, 1, 5}));
    ASSERT_NE(noList->getClaimedLevels(), nullptr) << "a list is always there";
}

TEST_F(VipShopItemRecordsTest, PrivilegesOfTheLevel) {
    UserVipInfo* v1 = vip(60, 1);
    EXPECT_EQ(v1->getBuyItemLimit(1), 7);
    EXPECT_EQ(v1->getBuyItemLimit(11), 3);
    EXPECT_EQ(v1->getBuyItemLimit(12), 3);
    EXPECT_EQ(v1->getBuyItemLimit(2), 0);
    EXPECT_EQ(v1->getYuanbaofanhuanLimit(), 100);
    EXPECT_EQ(vip(300, 2)->canResetChuangguan(), 1);
    // Levels 1 to 3 have no extra slots, so the first level that offers more than level 1 is 4.
    EXPECT_EQ(v1->getNextVipUnlockForm(), 4);
    EXPECT_EQ(vip(3000, 4)->getNextVipUnlockForm(), -1) << "no level has more slots than level 4";
}

TEST_F(VipShopItemRecordsTest, Items) {
    UserItemData* items = UserItemData::create();
    // Each entry is an id and count pair. The bare 3 in the middle is not a pair and is passed
    // over, which leaves two items.
    items->loadFromServerPack(Array::createWith({ints({5, 2}), Integer::create(3), ints({1, 4})}));
    EXPECT_EQ(items->getItems()->size(), 2);
    EXPECT_EQ(items->getItemInfoById(5)->getCount(), 2);

    UserItemInfo* missing = items->getItemInfoById(9);
    EXPECT_EQ(missing->getCount(), 0);
    EXPECT_EQ(missing->getItemId(), 9);
    EXPECT_NE(items->getItemInfoById(9), missing) << "a new object each time, never stored";
    EXPECT_FALSE(items->getItems()->containsKey(9));

    items->putNewItemBuyInfo(UserItemInfo::createWith(5, 7));
    EXPECT_EQ(items->getItemInfoById(5)->getCount(), 7);
    // A null pack empties the store instead of leaving the old items in it.
    items->loadFromServerPack(nullptr);
    EXPECT_EQ(items->getItems()->size(), 0);
}

TEST_F(VipShopItemRecordsTest, ShopDraws) {
    UserBuyShopCardData* draws = UserBuyShopCardData::create();
    draws->loadFromServerData(Array::createWith({ints({1, 0, 0, 30, 0}), ints({2, 1, 0, 0, 5})}));
    UserBuyShopCardInfo* held = draws->getBuyInfoByUserCardId(1);
    UserBuyShopCardInfo* update = UserBuyShopCardInfo::create();
    update->fromArray(ints({1, 1, 1, 0, 1}));
    // Id 1 is already held, so the result is false and the new values are written into the held
    // record. Pointers taken earlier stay valid and show the change: seconds go from 30 to 0.
    EXPECT_FALSE(draws->putNewBuyInfo(update));
    EXPECT_EQ(draws->getBuyInfoByUserCardId(1), held);
    EXPECT_EQ(held->getSeconds(), 0);
    EXPECT_EQ(held->getInt4(), 1);
    UserBuyShopCardInfo* fresh = UserBuyShopCardInfo::create();
    // Only the id is given. The seconds start at 0, as the two timer runs below bring them to 2.
    fresh->fromArray(ints({3}));
    EXPECT_TRUE(draws->putNewBuyInfo(fresh));
    draws->onlineTimerRun();
    draws->onlineTimerRun();
    EXPECT_EQ(held->getSeconds(), 2);
    EXPECT_EQ(draws->getBuyInfoByUserCardId(3)->getSeconds(), 2);
    EXPECT_EQ(draws->getBuyInfoByUserCardId(4), nullptr);
}

TEST_F(VipShopItemRecordsTest, Settings) {
    UserSettingData* settings = UserSettingData::create();
    // Settings are numbered from 1, so the first element is setting 1 and the second is setting 2.
    // Setting 3 has no element and reads 0.
    settings->loadFromServerData(ints({1, 0}));
    EXPECT_TRUE(settings->isOpen(1));
    EXPECT_FALSE(settings->isOpen(2));
    EXPECT_FALSE(settings->isOpen(3));
    EXPECT_EQ(settings->getValue(3), 0);
    settings->setValue(2, 1);
    EXPECT_TRUE(settings->isOpen(2));
    settings->setValue(1, 2);
    EXPECT_FALSE(settings->isOpen(1)) << "open means exactly 1";
    // The skipped text still takes up its place, so the 1 after it lands on setting 2.
    settings->loadFromServerData(Array::createWith({String::create("x"), Integer::create(1)}));
    EXPECT_EQ(settings->getValue(1), 0) << "emptied first; a wrong-typed value is skipped";
    EXPECT_TRUE(settings->isOpen(2));
}

}  // namespace
