#include <gtest/gtest.h>

#include <vector>

#include "core/NullObject.h"
#include "data/PlayerInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserBaseData.h"
#include "data/UserRankInfo.h"
#include "data/UserSimpleInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::ints;

namespace {

class ProfileRecordsTest : public EngineTest {};

Array* profile(int id, const char* name) {
    return Array::createWith({Integer::create(id), String::create(name), Integer::create(3), Integer::create(1),
                              String::create("sig"), String::create("t5"), String::create("http://p/x.png")});
}

TEST_F(ProfileRecordsTest, ProfileFields) {
    UserBaseData* base = UserBaseData::create();
    base->loadPacket(profile(7, "Ming"));
    EXPECT_EQ(base->getPlayerId(), 7);
    EXPECT_EQ(base->getName(), "Ming");
    EXPECT_EQ(base->getPortraitId(), 3);
    EXPECT_EQ(base->getSex(), 1);
    EXPECT_EQ(base->getSignature(), "sig");
    EXPECT_EQ(base->getCustomPortrait(), "http://p/x.png");
    base->loadPacket(Array::createWith({String::create("8"), Integer::create(9)}));
    EXPECT_EQ(base->getPlayerId(), 7) << "a wrong-typed element keeps its field";
    EXPECT_EQ(base->getName(), "Ming");
    base->loadPacket(nullptr);
    EXPECT_EQ(base->getSignature(), "sig");
}

TEST_F(ProfileRecordsTest, HeroFieldsComeFromTheirElements) {
    UserZhuJiaoData* hero = UserZhuJiaoData::create();
    hero->loadFromServerData(ints({100, 101, 102, 103, 104, 105, 106, 107, 108, 109}));
    const std::vector<std::pair<int, int>> fieldToElement = {
        {hero->getInt0(), 0},         {hero->getLevel(), 1},          {hero->getExp(), 2},
        {hero->getInt3(), 3},         {hero->getInt4(), 4},           {hero->getAttackBonus(), 5},
        {hero->getDefenceBonus(), 6}, {hero->getExpToNextLevel(), 7}, {hero->getBagCapacity(), 8},
        {hero->getGuildId(), 9},
    };
    for (const auto& [value, element] : fieldToElement) EXPECT_EQ(value, 100 + element) << element;
}

TEST_F(ProfileRecordsTest, ArenaCooldownAndClearCost) {
    UserArenaRankInfo* arena = UserArenaRankInfo::create();
    arena->loadFromServerData(ints({12, 0, 2, 7, 40, 0, 1}));
    EXPECT_EQ(arena->getRemainCount(), 7);
    EXPECT_EQ(arena->getArenaPoints(), 40);
    for (int expected : {1, 0, 0}) {
        arena->autoRecovery();
        EXPECT_EQ(arena->getRemainCDTime(), expected);
    }
    struct Case {
        int clears;
        int cost;
    };
    for (const Case& c : std::vector<Case>{{0, 2}, {3, 8}, {-1, 0}, {2147483647, 2147483647}}) {
        arena->loadFromServerData(ints({12, 0, 0, 7, 40, c.clears}));
        EXPECT_EQ(arena->getClearCDCost(), c.cost) << c.clears;
    }
}

TEST_F(ProfileRecordsTest, PlayerSummaries) {
    Array* seven = Array::createWith({Integer::create(5), String::create("Lan"), Integer::create(1), Integer::create(0),
                                      Integer::create(10002), String::create(""), Integer::create(3)});
    ArenaOpponentInfo* opponent = ArenaOpponentInfo::create();
    opponent->loadBasePacket(seven);
    EXPECT_EQ(opponent->getName(), "Lan");
    EXPECT_EQ(opponent->getVipLevel(), 3);
    EXPECT_EQ(opponent->getInt7(), 0);
    EXPECT_EQ(opponent->getRank(), 0);

    Array* nine = Array::createWith({Integer::create(5), String::create("Lan"), Integer::create(1), Integer::create(0),
                                     Integer::create(10002), String::create(""), Integer::create(3), Integer::create(4),
                                     Integer::create(17)});
    opponent->loadBasePacket(nine);
    EXPECT_EQ(opponent->getRank(), 17);
    opponent->loadBasePacket(seven);
    EXPECT_EQ(opponent->getRank(), 0) << "a shorter array gives 0 again";

    UserRankInfo* rank = UserRankInfo::create();
    Array* row = Array::create();
    for (int i = 0; i < 18; ++i)
        row->add(i == 11 || i == 17 ? static_cast<Object*>(String::create("t" + std::to_string(i)))
                                    : Integer::create(i * 10));
    rank->loadFromPack(row);
    EXPECT_EQ(rank->getInt(10), 100);
    EXPECT_EQ(rank->getInt(16), 160);
    EXPECT_EQ(rank->getInt(11), 0);
    EXPECT_EQ(rank->getText(17), "t17");
    EXPECT_EQ(rank->getText(3), "");
    EXPECT_EQ(rank->getPowerSum(), 190);
}

TEST_F(ProfileRecordsTest, SimpleInfoResetsTheIdFirst) {
    UserSimpleInfo* info = UserSimpleInfo::create();
    Array* packet = Array::createWith({Integer::create(9), profile(9, "Yun"), ints({0, 1, 2}), Integer::create(1),
                                       Integer::create(0), Bool::create(true), Integer::create(256), Integer::create(0),
                                       Integer::create(0), Integer::create(90), Integer::create(100)});
    info->loadFromPacket(packet);
    EXPECT_EQ(info->getPlayerId(), 9);
    ASSERT_NE(info->getProfile(), nullptr);
    UserBaseData* kept = info->getProfile();
    EXPECT_EQ(kept->getName(), "Yun");
    EXPECT_EQ(info->getRanking()->getInt(2), 2);
    EXPECT_TRUE(info->getFlag(0));
    EXPECT_FALSE(info->getFlag(1));
    EXPECT_TRUE(info->getFlag(2));
    EXPECT_FALSE(info->getFlag(3)) << "the low byte of 256 is 0";
    EXPECT_FALSE(info->getFlag(6));
    EXPECT_EQ(info->getInt10(), 100);
    EXPECT_EQ(info->getInt11(), 0) << "read only when present";

    info->loadFromPacket(NullObject::create());
    EXPECT_EQ(info->getPlayerId(), 0);
    EXPECT_EQ(info->getProfile(), kept) << "the profile is kept";
    info->loadFromPacket(Array::create());
    EXPECT_EQ(info->getProfile()->getName(), "Yun");
    packet->add(Integer::create(11));
    info->loadFromPacket(packet);
    EXPECT_EQ(info->getInt11(), 11);
    EXPECT_EQ(info->getProfile(), kept) << "refilled in place";
}

}  // namespace
