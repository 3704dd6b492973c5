/*
 * Talks to the account server over a real connection and checks its replies: registration, login,
 * guests, channel accounts, entering a game server, changing a password and binding a guest. A
 * reply is an array with a result code first; a refusal ends there or adds a message, and a
 * success adds its data. Logins send the MD5 digest of the password, while changing and binding
 * send it as typed. The fixture supplies running servers with a sample world, and entering a
 * server depends on an earlier login on the same connection.
 */
#include "StandinFixture.h"

namespace standin_testing {
namespace {

using Code = standin::PlatformRetCode;

TEST_F(StandinTest, RegisteredAccountLogsInWithItsRecordAndTheServerList) {
    rapidjson::Document made = registerAccount("swordsman", "plum-blossom");
    ASSERT_EQ(intAt(made, 0), Code::SUCCESS);

    // A second connection, so the login cannot lean on anything the first one gained by
    // registering.
    WireClient again;
    ASSERT_TRUE(again.connect(servers->account().port()));
    // The parameters are the name, the digest of the password, the platform and the channel flag,
    // in that order.
    rapidjson::Document reply = again.call(
        "PLT.LOGIN_PLAT", Json().add("swordsman").add(md5("plum-blossom")).add("appstore").addFlag(false).text());
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(sizeOf(reply), 5u);
    EXPECT_EQ(intAt(reply, 0), Code::SUCCESS);

    const rapidjson::Value& record = at(reply, 1);
    // Logging in must find the account that registration made, not make another.
    EXPECT_EQ(intAt(record, 0), intAt(at(made, 1), 0));
    EXPECT_GT(intAt(record, 0), 10003);
    EXPECT_EQ(textAt(record, 1), "swordsman");
    EXPECT_EQ(intAt(record, 4), 0);  // no last server yet
    EXPECT_EQ(intAt(record, 5), 0);  // not a guest

    const rapidjson::Value& rows = at(reply, 2);
    ASSERT_TRUE(rows.IsArray());
    ASSERT_EQ(sizeOf(rows), 3u);
    for (const rapidjson::Value& row : rows.GetArray()) {
        // The client reads a server row by position: address at 2, game port at 3, chat port at 5,
        // refusal text at 9. The ports are compared with those the running servers report.
        ASSERT_EQ(sizeOf(row), 10u);
        EXPECT_EQ(textAt(row, 2), "127.0.0.1");
        EXPECT_EQ(intAt(row, 3), servers->gameData().port());
        EXPECT_EQ(intAt(row, 5), servers->chat().port());
    }
    // Rows are in server order, so row 1 is server 2, the one that refuses entry and therefore
    // needs a text.
    EXPECT_EQ(intAt(at(rows, 1), 0), 2);
    EXPECT_EQ(intAt(at(rows, 1), 8), 2);
    EXPECT_NE(textAt(at(rows, 1), 9), "");  // the text shown when entry is refused

    // The list of servers entered is empty for a new account, but it must still be an array.
    EXPECT_TRUE(at(reply, 3).IsArray() && at(reply, 3).Empty());
    ASSERT_TRUE(at(reply, 4).IsArray());
    EXPECT_GE(sizeOf(at(reply, 4)), 8u);  // the client reads links 3 to 7
}

TEST_F(StandinTest, LoginRefusalsAnswerTheirCodes) {
    struct Case {
        const char* what;
        std::string params;
        int code;
    };
    // Nearly every row spoils one part of a login that would work for "wanderer" with "jianghu".
    // INVALID_PASSWD means the value is not a lower-case digest at all, WRONG_PASSWD that it is a
    // digest but not the right one. A channel name must begin with its platform, so "other_42"
    // fails under "appstore".
    const Case cases[] = {
        {"wrong password", Json().add("wanderer").add(md5("wrong")).add("appstore").addFlag(false).text(),
         Code::WRONG_PASSWD},
        {"unknown name", Json().add("nobody-here").add(md5("jianghu")).add("appstore").addFlag(false).text(),
         Code::LOGIN_UNAME_ERROR},
        {"typed password, not its digest", Json().add("wanderer").add("jianghu").add("appstore").addFlag(false).text(),
         Code::INVALID_PASSWD},
        {"upper-case digest", Json().add("wanderer").add("1E96F616DBEDA20C6D50F69AF939435B").add("appstore").text(),
         Code::INVALID_PASSWD},
        {"empty platform", Json().add("wanderer").add(md5("jianghu")).add("").addFlag(false).text(),
         Code::INVALID_PLATFORM},
        {"name of the wrong kind", Json().add(10001).add(md5("jianghu")).add("appstore").addFlag(false).text(),
         Code::BAD_REQUEST},
        {"no parameters", "[]", Code::BAD_REQUEST},
        {"channel name outside its platform",
         Json().add("other_42").add(md5("other_42")).add("appstore").addFlag(true).text(), Code::INVALID_USERNAME},
    };
    for (const Case& c : cases) {
        rapidjson::Document reply = account.call("PLT.LOGIN_PLAT", c.params);
        EXPECT_EQ(intAt(reply, 0), c.code) << c.what;
        // A refusal carries the code alone and must leave no session behind.
        EXPECT_EQ(sizeOf(reply), 1u) << c.what;
        EXPECT_EQ(servers->account().sessionOf(1), 0) << c.what;
    }
    // After eight refusals the right name and password are still accepted.
    EXPECT_EQ(intAt(login("wanderer", "jianghu"), 0), Code::SUCCESS);
}

TEST_F(StandinTest, RegistrationChecksTheNameAgainAndRefusesTakenOnes) {
    struct Case {
        const char* name;
        std::string digest;
        int code;
    };
    // Names need at least 6 bytes, counted as bytes and not characters: two Chinese characters of
    // 3 bytes each are enough, "abcde" is not. Digits alone are refused, but one letter among them
    // will do. A control character or a UTF-8 character cut short is refused as well.
    const Case cases[] = {
        {"wanderer", md5("x"), Code::REG_DUNPLICATE_USER},
        {"abcde", md5("x"), Code::INVALID_USERNAME},  // 5 bytes
        {"abcdef", md5("x"), Code::SUCCESS},
        {"123456", md5("x"), Code::INVALID_USERNAME},
        {"12345a", md5("x"), Code::SUCCESS},
        {"\xe5\x89\x91\xe5\xae\xa2", md5("x"), Code::SUCCESS},  // two 3-byte characters
        {"tab\tname", md5("x"), Code::INVALID_USERNAME},
        {"broken\xe5\x89", md5("x"), Code::INVALID_USERNAME},
        {"good-name", "not-a-digest", Code::INVALID_PASSWD},
    };
    for (const Case& c : cases) {
        rapidjson::Document reply =
            account.call("PLT.REG_PLAT", Json().add(c.name).add(c.digest).add("appstore").addFlag(false).text());
        EXPECT_EQ(intAt(reply, 0), c.code) << c.name;
    }
    // "abcdef" was really stored. "good-name" was not, since its digest was refused, so the login
    // reports an unknown name and not a wrong password.
    EXPECT_EQ(intAt(login("abcdef", "x"), 0), Code::SUCCESS);
    EXPECT_EQ(intAt(login("good-name", "x"), 0), Code::LOGIN_UNAME_ERROR);
}

TEST_F(StandinTest, GuestAccountLogsInAgainWithItsNameAsPassword) {
    // Two guests in a row must get different names, because the name is also the guest's password.
    rapidjson::Document first = account.call("PLT.TIYAN", Json().add("appstore").text());
    rapidjson::Document second = account.call("PLT.TIYAN", Json().add("appstore").text());
    ASSERT_EQ(intAt(first, 0), Code::SUCCESS);
    ASSERT_EQ(intAt(second, 0), Code::SUCCESS);
    std::string name = textAt(at(first, 1), 1);
    // Field 5 of the record is the guest flag: 1 here, 0 for a registered account.
    EXPECT_EQ(intAt(at(first, 1), 5), 1);
    EXPECT_NE(name, textAt(at(second, 1), 1));
    EXPECT_EQ(sizeOf(at(first, 2)), 3u);

    rapidjson::Document again = login(name, name);
    EXPECT_EQ(intAt(again, 0), Code::SUCCESS);
    EXPECT_EQ(intAt(at(again, 1), 0), intAt(at(first, 1), 0));
    EXPECT_EQ(intAt(at(again, 1), 5), 1);

    // The platform is required even though a guest gives no name.
    EXPECT_EQ(intAt(account.call("PLT.TIYAN", "[]"), 0), Code::BAD_REQUEST);
}

TEST_F(StandinTest, ChannelAccountIsMadeAtItsFirstLoginAndFoundAfter) {
    const std::string name = "appstore_778899";
    // A channel login uses the digest of the name itself as its password, and the flag at the end
    // marks it as a channel login.
    std::string params = Json().add(name).add(md5(name)).add("appstore").addFlag(true).text();
    rapidjson::Document first = account.call("PLT.LOGIN_PLAT", params);
    rapidjson::Document second = account.call("PLT.LOGIN_PLAT", params);
    ASSERT_EQ(intAt(first, 0), Code::SUCCESS);
    EXPECT_EQ(intAt(second, 0), Code::SUCCESS);
    // The same id twice shows that the second login found the account instead of making a new one.
    EXPECT_EQ(intAt(at(first, 1), 0), intAt(at(second, 1), 0));

    // Without the channel flag nothing is made.
    rapidjson::Document own = account.call(
        "PLT.LOGIN_PLAT", Json().add("appstore_1").add(md5("appstore_1")).add("appstore").addFlag(false).text());
    // The name has the right prefix, but without the flag it is treated as an ordinary unknown
    // account.
    EXPECT_EQ(intAt(own, 0), Code::LOGIN_UNAME_ERROR);
}

TEST_F(StandinTest, PlayerIdOnAServerNeedsALoginAndAnOpenServer) {
    // Asking for a player id before logging in is refused, even for a server that is open.
    EXPECT_EQ(intAt(account.call("PLT.LOGOUT_PLAT", Json().add(1).text()), 0), Code::USER_NOTLOGINED);
    ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), Code::SUCCESS);

