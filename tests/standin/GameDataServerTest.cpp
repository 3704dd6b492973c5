/*
 * Follows an account into the game: the account server hands out a player id, the game login takes
 * that id together with its account, and a login without a character opens the way to creating
 * one. The order is register or log in, enterServer, loginServer, then create; several tests leave
 * a step out to see the refusal. Later logins over a second connection show what the server has
 * kept. One further test walks the command tables and asks that each entry gets an answer.
 */
#include "StandinFixture.h"

#include <set>

#include "standin/gamedata/Tables.h"

namespace standin_testing {
namespace {

using Code = standin::GameRetCode;

/// Logs a new account in and takes its player id on server 1.
struct Newcomer {
    int userId = 0;
    std::string name;
    int playerId = 0;
};

class GameDataTest : public StandinTest {
protected:
    // Stops short of the game login, so a test has to call loginServer before create can succeed.
    // enterServer names no account and therefore has to follow the registration. Nothing is
    // asserted here; a failed step shows in the ids.
    Newcomer newcomer(const std::string& name) {
        Newcomer made;
        rapidjson::Document reply = registerAccount(name, "secret-" + name);
        made.userId = intAt(at(reply, 1), 0);
        made.name = name;
        made.playerId = enterServer(1);
        return made;
    }

    // The account sent is the one in who, while the server knows the connection by its earlier
    // game login. Passing a different Newcomer makes the two disagree.
    rapidjson::Document create(int sex, int portrait, const std::string& name, const Newcomer& who) {
        return gameData.call("SS.CREATE_C",
                             Json().add(sex).add(portrait).add(name).add(who.userId).add(who.name).text());
    }
};

TEST_F(GameDataTest, AccountWithoutCharacterCreatesOneAndThenLogsIn) {
    Newcomer who = newcomer("white-cloud");
    ASSERT_GT(who.playerId, 0);
    // NO_CHARACTER comes alone in the reply, yet it counts as a login: the create call below works
    // on this connection because of it.
    rapidjson::Document first = loginServer(who.playerId, who.userId, who.name);
    EXPECT_EQ(sizeOf(first), 1u);
    EXPECT_EQ(intAt(first, 0), Code::NO_CHARACTER);

    rapidjson::Document made = create(0, 1113, "Bai Yun", who);
    ASSERT_EQ(intAt(made, 0), Code::SUCCESS);
    const rapidjson::Value& state = at(made, 1);
    EXPECT_EQ(sizeOf(state), 29u);
    EXPECT_EQ(intAt(at(state, 0), 0), who.playerId);
    EXPECT_EQ(textAt(at(state, 0), 1), "Bai Yun");
    EXPECT_EQ(intAt(at(state, 0), 2), 1113);
    EXPECT_EQ(intAt(at(state, 0), 3), 0);

    // The reconnect path: a new connection logs the same player in again.
    WireClient again;
    ASSERT_TRUE(again.connect(servers->gameData().port()));
    rapidjson::Document back =
        again.call("SS.LOGIN_SERVER", Json().add(who.playerId).add(who.userId).add(who.name).text());
    ASSERT_EQ(intAt(back, 0), Code::SUCCESS);
    // Compares the two states in depth, so each of the 29 elements must come back as created.
    // state points into made, which has to stay alive until here.
    EXPECT_TRUE(at(back, 1) == state);
}

TEST_F(GameDataTest, SampleCharacterGetsTheSampleLoginReply) {
    ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
    ASSERT_EQ(enterServer(1), 20001);
    rapidjson::Document reply = loginServer(20001, 10001, "wanderer");
    ASSERT_EQ(intAt(reply, 0), Code::SUCCESS);
    fs::path file = fs::path(STANDIN_WORLD_DIR) / "login_reply.json";
    // Without the sample file just the element count is checked, and the test is reported as
    // skipped rather than passed.
    if (!fs::exists(file)) {
        EXPECT_EQ(sizeOf(at(reply, 1)), 29u);
        GTEST_SKIP() << "no login_reply.json in the sample world yet";
    }
    // The sample account's character is the one of the sample reply: served unchanged.
    rapidjson::Document expected;
    std::string text = readText(file);
    expected.Parse(text.data(), text.size());
    EXPECT_TRUE(at(reply, 1) == expected);
}

TEST_F(GameDataTest, LoginIsTakenOnlyForWhatTheAccountServerHandedOut) {
    Newcomer who = newcomer("river-guard");
    struct Case {
        const char* what;
        std::string params;
    };
    // The first row is a complete and matching set, refused because that account has not entered a
    // server in this run. The later ones spoil a single part of the newcomer's own set, or send
    // nothing.
    const Case cases[] = {
        {"a player id not handed out in this run", Json().add(20001).add(10001).add("wanderer").text()},
        {"another account's id", Json().add(who.playerId).add(10001).add(who.name).text()},
        {"another account's name", Json().add(who.playerId).add(who.userId).add("wanderer").text()},
        {"an unknown player", Json().add(99999).add(who.userId).add(who.name).text()},
        {"a player id as text", Json().add(std::to_string(who.playerId)).add(who.userId).add(who.name).text()},
        {"no parameters", "[]"},
    };
    for (const Case& c : cases) {
        rapidjson::Document reply = gameData.call("SS.LOGIN_SERVER", c.params);
        EXPECT_EQ(intAt(reply, 0), Code::FAILED) << c.what;
        // A refused login must not tie the connection to a player.
        EXPECT_EQ(servers->gameData().sessionOf(1), 0) << c.what;
    }
    // The right set still works on the same connection after six refusals.
    EXPECT_EQ(intAt(loginServer(who.playerId, who.userId, who.name), 0), Code::NO_CHARACTER);
}

TEST_F(GameDataTest, CharacterCreationChecksWhatTheClientSent) {
    Newcomer who = newcomer("name-seeker");
    // Registering a second account does not withdraw the id handed to the first, who logs in with
    // it below.
    Newcomer other = newcomer("other-seeker");
    EXPECT_EQ(intAt(create(1, 1043, "Early Bird", who), 0), Code::FAILED) << "before the game login";
    ASSERT_EQ(intAt(loginServer(who.playerId, who.userId, who.name), 0), Code::NO_CHARACTER);

    struct Case {
        int sex;
        int portrait;
        std::string name;
        bool otherAccount;
        int code;
    };
    // The rows run in order on one connection, so the success has to stand next to last: after it
    // a further creation fails because the character exists. Names are measured in bytes, not
    // characters. "Thirteen-byte" has 13 and is refused, while four Chinese characters of 3 bytes
    // each make 12 and are accepted.
    const Case cases[] = {
        {1, 1043, "", false, Code::INVALID_NAME},
        {1, 1043, "Thirteen-byte", false, Code::INVALID_NAME},
        {1, 1043, "bad\nname", false, Code::INVALID_NAME},
        {1, 1043, "Lin Feng", false, Code::NAME_TAKEN},  // the sample character of server 1
        {2, 1043, "Odd Sex", false, Code::FAILED},
        {1, 0, "No Portrait", false, Code::FAILED},
        {1, 1043, "Borrowed", true, Code::FAILED},
        {1, 1043, "\xe5\x9b\x9b\xe4\xb8\xaa\xe6\xb1\x89\xe5\xad\x97", false, Code::SUCCESS},  // 12 bytes
        {1, 1043, "Second Try", false, Code::FAILED},                                         // it has one now
    };
    for (const Case& c : cases) {
        // With otherAccount set, the request carries the other newcomer's id and name over a
        // connection logged in as who.
        rapidjson::Document reply = create(c.sex, c.portrait, c.name, c.otherAccount ? other : who);
        EXPECT_EQ(intAt(reply, 0), c.code) << c.name;
    }
}

TEST_F(GameDataTest, AnApprenticeRequestIsTakenOnceAndOnlyFromAPlayerInTheGame) {
    const std::string request = Json().add(30003).add(1).add(7).add("Take me on, master.").text();
    // This refusal must leave no record, or the first row below would be answered as a repeat.
    EXPECT_EQ(intAt(gameData.call("SJO.BAISHI", request), 0), Code::FAILED) << "no game login yet";
    ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
    ASSERT_EQ(enterServer(1), 20001);
    ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    struct Case {
        const char* what;
        std::string params;
        int code;
    };
    // The rows build on each other: the first records the request, so the same master answers 32
    // the second time while a different master is still open.
    const Case cases[] = {
        {"first request", request, Code::SUCCESS},
        {"the same again", request, 32},
        {"another master", Json().add(30001).add(1).add(7).add("Me too.").text(), Code::SUCCESS},
        {"oneself", Json().add(20001).add(1).add(7).add("Me.").text(), Code::FAILED},
        {"no master", Json().add("Bai Lu").add(1).add(7).add("Me.").text(), Code::FAILED},
        {"no text", Json().add(30002).text(), Code::FAILED},
    };
    for (const Case& c : cases) EXPECT_EQ(intAt(gameData.call("SJO.BAISHI", c.params), 0), c.code) << c.what;
}

TEST_F(GameDataTest, EveryCommandOfEveryFeatureTableIsAnsweredAndNoneIsTakenTwice) {
    // Tables.inc is included with the macro turning each entry into a call, so a table added there
    // is covered without touching this test.
    std::vector<std::span<const standin::GameDataCommand>> tables = {
#define STANDIN_GAME_DATA_TABLE(name) standin::gamedata::name(),
#include "standin/gamedata/Tables.inc"
#undef STANDIN_GAME_DATA_TABLE
    };
    std::set<std::string> seen;
    for (auto table : tables) {
        for (const standin::GameDataCommand& entry : table) {
            // insert reports false for a command that is already in the set, which is how a
            // command listed in two tables is found.
            EXPECT_TRUE(seen.insert(entry.command).second) << entry.command << " is in two tables";
            // Sent without a login and without parameters, so a refusal is fine; what counts is
            // that some array comes back.
            rapidjson::Document reply = gameData.call(entry.command, "[]");
            EXPECT_TRUE(reply.IsArray()) << entry.command;
        }
    }
    // Guards against tables that are all empty, with which the loop would check nothing.
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(log.count("unknown command"), 0);
}

}  // namespace
}  // namespace standin_testing

