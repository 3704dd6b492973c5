#include "standin/StandinFixture.h"

namespace standin_testing {
namespace {

using Code = standin::GameRetCode;

/// The sample player in the game on the stand-in game-data server.
class MiniGameCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    rapidjson::Document send(const std::string& command, const Json& params = Json()) {
        return gameData.call(command, params.text());
    }
    static int code(const rapidjson::Document& reply) { return intAt(reply, 0); }
    // The arguments go out in the order coins, ingots, score, and a settlement with any of them
    // missing has to be built by hand.
    rapidjson::Document settle(int coins, int ingots, int score) {
        return send("QIANGYUANBAO.QIANGYUANBAOBALANCE", Json().add(coins).add(ingots).add(score));
    }
};

TEST_F(MiniGameCommandsTest, TheInfoHandsOutAFullDropTableWithBombs) {
    const rapidjson::Document info = send("QIANGYUANBAO.GET_QIANGYUANBAOINFO");
    ASSERT_EQ(code(info), Code::SUCCESS);
    ASSERT_EQ(info.Size(), 4u);
    EXPECT_EQ(at(info, 1).Size(), 6u);
    ASSERT_EQ(at(info, 2).Size(), 11u);
    EXPECT_EQ(intAt(at(info, 2), 5), 5) << "plays allowed";
    EXPECT_EQ(intAt(at(info, 2), 10), 0) << "no cool-down yet";
    // The counts at index 3 are summed in two groups, with rows of type 35 going to the bombs and
    // the others to the takings.
    int coinsAndIngots = 0, bombs = 0;
    for (const auto& row : at(info, 3).GetArray()) {
        ASSERT_EQ(row.Size(), 8u);
        (intAt(row, 1) == 35 ? bombs : coinsAndIngots) += intAt(row, 3);
    }
    EXPECT_GE(coinsAndIngots, 60);
    EXPECT_GT(bombs, 0);
}

TEST_F(MiniGameCommandsTest, ASettlementCreditsWithinTheTableUsesAPlayAndCoolsDown) {
    // The counter is read before the refused settlements. A final value of exactly one more
    // therefore shows that none of them used a play.
    const int used = intAt(at(send("QIANGYUANBAO.GET_QIANGYUANBAOINFO"), 2), 1);
    // Beyond the table (40 x 50 coins, 24 x 2 ingots) or negative: refused, nothing used.
    for (const auto& [coins, ingots] : {std::pair{2001, 0}, {0, 49}, {-1, 0}, {0, -5}})
        EXPECT_EQ(code(settle(coins, ingots, 10)), Code::FAILED) << coins << " " << ingots;
    EXPECT_EQ(code(send("QIANGYUANBAO.QIANGYUANBAOBALANCE", Json().add(10))), Code::FAILED) << "no takings";
    // Both takings sit exactly on their limits, 40 x 50 = 2000 and 24 x 2 = 48, while 2001 and 49
    // were refused above. The balances must then reach 54000 coins and 928 ingots.
    const rapidjson::Document paid = settle(2000, 48, 900);
    ASSERT_EQ(code(paid), Code::SUCCESS);
    EXPECT_EQ(intAt(at(paid, 1), 0), 52000 + 2000);
    EXPECT_EQ(intAt(at(paid, 1), 1), 880 + 48);
    const rapidjson::Document after = send("QIANGYUANBAO.GET_QIANGYUANBAOINFO");
    EXPECT_EQ(intAt(at(after, 2), 1), used + 1);
    EXPECT_GT(intAt(at(after, 2), 10), 0) << "a cool-down";
    EXPECT_LE(intAt(at(after, 2), 10), 20);
    // Ten coins are well within the table, so only the cool-down can be the reason for this
    // refusal.
    EXPECT_EQ(code(settle(10, 0, 10)), Code::FAILED) << "not during the cool-down";
}

TEST_F(MiniGameCommandsTest, GuardingGoesReadyGuardingAndRefusesEarlyCollects) {
    const rapidjson::Document first = send("USHO.GET_USER_SHOUHU_DATA");
    EXPECT_EQ(code(first), 58);
    ASSERT_EQ(at(first, 1).Size(), 8u);
    EXPECT_EQ(code(send("USHO.SHOUHU_LINGJIANG")), 61) << "nothing to collect yet";
    const rapidjson::Document guard = send("USHO.SHOUHU");
    ASSERT_EQ(code(guard), 63);
    ASSERT_EQ(guard.Size(), 4u);
    // The remaining time is already running, so the check leaves up to five seconds for a slow
    // run.
    EXPECT_GT(intAt(at(guard, 1), 7), 55) << "a 60 s guard";
    EXPECT_EQ(at(guard, 2).Size(), 0u) << "no card for starting";
    EXPECT_EQ(code(send("USHO.SHOUHU")), 59) << "already guarding";
    EXPECT_EQ(code(send("USHO.SHOUHU_LINGJIANG")), 61);
    // The refused second start and the early collect must leave the guard running, so the state is
    // still 63.
    EXPECT_EQ(code(send("USHO.GET_USER_SHOUHU_DATA")), 63);
}

}  // namespace
}  // namespace standin_testing