    rapidjson::Document sample = account.call("PLT.LOGOUT_PLAT", Json().add(1).text());
    EXPECT_EQ(intAt(sample, 0), Code::SUCCESS);
    // The sample account already has player 20001 on server 1, so entering returns that player and
    // makes no new one.
    EXPECT_EQ(intAt(sample, 1), 20001);

    rapidjson::Document full = account.call("PLT.LOGOUT_PLAT", Json().add(2).text());
    EXPECT_EQ(intAt(full, 0), Code::SERVER_STATE_ERROR);
    // A server that refuses entry answers with its own message from the world data after the code.
    EXPECT_EQ(textAt(full, 1), servers->world().server(2)->message);

    // Server 99 does not exist, and the text "1" is not accepted in place of the number 1; both
    // are bad requests.
    EXPECT_EQ(intAt(account.call("PLT.LOGOUT_PLAT", Json().add(99).text()), 0), Code::BAD_REQUEST);
    EXPECT_EQ(intAt(account.call("PLT.LOGOUT_PLAT", Json().add("1").text()), 0), Code::BAD_REQUEST);

    // A server new to the account gives it a new player, the same one every time after.
    int first = enterServer(3);
    EXPECT_GT(first, 20001);
    EXPECT_EQ(enterServer(3), first);

