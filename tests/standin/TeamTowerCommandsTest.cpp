#include <rapidjson/document.h>

#include <string>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The tower climber in a team-tower hall, over the game-data connection.
class TeamTowerCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("climber", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10021, "climber"), 0), 0);
        ASSERT_TRUE(gameData.call("CGO.GET_CGDATA", "[]").IsArray());  // the tower element
    }
    /// The next push named `command`, waiting up to `reads` reads of two seconds.
    std::optional<rapidjson::Document> pushNamed(const std::string& command, int reads = 3) {
        for (auto& p : gameData.pushes())
            if (p.command == command) {
                rapidjson::Document out = std::move(p.data);
                p.command.clear();
                return out;
            }
        for (int i = 0; i < reads; ++i) {
            std::optional<WireClient::Reply> reply = gameData.read();
            if (reply && reply->command == command) return std::move(reply->data);
        }
        return std::nullopt;
    }
    int coins() const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, 1); });
        return value;
    }
    static constexpr int kPlayer = 20021;
};

TEST_F(TeamTowerCommandsTest, TheSampleLayersAreTheShippedRowsByPosition) {
    // The hall reads its layer row by position: the ids must run 1..n in both files.
    const fs::path shipped =
        fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data/tower/tower_layer/tower_layer_7_1.json";
    const rapidjson::Document rows = parseFile(shipped);
    const rapidjson::Document sample = parseFile(fs::path(STANDIN_WORLD_DIR) / "team_towers.json");
    ASSERT_TRUE(rows.IsArray());
    ASSERT_TRUE(sample.IsObject());
    ASSERT_EQ(rows.Size(), sample["layers"].Size());
    for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
        EXPECT_EQ(rows[i]["id"].GetInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(sample["layers"][i]["id"].GetInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i]["unlocktowerid"].GetInt(), sample["layers"][i]["unlocktowerid"].GetInt());
        EXPECT_LE(rows[i]["unlocktowerid"].GetInt(), 2);  // a single tower of the sample
    }
}

TEST_F(TeamTowerCommandsTest, TheHallsHoldTheSampleTeamsAndTheLockedLayerRefuses) {
    rapidjson::Document info = gameData.call("CGO.ZD_GETINFO", "[]");
    ASSERT_TRUE(info.IsArray());
    EXPECT_EQ(info[0].GetInt(), 1);
    EXPECT_EQ(info[1][0].GetInt(), 1);
    EXPECT_EQ(info[1][1].GetInt(), 10);
    rapidjson::Document hall = gameData.call("CGO.ZD_GETTEAMLIST", "[1]");
    ASSERT_EQ(intAt(hall, 0), 0);
    ASSERT_EQ(hall[2].Size(), 10u);
    const auto& first = hall[2][0];
    EXPECT_EQ(first[0].GetInt(), 1);
    EXPECT_EQ(first[1].GetInt(), 1);
    EXPECT_EQ(first[2].GetInt(), first[5][0][0].GetInt());  // the leader is the first member
    EXPECT_GE(first[5][0][2][8].GetInt(), 10002);           // a hero card in the member's slot
    // Layer 2 needs the second single tower passed once.
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_GETTEAMLIST", "[2]"), 0), 1);
}

