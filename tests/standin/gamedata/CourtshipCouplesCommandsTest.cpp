// The couples commands: the pages with the player's own couple from his state, the search,
// heart-seizing and poaching settled by the server's own numbers from recorded fights.
#include <rapidjson/document.h>

#include <string>

#include "../StandinFixture.h"
#include "standin/GameState.h"

namespace {
using namespace standin_testing;

// Has the partner 20077 in the sample state, so his own couple heads the first page.
constexpr int kWanderer = 20001;
// Starts without a partner and without a poaching under way, which the poaching tests need: a
// player with a partner is refused.
constexpr int kSuitor = 20082;
constexpr int kHeartStones = 28;
constexpr int kCoins = 1;

class CourtshipCouplesCommandsTest : public StandinTest {
protected:
    // An ASSERT in a helper leaves only the helper, so the test goes on after a failed sign-in.
    // m_player is set last and then keeps its old value.
    void signIn(const char* account, int player, int userId) {
        ASSERT_EQ(intAt(login(account, "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), player);
        ASSERT_EQ(intAt(loginServer(player, userId, account), 0), 0);
        m_player = player;
    }
    // Reads the state of the player set by signIn(), which therefore has to run first; otherwise
    // the result is 0.
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            m_player, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    /// Loads the fight against `opponent` (type 3) as the fight host does; its result.
    int fight(int opponent) {
        // The server keeps the result of this fight, and the JIEGUO commands settle it later, so
        // this call has to come before them. A result of 1 is a win.
        return intAt(gameData.call("JH.LOAD_FIGHT_DATA", Json().add(opponent).add(3).text()), 2);
    }

    int m_player = 0;
};

TEST_F(CourtshipCouplesCommandsTest, PagesHoldTheOwnCoupleFromTheStateThenTheSampleCouples) {
    signIn("wanderer", kWanderer, 10001);
    rapidjson::Document first = gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", "[1]");
    ASSERT_EQ(sizeOf(first), 2u);
    ASSERT_EQ(sizeOf(at(first, 0)), 10u);
    // The number of pages: 10 couples here and 3 on the next page make 13, which takes two pages.
    EXPECT_EQ(intAt(first, 1), 2);
    const auto& own = at(first, 0)[0];
    ASSERT_EQ(own.Size(), 18u);
    EXPECT_EQ(own[0].GetInt(), kWanderer);
    EXPECT_EQ(own[1].GetInt(), 20077);
    EXPECT_STREQ(own[11].GetString(), "Liu Mei");
    EXPECT_EQ(sizeOf(at(gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", "[2]"), 0)), 3u);
    // Past the end, zero, negative, text and no page at all: each gives an empty list instead of
    // an error.
    for (const char* page : {"[3]", "[0]", "[-1]", "[\"x\"]", "[]"})
        EXPECT_EQ(sizeOf(at(gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", page), 0)), 0u) << page;

    // Every couple has its members' line-ups, and one has weights summing to 0.
    const rapidjson::Document pve = parseFile(fs::path(STANDIN_WORLD_DIR) / "pve.json");
    bool zeroWeights = false;
    for (const char* page : {"[1]", "[2]"}) {
        rapidjson::Document reply = gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", page);
        for (const auto& couple : at(reply, 0).GetArray()) {
            // Fields 10 and 14 are the two weights. The comparison binds tighter than ||, so the
            // sum is tested against 0 first.
            zeroWeights = zeroWeights || couple[10].GetInt() + couple[14].GetInt() == 0;
            // Fields 0 and 1 are the two members. Each must be found among the opponents in
            // pve.json; only the signed-in player is excused.
            for (int member : {couple[0].GetInt(), couple[1].GetInt()}) {
                bool lineUp = false;
                for (const auto& o : pve["opponents"].GetArray()) lineUp = lineUp || o["id"].GetInt() == member;
                EXPECT_TRUE(lineUp || member == kWanderer) << member;
            }
        }
    }
    EXPECT_TRUE(zeroWeights);

    // A divorce written to the state shows at once: no own couple, the partner's back in none.
    ASSERT_TRUE(servers->world().changeState(kWanderer, [](rapidjson::Document& state) {
        // Index 18 holds the partner's id, and 0 stands for no partner.
        state[18].SetInt(0);
        return true;
    }));
    rapidjson::Document after = gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", "[1]");
    EXPECT_NE(at(after, 0)[0][0].GetInt(), kWanderer);
    // One couple fewer still leaves more than ten, so the page count stays at 2.
    EXPECT_EQ(intAt(after, 1), 2);

    // The search ignores case, as "MO LI" finds "Mo Li". An empty text or a number finds nobody,
    // not everybody.
    rapidjson::Document found = gameData.call("QIANGQIN.SEARCH_XIALV", R"(["MO LI"])");
    ASSERT_EQ(sizeOf(at(found, 0)), 1u);
    EXPECT_STREQ(at(found, 0)[0][11].GetString(), "Mo Li");
    EXPECT_EQ(sizeOf(at(gameData.call("QIANGQIN.SEARCH_XIALV", R"([""])"), 0)), 0u);
    EXPECT_EQ(sizeOf(at(gameData.call("QIANGQIN.SEARCH_XIALV", "[5]"), 0)), 0u);
}

TEST_F(CourtshipCouplesCommandsTest, HeartSeizingPaysTheServersShareOfARecordedWinWhateverTheClientNames) {
    signIn("wanderer", kWanderer, 10001);
    // Without a recorded fight nothing is settled.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.QIANGXINSHI_JIEGUO", "[1, 20152, 99999]")), 0u);
    const int stones = resource(kHeartStones);
    // The test does not fix who wins, so the expected pay below depends on this result: 25 for a
    // win, 0 for any other.
    const int won = fight(20152);
    rapidjson::Document reply = gameData.call("QIANGQIN.QIANGXINSHI_JIEGUO", "[1, 20152, 99999]");
    ASSERT_EQ(sizeOf(reply), 2u);
    // Couple 1: 100 stones, weights 1 and 3: the wife stands for (100 / 4) x 3 / 3 = 25.
    EXPECT_EQ(intAt(reply, 0), won == 1 ? 25 : 0);
    // The state has to grow by exactly the amount the reply names.
    EXPECT_EQ(resource(kHeartStones), stones + intAt(reply, 0));
    EXPECT_TRUE(at(reply, 1).IsArray());
    // The same fight settles once; the own couple and the couple with no weights pay nothing.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.QIANGXINSHI_JIEGUO", "[1, 20152, 25]")), 0u);
    // Fought first, so that the empty reply comes from this being his own partner and not from a
    // missing fight.
    fight(20077);
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.QIANGXINSHI_JIEGUO", "[1, 20077, 25]")), 0u);
    fight(20159);
    rapidjson::Document none = gameData.call("QIANGQIN.QIANGXINSHI_JIEGUO", "[1, 20159, 500]");
    // A settled fight that pays 0 still answers with two fields, while a refusal is an empty
    // array. The share is divided by the sum of the weights, 1 + 3 = 4 in the example above, so a
    // sum of 0 cannot go through that division.
    ASSERT_EQ(sizeOf(none), 2u);
    EXPECT_EQ(intAt(none, 0), 0);
}

TEST_F(CourtshipCouplesCommandsTest, APoachingCostsCoinsEndsWhenEveryRivalIsBeatenAndCanBeCancelled) {
    signIn("suitor", kSuitor, 10082);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_WAQIANGJIAO_STATE", "[]"), 0), 0);
    EXPECT_NE(intAt(gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[20151]"), 0), 0);  // a husband
    EXPECT_NE(intAt(gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[31999]"), 0), 0);
    // Read after the two refused attempts, so the 1000 below is the price of the accepted one
    // alone.
    const int coins = resource(kCoins);
    rapidjson::Document started = gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[20152]");
    ASSERT_EQ(intAt(started, 0), 0);
    EXPECT_EQ(resource(kCoins), coins - 1000);
    // The reply carries the change in coins, not the new balance.
    EXPECT_EQ(intAt(at(started, 1), 1), -1000);
    // Names the person being courted; 0 means that no poaching is under way.
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_WAQIANGJIAO_STATE", "[]"), 0), 20152);
    EXPECT_NE(intAt(gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[20154]"), 0), 0);  // one at a time

    rapidjson::Document rivals = gameData.call("QIANGQIN.GET_WAQIANGJIAO_LIST_DATA", "[20152]");
    // Two rivals, 20175 and 20176, and the player's own entry.
    ASSERT_EQ(sizeOf(rivals), 3u);
    EXPECT_EQ(rivals[0][2].GetInt(), rivals[1][2].GetInt());  // equal scores
    EXPECT_EQ(rivals[2][0].GetInt(), kSuitor);                // the newest entry is the player's

    // Not a rival of this poaching, or no recorded fight: nothing.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.WAQIANGJIAO_JIEGUO", "[1, 20177]")), 0u);
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.WAQIANGJIAO_JIEGUO", "[1, 20175]")), 0u);
    // Field 1 of each reply: above 0 while rivals are left, 0 once the last is beaten. It starts
    // at 1 only to enter the loop.
    int flag = 1;
    // Fights can be lost, so both rivals are fought again for up to 20 rounds, 40 fights at most.
    // If that is not enough, the ASSERT after the loop fails instead of the test running on
    // forever.
    for (int round = 0; round < 20 && flag > 0; ++round) {
        for (int rival : {20175, 20176}) {
            // The poaching may end with the first rival of a round. A report after that would
            // belong to no poaching and would not have the three fields asserted below.
            if (flag == 0) break;
            const int result = fight(rival);
            rapidjson::Document reply = gameData.call("QIANGQIN.WAQIANGJIAO_JIEGUO", Json().add(0).add(rival).text());
            ASSERT_EQ(sizeOf(reply), 3u);
            EXPECT_EQ(intAt(reply, 2), result == 1 ? 5 : -2);  // the recorded result, not the client's 0
            flag = intAt(reply, 1);
        }
    }
    ASSERT_EQ(flag, 0);
    rapidjson::Document outcome = gameData.call("QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA", "[]");
    EXPECT_EQ(intAt(outcome, 0), 20152);
    // The new partner must show alike in the outcome, in GET_XIALV and in the first row of the
    // couples list, while the poaching itself is over.
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_XIALV", "[]"), 0), 20152);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_WAQIANGJIAO_STATE", "[]"), 0), 0);
    EXPECT_EQ(at(gameData.call("QIANGQIN.GET_XIALV_LIST_DATA", "[1]"), 0)[0][1].GetInt(), 20152);
    EXPECT_NE(intAt(gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[20154]"), 0), 0);  // a partner now
    // A finished poaching can no longer be taken back.
    EXPECT_NE(intAt(gameData.call("QIANGQIN.CHEXIAO_WAQIANGJIAO", "[]"), 0), 0);
}

TEST_F(CourtshipCouplesCommandsTest, ACancelledPoachingIsGone) {
    signIn("suitor", kSuitor, 10082);
    ASSERT_EQ(intAt(gameData.call("QIANGQIN.QUEDING_WAQIANGJIAO", "[20154]"), 0), 0);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.CHEXIAO_WAQIANGJIAO", "[]"), 0), 0);
    EXPECT_EQ(intAt(gameData.call("QIANGQIN.GET_WAQIANGJIAO_STATE", "[]"), 0), 0);
    // The list can still be asked for after the cancellation; it then shows the three others only.
    EXPECT_EQ(sizeOf(gameData.call("QIANGQIN.GET_WAQIANGJIAO_LIST_DATA", "[20154]")), 3u);  // no own entry
}

}  // namespace
