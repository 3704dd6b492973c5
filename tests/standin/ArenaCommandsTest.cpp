/*
 * Plays the arena commands over the game-data connection and checks both the replies and the
 * player state the world keeps. A challenge takes two steps: loading the fight data makes the
 * server record a result, and ARENA.FIGHT_POS then settles that record, so fight() has to come
 * first. The helpers that read and set resources go straight to the world instead of through a
 * command, which gives the tests a second view of what a reply claims.
 */
#include <rapidjson/document.h>

#include <string>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player on the arena ladder, over the game-data connection.
class ArenaCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        // Account login, server choice and game-server login build on one another, so the order is
        // fixed. A fatal failure here also keeps the test body from running.
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // The state is lent to the callback, so the number is copied out. It stays 0 if the callback
    // does not run.
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    void setIngots(int ingots) {
        servers->world().changeState(
            kPlayer, [&](rapidjson::Document& state) { return standin::game_state::setResource(state, 2, ingots); });
    }
    /// Loads the fight data of an arena fight against `opponent`, as the fight host does.
    int fight(int opponent) {
        // The reply holds the code at 0 and the recorded result at 2: 1 for a victory, 0 for a
        // defeat. The check is an EXPECT because ASSERT macros need a function returning void.
        rapidjson::Document data = gameData.call("JH.LOAD_FIGHT_DATA", "[" + std::to_string(opponent) + ", 1]");
        EXPECT_EQ(intAt(data, 0), 0) << opponent;
        return intAt(data, 2);
    }
    static std::vector<int> ranks(const rapidjson::Value& list) {
        std::vector<int> out;
        // Column 8 of a ladder row is the rank. The list's order is kept, so a comparison with the
        // result checks the sorting too.
        for (const auto& row : list.GetArray()) out.push_back(row[8].GetInt());
        return out;
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(ArenaCommandsTest, TheSampleMatchesTheShippedTablesAndEveryOpponentHasALineUp) {
    const fs::path data = fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data";
    const rapidjson::Document sample = parseFile(fs::path(STANDIN_WORLD_DIR) / "arena.json");
    const rapidjson::Document ranks = parseFile(data / "sys_arena_reward.json");
    const rapidjson::Document rows = parseFile(data / "sys_arenaexchangereward.json");
    ASSERT_TRUE(sample.IsObject() && ranks.IsArray() && rows.IsArray());
    // Both sizes must agree before the loop, which uses one index for the two arrays.
    ASSERT_EQ(sample["rankRewards"].Size(), ranks.Size());
    for (rapidjson::SizeType i = 0; i < ranks.Size(); ++i) {
        const auto& ours = sample["rankRewards"][i];
        EXPECT_EQ(ours["rankStart"].GetInt(), ranks[i]["rankStart"].GetInt());
        EXPECT_EQ(ours["rankEnd"].GetInt(), ranks[i]["rankEnd"].GetInt());
        ASSERT_EQ(ours["rewards"].Size(), ranks[i]["rewardList"].Size()) << i;
        for (rapidjson::SizeType r = 0; r < ours["rewards"].Size(); ++r) {
            // The sample keeps a reward as a [type, number] pair, the shipped table as an object
            // with named fields.
            EXPECT_EQ(ours["rewards"][r][0].GetInt(), ranks[i]["rewardList"][r]["type"].GetInt());
            EXPECT_EQ(ours["rewards"][r][1].GetInt(), ranks[i]["rewardList"][r]["number"].GetInt());
        }
    }
    ASSERT_EQ(sample["exchange"].Size(), rows.Size());
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(sample["exchange"][i]["id"].GetInt(), rows[i]["id"].GetInt());
        EXPECT_EQ(sample["exchange"][i]["cost"].GetInt(), rows[i]["cost"].GetInt());
        EXPECT_EQ(sample["exchange"][i]["type"].GetInt(), rows[i]["type"].GetInt());
    }
    for (const auto& player : sample["ladder"].GetArray()) {
        const int id = player["id"].GetInt();
        EXPECT_GE(id, 20031);
        EXPECT_LE(id, 20039);
        // The result does not matter here. fight() itself reports an opponent whose fight data
        // does not load, with the id.
        fight(id);
    }
}

