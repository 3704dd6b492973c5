/*
 * Checks what the servers share in handling commands: unknown names, requests without a call id,
 * replaced answers, and what reaches the log. The log tests make their calls first and then use
 * stopAndReadLog(), since the lines are judged as a whole after the traffic.
 */
#include "StandinFixture.h"

namespace standin_testing {
namespace {

TEST_F(StandinTest, UnknownCommandsAreAnsweredWithAFailureAndLogged) {
    struct Case {
        WireClient* client;
        const char* command;
    };
    const Case cases[] = {
        {&account, "PLT.NO_SUCH_ACTION"},
        {&gameData, "PO.NOT_YET_SERVED"},
        {&chat, "CT.NOT_YET_SERVED"},
        {&gameData, "PLT.LOGIN_PLAT"},  // a command of another server
        {&account,
         "BAD\x01\xff"
         "NAME"},
    };
    for (const Case& c : cases) {
        rapidjson::Document reply = c.client->call(c.command, "[1, 2]");
        EXPECT_EQ(sizeOf(reply), 1u) << c.command;
        // Each server answers an unknown command with the single code 1.
        EXPECT_EQ(intAt(reply, 0), 1) << c.command;
    }
    const std::vector<std::string>& lines = stopAndReadLog();
    int unknown = 0;
    // A comparison adds 1 for a matching line and 0 otherwise, so the five cases must give exactly
    // five lines.
    for (const std::string& line : lines) unknown += line.find("unknown command") != std::string::npos;
    EXPECT_EQ(unknown, 5);
    EXPECT_TRUE(log.contains("unknown command BAD??NAME"));  // the client's bytes never reach the log raw
}

TEST_F(StandinTest, RequestWithoutCallIdIsCarriedOutButNotAnswered) {
    ASSERT_TRUE(account.send("PLT.REG_PLAT",
                             Json().add("silent-one").add(md5("quiet")).add("appstore").addFlag(false).text(), -1));
    // This login also proves that the silent registration was carried out, since the account
    // exists only through it.
    rapidjson::Document next = login("silent-one", "quiet");
    EXPECT_EQ(intAt(next, 0), 0);  // the reply read is this call's: nothing came for the first
}

TEST_F(StandinTest, TestsCanReplaceACommandsAnswer) {
    // The replacement answers without the usual checks: nobody is logged in, yet 46 arrives.
    servers->gameData().setCommand("SS.LOGIN_SERVER", [](const standin::CommandServer::Call&) { return "[46]"; });
    EXPECT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 46);
}

TEST_F(StandinTest, NoLogLineHoldsAPasswordOrAChannelUserId) {
    const std::string channelName = "appstore_5550123";
    ASSERT_EQ(intAt(registerAccount("careful-one", "typed-secret-1"), 0), 0);
    ASSERT_EQ(intAt(login("careful-one", "typed-secret-1"), 0), 0);
    account.call("PLT.CHANGEPSD",
                 Json().add("careful-one").add("typed-secret-1").add("typed-secret-2").add("appstore").text());
    // The guest's generated name is needed to bind the account to a chosen one.
    rapidjson::Document guest = account.call("PLT.TIYAN", Json().add("appstore").text());
    account.call("PLT.BIND",
                 Json().add(textAt(at(guest, 1), 1)).add("bound-careful").add("typed-secret-3").add("appstore").text());
    account.call("PLT.LOGIN_PLAT", Json().add(channelName).add(md5(channelName)).add("appstore").addFlag(true).text());
    int playerId = enterServer(1);
    rapidjson::Document refused = account.call(
        "PLT.LOGIN_PLAT", Json().add("careful-one").add(md5("typed-secret-9")).add("appstore").addFlag(false).text());
    // Code 4 confirms that the wrong password was really refused, so the log covers a failed login
    // too.
    EXPECT_EQ(intAt(refused, 0), 4);
    loginServer(playerId, 0, channelName);

    const std::vector<std::string>& lines = stopAndReadLog();
    // With an empty log the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        // The typed passwords share a beginning, so one search text covers them. Hashes have no
        // common part and are listed one by one.
        for (const std::string& secret : {std::string("typed-secret"), md5("typed-secret-1"), md5("typed-secret-2"),
                                          md5("typed-secret-9"), std::string("5550123")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace standin_testing
