#include <fstream>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

standin::StandinServers::Options worldOptions(const fs::path& worldDir, const fs::path& stateDir = {}) {
    standin::StandinServers::Options options;
    // Port 0 lets the system pick free ports, so a test asks the running server for the real
    // number before it connects.
    options.ports = standin::StandinConfig{0, 0, 0};
    options.worldDir = worldDir.string();
    options.stateDir = stateDir.string();
    options.maxRunTime = std::chrono::seconds(60);
    return options;
}

TEST(StandinWorld, RunTimeAccountsSurviveARestartInTheStateFolderOnly) {
    testing_support::LogCapture quiet;
    TempDir state;
    const fs::path shipped = fs::path(STANDIN_WORLD_DIR) / "accounts.json";
    // Kept to show later that registering an account leaves the shipped file unchanged, byte for
    // byte.
    const std::string before = readText(shipped);
    {
        // The enclosing block destroys these servers before `again` is built, so nothing can pass
        // between the two in memory.
        standin::StandinServers servers(worldOptions(STANDIN_WORLD_DIR, state.path()));
        ASSERT_TRUE(servers.start());
        WireClient client;
        ASSERT_TRUE(client.connect(servers.account().port()));
        rapidjson::Document made =
            client.call("PLT.REG_PLAT", Json().add("persisted").add(md5("kept")).add("appstore").addFlag(false).text());
        ASSERT_EQ(intAt(made, 0), 0);
        // The 3 sent at logout must come back as lastServer after the restart.
        EXPECT_GT(intAt(client.call("PLT.LOGOUT_PLAT", Json().add(3).text()), 1), 0);
    }
    EXPECT_EQ(readText(shipped), before);
    EXPECT_FALSE(fs::exists(state.path() / "accounts.json.tmp"));

    standin::StandinServers again(worldOptions(STANDIN_WORLD_DIR, state.path()));
    ASSERT_TRUE(again.start());
    std::optional<standin::Account> kept = again.world().accountByName("persisted");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->passwordMd5, md5("kept"));
    EXPECT_EQ(kept->lastServer, 3);
    // The test only registered the account and logged out, yet one player already belongs to it.
    ASSERT_EQ(kept->players.size(), 1u);
    // Stored accounts are added to the shipped ones and do not replace them.
    EXPECT_TRUE(again.world().accountByName("wanderer").has_value());
}

TEST(StandinWorld, StateFolderMustNotBeTheWorldFolder) {
    testing_support::LogCapture log;
    TempDir world;
    copySampleWorld(world.path());
    // The same path is given for both folders, and start() has to refuse it rather than write into
    // the sample data.
    standin::StandinServers servers(worldOptions(world.path(), world.path()));
    EXPECT_FALSE(servers.start());
    EXPECT_TRUE(log.contains("must not be the world folder"));
}

TEST(StandinWorld, MissingLoginReplyIsReplacedByAMinimalOneOfTheRightShape) {
    testing_support::LogCapture log;
    TempDir world;
    // Copying with `false` gives a world without the sample login reply, which hasSampleReply()
    // confirms below.
    copySampleWorld(world.path(), false);
    standin::World sample;
    ASSERT_TRUE(sample.load(world.path().string()));
    EXPECT_FALSE(sample.hasSampleReply());
    EXPECT_TRUE(log.contains("minimal login reply"));

    rapidjson::Document reply;
    std::string text = sample.loginReply(20001);
    reply.Parse(text.data(), text.size());
    // The reply is one positional array, so its length and the kind of value at each index are
    // checked, not only the contents.
    ASSERT_EQ(sizeOf(reply), 29u);
    EXPECT_EQ(intAt(at(reply, 0), 0), 20001);
    EXPECT_EQ(textAt(at(reply, 0), 1), "Lin Feng");
    EXPECT_EQ(sizeOf(at(reply, 1)), 19u);
    EXPECT_EQ(sizeOf(at(reply, 23)), 6u);
    EXPECT_EQ(sizeOf(at(reply, 26)), 11u);
    // Plain integers, not arrays. The courtship tests use the same three positions of the state
    // for the partner, the luck and the ring.
    EXPECT_TRUE(at(reply, 18).IsInt() && at(reply, 19).IsInt() && at(reply, 22).IsInt());
    EXPECT_EQ(intAt(at(reply, 21), 0), 0);
    EXPECT_EQ(textAt(at(reply, 21), 1), "[]");
    EXPECT_TRUE(at(reply, 27).IsNull());
    EXPECT_EQ(sample.loginReply(20002), "");  // no such player
}

