/*
 * Walks one player through the logins in order and asks for the chat login after each step,
 * expecting "Y" only once the game server knows the player.
 */
#include "StandinFixture.h"

namespace standin_testing {
namespace {

TEST_F(StandinTest, ChatLoginSaysYesOnlyToAPlayerLoggedInOnTheGameServer) {
    auto chatLogin = [&](const std::string& params) { return textAt(chat.call("CT.LOGIN", params), 0); };
    EXPECT_EQ(chatLogin(Json().add(20001).text()), "N");

    ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
    ASSERT_EQ(enterServer(1), 20001);
    EXPECT_EQ(chatLogin(Json().add(20001).text()), "N");
    ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);

    EXPECT_EQ(chatLogin(Json().add(20001).text()), "Y");
    // Even for the logged-in player, the id must be a number and not text.
    EXPECT_EQ(chatLogin(Json().add("20001").text()), "N");
    EXPECT_EQ(chatLogin(Json().add(99999).text()), "N");
    EXPECT_EQ(chatLogin("[]"), "N");
}

}  // namespace
}  // namespace standin_testing
