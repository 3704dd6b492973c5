// Another player's formation for the battle report, from the sample world.
#include "../StandinFixture.h"

namespace {
using namespace standin_testing;
using Code = standin::GameRetCode;

// SetUp logs the sample account in and joins the game server before any test runs. A failed ASSERT
// there keeps the test body from running, so the tests can take the connection for granted.
class ReportCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    rapidjson::Document ask(int playerId, int formation) {
        return gameData.call("FO.GETPVPUSERFORMATIONINFO", Json().add(playerId).add(formation).text());
    }
};

TEST_F(ReportCommandsTest, ASamplePlayerComesWithHisHeroFormationRankAndProfile) {
    struct Case {
        int player;
        std::size_t slots;
        int heroLevel;
        const char* name;
    };
    // The two players differ in every expected value. The first has one hero in his formation and
    // the second has three, so a reply built from the wrong player shows up in the slot count as
    // well.
    for (const Case& c : {Case{30001, 1, 31, "Su Yan"}, Case{30002, 3, 18, "Old Zhou"}}) {
        SCOPED_TRACE(c.player);
        rapidjson::Document reply = ask(c.player, 2);
        ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
        // These sizes are asserted before the elements behind them are read.
        ASSERT_EQ(sizeOf(reply), 5u);
        EXPECT_EQ(intAt(at(reply, 1), 1), c.heroLevel);
        ASSERT_EQ(sizeOf(at(reply, 2)), c.slots);
        EXPECT_EQ(sizeOf(at(at(reply, 2), 0)), 19u) << "a detail packet";
        EXPECT_EQ(intAt(at(at(reply, 2), 0), 2), 2) << "formation 2";
        EXPECT_EQ(intAt(at(reply, 3), 0), c.player);
        EXPECT_STREQ(at(reply, 4)[1].GetString(), c.name);
    }
}

TEST_F(ReportCommandsTest, AnUnknownPlayerOrFormationIsRefused) {
    EXPECT_EQ(intAt(ask(99999, 2), 0), Code::FAILED);
    EXPECT_EQ(intAt(ask(30002, 3), 0), Code::FAILED);
    EXPECT_EQ(intAt(ask(20002, 2), 0), Code::FAILED) << "a formation without a hero page";
    // One string stands where two numbers belong, and the command still answers with a code.
    EXPECT_EQ(intAt(gameData.call("FO.GETPVPUSERFORMATIONINFO", "[\"x\"]"), 0), Code::FAILED);
}

}  // namespace