TEST(StandinWorld, ACharacterMadeHereStartsAtTheBeginningAndStaysSoAfterARestart) {
    testing_support::LogCapture quiet;
    TempDir state;
    int playerId = 0;
    // Shared by the check right after creation and the one after the restart. An ASSERT in a
    // lambda leaves only the lambda, so the test itself goes on after a failure here.
    auto expectFresh = [](const standin::World& world, int id) {
        rapidjson::Document reply;
        const std::string text = world.loginReply(id);
        reply.Parse(text.data(), text.size());
        ASSERT_EQ(sizeOf(reply), 29u);
        EXPECT_EQ(sizeOf(at(reply, 8)), 6u);
        for (rapidjson::SizeType i = 0; i < 6; ++i) EXPECT_EQ(intAt(at(reply, 8), i), 0) << "chapter 0";
        EXPECT_EQ(sizeOf(at(reply, 11)), 0u) << "nothing replayed";
        EXPECT_EQ(sizeOf(at(at(reply, 16), 1)), 0u) << "no quest finished";
        EXPECT_EQ(intAt(at(at(reply, 16), 2), 0), 1) << "the first main quest current";
    };
    {
        standin::World world;
        ASSERT_TRUE(world.load(STANDIN_WORLD_DIR, state.path().string()));
        std::optional<standin::Account> newcomer = world.accountByName("newcomer");
        ASSERT_TRUE(newcomer.has_value());
        // enterServer hands out the player id and createCharacter then fills it, so the two cannot
        // change places.
        playerId = world.enterServer(newcomer->userId, 1);
        ASSERT_GT(playerId, 0);
        ASSERT_EQ(world.createCharacter(playerId, standin::Character{"Mu Qing", 10004, 0}),
                  standin::World::CreateResult::Created);
        expectFresh(world, playerId);
        // The sample player keeps his progress.
        rapidjson::Document sample;
        const std::string text = world.loginReply(20001);
        sample.Parse(text.data(), text.size());
        // The sample player's first chapter entry is 1, which shows that the zeros of the new
        // character are its own and not the same for everybody.
        EXPECT_EQ(intAt(at(sample, 8), 0), 1);
    }
    standin::World again;
    ASSERT_TRUE(again.load(STANDIN_WORLD_DIR, state.path().string()));
    expectFresh(again, playerId);
}

TEST(StandinWorld, GameStateChangesOnlyWhenAcceptedAndSurvivesARestart) {
    testing_support::LogCapture log;
    TempDir state;
    namespace gs = standin::game_state;
    // Starts at -1, so a callback that never ran cannot be taken for a player with no coins.
    auto coins = [](const standin::World& world) {
        int value = -1;
        EXPECT_TRUE(world.readState(20001, [&](const rapidjson::Document& s) { value = gs::resource(s, 1); }));
        return value;
    };
    {
        standin::World world;
        ASSERT_TRUE(world.load(STANDIN_WORLD_DIR, state.path().string()));
        const int before = coins(world);
        // A refusal that had already written into its copy leaves the state as it was.
        EXPECT_FALSE(world.changeState(20001, [](rapidjson::Document& s) {
            gs::setResource(s, 1, 7);
            return false;
        }));
        EXPECT_EQ(coins(world), before);
        // A refused change must not create the player's file either.
        EXPECT_FALSE(fs::exists(state.path() / "players" / "20001.json"));
        // setResource's own result serves as the verdict, so a failed write would also refuse the
        // change.
        EXPECT_TRUE(world.changeState(20001, [](rapidjson::Document& s) { return gs::setResource(s, 1, 12345); }));
        EXPECT_EQ(coins(world), 12345);
        rapidjson::Document reply;
        const std::string text = world.loginReply(20001);
        reply.Parse(text.data(), text.size());
        // The login reply joins two sources: the resources at index 1 come from the changed state,
        // the profile at index 0 from the character.
        EXPECT_EQ(intAt(at(reply, 1), 0), 12345) << "the login reply is served from the state";
        EXPECT_EQ(textAt(at(reply, 0), 1), "Lin Feng") << "the profile still comes from the character";
        EXPECT_FALSE(world.changeState(99999, [](rapidjson::Document&) { return true; })) << "no such character";
    }
    {
        standin::World again;
        ASSERT_TRUE(again.load(STANDIN_WORLD_DIR, state.path().string()));
        EXPECT_EQ(coins(again), 12345);
    }
    // A broken copy is set aside and the sample serves; the file is not overwritten silently.
    std::ofstream(state.path() / "players" / "20001.json", std::ios::trunc) << "[1, 2";
    // The array is cut short, so it cannot be parsed. That costs one player his saved state, but
    // load() still succeeds.
    standin::World broken;
    ASSERT_TRUE(broken.load(STANDIN_WORLD_DIR, state.path().string()));
    // The sample's amount, not the 12345 saved before the damage.
    EXPECT_EQ(coins(broken), 52000);
    EXPECT_TRUE(log.contains("state of player 20001 is unusable"));
    EXPECT_TRUE(fs::exists(state.path() / "players" / "20001.json.broken"));
}

