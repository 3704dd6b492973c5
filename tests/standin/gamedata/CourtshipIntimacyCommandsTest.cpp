/*
 * Exercises the commands around the sample player's own couple: the couple record, daily
 * interactions, ring forging and divorce. SetUp signs him in, after which each test sends commands
 * over gameData and compares the replies with the server's state, read through resource() and
 * scalar(). Requests often claim gains or prices of their own, to show that the server reckons
 * with its tables instead. The last test ties the sample tables to the shipped ones, on which the
 * expected numbers rest.
 */
#include <rapidjson/document.h>

#include <string>

#include "../StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player (husband of Liu Mei, luck 950, ring 2, 12 heart stones) and his couple.
class CourtshipIntimacyCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // Amount of one resource type: 1 is coins, 2 ingots and 17 divorce letters in these tests.
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    // Reads a plain integer entry of the state array. An index out of range or an entry of another
    // kind gives -1, which keeps it apart from the real 0 that a divorce leaves behind.
    int scalar(rapidjson::SizeType index) const {
        int value = -1;
        servers->world().readState(kPlayer, [&](const rapidjson::Document& state) {
            if (state.IsArray() && index < state.Size() && state[index].IsInt()) value = state[index].GetInt();
        });
        return value;
    }
    rapidjson::Document couple() { return gameData.call("QIANGQIN.GET_XIALV_QINMI_DATA", "[]"); }
    static rapidjson::Document assetTable(const std::string& name) {
        // Goes two folders up from the world folder to reach assets/data, so moving the world
        // folder breaks this path.
        return parseFile(fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data" / name);
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(CourtshipIntimacyCommandsTest, TheCoupleRecordOfThePlayerAndHisPartner) {
    rapidjson::Document reply = couple();
    ASSERT_EQ(sizeOf(reply), 1u);
    const rapidjson::Value& c = reply[0];
    ASSERT_EQ(sizeOf(c), 18u);
    EXPECT_EQ(intAt(c, 0), kPlayer);
    EXPECT_EQ(intAt(c, 1), 20077);
    EXPECT_EQ(intAt(c, 2), 950);
    EXPECT_EQ(intAt(c, 4), 12);
    EXPECT_EQ(intAt(c, 5), 2);
    // The interactions used today, which the next test drives up to the limit of three.
    EXPECT_EQ(intAt(c, 6), 0);
    EXPECT_EQ(textAt(c, 7), "Lin Feng");
    EXPECT_EQ(textAt(c, 11), "Liu Mei");
    EXPECT_EQ(intAt(c, 13), 10002);
}

TEST_F(CourtshipIntimacyCommandsTest, InteractionsPayTheServersOwnGainsThreeTimesADay) {
    const int ingots = resource(2);
    const int coins = resource(1);
    // The client claims a thousand heart stones and coins; the table's row at level 3 gives
    // 3 x 3 + 8 stones and 500 x 3 + 3000 coins for 20 ingots.
    rapidjson::Document reply = gameData.call("QIANGQIN.QINMI_HUDONG", "[20001, 20077, 20, 60, 1000, 0, 1000]");
    ASSERT_EQ(intAt(reply, 0), 0);
    EXPECT_EQ(intAt(reply[1], 0), 2);
    // For ingots the reply gives the new balance, while the coins in reply[5] are given as the
    // gain.
    EXPECT_EQ(intAt(reply[1], 2), ingots - 20);
    // 3 x 3 + 8 = 17 stones on top of the 12 he had, not the 1000 claimed. Luck rises by 60, from
    // 950 to 1010.
    EXPECT_EQ(intAt(reply, 2), 12 + 17);
    EXPECT_EQ(intAt(reply, 3), 1010);
    // The request chose coins, so the experience gained is 0.
    EXPECT_EQ(intAt(reply[4], 1), 0);
    EXPECT_EQ(intAt(reply[5], 1), 4500);
    EXPECT_EQ(intAt(reply, 6), 1);
    EXPECT_EQ(resource(1), coins + 4500);
    EXPECT_EQ(resource(2), ingots - 20);
    EXPECT_EQ(scalar(19), 1010);

    struct Case {
        const char* params;
        int code;
    };
    // The order matters. One interaction is already used above, and the two accepted cases bring
    // the day to three. The refusals between them must not count, or the sixth case would already
    // be turned away; the seventh then gets the limit's own code.
    const Case cases[] = {
        {"[20001, 20077, 0, 20, 10, 50, 0]", 0},   // experience, free
        {"[20001, 20077, 0, 21, 10, 50, 0]", 1},   // no such interaction
        {"[20001, 20078, 0, 20, 10, 50, 0]", 1},   // not his couple
        {"[20001, 20077, 0, 20, 10, 50, 50]", 1},  // both kinds at once
        {"[20001, 20077, 0]", 1},
        {"[20001, 20077, 0, 20, 0, 0, 1]", 0},  // coins, free: the third of the day
        {"[20001, 20077, 0, 20, 0, 0, 1]", 50001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(intAt(gameData.call("QIANGQIN.QINMI_HUDONG", c.params), 0), c.code) << c.params;
    EXPECT_EQ(intAt(couple()[0], 6), 3);
}

TEST_F(CourtshipIntimacyCommandsTest, AnInteractionTooDearIsRefusedWithNothingPaid) {
    // One ingot short of the 100 that the interaction costs, which tests the very edge of the
    // price check.
    servers->world().changeState(
        kPlayer, [](rapidjson::Document& state) { return standin::game_state::setResource(state, 2, 99); });
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.QINMI_HUDONG", "[20001, 20077, 100, 200, 25, 650, 0]"), 0), 18);
    EXPECT_EQ(resource(2), 99);
    // A refusal also leaves the day's count and the luck as they were.
    EXPECT_EQ(intAt(couple()[0], 6), 0);
    EXPECT_EQ(scalar(19), 950);
}

TEST_F(CourtshipIntimacyCommandsTest, ForgingTakesTheCurrentRingsPriceWhenEverythingIsMet) {
    const int coins = resource(1);
    // 12 stones: short of the 20 the second ring needs.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.DAZAO_HUNJIE", "[0, 0, 2]")), 0u);
    // Brings the stones from 12 to 29, enough for the ring. It asks for experience and not coins,
    // so the coin balance read above stays valid for the price check below.
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.QINMI_HUDONG", "[20001, 20077, 20, 60, 0, 210, 0]"), 0), 0);
    EXPECT_EQ(intAt(couple()[0], 4), 29);
    // Another ring level than the couple's forges nothing.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.DAZAO_HUNJIE", "[20, 20000, 1]")), 0u);
    // The request names a price of 0 stones and 0 coins, yet the server takes its own: 29 - 20 = 9
    // stones and 20000 coins. The ring goes from 2 to 3.
    rapidjson::Document forged = gameData.call("QIANGQIN.DAZAO_HUNJIE", "[0, 0, 2]");
    ASSERT_EQ(sizeOf(forged), 1u);
    EXPECT_EQ(intAt(forged[0], 5), 3);
    EXPECT_EQ(intAt(forged[0], 4), 9);
    EXPECT_EQ(resource(1), coins - 20000);
    EXPECT_EQ(scalar(22), 3);
    // Ring 5 is the highest: nothing further.
    servers->world().changeState(kPlayer, [](rapidjson::Document& state) {
        // Written straight into the state, to reach the top ring without forging each level in
        // between.
        state[22].SetInt(5);
        state[19].SetInt(9000);
        return true;
    });
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.DAZAO_HUNJIE", "[50, 50000, 5]")), 0u);
}

TEST_F(CourtshipIntimacyCommandsTest, ADivorceTakesALetterAndEndsTheCouple) {
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.SHIYONG_XIUSHU", "[]"), 0), 1);  // no letter yet
    // The failed attempt must leave the marriage as it was.
    EXPECT_EQ(scalar(18), 20077);
    ASSERT_EQ(intAt(gameData.call("QIANGQIN.GOUMAI_XIUSHU", "[]"), 0), 0);
    EXPECT_EQ(resource(17), 1);  // the letter the shop sells too
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_XIUSHU", "[]")[0], 1), 1);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.SHIYONG_XIUSHU", "[]"), 0), 0);
    EXPECT_EQ(resource(17), 0);
    // Partner, luck and ring are cleared together, so nothing of the old couple stays in the
    // state.
    EXPECT_EQ(scalar(18), 0);
    EXPECT_EQ(scalar(19), 0);
    EXPECT_EQ(scalar(22), 0);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_XIUSHU", "[]")[0], 1), 0);
    EXPECT_EQ(sizeOf(couple()), 0u);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_XIALV", "[]"), 0), 0);
    // The same request is accepted in the interactions test; here it is refused because there is
    // no couple any more.
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.QINMI_HUDONG", "[20001, 20077, 0, 20, 10, 50, 0]"), 0), 1);
}

TEST_F(CourtshipIntimacyCommandsTest, TheSampleTablesMatchTheShippedOnes) {
    const rapidjson::Document sample = parseFile(fs::path(STANDIN_WORLD_DIR) / "courtship.json");
    ASSERT_TRUE(sample.IsObject());
    const rapidjson::Value& intimacy = sample["intimacy"];
    const std::pair<const char*, const char*> tables[] = {
        {"levels", "sys_xialvlevel.json"}, {"rings", "sys_hunjielevel.json"}, {"interactions", "sys_qinmihudong.json"}};
    for (const auto& [key, file] : tables) {
        const rapidjson::Document shipped = assetTable(file);
        ASSERT_TRUE(shipped.IsArray()) << file;
        const rapidjson::Value& rows = intimacy[key];
        // Rows are compared by position, so both tables need the same number of rows in the same
        // order.
        ASSERT_EQ(rows.Size(), shipped.Size()) << file;
        // Checks one way only: each field of a sample row must exist in the shipped row with an
        // equal value, while the shipped row may hold further fields.
        for (rapidjson::SizeType i = 0; i < rows.Size(); ++i)
            for (const auto& member : rows[i].GetObject())
                EXPECT_TRUE(shipped[i].HasMember(member.name) && shipped[i][member.name] == member.value)
                    << file << " row " << i << " " << member.name.GetString();
    }
}

}  // namespace
}  // namespace standin_testing