    rapidjson::Document later = login("wanderer", "jianghu");
    // Field 4 of the record is the last server entered, 3 here and 0 for an account that has
    // entered none.
    EXPECT_EQ(intAt(at(later, 1), 4), 3);
    ASSERT_TRUE(at(later, 3).IsArray());
    // The latest server comes first: 3, then 1. Server 2 refused entry and is not in the list.
    ASSERT_EQ(sizeOf(at(later, 3)), 2u);
    EXPECT_EQ(intAt(at(later, 3), 0), 3);
    EXPECT_EQ(intAt(at(later, 3), 1), 1);
}

TEST_F(StandinTest, PasswordChangeChecksTheOldTypedPassword) {
    ASSERT_EQ(intAt(registerAccount("changeling", "old-pass"), 0), Code::SUCCESS);
    // Old and new password both go as typed, unlike the digest used for login.
    auto change = [&](const std::string& name, const std::string& old, const std::string& fresh) {
        return account.call("PLT.CHANGEPSD", Json().add(name).add(old).add(fresh).add("appstore").text());
    };
    EXPECT_EQ(intAt(change("changeling", "not-it", "new-pass"), 0), Code::CHANGE_PSD_OLDPSD);
    // The digest of the correct old password is refused too, since the server expects the typed
    // one.
    EXPECT_EQ(intAt(change("changeling", md5("old-pass"), "new-pass"), 0), Code::CHANGE_PSD_OLDPSD);
    // A guest is refused even with its correct password, which is its name; it has to be bound
    // first.
    EXPECT_EQ(intAt(change("guest10003", "guest10003", "new-pass"), 0), Code::CHANGE_PSD_TIYAN);
    EXPECT_EQ(intAt(change("no-such-one", "old-pass", "new-pass"), 0), Code::LOGIN_UNAME_ERROR);
    EXPECT_EQ(intAt(change("changeling", "old-pass", ""), 0), Code::INVALID_PASSWD);

    rapidjson::Document done = change("changeling", "old-pass", "new-pass");
    EXPECT_EQ(intAt(done, 0), Code::SUCCESS);
    EXPECT_EQ(textAt(done, 1), "changeling");
    EXPECT_EQ(textAt(done, 2), "new-pass");  // the client logs in again with it

    // Checked from both sides: the new password works and the old one no longer does.
    EXPECT_EQ(intAt(login("changeling", "new-pass"), 0), Code::SUCCESS);
    EXPECT_EQ(intAt(login("changeling", "old-pass"), 0), Code::WRONG_PASSWD);
}

