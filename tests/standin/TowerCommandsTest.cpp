/*
 * Plays the climber's tower commands against the running servers: redrawing a reward wheel and the
 * nine-card lottery. Replies are checked together with the ingots in the stored world state, so a
 * charge has to be real and not just reported. A separate test holds the sample tower data against
 * the tables shipped with the game. The commands build on each other within a test, so their order
 * matters.
 */
#include <rapidjson/document.h>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The tower climber in the game, over the game-data connection.
class TowerCommandsTest : public StandinTest {
protected:
    // The account login and enterServer come before the game login, which needs the player id they
    // give.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("climber", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10021, "climber"), 0), 0);
    }
    // Reads resource 2 from the server's own state, not from a reply. The number is copied out
    // inside the callback, so nothing refers to the state after readState returns.
    int ingots() const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, 2); });
        return value;
    }
    static constexpr int kPlayer = 20021;
};

TEST_F(TowerCommandsTest, TheTowerSampleMatchesTheShippedTables) {
    const fs::path assets = fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data/tower/tower_layer";
    const rapidjson::Document sample = parseFile(fs::path(STANDIN_WORLD_DIR) / "towers.json");
    ASSERT_TRUE(sample.IsObject());
    for (const auto& tower : sample["towers"].GetArray())
        for (rapidjson::SizeType f = 0; f < 5; ++f) {
            // Floors count from 0 in the sample but from 1 in the file names: tower 1, index 0 is
            // tower_layer_1_1.json.
            const std::string name =
                "tower_layer_" + std::to_string(tower["id"].GetInt()) + "_" + std::to_string(f + 1) + ".json";
            const rapidjson::Document shipped = parseFile(assets / name);
            ASSERT_TRUE(shipped.IsArray()) << name;
            ASSERT_EQ(shipped.Size(), 5u) << name;
            for (rapidjson::SizeType n = 0; n < 5; ++n) {
                const auto& layer = tower["floors"][f][n];
                EXPECT_EQ(layer["boss"].GetInt(), shipped[n]["npcbossid"].GetInt()) << name << " " << n;
                EXPECT_EQ(layer["coins"].GetInt(), shipped[n]["rewardtongqian"].GetInt()) << name << " " << n;
                EXPECT_EQ(layer["exp"].GetInt(), shipped[n]["rewardexp"].GetInt()) << name << " " << n;
            }
        }
}

TEST_F(TowerCommandsTest, RedrawsChargeTheServersPricesAndDrawAmongTheRest) {
    // Tower 2 holds an unclaimed wheel drawn on cell 5.
    const int before = ingots();
    rapidjson::Document first = gameData.call("CGO.CHONGCHOU", "[2]");  // the first costs 5000 coins
    ASSERT_EQ(intAt(first, 0), 0);
    EXPECT_EQ(first[1][0].GetInt(), 1);
    EXPECT_EQ(first[1][1].GetInt(), -5000);
    // Element 4 lists the cells already given up and element 5 is the cell now drawn. The redraw
    // moves 5 into the list, and the new cell must differ from it.
    const auto& record = first[2];
    EXPECT_EQ(record[4].Size(), 1u);
    EXPECT_EQ(record[4][0].GetInt(), 5);
    EXPECT_NE(record[5].GetInt(), 5);
    rapidjson::Document second = gameData.call("CGO.CHONGCHOU", "[2]");  // then 10 ingots
    ASSERT_EQ(intAt(second, 0), 0);
    // Two redraws have been made, but the first took coins, so the ingots are down by 10 only.
    EXPECT_EQ(ingots(), before - 10);
    const int drawn = second[2][5].GetInt();
    // The second draw must avoid both cells given up so far, not just the latest.
    for (const auto& given : second[2][4].GetArray()) EXPECT_NE(given.GetInt(), drawn);
    ASSERT_EQ(intAt(gameData.call("CGO.CHONGCHOU", "[2]"), 0), 0);    // 30 ingots
    EXPECT_EQ(intAt(gameData.call("CGO.CHONGCHOU", "[2]"), 0), 1);    // no fourth price
    EXPECT_EQ(intAt(gameData.call("CGO.CHONGCHOU", "[1]"), 0), 1);    // no wheel in tower 1
    EXPECT_EQ(intAt(gameData.call("CGO.CG_DIAOLUO", "[1]"), 0), 1);   // no recorded win
    EXPECT_EQ(intAt(gameData.call("CGO.RESET_TOWER", "[9]"), 0), 1);  // no such tower
}

TEST_F(TowerCommandsTest, TheLotteryDrawsItsOwnCardAndGrantsIt) {
    rapidjson::Document deal = gameData.call("JIUGONGGE.GET_JIUGONGGE_DATA", "[]");
    ASSERT_EQ(intAt(deal, 0), 1);
    ASSERT_EQ(deal[4].Size(), 9u);
    EXPECT_GT(deal[3].GetInt(), 0);
    const int before = ingots();
    rapidjson::Document draw = gameData.call("JIUGONGGE.CHOUKA", "[0]");  // the price named is not used
    ASSERT_EQ(intAt(draw, 0), 0);
    const int card = draw[1].GetInt();
    // The request named a price of 0, yet 10 ingots are gone: the charge comes from the server.
    EXPECT_EQ(ingots(), before - 10);
    EXPECT_EQ(intAt(gameData.call("JIUGONGGE.CHOUKA", "[10]"), 0), 1);  // one draw at a time
    // The server grants its own pick, whichever card the client names.
    rapidjson::Document granted = gameData.call("JIUGONGGE.CHOUKA_QUEDING", "[1]");
    // A grant answers with a list of one row, while a refusal answers with a code, so the shape is
    // checked before the row is read.
    ASSERT_TRUE(granted.IsArray() && granted.Size() == 1u);
    EXPECT_EQ(granted[0][0].GetInt(), 5);
    EXPECT_EQ(granted[0][3][7].GetInt(), card);
    // The grant used up the pending draw, so confirming again gives nothing more.
    EXPECT_EQ(intAt(gameData.call("JIUGONGGE.CHOUKA_QUEDING", "[1]"), 0), 1);
    rapidjson::Document after = gameData.call("JIUGONGGE.GET_JIUGONGGE_DATA", "[]");
    // Adding up the drawn marks of the nine cards gives 1: the single draw marked one card, and
    // the refused attempts marked none.
    int drawn = 0;
    for (const auto& c : after[4].GetArray()) drawn += c[2].GetInt();
    EXPECT_EQ(drawn, 1);
    rapidjson::Document flip = gameData.call("JIUGONGGE.FANPAI", "[20]");
    ASSERT_EQ(intAt(flip, 0), 0);
    EXPECT_EQ(flip[6].Size(), 9u);
    // A flip deals anew, seen here by the first card no longer being the one of the old deal.
    EXPECT_NE(flip[6][0][0].GetInt(), after[4][0][0].GetInt());
}

}  // namespace
}  // namespace standin_testing