TEST_F(ArenaCommandsTest, TheLadderComesAsThoseAboveThenThePlayerAndThoseBelow) {
    rapidjson::Document info = gameData.call("ARENA.GET_INFO", "[]");
    ASSERT_EQ(intAt(info, 0), 0);
    // The five parts are the code, the player's own arena values, the ranks above, the player with
    // the ranks below, and the countdown to the next rank reward.
    ASSERT_EQ(info.Size(), 5u);
    EXPECT_EQ(info[1][0].GetInt(), 150);
    EXPECT_EQ(info[1][6].GetInt(), 1);  // the rank reward is ready
    EXPECT_EQ(ranks(info[2]), (std::vector<int>{120, 134, 135, 140, 145, 148, 149}));
    EXPECT_EQ(ranks(info[3]), (std::vector<int>{150, 152, 155}));
    EXPECT_EQ(info[3][0][0].GetInt(), kPlayer);
    EXPECT_STREQ(info[3][0][1].GetString(), "Lin Feng");
}

TEST_F(ArenaCommandsTest, AChallengeSettlesTheRecordedResultOnceAndStartsTheCooldown) {
    // No fight loaded: nothing to settle, whatever the client says.
    EXPECT_NE(intAt(gameData.call("ARENA.FIGHT_POS", "[135, 20033, 1]"), 0), 0);
    ASSERT_EQ(fight(20033), 1);  // weaker than the sample player
    // The client's claim of a defeat does not change the server's own result.
    rapidjson::Document won = gameData.call("ARENA.FIGHT_POS", "[135, 20033, 0]");
    ASSERT_EQ(intAt(won, 0), 0);
    ASSERT_EQ(won.Size(), 9u);
    EXPECT_EQ(won[1][0].GetInt(), 135);
    EXPECT_GT(won[1][2].GetInt(), 0);  // the cool-down runs
    EXPECT_EQ(won[1][3].GetInt(), 9);
    // Prestige: the sample starts with 1200 and the victory adds the 30 reported in element 2.
    EXPECT_EQ(won[1][4].GetInt(), 1230);
    EXPECT_EQ(won[2].GetInt(), 30);
    // The ladder keeps its ten ranks and only the split moves: from seven above and three from the
    // player down, to two and eight. Rank 150 is still listed, now below the player.
    EXPECT_EQ(ranks(won[3]), (std::vector<int>{120, 134}));
    EXPECT_EQ(ranks(won[4]), (std::vector<int>{135, 140, 145, 148, 149, 150, 152, 155}));
    EXPECT_EQ(won[5].GetInt(), 1);
    EXPECT_STREQ(won[6].GetString(), "Wu Song");
    EXPECT_EQ(won[7].GetInt(), 40);
    EXPECT_EQ(won[8][0].GetInt(), 0);
    // The same fight does not settle twice, and the cool-down keeps the next one out.
    EXPECT_NE(intAt(gameData.call("ARENA.FIGHT_POS", "[135, 20033, 1]"), 0), 0);
    fight(20037);
    EXPECT_NE(intAt(gameData.call("ARENA.FIGHT_POS", "[150, 20033, 1]"), 0), 0);
}

TEST_F(ArenaCommandsTest, ClearingTheCooldownChargesTheServersPriceOrRefusesWith18) {
    EXPECT_NE(intAt(gameData.call("ARENA.CLEAR_CD", "[]"), 0), 0);  // nothing to clear
    ASSERT_EQ(fight(20035), 0);                                     // stronger: a defeat
    // The reverse of the claim in the victory test: the client says 1, the server recorded 0, and
    // the reply reports the defeat.
    rapidjson::Document lost = gameData.call("ARENA.FIGHT_POS", "[145, 20035, 1]");
    ASSERT_EQ(intAt(lost, 0), 0);
    EXPECT_EQ(lost[5].GetInt(), 0);
    EXPECT_EQ(lost[1][0].GetInt(), 150);  // a defeat keeps the rank
    // One ingot is just short of the price of two, so the refusal code 18 is tested right at its
    // edge.
    setIngots(1);
    EXPECT_EQ(intAt(gameData.call("ARENA.CLEAR_CD", "[]"), 0), 18);
    setIngots(100);
    rapidjson::Document cleared = gameData.call("ARENA.CLEAR_CD", "[]");
    ASSERT_EQ(intAt(cleared, 0), 0);
    EXPECT_EQ(cleared[1][2].GetInt(), 0);
    EXPECT_EQ(cleared[1][5].GetInt(), 1);
    // The change is a resource type followed by a signed difference: type 2, minus 2. From 100
    // ingots that leaves the 98 read from the world below.
    EXPECT_EQ(cleared[2][0].GetInt(), 2);
    EXPECT_EQ(cleared[2][1].GetInt(), -2);
    EXPECT_EQ(resource(2), 98);
}

