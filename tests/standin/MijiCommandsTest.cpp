#include "StandinFixture.h"
#include "standin/GameState.h"
#include "standin/gamedata/MijiCommands.h"

namespace standin_testing {
namespace {

constexpr int kHour = 3600;

// The sample player in the game; its secret manuals as the sample world has them: 14009 with
// a full set of six, 14002 missing part 2, 14001's synthesis over, 52000 coins, 880 ingots
// and two truce tokens.
class MijiCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    rapidjson::Document call(const char* command, const std::string& params = "[]") {
        return gameData.call(command, params);
    }
    // [record or null, now] of a manual.
    rapidjson::Document state(int book, int parts) {
        return call("CO.GET_HECHENG_DATA", Json().add(book).add(parts).text());
    }
    void start(int book) { ASSERT_TRUE(gameData.send("CO.HECHENG_CARDS", Json().add(book).text(), -1)); }
    void shift(int seconds) { ASSERT_TRUE(standin::gamedata::shiftManualClock(servers->world(), 20001, seconds)); }
    // The fragments of `book` in the login reply, by part (-1: no record).
    std::vector<int> fragments(int book, int parts) {
        rapidjson::Document reply = loginServer(20001, 10001, "wanderer");
        std::vector<int> counts(static_cast<std::size_t>(parts), -1);
        for (const rapidjson::Value& record : at(at(reply, 1), 6).GetArray())
            if (intAt(record, 0) == book && intAt(record, 1) < parts)
                counts[static_cast<std::size_t>(intAt(record, 1))] = intAt(record, 2);
        return counts;
    }
};

TEST_F(MijiCommandsTest, AStartTakesAFullSetOnlyAndRunsAnHour) {
    // A missing fragment, an unknown manual: refused without a trace.
    start(14002);
    start(99999);
    EXPECT_TRUE(at(state(14002, 4), 0).IsNull());
    EXPECT_EQ(fragments(14002, 4), (std::vector<int>{1, 2, -1, 1}));

    start(14009);
    rapidjson::Document running = state(14009, 6);
    ASSERT_EQ(sizeOf(at(running, 0)), 3u);
    const int now = intAt(running, 1);
    EXPECT_EQ(intAt(at(running, 0), 1), 14009);
    EXPECT_LE(now - intAt(at(running, 0), 2), 1);
    // One of each taken; a record at 0 goes.
    EXPECT_EQ(fragments(14009, 6), (std::vector<int>{-1, 1, -1, -1, 2, -1}));
    // A second start finds one running (and no full set).
    start(14009);
    EXPECT_EQ(intAt(at(state(14009, 6), 0), 2), intAt(at(running, 0), 2));

    // Not collected before the hour is over; the manual's clock brings it on time.
    EXPECT_EQ(sizeOf(call("CO.HECHENG_SHOUBAO", Json().add(14009).add(6).text())), 0u);
    shift(kHour - 2);
    EXPECT_EQ(sizeOf(call("CO.HECHENG_SHOUBAO", Json().add(14009).add(6).text())), 0u);
    shift(2);
    rapidjson::Document made = call("CO.HECHENG_SHOUBAO", Json().add(14009).add(6).text());
    ASSERT_EQ(sizeOf(made), 2u);
    EXPECT_EQ(intAt(at(made, 0), 6), 9);
    EXPECT_EQ(intAt(at(made, 0), 7), 14009);
    EXPECT_TRUE(at(made, 1).IsArray());
    EXPECT_TRUE(at(state(14009, 6), 0).IsNull());
}

TEST_F(MijiCommandsTest, CollectingTheSampleSynthesisGivesACardOfTheManualsRange) {
    rapidjson::Document opening = call("CO.MIJI_HECHENG_INFO", Json().add(14009).add(6).text());
    ASSERT_EQ(sizeOf(opening), 2u);
    EXPECT_EQ(intAt(opening, 0), 0);
    EXPECT_TRUE(at(at(opening, 1), 0).IsNull());
    rapidjson::Document over = state(14001, 3);
    EXPECT_GE(intAt(over, 1) - intAt(at(over, 0), 2), kHour);

    rapidjson::Document first = call("CO.HECHENG_SHOUBAO", Json().add(14001).add(3).text());
    ASSERT_EQ(sizeOf(first), 2u);
    EXPECT_EQ(intAt(at(first, 0), 1), 1301);
    EXPECT_EQ(sizeOf(call("CO.HECHENG_SHOUBAO", Json().add(14001).add(3).text())), 0u);  // collected once
    // The card is the player's: in the next login reply's rows.
    rapidjson::Document reply = loginServer(20001, 10001, "wanderer");
    bool held = false;
    for (const rapidjson::Value& row : at(at(at(reply, 1), 5), 0).GetArray()) held |= intAt(row, 1) == 1301;
    EXPECT_TRUE(held);
    // The next made manual takes the next id.
    start(14009);
    rapidjson::Document second = call("CO.YIJIAN_HECHENG", Json().add(14009).text());
    EXPECT_EQ(intAt(at(second, 2), 1), 1302);
}

TEST_F(MijiCommandsTest, OneClickFinishesOnlyARunningSynthesisForFiftyIngots) {
    // Nothing running: a failure code.
    EXPECT_EQ(intAt(call("CO.YIJIAN_HECHENG", Json().add(14009).text()), 0), 1);
    start(14009);
    rapidjson::Document done = call("CO.YIJIAN_HECHENG", Json().add(14009).text());
    ASSERT_EQ(sizeOf(done), 4u);
    EXPECT_EQ(intAt(done, 0), 0);
    EXPECT_EQ(intAt(at(done, 1), 0), 2);
    EXPECT_EQ(intAt(at(done, 1), 1), -50);
    EXPECT_EQ(intAt(at(done, 1), 2), 830);
    EXPECT_EQ(intAt(at(done, 2), 7), 14009);
    EXPECT_TRUE(at(state(14009, 6), 0).IsNull());
    // A synthesis already over is collected, not finished.
    EXPECT_EQ(intAt(call("CO.YIJIAN_HECHENG", Json().add(14001).text()), 0), 1);
}

TEST_F(MijiCommandsTest, TruceTokensAreBoughtUsedAndTheTruceCancelled) {
    rapidjson::Document first = call("CO.GET_TIEBUSHAN");
    ASSERT_EQ(sizeOf(first), 4u);
    EXPECT_EQ(intAt(first, 0), 2);
    EXPECT_EQ(intAt(first, 1), 0);
    // Cancel with none running: refused.
    EXPECT_EQ(sizeOf(call("CO.CHEXIAO_TIEBUSHAN")), 0u);

    rapidjson::Document used = call("CO.SHIYONG_TIEBUSHAN");
    ASSERT_EQ(sizeOf(used), 1u);
    EXPECT_EQ(intAt(used, 0), 1);
    EXPECT_EQ(sizeOf(call("CO.SHIYONG_TIEBUSHAN")), 0u);  // one truce at a time
    rapidjson::Document running = call("CO.GET_TIEBUSHAN");
    EXPECT_EQ(intAt(running, 1), 1);
    EXPECT_LE(intAt(running, 2) - intAt(running, 3), 1);

    EXPECT_EQ(intAt(call("CO.CHEXIAO_TIEBUSHAN"), 0), 0);
    EXPECT_EQ(intAt(call("CO.GET_TIEBUSHAN"), 1), 0);

    rapidjson::Document bought = call("CO.GOUMAI_TIEBUSHAN");
    ASSERT_EQ(sizeOf(bought), 2u);
    EXPECT_EQ(intAt(at(bought, 0), 0), 1);
    EXPECT_EQ(intAt(at(bought, 0), 1), -1000);
    EXPECT_EQ(intAt(at(bought, 0), 2), 51000);
    EXPECT_EQ(intAt(bought, 1), 2);

    // A truce ends after its hour.
    ASSERT_EQ(sizeOf(call("CO.SHIYONG_TIEBUSHAN")), 1u);
    shift(kHour);
    EXPECT_EQ(intAt(call("CO.GET_TIEBUSHAN"), 1), 0);
}

TEST_F(MijiCommandsTest, APlayerWithoutCoinsBuysNothing) {
    servers->world().changeState(20001,
                                 [](rapidjson::Document& s) { return standin::game_state::setResource(s, 1, 999); });
    EXPECT_EQ(sizeOf(call("CO.GOUMAI_TIEBUSHAN")), 0u);
    EXPECT_EQ(intAt(call("CO.GET_TIEBUSHAN"), 0), 2);
}

}  // namespace
}  // namespace standin_testing
