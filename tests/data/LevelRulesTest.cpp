#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RootServices.h"
#include "data/FuncLogic.h"
#include "data/GameConfigManager.h"
#include "data/PlayerFixture.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserResourceData.h"

using namespace engine;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

std::vector<std::string> g_messages;
void recordMessage(const std::string& text) { g_messages.push_back(text); }

class LevelRulesTest : public player_test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        g_messages.clear();
        RootServices::install({.floatingMsg = &recordMessage});
    }
    void TearDown() override {
        RootServices::install({});
        PlayerTest::TearDown();
    }

    UserCardInfo* addCard(int userCardId, int type, int cardId, int level = 1, int stage = 1, int inAttack = 0) {
        UserCardInfo* card = UserCardGenerator::generateUserCard(
            ints({0, userCardId, level, 0, inAttack, 0, type, cardId, 0, 0, 0, 0, stage, 0}));
        user()->getUserCardData()->putNewCard(card);
        return card;
    }
};

std::vector<std::vector<int>> pairsOf(const Array* pairs) {
    std::vector<std::vector<int>> out;
    for (const Object* pair : *pairs) out.push_back(valuesOf(as<Array>(pair)));
    return out;
}

TEST_F(LevelRulesTest, BuildingUnlock) {
    struct Case {
        const char* building;
        int level;
        bool open;
    };
    const std::vector<Case> cases = {
        {"jingji", 19, false},     {"jingji", 20, true}, {"jianghu", 1, true}, {"jianghu", 0, false},
        {"chuangguan", 29, false}, {"miji", 5, true},    {"nowhere", 0, true}, {"", 0, true},
    };
    for (const Case& c : cases) {
        setLevel(c.level);
        g_messages.clear();
        EXPECT_EQ(GameConfigManager::checkLevelUnlock(c.building), c.open) << c.building << " " << c.level;
        EXPECT_EQ(g_messages.size(), c.open ? 0u : 1u);
    }
    setLevel(19);
    g_messages.clear();
    GameConfigManager::checkLevelUnlock("jingji");
    EXPECT_EQ(g_messages, (std::vector<std::string>{"20[tqd_78]"}));
    EXPECT_EQ(GameConfigManager::buildingUnlockData("banghui"), 15);
    EXPECT_EQ(GameConfigManager::buildingUnlockData("qiangqin"), 6);

    RootServices::install({});
    EXPECT_FALSE(GameConfigManager::checkLevelUnlock("jingji")) << "without a message seam it still refuses";

    GlobalData::user = nullptr;
    EXPECT_EQ(GameConfigManager::playerLevel(), 0);
    EXPECT_FALSE(GameConfigManager::checkLevelUnlock("biwu"));
    GlobalData::user = user();
}

TEST_F(LevelRulesTest, FormationSlots) {
    struct Case {
        int level;
        std::vector<std::vector<int>> pairs;
    };
    const std::vector<Case> cases = {
        {-5, {{1, 2}, {5, 3}}},        {0, {{1, 2}, {5, 3}}},
        {1, {{1, 2}, {5, 3}}},         {5, {{1, 2}, {5, 3}}},
        {6, {{5, 3}, {10, 4}}},        {10, {{5, 3}, {10, 4}}},
        {449, {{400, 19}, {450, 20}}}, {450, {{400, 19}, {450, 20}}},
        {451, {{450, 20}, {450, 20}}}, {100000, {{450, 20}, {450, 20}}},
    };
    for (const Case& c : cases) {
        setLevel(c.level);
        EXPECT_EQ(pairsOf(GameConfigManager::getUserFormationGridMaxCount()), c.pairs) << c.level;
    }
}

TEST_F(LevelRulesTest, DiscipleSlots) {
    struct Case {
        int level;
        double slots;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {68, 0}, {69, 1}, {99, 2}, {498, 5}, {499, 6}, {600, 6}}) {
        setLevel(c.level);
        EXPECT_EQ(GameConfigManager::getUserTudiMaxCount(), c.slots) << c.level;
    }
}

TEST_F(LevelRulesTest, ExchangeReward) {
    struct Case {
        int level;
        int coins;
    };
    for (const Case& c : std::vector<Case>{{1, 1000}, {11, 1600}, {0, 1000}, {-3, 1000}, {100, 6940}}) {
        setLevel(c.level);
        EXPECT_EQ(FuncLogic::getDuihuanReward(), c.coins) << c.level;
    }
}

TEST_F(LevelRulesTest, CardSaleValueAndLevelCap) {
    // Shipped rarity prices: 3 -> 1800, 4 -> 3200, 5 -> 5000; stage 1 caps at 20, stage 2 at 30.
    UserCardInfo* a = addCard(1, 5, 10001);
    addCard(2, 5, 10004);
    EXPECT_EQ(FuncLogic::getCardlistPrice(
                  Array::createWith({a, Integer::create(2), Integer::create(99), String::create("x")})),
              1800 + 5000);
    EXPECT_EQ(FuncLogic::getCardlistPrice(Array::create()), 0);
    EXPECT_EQ(FuncLogic::getCardlistPrice(nullptr), 0);

    struct Case {
        int level;
        int stage;
        bool max;
    };
    for (const Case& c :
         std::vector<Case>{{19, 1, false}, {20, 1, true}, {25, 2, false}, {30, 2, true}, {0, 99, true}}) {
        UserCardInfo* card =
            UserCardGenerator::generateUserCard(ints({0, 9, c.level, 0, 0, 0, 5, 10001, 0, 0, 0, 0, c.stage, 0}));
        EXPECT_EQ(FuncLogic::isCardMaxLevel(card), c.max) << c.level << "/" << c.stage;
    }
    EXPECT_FALSE(FuncLogic::isCardMaxLevel(nullptr));
}

TEST_F(LevelRulesTest, CostEntries) {
    user()->setValue(1, 500);
    user()->setValue(2, 150);
    user()->setValue(26, 3);
    addCard(1, 5, 10001);
    addCard(2, 5, 10001);
    addCard(3, 5, 10001, 1, 1, 1);  // in a formation: not counted
    struct Case {
        std::vector<int> entry;
        bool enough;
        std::string name;
    };
    const std::vector<Case> cases = {
        {{1, 500, 0, 0}, true, "500[tqd_30]"},
        {{1, 501, 0, 0}, false, "501[tqd_30]"},
        {{2, 150, 0, 0}, true, "150[tqd_31]"},
        {{26, 4, 0, 0}, false, "4[tqd_45]"},
        {{24, 0, 0, 0}, true, "0[tqd_43]"},
        {{5, 2, 10001, 0}, true, "Bai Yunfei"},
        {{5, 3, 10001, 0}, false, "Bai Yunfei"},
        {{6, 1, 11001, 0}, false, "Qingfeng Sword"},
        {{5, 1, 99999, 0}, false, ""},
        {{30, 1, 2, 0}, true, "Jade Chest"},
        {{11, 999, 0, 0}, true, ""},
        {{13, 999, 0, 0}, true, ""},
    };
    for (const Case& c : cases) {
        const UserResourceData* entry = UserResourceData::createWith(c.entry[0], c.entry[1], c.entry[2], c.entry[3]);
        EXPECT_EQ(FuncLogic::checkResEnough(entry), c.enough) << c.entry[0] << " x" << c.entry[1];
        EXPECT_EQ(FuncLogic::getResName(entry), c.name) << c.entry[0];
    }
    EXPECT_TRUE(FuncLogic::checkResEnough(nullptr));
    EXPECT_EQ(FuncLogic::getResName(nullptr), "");
}

}  // namespace
