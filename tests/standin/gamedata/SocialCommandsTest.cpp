/*
 * Exercises friends, graduation, the buddy bond, flowers and apprentice requests through game-data
 * commands. Besides the reply codes, the tests read the player's resources straight from the
 * server's world state, which confirms a payment without relying on the reply. Each test is a
 * sequence in which later expectations depend on what earlier commands changed.
 */
#include <rapidjson/document.h>

#include <string>

#include "../StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player's friends, bonds, buddy and flowers, over the game-data connection.
class SocialCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // Copies the number out through the callback. If the callback is not run, the result stays 0.
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    // The id that enterServer(1) must return, which is also the key for reading the player's
    // stored state.
    static constexpr int kPlayer = 20001;
};

TEST_F(SocialCommandsTest, TheTabsGraduationAndFriendRemoval) {
    rapidjson::Document friends = gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[0]");
    ASSERT_EQ(intAt(friends, 0), 0);
    EXPECT_EQ(friends[1].Size(), 4u);
    EXPECT_EQ(friends[1][0][0].GetInt(), 20101);
    EXPECT_EQ(friends[1][0][5].GetInt(), 1);  // flag 5: a friend

    rapidjson::Document master = gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[1]");
    EXPECT_EQ(master[2].GetInt(), 4);
    // The balance is taken just before the command, so the check is on the gain of 5000 and not on
    // a fixed total.
    const int coins = resource(1);
    EXPECT_EQ(intAt(gameData.call("SJO.CHUSHI", "[0]"), 0), 0);
    EXPECT_EQ(resource(1), coins + 5000);
    // A repeated graduation gets 43, the code a repeated buddy reward also gets, and the entry
    // read from tab 1 has dropped from 4 to 3.
    EXPECT_EQ(intAt(gameData.call("SJO.CHUSHI", "[0]"), 0), 43);
    EXPECT_EQ(gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[1]")[2].GetInt(), 3);

    EXPECT_EQ(gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[3]")[1].Size(), 10u);
    EXPECT_EQ(intAt(gameData.call("SJO.DELFRIEND", "[20101]"), 0), 0);
    // The first removal took the friend off the list, so the same id now fails and the list goes
    // from four rows to three.
    EXPECT_EQ(intAt(gameData.call("SJO.DELFRIEND", "[20101]"), 0), 1);
    EXPECT_EQ(gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[0]")[1].Size(), 3u);
    EXPECT_EQ(intAt(gameData.call("SJO.GETDATA_BY_TAB_TYPE", "[7]"), 0), 1);
}

TEST_F(SocialCommandsTest, AGoodBuddyAndHisReward) {
    rapidjson::Document info = gameData.call("SJO.GET_JIYOUINFO", "[]");
    EXPECT_STREQ(info[0].GetString(), "JH020001");
    EXPECT_STREQ(info[1].GetString(), "");
    EXPECT_EQ(intAt(gameData.call("SJO.ADD_HAOJIYOUQUEREN", "[\"JH02010\"]"), 0), 80);
    // The player's own code is refused with 80, just like the code above that is one digit short.
    EXPECT_EQ(intAt(gameData.call("SJO.ADD_HAOJIYOUQUEREN", "[\"JH020001\"]"), 0), 80);
    rapidjson::Document named = gameData.call("SJO.ADD_HAOJIYOUQUEREN", "[\"JH020104\"]");
    EXPECT_STREQ(named[1].GetString(), "Bai Yun");
    // Confirming a code only looks up the name. No bond exists yet, so the reward is refused with
    // 83 until ADD_HAOJIYOU succeeds.
    EXPECT_EQ(intAt(gameData.call("SJO.LINGQU_JIYOUREWARD", "[1]"), 0), 83);
    EXPECT_EQ(intAt(gameData.call("SJO.ADD_HAOJIYOU", "[\"JH020104\"]"), 0), 0);
    // A buddy is already set, so a second one is refused.
    EXPECT_EQ(intAt(gameData.call("SJO.ADD_HAOJIYOU", "[\"JH020105\"]"), 0), 1);
    const int coins = resource(1);
    rapidjson::Document claimed = gameData.call("SJO.LINGQU_JIYOUREWARD", "[1]");
    ASSERT_EQ(intAt(claimed, 0), 0);
    EXPECT_EQ(claimed[2][0][0].GetInt(), 1);
    EXPECT_EQ(resource(1), coins + 2000);
    EXPECT_EQ(intAt(gameData.call("SJO.LINGQU_JIYOUREWARD", "[1]"), 0), 43);
}

TEST_F(SocialCommandsTest, FlowersNeedStockAndAnApprenticeRequestMustBeTheAgreeingPlayersOwn) {
    rapidjson::Document none = gameData.call("SJO.SEND_FLOWER", "[20101, 19]");
    EXPECT_EQ(intAt(none, 0), 29);
    // The refusal names the resource that is short.
    EXPECT_EQ(none[1].GetInt(), 19);
    EXPECT_EQ(intAt(gameData.call("PO.BUY_SHOPITEM", "[10, 1]"), 0), 0);
    // Shop item 10 adds one unit of resource 19, and sending the flower takes it back to 0.
    EXPECT_EQ(resource(19), 1);
    EXPECT_EQ(intAt(gameData.call("SJO.SEND_FLOWER", "[20101, 19]"), 0), 0);
    EXPECT_EQ(resource(19), 0);
    // The stock is 0 again here, yet the answer is 1 and not 29, so sending to oneself is refused
    // before the stock counts.
    EXPECT_EQ(intAt(gameData.call("SJO.SEND_FLOWER", "[20001, 19]"), 0), 1);
    // Message 9002 is the sample player's; 999 is nobody's; the sender sent is not read.
    rapidjson::Document agreed = gameData.call("SJO.AGREE_BAISHI", "[55555, 9002, 10]");
    ASSERT_EQ(intAt(agreed, 0), 0);
    // The reply names 20002 although 55555 was sent, so the sender comes from the stored message.
    EXPECT_EQ(agreed[1][0][2].GetInt(), 20002);
    EXPECT_EQ(intAt(gameData.call("SJO.AGREE_BAISHI", "[20002, 999, 10]"), 0), 1);
}

}  // namespace
}  // namespace standin_testing