// Features read names from the state: another account's must not carry the sample's hero.
TEST(StandinWorld, EveryStateNamesItsOwnCharacter) {
    TempDir state;
    standin::World world;
    ASSERT_TRUE(world.load(STANDIN_WORLD_DIR, state.path().string()));
    struct Case {
        int player;
        const char* name;
        int sex;
    };
    for (const Case& c : {Case{20001, "Lin Feng", 1}, Case{20081, "Su Wan", 0}, Case{20082, "Gao Feng", 1}}) {
        std::string name;
        // No case expects 0, -1 or an empty name, so a callback that does not run, or leaves
        // early, fails the comparisons below.
        int id = 0, sex = -1;
        EXPECT_TRUE(world.readState(c.player, [&](const rapidjson::Document& s) {
            const rapidjson::Value* profile = standin::game_state::arrayAt(s, standin::game_state::kProfile);
            // Covers the indexes read below, up to 3. On failure it leaves the lambda only.
            ASSERT_TRUE(profile && profile->Size() > 3 && (*profile)[1].IsString());
            id = (*profile)[0].GetInt();
            name = (*profile)[1].GetString();
            sex = (*profile)[3].GetInt();
        }));
        EXPECT_EQ(id, c.player);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(sex, c.sex) << c.name;
    }
}

TEST(StandinWorld, BrokenAccountEntriesAreSkippedNotTrusted) {
    testing_support::LogCapture log;
    TempDir world;
    copySampleWorld(world.path());
    // A valid digest shared by the entries, so each of those is judged by its other fields.
    const std::string digest = md5("x");
    // After the first entry, each one breaks a single rule: a name already used, a user id already
    // used, a password that is no digest, a user id given as text, a control character in the
    // name, and a value that is no object. The first has a good player link followed by two bad
    // ones, which are dropped without losing the account.
    writeText(world.path() / "accounts.json", R"({"accounts": [
        {"userId": 10001, "name": "kept-one", "passwordMd5": ")" +
                                                  digest + R"(",
         "players": [{"server": 1, "id": 20001}, {"server": 77, "id": 20002}, {"server": 3, "id": 20001}]},
        {"userId": 10002, "name": "kept-one", "passwordMd5": ")" +
                                                  digest + R"("},
        {"userId": 10001, "name": "same-id", "passwordMd5": ")" +
                                                  digest + R"("},
        {"userId": 10003, "name": "typed-password", "passwordMd5": "x"},
        {"userId": "10004", "name": "text-id", "passwordMd5": ")" +
                                                  digest + R"("},
        {"userId": 10005, "name": "bad\u0001name", "passwordMd5": ")" +
                                                  digest + R"("},
        "not an object"
    ]})");
    standin::World sample;
    ASSERT_TRUE(sample.load(world.path().string()));
    std::optional<standin::Account> kept = sample.accountByName("kept-one");
    ASSERT_TRUE(kept.has_value());
    // Entries 10001 and 10002 share this name; the earlier one wins.
    EXPECT_EQ(kept->userId, 10001);
    ASSERT_EQ(kept->players.size(), 1u);  // unknown server and repeated id dropped
    for (const char* name : {"same-id", "typed-password", "text-id", "bad\x01name"})
        EXPECT_FALSE(sample.accountByName(name).has_value()) << name;
}

TEST(StandinWorld, UnreadableWorldFailsToStart) {
    testing_support::LogCapture log;
    TempDir world;
    copySampleWorld(world.path());
    // Unlike a bad account entry or a damaged player state, an unreadable server list has no
    // fallback, so the start as a whole fails.
    writeText(world.path() / "servers.json", "{ not json");
    standin::StandinServers servers(worldOptions(world.path()));
    EXPECT_FALSE(servers.start());
    EXPECT_FALSE(servers.running());
}

}  // namespace
}  // namespace standin_testing
