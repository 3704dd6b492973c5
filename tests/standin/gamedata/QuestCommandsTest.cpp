/*
 * Checks quests, daily chests, the online reward and the daily gift by comparing three sources:
 * the server's reply, the player state held by the server and, for quests and daily actions, the
 * shipped tables. resource() and ids() read the state directly, so a reply that claims a payment
 * without storing it fails. Some tests also write the state first, to reach a situation without
 * playing or waiting for it. The last test calls the server's quest function itself and reads the
 * message it pushes to the client.
 */
#include <rapidjson/document.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../StandinFixture.h"
#include "standin/GameState.h"
#include "standin/gamedata/QuestCommands.h"

namespace standin_testing {
namespace {

/// The sample player's quests, daily actions, online reward and welcome gift over the
/// game-data connection; rewards are read from the shipped tables, so the server's copies of
/// them are checked too.
class QuestCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // A missing or unreadable file gives a null document and no error here, so a caller that needs
    // a clear failure asserts IsArray() first.
    static rapidjson::Document table(const std::string& name) {
        std::ifstream file(fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data" / name);
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document rows;
        rows.Parse(text.str().c_str());
        return rows;
    }
    // The lambda writes to a local by reference, and the value is copied out so that nothing
    // refers to the state after readState returns. The result stays 0 if the callback is not run.
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    // List 1 holds the finished quests whose reward is unclaimed and list 2 the current ones. A
    // finished quest stands in both until its reward is claimed, and the order of the lists is
    // kept for the comparisons.
    std::vector<int> ids(rapidjson::SizeType list) const {
        std::vector<int> out;
        servers->world().readState(kPlayer, [&](const rapidjson::Document& state) {
            for (const auto& v : state[16][list].GetArray()) out.push_back(v.GetInt());
        });
        return out;
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(QuestCommandsTest, AFinishedQuestsRewardIsItsRowsAndTheNextOfItsChainArrives) {
    const rapidjson::Document quests = table("sys_quest.json");
    ASSERT_TRUE(quests.IsArray());
    const int coins = resource(1);
    rapidjson::Document reply = gameData.call("PO.GET_QUEST_REWARD", "[6]");
    ASSERT_EQ(intAt(reply, 0), 0);
    // Points into the table, so it is valid only while quests lives and is not changed.
    const rapidjson::Value* six = nullptr;
    for (const auto& row : quests.GetArray())
        if (row["id"].GetInt() == 6) six = &row;
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(intAt(at(reply, 1), 0), (*six)["rewardType"].GetInt());
    EXPECT_EQ(intAt(at(reply, 1), 1), (*six)["rewardNum"].GetInt());
    EXPECT_EQ(resource(1), coins + (*six)["rewardNum"].GetInt());
    // Quest 6 leaves both lists when it is claimed: the finished list shrinks to quest 2, and the
    // first chufaId of its row is added at the end of the current list.
    EXPECT_EQ(ids(1), (std::vector<int>{2}));
    EXPECT_EQ(ids(2), (std::vector<int>{2, 5, 11, 14, 15, (*six)["chufaId"][0].GetInt()}));
    EXPECT_EQ(at(reply, 2)[2].Size(), 6u) << "the reply carries the new quest state";
    // Twice, unfinished, unknown: refused, nothing changes.
    for (const char* params : {"[6]", "[5]", "[999]", "[]"}) {
        SCOPED_TRACE(params);
        EXPECT_EQ(intAt(gameData.call("PO.GET_QUEST_REWARD", params), 0), 1);
    }
    EXPECT_EQ(resource(1), coins + (*six)["rewardNum"].GetInt());
}

TEST_F(QuestCommandsTest, EveryQuestOfTheTableHasTheRewardAndChainOfItsRow) {
    // Finishing each current quest in turn claims its row's reward (coins and ingots here).
    const rapidjson::Document quests = table("sys_quest.json");
    for (const auto& row : quests.GetArray()) {
        const int id = row["id"].GetInt();
        const int type = row["rewardType"].GetInt();
        // Only types 1 and 2 are claimed here, because their payment can be checked through
        // resource(). Rows with another reward type are skipped.
        if (type != 1 && type != 2) continue;
        SCOPED_TRACE(id);
        // SetArray() empties both lists before the quest is added, so it is the only one, finished
        // and current at once. Whatever earlier rounds left is gone, and after the claim the
        // current list can hold nothing but the follow-up quest.
        servers->world().changeState(kPlayer, [&](rapidjson::Document& state) {
            auto& alloc = state.GetAllocator();
            state[16][1].SetArray().PushBack(id, alloc);
            state[16][2].SetArray().PushBack(id, alloc);
            return true;
        });
        const int before = resource(type);
        rapidjson::Document reply = gameData.call("PO.GET_QUEST_REWARD", "[" + std::to_string(id) + "]");
        ASSERT_EQ(intAt(reply, 0), 0);
        EXPECT_EQ(resource(type), before + row["rewardNum"].GetInt());
        const auto& next = row["chufaId"];
        // A quest that ends its chain has an empty chufaId and must leave the current list empty.
        // Otherwise only the first id is expected to arrive.
        EXPECT_EQ(ids(2), next.Empty() ? std::vector<int>{} : std::vector<int>{next[0].GetInt()});
    }
}

TEST_F(QuestCommandsTest, TheDailyChestsOpenAtTheirPointsOnce) {
    rapidjson::Document info = gameData.call("PO.GET_DAILYACTION_INFO", "[]");
    ASSERT_TRUE(info.IsArray());
    const int points = intAt(at(info, 0), 3);
    // With 46 points the chest at 40 can be opened and the one at 70 cannot, which the claims
    // below depend on.
    EXPECT_EQ(points, 46);
    // The day's counts: the stages at the limit of their row.
    const rapidjson::Document actions = table("sys_dailyaction.json");
    int limitOfStages = 0;
    for (const auto& row : actions.GetArray())
        if (row["type"].GetInt() == 1) limitOfStages = row["execCountLimit"].GetInt();
    // The day's counts are an object keyed by the action type written as text, so type 1 is found
    // under "1".
    EXPECT_EQ(at(info, 0)[1]["1"].GetInt(), limitOfStages);
    const int ingots = resource(2);
    EXPECT_EQ(intAt(gameData.call("PO.GET_DAILYACTION_REWARD", "[70]"), 0), 1) << "below its points";
    EXPECT_EQ(intAt(gameData.call("PO.GET_DAILYACTION_REWARD", "[41]"), 0), 1) << "no such chest";
    rapidjson::Document claim = gameData.call("PO.GET_DAILYACTION_REWARD", "[40]");
    ASSERT_EQ(intAt(claim, 0), 0);
    // The amount in the reply is compared with the stored balance. The same sum is checked again
    // after the second claim, to show that the refusal paid nothing.
    EXPECT_EQ(resource(2), ingots + intAt(at(claim, 1), 1));
    EXPECT_TRUE(at(claim, 2)[2].HasMember("40"));
    EXPECT_EQ(intAt(gameData.call("PO.GET_DAILYACTION_REWARD", "[40]"), 0), 1) << "twice";
    EXPECT_EQ(resource(2), ingots + intAt(at(claim, 1), 1));
}

TEST_F(QuestCommandsTest, TheOnlineRewardWaitsForItsIntervalOnTheServersClock) {
    // The sample's clock stands a minute short of reward 3 at login.
    rapidjson::Document early = gameData.call("GAH.GET_ZAIXIANREWARD", "[]");
    // Code 35 means too early, and the next value is the seconds counted so far. A minute short of
    // 1200 is 1140, and the upper bound leaves the test up to a minute to get here.
    EXPECT_EQ(intAt(early, 0), 35);
    EXPECT_GE(intAt(early, 1), 1140);
    EXPECT_LT(intAt(early, 1), 1200);
    // Sets the counted seconds to the full interval instead of waiting for it, so the next claim
    // is due at once.
    servers->world().changeState(kPlayer, [](rapidjson::Document& state) {
        state[17][1][0].SetInt(1200);
        return true;
    });
    const int ingots = resource(2);
    rapidjson::Document claim = gameData.call("GAH.GET_ZAIXIANREWARD", "[]");
    ASSERT_EQ(intAt(claim, 0), 0);
    EXPECT_EQ(intAt(at(claim, 1), 1), 3);
    EXPECT_EQ(intAt(at(claim, 2), 0), 2);
    EXPECT_EQ(resource(2), ingots + 10);
}

TEST_F(QuestCommandsTest, OnlyTodaysGiftIsClaimedAndOnlyOnce) {
    EXPECT_EQ(intAt(gameData.call("PO.DAILYREWARD_ONCE_GETREWARD", "[2]"), 0), 1) << "not today";
    // Read after the refused claim and before the accepted one, so the 40 ingots can come only
    // from today's gift.
    const int ingots = resource(2);
    rapidjson::Document claim = gameData.call("PO.DAILYREWARD_ONCE_GETREWARD", "[1]");
    ASSERT_EQ(intAt(claim, 0), 0);
    EXPECT_EQ(intAt(at(claim, 1)[1], 1), 2);
    EXPECT_EQ(at(claim, 2).Size(), 2u);
    EXPECT_EQ(resource(2), ingots + 40);
    EXPECT_EQ(intAt(gameData.call("PO.DAILYREWARD_ONCE_GETREWARD", "[1]"), 0), 1) << "twice";
}

TEST_F(QuestCommandsTest, FinishingAQuestPushesTheNewQuestState) {
    // The function is called on the server directly, without a client request. Quest 7 is not
    // current, so the call returns false, while quest 5 is appended behind the two already
    // finished.
    EXPECT_FALSE(standin::gamedata::finishQuest(servers->gameData(), kPlayer, 7)) << "not a current quest";
    EXPECT_TRUE(standin::gamedata::finishQuest(servers->gameData(), kPlayer, 5));
    EXPECT_EQ(ids(1), (std::vector<int>{6, 2, 5}));
    // The welcome notices of the login come before it.
    std::optional<WireClient::Reply> push = gameData.read();
    // Skips at most eight notices, so a stream of them can't keep the test here. The loop also
    // ends when a read yields nothing, and the assertion after it reports that.
    for (int i = 0; i < 8 && push && push->command == "PO.SYS_NOTICE_N"; ++i) push = gameData.read();
    ASSERT_TRUE(push);
    // A push answers no request, so it carries -1 where a reply would have the id of its call.
    EXPECT_EQ(push->callId, -1);
    EXPECT_EQ(push->command, "PO.QUEST_STATE_N");
    // The pushed state lists three finished quests, the same 6, 2 and 5 that were read from the
    // server above.
    EXPECT_EQ(at(push->data, 1)[1].Size(), 3u);
}

}  // namespace
}  // namespace standin_testing
