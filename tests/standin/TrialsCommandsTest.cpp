#include <rapidjson/document.h>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player in the game, over the game-data connection.
class TrialsCommandsTest : public StandinTest {
protected:
    // Each step builds on the one before. A failed ASSERT here keeps the test body from running at
    // all.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // Stays 0 when readState never runs the callback.
    int coins() const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, 1); });
        return value;
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(TrialsCommandsTest, TheListsCarryTheTrialsAndTheGroundsWithTheirLocks) {
    rapidjson::Document events = gameData.call("HD.GET_LILIANDATA", "[]");
    ASSERT_TRUE(events.IsArray());
    ASSERT_EQ(events.Size(), 3u);
    EXPECT_EQ(events[0][5].GetInt(), 3);
    EXPECT_EQ(events[1][5].GetInt(), 6);
    EXPECT_EQ(events[2][5].GetInt(), 18);
    rapidjson::Document info = gameData.call("HD.GET_LIANWUCHANGINFO", "[]");
    ASSERT_TRUE(info.IsArray());
    ASSERT_EQ(info[0].Size(), 3u);
    EXPECT_EQ(info[0][0].Size(), 12u);
    EXPECT_EQ(info[0][0][7].Size(), 3u) << "three bosses";
    EXPECT_EQ(info[0][0][9].GetInt(), 1);
    EXPECT_EQ(info[0][1][9].GetInt(), 0) << "VIP-locked";
    EXPECT_EQ(info[0][2][9].GetInt(), 0) << "level-locked";
    EXPECT_EQ(info[1][0][4].GetInt(), 0);
}

TEST_F(TrialsCommandsTest, EntriesAreRefusedByTheirCodes) {
    // The refused entries come first on purpose: they must not use up any of the day's three
    // entries, which the loop below still needs in full.
    EXPECT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[2]"), 0), 90001);
    EXPECT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[3]"), 0), 90003);
    EXPECT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[9]"), 0), 1);
    // Three entries a day: each chain is started and then given up at its first boss.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[1]"), 0), 0);
    EXPECT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[1]"), 0), 90002);
}

TEST_F(TrialsCommandsTest, ReportsCountOnlyForTheBossHandedOutAndWalkTheChain) {
    EXPECT_EQ(intAt(gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 101]"), 0), 90005) << "not entered";
    ASSERT_EQ(intAt(gameData.call("HD.USER_ENTERLIANWUCHANG", "[1]"), 0), 0);
    EXPECT_EQ(intAt(gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 102]"), 0), 90005) << "not the boss due";
    // Taken after the two refused reports, so the 500 coins checked below belong to boss 101
    // alone.
    const int before = coins();
    rapidjson::Document first = gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 101]");
    ASSERT_EQ(intAt(first, 0), 0);
    EXPECT_EQ(first[2].GetInt(), 1);
    EXPECT_EQ(first[4][4].GetInt(), 1);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(intAt(gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 101]"), 0), 90005) << "reported once";
    // The repeated report of 101 was refused without moving the chain, so 102 is still the boss
    // due.
    ASSERT_EQ(intAt(gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 102]"), 0), 0);
    rapidjson::Document last = gameData.call("HD.USER_FIGHTLIANWUCHANG", "[1, 103]");
    ASSERT_EQ(intAt(last, 0), 0);
    EXPECT_EQ(last[2].GetInt(), -1) << "the chain is done";
    EXPECT_EQ(last[3].Size(), 2u);
    EXPECT_EQ(last[4][4].GetInt(), 0);
}

}  // namespace
}  // namespace standin_testing
