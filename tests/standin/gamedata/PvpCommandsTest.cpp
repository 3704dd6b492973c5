// The duel and snatch commands: the lists, the permission check and settles that pay by the
// server's own rule from the fight it recorded.
#include <rapidjson/document.h>

#include <string>

#include "../StandinFixture.h"
#include "standin/GameState.h"

namespace {
using namespace standin_testing;
using Code = standin::GameRetCode;

constexpr int kPlayer = 20001;

class PvpCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    int coins() const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, 1); });
        return value;
    }
    /// Loads the fight against `opponent` (type 3) as the fight host does; its result.
    int fight(int opponent) {
        rapidjson::Document reply = gameData.call("JH.LOAD_FIGHT_DATA", Json().add(opponent).add(3).text());
        return intAt(reply, 2);
    }
};

TEST_F(PvpCommandsTest, TheListsHoldTheSampleOpponentsWithEveryLineUp) {
    const rapidjson::Document pve = parseFile(fs::path(STANDIN_WORLD_DIR) / "pve.json");
    for (const char* command : {"FO.GETPVPFORMATION", "BIWU.GET_SUDI"}) {
        SCOPED_TRACE(command);
        rapidjson::Document reply = gameData.call(command, "[]");
        ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
        ASSERT_GT(sizeOf(at(reply, 1)), 0u);
        for (const auto& record : at(reply, 1).GetArray()) {
            ASSERT_EQ(record.Size(), 18u);
            bool lineUp = false;
            for (const auto& o : pve["opponents"].GetArray()) lineUp = lineUp || o["id"].GetInt() == record[0].GetInt();
            EXPECT_TRUE(lineUp) << record[0].GetInt();
        }
    }
    rapidjson::Document found = gameData.call("BIWU.SEARCH", R"(["WOLF"])");
    ASSERT_EQ(sizeOf(at(found, 1)), 1u);
    EXPECT_STREQ(at(found, 1)[0][11].GetString(), "Black Wolf");
    rapidjson::Document holders = gameData.call("FO.GETPVPFORMATION_DUOJING", "[14002, 2]");
    EXPECT_EQ(sizeOf(at(holders, 1)), 3u);
    EXPECT_EQ(sizeOf(at(gameData.call("FO.GETPVPFORMATION_DUOJING", "[14009, 0]"), 1)), 0u);
}

TEST_F(PvpCommandsTest, TheCheckAllowsWithTheShippedTextOrRefuses) {
    rapidjson::Document allowed = gameData.call("BIWU.SHIFOU_NENG_BIWU", "[20041]");
    EXPECT_STREQ(allowed[0].GetString(), "The challenge is accepted.");
    EXPECT_EQ(intAt(allowed, 1), 0);
    EXPECT_EQ(intAt(gameData.call("BIWU.SHIFOU_NENG_BIWU", "[20044]"), 1), 1);  // resting
    EXPECT_EQ(intAt(gameData.call("BIWU.SHIFOU_NENG_BIWU", "[20046]"), 2), 1);  // limit reached
    rapidjson::Document unknown = gameData.call("BIWU.SHIFOU_NENG_BIWU", "[31999]");
    EXPECT_STRNE(unknown[0].GetString(), "The challenge is accepted.");
}

TEST_F(PvpCommandsTest, ASettlePaysByTheRecordedFightWhateverTheClientClaims) {
    // Without a fight loaded there is nothing to settle.
    EXPECT_EQ(sizeOf(gameData.call("BIWU.BIWU_JIESHU", "[99999, 999, 1, 20041]")), 1u);
    // Mu Bai cannot stand against the sample formation: a win of his worth, 320.
    ASSERT_EQ(fight(20041), 1);
    const int before = coins();
    rapidjson::Document won = gameData.call("BIWU.BIWU_JIESHU", "[99999, 999, 0, 20041]");
    ASSERT_EQ(sizeOf(won), 5u);
    EXPECT_EQ(intAt(won, 0), 1);
    EXPECT_EQ(coins(), before + 320);
    EXPECT_EQ(intAt(at(won, 2), 1), 9);  // 3 x three bands begun at level 22
    EXPECT_TRUE(won[4].IsNull());
    // The fight is used up.
    EXPECT_EQ(sizeOf(gameData.call("BIWU.BIWU_JIESHU", "[320, 9, 1, 20041]")), 1u);
    // Su Wan gives a card of the duels' own range.
    ASSERT_EQ(fight(20042), 1);
    rapidjson::Document card = gameData.call("BIWU.BIWU_JIESHU", "[0, 0, 1, 20042]");
    ASSERT_TRUE(card[4].IsArray());
    EXPECT_EQ(intAt(at(card, 4), 1), 2151);
}

TEST_F(PvpCommandsTest, ASnatchWonOverAGiverAddsTheFragment) {
    ASSERT_EQ(fight(20047), 1);
    rapidjson::Document won = gameData.call("BIWU.DUOJING_JIESHU", "[500, 9, 1, 20047, 14002, 2]");
    ASSERT_EQ(sizeOf(won), 5u);
    EXPECT_EQ(intAt(at(won, 1), 1), 0);  // no coins in a snatch
    ASSERT_TRUE(won[4].IsArray());
    EXPECT_EQ(intAt(at(won, 4), 2), 1);
    // A player who does not hold the fragment settles nothing.
    ASSERT_EQ(fight(20041), 1);
    EXPECT_EQ(sizeOf(gameData.call("BIWU.DUOJING_JIESHU", "[0, 9, 1, 20041, 14002, 2]")), 1u);
}

}  // namespace