TEST_F(TeamTowerCommandsTest, ANewTeamGetsAStandInThenWinsAndPaysEachOneHisCell) {
    ASSERT_EQ(intAt(gameData.call("CGO.ZD_GETTEAMLIST", "[1]"), 0), 0);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_CHUANGJIAN", "[1, 3]"), 0), 1);  // no hero at position 3
    rapidjson::Document made = gameData.call("CGO.ZD_CHUANGJIAN", "[1, 1]");
    ASSERT_EQ(intAt(made, 0), 0);
    const int team = made[1][0].GetInt();
    EXPECT_EQ(made[1][2].GetInt(), kPlayer);
    EXPECT_STREQ(made[1][5][0][1].GetString(), "Hua Rong");
    // In a team: no second team, no join; the leader neither leaves nor starts alone.
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_CHUANGJIAN", "[1, 2]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_JIARU", "[1, 2, 2]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_LIKAI", "[1, " + std::to_string(team) + "]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_KAISHI", "[1, " + std::to_string(team) + "]"), 0), 1);
    // Not the leader of a sample team: no kick, disband or start there.
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_JIESAN", "[1, 1]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_KAISHI", "[1, 1]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_TIREN", "[1, 1, 20051]"), 0), 1);

    std::optional<rapidjson::Document> joined = pushNamed("CGO.ZD_MEMCHANGE_N");
    ASSERT_TRUE(joined);
    ASSERT_EQ((*joined)[1][5].Size(), 2u);
    const int standIn = (*joined)[1][5][1][0].GetInt();
    EXPECT_GE(standIn, 20051);

    rapidjson::Document fight = gameData.call("CGO.ZD_KAISHI", "[1, " + std::to_string(team) + "]");
    ASSERT_EQ(intAt(fight, 0), 0);
    EXPECT_EQ(fight[1].GetInt(), 1);  // 2568 + a stand-in's attack beats the layer's 1500
    EXPECT_EQ(fight[2].GetInt(), team);
    std::optional<rapidjson::Document> used = pushNamed("CGO.ZD_COSTNUM_N", 1);
    ASSERT_TRUE(used);
    EXPECT_EQ((*used)[0].GetInt(), 1);

    const int before = coins();
    ASSERT_TRUE(gameData.send("CGO.ZD_XUANZE", "[1, " + std::to_string(team) + ", 4]", -1));
    std::optional<rapidjson::Document> rewards = pushNamed("CGO.ZD_GIVEREWARD_N");
    ASSERT_TRUE(rewards);
    const auto& data = *rewards;
    EXPECT_EQ(data[1].Size(), 6u);
    ASSERT_EQ(data[2].Size(), 2u);  // both members' cells with their names
    EXPECT_EQ(data[2][0][0].GetInt(), 4);
    EXPECT_STREQ(data[2][0][1].GetString(), "Hua Rong");
    const auto& mine = data[1][4];
    EXPECT_EQ(data[0][0].GetInt(), mine[0].GetInt());
    EXPECT_EQ(data[0][1].GetInt(), mine[1].GetInt());
    if (mine[0].GetInt() == 1) {
        EXPECT_EQ(coins(), before + mine[1].GetInt());
    }
}

TEST_F(TeamTowerCommandsTest, TheLeaderKicksAndDisbandsAndAMemberLeaves) {
    ASSERT_EQ(intAt(gameData.call("CGO.ZD_GETTEAMLIST", "[1]"), 0), 0);
    rapidjson::Document made = gameData.call("CGO.ZD_CHUANGJIAN", "[1, 2]");
    const std::string team = std::to_string(made[1][0].GetInt());
    std::optional<rapidjson::Document> joined = pushNamed("CGO.ZD_MEMCHANGE_N");
    ASSERT_TRUE(joined);
    const std::string standIn = std::to_string((*joined)[1][5][1][0].GetInt());
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_TIREN", "[1, " + team + ", " + std::to_string(kPlayer) + "]"), 0), 1);
    rapidjson::Document kicked = gameData.call("CGO.ZD_TIREN", "[1, " + team + ", " + standIn + "]");
    ASSERT_EQ(intAt(kicked, 0), 0);
    EXPECT_EQ(kicked[1][5].Size(), 1u);
    rapidjson::Document gone = gameData.call("CGO.ZD_JIESAN", "[1, " + team + "]");
    EXPECT_EQ(intAt(gone, 0), 0);
    EXPECT_EQ(gone[1].GetInt(), made[1][0].GetInt());

    // A sample team of one takes the climber, who may then leave it.
    rapidjson::Document in = gameData.call("CGO.ZD_JIARU", "[1, 2, 1]");
    ASSERT_EQ(intAt(in, 0), 0);
    EXPECT_EQ(in[1][5].Size(), 2u);
    rapidjson::Document out = gameData.call("CGO.ZD_LIKAI", "[1, 2]");
    ASSERT_EQ(intAt(out, 0), 0);
    EXPECT_EQ(out[1][5].Size(), 1u);
    // Out of the hall, nothing is made there.
    gameData.call("CGO.ZD_LEAVEHALL", "[]");
    EXPECT_EQ(intAt(gameData.call("CGO.ZD_CHUANGJIAN", "[1, 1]"), 0), 1);
}

}  // namespace
}  // namespace standin_testing
