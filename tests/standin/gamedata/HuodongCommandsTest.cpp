#include "standin/StandinFixture.h"

namespace standin_testing {
namespace {

using Code = standin::GameRetCode;

/// The sample player in the game on the stand-in game-data server.
class HuodongCommandsTest : public StandinTest {
protected:
    // The three steps depend on one another, and a fatal failure in any of them keeps the test
    // body from running.
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    rapidjson::Document send(const std::string& command, const Json& params) {
        return gameData.call(command, params.text());
    }
    // Not every reply starts with a code: the event list starts with a row and the meal state with
    // its open flag, so those are read without this helper.
    static int code(const rapidjson::Document& reply) { return intAt(reply, 0); }
};

TEST_F(HuodongCommandsTest, TheListHoldsEveryPageTypeAndCountdownsEndAhead) {
    const rapidjson::Document list = send("HD.GET_HDDATA", Json());
    ASSERT_TRUE(list.IsArray());
    ASSERT_EQ(list.Size(), 11u);
    std::vector<int> types;
    for (const auto& row : list.GetArray()) {
        ASSERT_TRUE(row.IsArray() && row.Size() == 13u);
        types.push_back(intAt(row, 5));
        // Only rows with 1 at index 7 count down. For them index 9 holds the end as seconds since
        // the Unix epoch, hence the large lower bound.
        if (intAt(row, 7) == 1) {
            EXPECT_GT(intAt(row, 9), 1'700'000'000) << "an end time ahead";
        }
    }
    // The vector comparison fixes the order of the rows as well as their types. The next check
    // relies on that order, since row 1 is the one of type 7.
    EXPECT_EQ(types, (std::vector<int>{4, 7, 9, 3, 5, 17, 19, 1, 23, 6, 15}));
    EXPECT_EQ(at(at(list, 1), 6).Size(), 4u) << "the exchange page is sized by its four offers";
}

TEST_F(HuodongCommandsTest, ExchangesCheckHoldingsAndPayWithTheGivenCards) {
    const rapidjson::Document offers = send("HD.GET_EXCHANGEDATA", Json().add(302));
    ASSERT_EQ(code(offers), Code::SUCCESS);
    ASSERT_EQ(offers.Size(), 5u);
    // Index 0 is the result code, so the four offers stand at 1 to 4, and offer i is expected to
    // list i materials.
    for (rapidjson::SizeType i = 1; i < 5; ++i) EXPECT_EQ(at(at(offers, i), 2).Size(), i) << "1 to 4 materials";
    EXPECT_EQ(code(send("HD.GET_EXCHANGEDATA", Json().add(999))), Code::FAILED);
    // Coins for ingots: the change record, no card, the reward.
    const rapidjson::Document coins = send("HD.EXCHANGE_ITEM", Json().add(3021).add(Json()));
    ASSERT_EQ(code(coins), Code::SUCCESS);
    ASSERT_EQ(coins.Size(), 4u);
    // The sample player starts with 52000 coins and the exchange costs 5000, so the change record
    // must show 47000 left.
    EXPECT_EQ(intAt(at(coins, 1), 2), 52000 - 5000);
    EXPECT_EQ(at(coins, 2).Size(), 0u);
    EXPECT_EQ(intAt(at(at(coins, 3), 0), 0), 2);
    // A card material needs one of the player's cards of that id.
    EXPECT_EQ(code(send("HD.EXCHANGE_ITEM", Json().add(3022).add(Json()))), 18);
    EXPECT_EQ(code(send("HD.EXCHANGE_ITEM", Json().add(3022).add(Json().add(1101)))), 18) << "card 1101 is no 10001";
    // The two refusals before this must not use up the card, or this exchange would fail. After it
    // succeeds, the same request is refused with 18 because the card was spent.
    const rapidjson::Document card = send("HD.EXCHANGE_ITEM", Json().add(3022).add(Json().add(1004)));
    ASSERT_EQ(code(card), Code::SUCCESS);
    EXPECT_EQ(intAt(at(card, 2), 0), 1004);
    const auto& given = at(at(card, 3), 0);
    EXPECT_EQ(intAt(given, 0), 5);
    EXPECT_GE(intAt(at(given, 3), 1), 2301) << "a user card id of the events' range";
    EXPECT_EQ(code(send("HD.EXCHANGE_ITEM", Json().add(3022).add(Json().add(1004)))), 18) << "the card is gone";
}

TEST_F(HuodongCommandsTest, TopUpTiersAreClaimedAsOftenAsTheTopUpsReach) {
    const rapidjson::Document data = send("HD.GET_CHONGZHIDATA", Json().add(303));
    ASSERT_TRUE(data.IsArray() && data.Size() == 2u);
    EXPECT_EQ(intAt(at(data, 0), 0), Code::SUCCESS);
    EXPECT_EQ(at(data, 0).Size(), 4u);
    EXPECT_EQ(at(at(data, 1), 3).Size(), 3u) << "top-ups 150, 120 and 60";
    struct Case {
        int tier;
        int code;
    };
    // The order matters because earlier claims count: tier 3032 pays once, 3031 twice and 3033
    // once before each answers 1. Tier 9 does not exist and is refused with the same code.
    const Case cases[] = {{3032, 0}, {3032, 1}, {3031, 0}, {3031, 0}, {3031, 1}, {3033, 0}, {3033, 1}, {9, 1}};
    for (const Case& c : cases) {
        const rapidjson::Document reply = send("HD.GET_CHONGZHIREWARD", Json().add(303).add(c.tier));
        EXPECT_EQ(code(reply), c.code) << c.tier;
        if (c.code == 0) {
            EXPECT_EQ(reply.Size(), 3u);
        }
    }
}

TEST_F(HuodongCommandsTest, AMealIsEatenOnceAndAGiftCodeUsedOnce) {
    const rapidjson::Document state = send("HD.GET_CHIFANSTATE", Json());
    ASSERT_EQ(state.Size(), 3u);
    EXPECT_EQ(intAt(state, 0), 1) << "forced open by the sample world";
    EXPECT_TRUE(intAt(state, 1) == 12 || intAt(state, 1) == 18);
    EXPECT_EQ(intAt(state, 2), 0);
    const rapidjson::Document meal = send("HD.CHIFAN", Json());
    ASSERT_EQ(code(meal), Code::SUCCESS);
    // The stored values start at 96 and 14, so the meal must bring them to 126 and 24.
    EXPECT_EQ(intAt(at(meal, 1), 0), 96 + 30);
    EXPECT_EQ(intAt(at(meal, 2), 0), 14 + 10);
    EXPECT_EQ(code(send("HD.CHIFAN", Json())), 54);
    // Index 2 of the state was 0 before the meal and is 1 after it, which matches the refusal with
    // 54 above.
    EXPECT_EQ(intAt(send("HD.GET_CHIFANSTATE", Json()), 2), 1);

    const rapidjson::Document gift = send("HD.USE_LIPINKA", Json().add("JIANGHU2026"));
    ASSERT_EQ(code(gift), Code::SUCCESS);
    EXPECT_EQ(at(gift, 1).Size(), 2u);
    // The used code, an unknown one, an empty one and a lower-case spelling all get the same
    // answer, 55.
    for (const char* again : {"JIANGHU2026", "NOPE", "", "jianghu2026"})
        EXPECT_EQ(code(send("HD.USE_LIPINKA", Json().add(again))), 55) << again;
}

TEST_F(HuodongCommandsTest, ASignInDayIsClaimedOnceAndNotBeyondTheDaysSignedIn) {
    // Two refusals are kept apart: 37 for a day not reached yet and 38 for a day already claimed.
    // Day 4 moves from claimable to 38 within this test, while a day outside the table gives the
    // general failure.
    EXPECT_EQ(code(send("GAH.GET_SIGNIN_REWARD", Json().add(5))), 37);
    EXPECT_EQ(code(send("GAH.GET_SIGNIN_REWARD", Json().add(1))), 38);
    const rapidjson::Document day = send("GAH.GET_SIGNIN_REWARD", Json().add(4));
    ASSERT_EQ(code(day), Code::SUCCESS);
    // The day flags count from zero, so day 4 is the entry at index 3.
    EXPECT_EQ(intAt(at(at(day, 1), 1), 3), 1);
    EXPECT_EQ(intAt(at(day, 2), 0), 12) << "day 4: inner-energy pills";
    EXPECT_EQ(intAt(at(day, 2), 1), 2);
    EXPECT_EQ(code(send("GAH.GET_SIGNIN_REWARD", Json().add(4))), 38);
    EXPECT_EQ(code(send("GAH.GET_SIGNIN_REWARD", Json().add(99))), Code::FAILED);
}

}  // namespace
}  // namespace standin_testing
