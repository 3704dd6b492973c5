/*
 * Drives the fight commands over the game-data connection as a logged-in sample player, then
 * compares the progress, stamina and coins kept by the server before and after. A test that sends
 * commands first calls enter, which logs in and stores the player id that kept reads the state by;
 * attack then builds the fight requests. The table test needs no login: it holds the sample
 * world's pve.json against the shipped tables, on whose costs and kill counts the other tests'
 * numbers rest.
 */
#include <rapidjson/document.h>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// A sample player in the game, fighting over the game-data connection.
class FightCommandsTest : public StandinTest {
protected:
    // The steps depend on each other: account login, then server 1 handing out the expected player
    // id, then the game login with that id. playerId is set last, so it stays 0 when an assertion
    // fails, and such a failure returns from enter only.
    void enter(const char* name, int userId, int player) {
        ASSERT_EQ(intAt(login(name, "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), player);
        ASSERT_EQ(intAt(loginServer(player, userId, name), 0), 0);
        playerId = player;
    }
    /// [chapter, location, scene, round, kill] of the kept progress, the stamina and coins.
    std::vector<int> kept() const {
        std::vector<int> k;
        // Reads the world inside the server rather than a reply, so a reply that looks right
        // cannot cover a state that is not. The values are copied out as ints, which lets two
        // snapshots be compared after the state has moved on.
        servers->world().readState(playerId, [&](const rapidjson::Document& state) {
            for (rapidjson::SizeType i = 0; i < 5; ++i) k.push_back(state[8][i].GetInt());
            k.push_back(state[3][0].GetInt());
            k.push_back(standin::game_state::resource(state, 1));
        });
        return k;
    }
    // Splices the place into the JSON text: attack("1, 2, 2, 1", 1) sends [1, 2, 2, 1, 1, []]. A
    // result of 1 claims a win and 0 a loss.
    rapidjson::Document attack(const std::string& place, int result, const std::string& position = "[]") {
        return gameData.call("PVE.ATK_ENEMY", "[" + place + ", " + std::to_string(result) + ", " + position + "]");
    }
    int playerId = 0;
};

TEST_F(FightCommandsTest, TheAdventureSampleMatchesTheShippedTables) {
    const fs::path assets = fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data/pve";
    const rapidjson::Document sample = parseFile(fs::path(STANDIN_WORLD_DIR) / "pve.json");
    ASSERT_TRUE(sample.IsObject());
    int rounds = 0;
    // The member name is the suffix of the shipped file's name, so just the scenes present in the
    // sample are looked up.
    for (const auto& scene : sample["rounds"].GetObject()) {
        const rapidjson::Document shipped =
            parseFile(assets / ("round/round_" + std::string(scene.name.GetString()) + ".json"));
        ASSERT_TRUE(shipped.IsArray()) << scene.name.GetString();
        // The sizes have to agree before the loop uses one index for both arrays.
        ASSERT_EQ(shipped.Size(), scene.value.Size());
        for (rapidjson::SizeType i = 0; i < shipped.Size(); ++i, ++rounds)
            for (const char* key : {"id", "type", "energy", "killneed", "expreward", "coinreward", "bossid"})
                EXPECT_EQ(scene.value[i][key].GetInt(), shipped[i][key].GetInt())
                    << scene.name.GetString() << " " << key;
    }
    // Keeps the test from passing on an empty "rounds" object, where nothing would have been
    // compared.
    EXPECT_GT(rounds, 0);
    for (const auto& location : sample["scenes"].GetObject()) {
        const rapidjson::Document shipped =
            parseFile(assets / ("scene/scene_" + std::string(location.name.GetString()) + ".json"));
        ASSERT_EQ(shipped.Size(), location.value.Size());
        for (rapidjson::SizeType i = 0; i < shipped.Size(); ++i)
            for (const char* key : {"id", "nextChapterId", "nextLocalId", "nextSceneId"})
                EXPECT_EQ(location.value[i][key].GetInt(), shipped[i][key].GetInt());
    }
    const rapidjson::Document bosses = parseFile(assets / "npc/boss.json");
    ASSERT_EQ(bosses.Size(), sample["bosses"].Size());
    // Rows are paired by index, so the order of the bosses has to match as well as their values.
    for (rapidjson::SizeType i = 0; i < bosses.Size(); ++i)
        for (const char* key : {"id", "minDef", "maxDef"})
            EXPECT_EQ(sample["bosses"][i][key].GetInt(), bosses[i][key].GetInt());
}

TEST_F(FightCommandsTest, WinsCountTheRoundThenMoveOnWithRewards) {
    enter("wanderer", 10001, 20001);
    const std::vector<int> before = kept();
    ASSERT_EQ((std::vector<int>(before.begin(), before.begin() + 5)), (std::vector<int>{1, 2, 2, 1, 0}));
    rapidjson::Document first = attack("1, 2, 2, 1", 1, "[1, 2, 2, 1, 0]");
    ASSERT_EQ(intAt(first, 0), 0);
    const rapidjson::Value& reward = at(first, 2);
    EXPECT_EQ(intAt(reward, 0), 0);
    EXPECT_EQ(intAt(at(reward, 2), 1), 250) << "the round's coins";
    EXPECT_EQ(intAt(reward, 3), 45) << "the round's experience";
    EXPECT_TRUE(at(first, 6).IsNull()) << "not farming";
    // Round 1 needs two wins. The first raises the kill count from 0 to 1 and stays on the round,
    // yet already costs 3 stamina and pays the 250 coins.
    const std::vector<int> one = kept();
    EXPECT_EQ((std::vector<int>(one.begin(), one.begin() + 5)), (std::vector<int>{1, 2, 2, 1, 1}));
    EXPECT_EQ(one[5], before[5] - 3);
    EXPECT_EQ(one[6], before[6] + 250);
    ASSERT_EQ(intAt(attack("1, 2, 2, 1", 1), 0), 0);
    // The second win fills the count, so the round goes from 1 to 2 and the kill count starts
    // again at 0.
    const std::vector<int> two = kept();
    EXPECT_EQ((std::vector<int>(two.begin(), two.begin() + 5)), (std::vector<int>{1, 2, 2, 2, 0}));
    // The sweep takes the fights left in round 2 (kill need 3).
    rapidjson::Document swept = gameData.call("PVE.ATK_ENEMY_AUTO", "[1, 2, 2, 2, 1, []]");
    ASSERT_EQ(intAt(swept, 0), 0);
    EXPECT_EQ(at(swept, 2).Size(), 3u);
    const std::vector<int> three = kept();
    EXPECT_EQ((std::vector<int>(three.begin(), three.begin() + 5)), (std::vector<int>{1, 2, 2, 3, 0}));
    // Three swept fights at 3 stamina each cost 9, the same as fighting them one by one.
    EXPECT_EQ(three[5], two[5] - 9);
}

TEST_F(FightCommandsTest, RefusalsChangeNothing) {
    enter("wanderer", 10001, 20001);
    const std::vector<int> before = kept();
    struct Case {
        const char* name;
        // Held as a function so that each request goes out inside the loop, after the snapshot was
        // taken, and not while the table is built.
        std::function<rapidjson::Document()> send;
        int code;
    };
    const Case cases[] = {
        {"beyond the progress", [&] { return attack("1, 3, 1, 1", 1); }, 20001},
        {"an unknown round", [&] { return attack("1, 2, 2, 9", 1); }, 20001},
        {"a normal round lost", [&] { return attack("1, 2, 2, 1", 0); }, 1},
        {"a boss result never decided", [&] { return attack("1, 2, 2, 3", 1); }, 1},
        {"a sweep of a boss round", [&] { return gameData.call("PVE.ATK_ENEMY_AUTO", "[1, 2, 2, 3, 1, []]"); }, 1},
        {"fight data of nobody", [&] { return gameData.call("JH.LOAD_FIGHT_DATA", "[999, 2]"); }, 1},
        {"fight data of a bad type", [&] { return gameData.call("JH.LOAD_FIGHT_DATA", "[101, 7]"); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(intAt(c.send(), 0), c.code);
        // Compares all seven values, so a refused fight that still took stamina or paid coins
        // fails here too.
        EXPECT_EQ(kept(), before);
    }
    // Short stamina.
    servers->world().changeState(playerId, [](rapidjson::Document& state) {
        // One less than the 3 a fight in this round costs. The win sent below is otherwise valid,
        // so its code 10001 can come from the stamina alone.
        state[3][0].SetInt(2);
        return true;
    });
    EXPECT_EQ(intAt(attack("1, 2, 2, 1", 1), 0), 10001);
}

TEST_F(FightCommandsTest, TheSecondSamplePlayerAlwaysLosesHisBossAndOnlyThatResultIsTaken) {
    enter("challenger", 10004, 20005);
    const std::vector<int> before = kept();
    EXPECT_EQ((std::vector<int>(before.begin(), before.begin() + 5)), (std::vector<int>{1, 1, 1, 3, 0}));
    // Repeated so that an outcome which varied from fight to fight would show up.
    for (int i = 0; i < 5; ++i) {
        rapidjson::Document data = gameData.call("JH.LOAD_FIGHT_DATA", "[101, 0]");
        ASSERT_EQ(intAt(data, 0), 0);
        // Element 1 repeats the requested fight type and element 2 is the decided result, here 0
        // for a loss.
        EXPECT_EQ(intAt(data, 1), 0);
        EXPECT_EQ(intAt(data, 2), 0) << "one weak hero against the boss's three";
        EXPECT_EQ(at(data, 3).Size(), 1u);
        EXPECT_EQ(at(data, 4).Size(), 3u);
        EXPECT_EQ(intAt(attack("1, 1, 1, 3", 1), 0), 1) << "a win the fight data did not decide";
        // No new fight data is loaded after the refused win, so the refusal must not have used up
        // the decided result.
        rapidjson::Document lost = attack("1, 1, 1, 3", 0);
        ASSERT_EQ(intAt(lost, 0), 0);
        EXPECT_TRUE(at(lost, 2).IsNull());
    }
    const std::vector<int> after = kept();
    EXPECT_EQ((std::vector<int>(after.begin(), after.begin() + 5)), (std::vector<int>{1, 1, 1, 3, 0}))
        << "the place is kept";
    // Five accepted losses cost 3 each, 15 in all; the five refused wins in between cost nothing.
    EXPECT_EQ(after[5], before[5] - 5 * 3);
}

TEST_F(FightCommandsTest, OpponentsComeWithTheirHeroAndBase) {
    enter("wanderer", 10001, 20001);
    // With type 1 the first parameter is another player's id, where the boss fight above sends
    // type 0 with 101.
    rapidjson::Document data = gameData.call("JH.LOAD_FIGHT_DATA", "[20002, 1]");
    ASSERT_EQ(intAt(data, 0), 0);
    EXPECT_EQ(intAt(data, 1), 1);
    EXPECT_EQ(at(data, 4).Size(), 2u);
    EXPECT_EQ(intAt(at(data, 5), 1), 18);
    EXPECT_EQ(textAt(at(data, 6), 1), "Zhao Yun");
}

}  // namespace
}  // namespace standin_testing