namespace standin_testing {
namespace {

// Inherits newcomer and create, and gives these tests a suite name of their own.
class PlayerRecordsTest : public GameDataTest {};

TEST_F(PlayerRecordsTest, TutorialProgressAndSettingsAreKeptForTheNextLogin) {
    Newcomer who = newcomer("quiet-pine");
    ASSERT_EQ(intAt(loginServer(who.playerId, who.userId, who.name), 0), Code::NO_CHARACTER);
    rapidjson::Document made = create(1, 1113, "Song Qing", who);
    ASSERT_EQ(intAt(made, 0), Code::SUCCESS);
    // A character just made starts the tutorial at its first step.
    EXPECT_EQ(intAt(at(at(made, 1), 21), 0), 1001);
    // The list of steps is kept as JSON text inside a string, not as an array.
    EXPECT_EQ(textAt(at(at(made, 1), 21), 1), "[]");

    EXPECT_EQ(intAt(gameData.call("GUIDE.BAO_CUN_JIN_DU", Json().add(0).add("[1101,1304]").text()), 0), 0);
    // Setting type 1 ends up at index 0 of state element 9, which the last check of this test
    // reads.
    EXPECT_EQ(intAt(gameData.call("PO.UPDATE_SET", Json().add(1).add(0).text()), 0), 0);
    // Refused, changing nothing: ids that are no list of ints, a setting type or value out of range.
    for (const std::string& bad : {Json().add(5).add("[1101,\"x\"]").text(), Json().add(5).add("not json").text(),
                                   Json().add(-1).add("[]").text()})
        EXPECT_EQ(intAt(gameData.call("GUIDE.BAO_CUN_JIN_DU", bad), 0), Code::FAILED) << bad;
    for (const std::string& bad : {Json().add(9).add(0).text(), Json().add(2).add(7).text()})
        EXPECT_EQ(intAt(gameData.call("PO.UPDATE_SET", bad), 0), Code::FAILED) << bad;

    // A second connection has to get the values from what was kept for the player, as it shares
    // nothing with the first.
    WireClient again;
    ASSERT_TRUE(again.connect(servers->gameData().port()));
    rapidjson::Document back =
        again.call("SS.LOGIN_SERVER", Json().add(who.playerId).add(who.userId).add(who.name).text());
    ASSERT_EQ(intAt(back, 0), Code::SUCCESS);
    // Still the accepted 0 and its list: the refused updates, which sent 5 and -1, left no trace.
    EXPECT_EQ(intAt(at(at(back, 1), 21), 0), 0);
    EXPECT_EQ(textAt(at(at(back, 1), 21), 1), "[1101,1304]");
    EXPECT_EQ(intAt(at(at(back, 1), 9), 0), 0);
}

TEST_F(PlayerRecordsTest, TheNameChangeAnswersNothingForAnAccountThatWasNotBound) {
    ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
    ASSERT_EQ(enterServer(1), 20001);
    ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), Code::SUCCESS);
    rapidjson::Document reply =
        gameData.call("PO.CHANGE_USERNAME", Json().add("wanderer").add("someone").add("pw").add("appstore").text());
    // The answer is an empty array without even a code, so reading element 0 as a code would not
    // work here.
    EXPECT_EQ(sizeOf(reply), 0u);
    // Its own name is answered with its profile (the record, no code in front).
    rapidjson::Document own =
        gameData.call("PO.CHANGE_USERNAME", Json().add("x").add("wanderer").add("pw").add("appstore").text());
    // The second parameter decides: the own name is answered although the first one is now just
    // "x".
    ASSERT_EQ(sizeOf(own), 1u);
    EXPECT_EQ(intAt(at(own, 0), 0), 20001);
}

}  // namespace
}  // namespace standin_testing