TEST_F(StandinTest, GuestBindTurnsTheGuestIntoANamedAccount) {
    rapidjson::Document guest = account.call("PLT.TIYAN", Json().add("appstore").text());
    std::string guestName = textAt(at(guest, 1), 1);
    // Takes the guest's name, the new name and the typed password; no password of the guest is
    // sent.
    auto bind = [&](const std::string& from, const std::string& to, const std::string& password) {
        return account.call("PLT.BIND", Json().add(from).add(to).add(password).add("appstore").text());
    };
    // A named account and an unknown name get the same code, as neither is a guest.
    EXPECT_EQ(intAt(bind("wanderer", "bound-hero", "typed-pass"), 0), Code::BIND_NO_TIYAN);
    EXPECT_EQ(intAt(bind("nobody-at-all", "bound-hero", "typed-pass"), 0), Code::BIND_NO_TIYAN);
    // The new name follows the registration rules, but a taken one has a different code here than
    // in registration. Neither refusal uses up the guest, which is bound successfully afterwards.
    EXPECT_EQ(intAt(bind(guestName, "wanderer", "typed-pass"), 0), Code::DUPLICATE_USER);
    EXPECT_EQ(intAt(bind(guestName, "abc", "typed-pass"), 0), Code::INVALID_USERNAME);

    rapidjson::Document bound = bind(guestName, "bound-hero", "typed-pass");
    ASSERT_EQ(intAt(bound, 0), Code::SUCCESS);
    EXPECT_EQ(textAt(bound, 1), "bound-hero");
    EXPECT_EQ(textAt(bound, 2), "typed-pass");
    EXPECT_EQ(intAt(bound, 3), 0);

    rapidjson::Document named = login("bound-hero", "typed-pass");
    EXPECT_EQ(intAt(named, 0), Code::SUCCESS);
    // Binding renames the account and keeps its id, so what belongs to the guest stays with it.
    // The guest flag drops to 0 and the old name can no longer log in.
    EXPECT_EQ(intAt(at(named, 1), 0), intAt(at(guest, 1), 0));
    EXPECT_EQ(intAt(at(named, 1), 5), 0);
    EXPECT_EQ(intAt(login(guestName, guestName), 0), Code::LOGIN_UNAME_ERROR);
}

TEST(StandinWorldMessage, AccountServerClosedAnswersItsMessageAfterTheCode) {
    testing_support::LogCapture quiet;
    TempDir dir;
    // Works on a copy, so the edit below does not touch the sample world other tests use.
    copySampleWorld(dir.path());
    std::string servers = readText(dir.path() / "servers.json");
    std::string key = "\"accountMessage\": \"\"";
    // The text must be found first: replace() throws when given npos as its position.
    ASSERT_NE(servers.find(key), std::string::npos);
    servers.replace(servers.find(key), key.size(), "\"accountMessage\": \"Closed for the lantern festival.\"");
    writeText(dir.path() / "servers.json", servers);

    standin::StandinServers::Options options;
    // Port 0 lets the system choose free ports, so this second set of servers does not collide
    // with others; the client asks for the real port afterwards.
    options.ports = standin::StandinConfig{0, 0, 0};
    options.worldDir = dir.path().string();
    standin::StandinServers closed(options);
    ASSERT_TRUE(closed.start());
    WireClient client;
    ASSERT_TRUE(client.connect(closed.account().port()));
    std::string credentials = Json().add("wanderer").add(md5("jianghu")).add("appstore").addFlag(false).text();
    // All three commands get the same login parameters. "wanderer" is already taken, yet
    // registration answers with the closed state, so that check comes before the name is looked
    // at.
    for (const char* command : {"PLT.LOGIN_PLAT", "PLT.REG_PLAT", "PLT.TIYAN"}) {
        rapidjson::Document reply = client.call(command, credentials);
        ASSERT_TRUE(reply.IsArray()) << command;
        EXPECT_EQ(sizeOf(reply), 2u) << command;
        EXPECT_EQ(intAt(reply, 0), Code::SERVER_STATE_ERROR) << command;
        EXPECT_EQ(textAt(reply, 1), "Closed for the lantern festival.") << command;
    }
}

}  // namespace
}  // namespace standin_testing
