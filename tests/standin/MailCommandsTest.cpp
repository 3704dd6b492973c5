/*
 * Works through the sample player's mailbox: paging and filtering, answering requests, reading,
 * sending, claiming gifts and deleting. SetUp brings the player into the game, and the tests then
 * refer to messages and gifts of the sample by id. Changes are checked by asking for the lists
 * again, so the order of calls inside a test matters. Code 1 is the general refusal; 33 and 44
 * mark particular ones.
 */
#include <rapidjson/document.h>

#include <string>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player's mailbox over the game-data connection.
class MailCommandsTest : public StandinTest {
protected:
    // A fatal failure here keeps the test body from running without a login.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    /// The message of `id` on the pages of the all tab, as JSON, or "".
    std::string findMessage(int id) {
        // The sample fills pages 0 to 6, so eight requests reach one page past the end.
        for (int page = 0; page < 8; ++page) {
            rapidjson::Document reply = gameData.call("UMSGO.GETALLMSG", "[999, " + std::to_string(page) + "]");
            if (intAt(reply, 0) != 0) return "";
            // Joins fields 4 and 5: agreeing to 9101 with answer 4 gives "4/1". Field 5 is the one
            // expected at 1 after READMSG.
            for (const auto& m : reply[1].GetArray())
                if (m[0].GetInt() == id) return std::to_string(m[4].GetInt()) + "/" + std::to_string(m[5].GetInt());
        }
        return "";
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(MailCommandsTest, PagesHoldEveryKindAndTheTabsFilterByKind) {
    rapidjson::Document first = gameData.call("UMSGO.GETALLMSG", "[999, 0]");
    ASSERT_EQ(intAt(first, 0), 0);
    ASSERT_EQ(first.Size(), 4u);
    EXPECT_EQ(first[1].Size(), 2u);
    EXPECT_EQ(first[3].GetInt(), 7);          // 4 of the login and 10 of the mail sample, 2 a page
    EXPECT_EQ(first[1][0][10].GetInt(), 20);  // newest first
    // Pages count from 0, so the seventh and last is page 6, and 14 messages fill it with two.
    rapidjson::Document last = gameData.call("UMSGO.GETALLMSG", "[999, 6]");
    EXPECT_EQ(last[1].Size(), 2u);
    EXPECT_EQ(last[2].Size(), first[2].Size());
    // A page past the end is an empty list and no error, unlike the negative page refused below.
    EXPECT_EQ(gameData.call("UMSGO.GETALLMSG", "[999, 7]")[1].Size(), 0u);
    rapidjson::Document fights = gameData.call("UMSGO.GETMSGBYP_TYPE", "[0, 0]");
    ASSERT_EQ(intAt(fights, 0), 0);
    // Field 7 is the message's kind, which the tab number selects.
    for (const auto& m : fights[1].GetArray()) EXPECT_EQ(m[7].GetInt(), 0);
    EXPECT_EQ(intAt(gameData.call("UMSGO.GETMSGBYP_TYPE", "[5, 0]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("UMSGO.GETALLMSG", "[999, -1]"), 0), 1);
}

TEST_F(MailCommandsTest, ControlChecksTheMessageIsTheCallersAndIgnoresTheNamedSender) {
    // 9101 is Su Wan's (20091) friend request; the client names someone else as its sender.
    rapidjson::Document agreed = gameData.call("UMSGO.CONTROLMSG", "[777, 9101, 4]");
    ASSERT_EQ(intAt(agreed, 0), 0);
    // The reply names 20091, taken from the message, although the request said 777.
    EXPECT_EQ(agreed[1][0][1][0].GetInt(), 20091);
    EXPECT_EQ(findMessage(9101), "4/1");
    EXPECT_EQ(intAt(gameData.call("UMSGO.CONTROLMSG", "[20091, 9101, 3]"), 0), 33);   // answered already
    EXPECT_EQ(intAt(gameData.call("UMSGO.CONTROLMSG", "[20091, 424242, 4]"), 0), 1);  // not his
    EXPECT_EQ(intAt(gameData.call("UMSGO.CONTROLMSG", "[20092, 9105, 4]"), 0), 1);    // no request
    EXPECT_EQ(intAt(gameData.call("UMSGO.CONTROLMSG", "[20092, 9107, 4]"), 0), 1);    // wrong answer
    // Request 9107 takes answer 9 after refusing 4, so a wrong answer does not use it up.
    EXPECT_EQ(intAt(gameData.call("UMSGO.CONTROLMSG", "[20092, 9107, 9]"), 0), 0);
}

TEST_F(MailCommandsTest, ReadSendDeleteAndClaim) {
    rapidjson::Document read = gameData.call("UMSGO.READMSG", "[9102]");
    ASSERT_EQ(intAt(read, 0), 0);
    EXPECT_EQ(read[1][0][5].GetInt(), 1);
    EXPECT_EQ(intAt(gameData.call("UMSGO.READMSG", "[1]"), 0), 1);

    EXPECT_EQ(intAt(gameData.call("UMSGO.SENDMSG", "[20002, 1, 0, \"Friends?\"]"), 0), 0);
    // Plain text to this player has its own code 44; writing to oneself, to an unknown player or
    // 200 characters gets the general 1.
    EXPECT_EQ(intAt(gameData.call("UMSGO.SENDMSG", "[20092, 0, 0, \"Hi\"]"), 0), 44);
    EXPECT_EQ(intAt(gameData.call("UMSGO.SENDMSG", "[20001, 0, 0, \"Me\"]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("UMSGO.SENDMSG", "[55555, 0, 0, \"Nobody\"]"), 0), 1);
    EXPECT_EQ(intAt(gameData.call("UMSGO.SENDMSG", "[20002, 0, 0, \"" + std::string(200, 'x') + "\"]"), 0), 1);

    rapidjson::Document gifts = gameData.call("UMSGO.UPDATE_GIFTINFO", "[2, 0]");
    // This reply has no code in front: element 0 is the gift list itself.
    ASSERT_TRUE(gifts[0].IsArray());
    const rapidjson::SizeType before = gifts[0].Size();
    rapidjson::Document claim = gameData.call("UMSGO.GIFT_LINGQU", "[501]");
    ASSERT_EQ(intAt(claim, 0), 0);
    EXPECT_EQ(claim[1].GetInt(), 501);
    EXPECT_EQ(claim[2].Size(), 2u);
    // Exactly one gift has gone from the list, which is also why claiming 501 again is refused.
    EXPECT_EQ(gameData.call("UMSGO.UPDATE_GIFTINFO", "[2, 0]")[0].Size(), before - 1);
    EXPECT_EQ(intAt(gameData.call("UMSGO.GIFT_LINGQU", "[501]"), 0), 1);
    rapidjson::Document card = gameData.call("UMSGO.GIFT_LINGQU", "[502]");
    ASSERT_EQ(intAt(card, 0), 0);
    // The card is checked against the range 2601 to 2649, both ends included, instead of one fixed
    // id.
    EXPECT_GE(card[2][0][3][1].GetInt(), 2601);
    EXPECT_LE(card[2][0][3][1].GetInt(), 2649);

    // Deletes by kind: the messages of kind 0 go, those of kind 1 stay, and kind 7 is refused.
    EXPECT_EQ(intAt(gameData.call("UMSGO.DELALLMSG", "[0]"), 0), 0);
    EXPECT_EQ(gameData.call("UMSGO.GETMSGBYP_TYPE", "[0, 0]")[1].Size(), 0u);
    EXPECT_GT(gameData.call("UMSGO.GETMSGBYP_TYPE", "[1, 0]")[1].Size(), 0u);
    EXPECT_EQ(intAt(gameData.call("UMSGO.DELALLMSG", "[7]"), 0), 1);
}

}  // namespace
}  // namespace standin_testing