TEST_F(ArenaCommandsTest, TheRankRewardPaysTheRowOfTheRankOnce) {
    // Taken before the claim, so that the expected total does not depend on the sample's balance.
    const int coins = resource(1);
    rapidjson::Document reward = gameData.call("ARENA.GET_RANK_REWARD", "[]");
    ASSERT_EQ(intAt(reward, 0), 0);
    ASSERT_EQ(reward[1].Size(), 3u);  // rank 150: ingots, coins, prestige
    EXPECT_EQ(reward[1][1][0].GetInt(), 1);
    // Element 2 of a reward entry is the new total, not the amount paid.
    EXPECT_EQ(reward[1][1][2].GetInt(), coins + 10000);
    EXPECT_EQ(reward[1][2][0].GetInt(), 33);
    // 1200 prestige at the start plus the 100 of this reward row. Element 6, the ready flag that
    // ARENA.GET_INFO gave as 1, drops to 0, and a second claim is refused.
    EXPECT_EQ(reward[2][4].GetInt(), 1300);
    EXPECT_EQ(reward[2][6].GetInt(), 0);
    EXPECT_EQ(resource(1), coins + 10000);
    EXPECT_NE(intAt(gameData.call("ARENA.GET_RANK_REWARD", "[]"), 0), 0);
    rapidjson::Document info = gameData.call("ARENA.GET_INFO", "[]");
    EXPECT_GT(info[4].GetInt(), 0);  // the next one counts down
}

TEST_F(ArenaCommandsTest, AnExchangeChargesThePrestigeOfTheCountAndRefusesWith30004) {
    // The parameters are the row's id and the count. The calls in this test share one prestige
    // balance, so their order matters: 1200 - 600 leaves 600, and the chest for 400 leaves 200.
    rapidjson::Document coins = gameData.call("ARENA.EXCHANGE_REWARD", "[2, 2]");  // 2 x 300
    ASSERT_EQ(intAt(coins, 0), 0);
    EXPECT_EQ(coins[1].GetInt(), 25);
    EXPECT_EQ(coins[2][0][0].GetInt(), 1);
    // The amount covers the whole count: two times 20000 coins.
    EXPECT_EQ(coins[2][0][1].GetInt(), 40000);
    EXPECT_EQ(coins[3][4].GetInt(), 600);
    rapidjson::Document cards = gameData.call("ARENA.EXCHANGE_REWARD", "[6, 1]");  // the hero chest
    ASSERT_EQ(intAt(cards, 0), 0);
    EXPECT_EQ(cards[1].GetInt(), 30);
    ASSERT_EQ(cards[2].Size(), 1u);
    EXPECT_EQ(cards[2][0][3][1].GetInt(), 2101);
    EXPECT_EQ(cards[2][0][3][7].GetInt(), 10003);
    EXPECT_EQ(cards[3][4].GetInt(), 200);
    // The 200 prestige left by the two purchases does not pay for row 3. Moved to the front, this
    // call would meet the full balance.
    EXPECT_EQ(intAt(gameData.call("ARENA.EXCHANGE_REWARD", "[3, 1]"), 0), 30004);
    // A count of zero and an unknown row must fail too, but their exact codes are left open.
    EXPECT_NE(intAt(gameData.call("ARENA.EXCHANGE_REWARD", "[2, 0]"), 0), 0);
    EXPECT_NE(intAt(gameData.call("ARENA.EXCHANGE_REWARD", "[99, 1]"), 0), 0);
}

}  // namespace
}  // namespace standin_testing
