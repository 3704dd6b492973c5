/*
 * Checks buying, using and reward claiming by sending shop commands over the game-data connection
 * and reading codes, balances and counts out of the nested array replies. ShopCommandsTest logs in
 * to the sample world, and the steps inside a test build on the money and stock left by the steps
 * before them, so their order matters. OwnShopFileTest turns the automatic start off, and its
 * tests call start() with shop JSON of their own before they send a command.
 */
#include "standin/StandinFixture.h"

namespace standin_testing {
namespace {

using Code = standin::GameRetCode;

/// The sample player in the game on the stand-in game-data server.
class ShopCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        enterGame();
    }
    // Kept apart from SetUp so that start() can go through the same login after it has brought up
    // servers on its own folder.
    void enterGame() {
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(loginServer(20001, 10001, "wanderer"), 0), 0);
    }
    // Puts the numbers into one JSON array in the order given. Commands without parameters bypass
    // this helper and send "[]" themselves.
    rapidjson::Document shop(const std::string& command, std::initializer_list<int> params) {
        Json json;
        for (int p : params) json.add(p);
        return gameData.call(command, json.text());
    }
    static int code(const rapidjson::Document& reply) { return intAt(reply, 0); }
};

TEST_F(ShopCommandsTest, DiscountsAndDrawsFollowTheServersPricesAndFreeDrawClock) {
    const rapidjson::Document discounts = gameData.call("PO.GET_SHOPDISCOUNT", "[]");
    // This reply has no result code in front. It is a single array wrapped in another, so its
    // shape is checked instead.
    ASSERT_TRUE(discounts.IsArray() && discounts.Size() == 1 && discounts[0].IsArray());
    EXPECT_EQ(discounts[0].Size(), 3u) << "99, 90 and a stored 0";
    // The Bronze Chest's free draw is ready at login: free, one card, the clock restarts.
    rapidjson::Document free = shop("PO.BUY_SHOPCARD", {1, 1});
    ASSERT_EQ(code(free), Code::SUCCESS);
    EXPECT_EQ(intAt(at(free, 1), 2), 52000) << "no coins taken";
    EXPECT_EQ(intAt(at(free, 2), 3), 0);
    EXPECT_EQ(intAt(at(free, 2), 4), 1);
    // One drawn card makes four elements: three fixed ones and the card.
    EXPECT_EQ(free.Size(), 4u);
    EXPECT_GE(intAt(at(free, 3), 1), 1401) << "a user card id of the shop's range";
    // Again at once: 20000 coins.
    rapidjson::Document paid = shop("PO.BUY_SHOPCARD", {1, 1});
    ASSERT_EQ(code(paid), Code::SUCCESS);
    // The free draw left 52000 coins, and 52000 - 20000 = 32000. Slot 2 holds the coins that
    // remain, not the change.
    EXPECT_EQ(intAt(at(paid, 1), 2), 32000);
    // Ten Jade Chests: VIP 2 is enough, 2268 ingots are not there.
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {3, 1})), 18);
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {5, 1})), Code::FAILED) << "VIP 5 needed";
    // The card tab takes a count at the full price (its stored 0 is no discount).
    rapidjson::Document manuals = shop("PO.BUY_SHOPCARD", {4, 3});
    ASSERT_EQ(code(manuals), Code::SUCCESS);
    // Three cards cost 360 ingots, 120 each. Unlike the coin slot above, this slot holds the
    // change, so a purchase shows as a negative number.
    EXPECT_EQ(intAt(at(manuals, 1), 1), -360);
    // Three fixed elements plus one for each card, 3 + 3 = 6, against 3 + 1 = 4 for the single
    // draw.
    EXPECT_EQ(manuals.Size(), 6u) << "three cards";
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {2, 2})), Code::FAILED) << "a count only on the card tab";
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {99, 1})), Code::FAILED);
}

TEST_F(ShopCommandsTest, ItemsFollowTheirLaddersUnderTheVipLimit) {
    // Four stamina pills bought at login: VIP 2 allows four.
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {1, 1})), 34);
    // Inner-energy pills: 20, 20, 20, then 50 each.
    rapidjson::Document bought = shop("PO.BUY_SHOPITEM", {2, 4});
    ASSERT_EQ(code(bought), Code::SUCCESS);
    // Four pills in one purchase cross a price step: 20 + 20 + 20 + 50 = 110. Each pill is priced
    // by its own place in the ladder, not all at the first price.
    EXPECT_EQ(intAt(at(bought, 1), 1), -110);
    EXPECT_EQ(intAt(at(bought, 2), 1), 4) << "times bought";
    EXPECT_EQ(intAt(at(bought, 3), 0), 12);
    // Five held after buying four means that one was in stock before.
    EXPECT_EQ(intAt(at(bought, 3), 2), 5) << "pills held";
    // The four just bought used up the limit, so one more gets the same code 34 as the stamina
    // pill above.
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {2, 1})), 34);
    // The ingot pouch costs coins: one is there, a second is not.
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {4, 1})), Code::SUCCESS);
    // Code 19 answers missing coins, while missing ingots gave 18 in the card test.
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {4, 1})), 19);
}

TEST_F(ShopCommandsTest, UseAndBuyAndUseAnswerByWhatTheItemGives) {
    rapidjson::Document stamina = shop("PO.USE_SHOPITEM", {1, 1});
    ASSERT_EQ(code(stamina), Code::SUCCESS);
    EXPECT_EQ(intAt(stamina, 1), 2);
    EXPECT_EQ(intAt(at(stamina, 2), 4), 2) << "one of three pills used";
    rapidjson::Document arena = shop("PO.BUY_USE_SHOPITEM", {9, 1});
    // The combined command answers with a list of replies, the purchase first and the use second,
    // so code() can't be applied to the whole.
    ASSERT_TRUE(arena.IsArray() && arena.Size() == 2);
    EXPECT_EQ(intAt(arena[0], 0), Code::SUCCESS);
    EXPECT_EQ(intAt(arena[1], 1), 9);
    // The combined command used up the item it bought, so nothing is left for a separate use.
    EXPECT_EQ(code(shop("PO.USE_SHOPITEM", {9, 1})), Code::FAILED) << "none left";
    rapidjson::Document refused = shop("PO.BUY_USE_SHOPITEM", {1, 1});
    // A refused purchase leaves its own reply as the only element; no use reply follows it.
    ASSERT_TRUE(refused.IsArray() && refused.Size() == 1);
    EXPECT_EQ(intAt(refused[0], 0), 34);
}

TEST_F(ShopCommandsTest, RewardsAreClaimedOnce) {
    rapidjson::Document level2 = shop("PO.GET_VIP_REWARD", {2});
    ASSERT_EQ(code(level2), Code::SUCCESS);
    EXPECT_EQ(intAt(at(at(level2, 2), 0), 2), 980);
    // A second claim, a level claimed earlier and a level not yet reached all get the same code,
    // so the code alone doesn't tell the reason.
    EXPECT_EQ(code(shop("PO.GET_VIP_REWARD", {2})), Code::FAILED);
    EXPECT_EQ(code(shop("PO.GET_VIP_REWARD", {1})), Code::FAILED) << "claimed before";
    EXPECT_EQ(code(shop("PO.GET_VIP_REWARD", {3})), Code::FAILED) << "not reached";
    rapidjson::Document first = gameData.call("PO.GET_FIRST_CHARGE_REWARD", "[]");
    ASSERT_EQ(code(first), Code::SUCCESS);
    EXPECT_EQ(intAt(at(first, 1), 4), 2);
    EXPECT_EQ(at(first, 2).Size(), 3u) << "ingots, coins, a card";
    EXPECT_EQ(code(gameData.call("PO.GET_FIRST_CHARGE_REWARD", "[]")), Code::FAILED);
}

/// The sample world with a shop file of the test's own (none at all when empty).
class OwnShopFileTest : public ShopCommandsTest {
protected:
    // Left empty on purpose: the inherited set-up would log in before the test has supplied its
    // shop file.
    void SetUp() override {}
    // Copies the sample world into the temporary folder, adds the shop file, starts the servers on
    // that folder and logs in. The file has to be written before the servers start, and the login
    // needs them running.
    void start(const std::string& shopJson) {
        copySampleWorld(dir.path());
        if (!shopJson.empty()) writeText(dir.path() / "shop.json", shopJson);
        standin::StandinServers::Options own = options();
        own.worldDir = dir.path().string();
        startServers(own);
        enterGame();
    }
    TempDir dir;
};

TEST_F(OwnShopFileTest, WithoutItsFileTheShopSellsNothingAndSaysSo) {
    start("");
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {1, 1})), Code::FAILED);
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {1, 1})), Code::FAILED);
    EXPECT_TRUE(log.contains("nothing is sold"));
}

TEST_F(OwnShopFileTest, AnUnsoundRowIsSkippedAndTheRestSold) {
    // Three kinds of bad row sit beside good ones: offer 1 has no price or cards, the second row
    // of pool p has three values instead of seven, and item 3 has no price.
    start(R"({"offers": [{"id": 1, "pool": "none"},
                        {"id": 2, "price": 10, "pricetype": 2, "tabtype": 0, "cards": 1, "pool": "p"}],
              "pools": {"p": [[5, 10001, 1, 2, 3, 4, 3], [5, 10002, 1]]},
              "items": [{"id": 3, "pointres": 13}]})");
    EXPECT_EQ(code(shop("PO.BUY_SHOPCARD", {1, 1})), Code::FAILED) << "no price, no cards";
    rapidjson::Document drawn = shop("PO.BUY_SHOPCARD", {2, 1});
    ASSERT_EQ(code(drawn), Code::SUCCESS);
    // With the short row dropped, pool p holds only card 10001, so the draw can give nothing else.
    EXPECT_EQ(intAt(at(drawn, 3), 7), 10001) << "the short pool card was skipped";
    EXPECT_EQ(code(shop("PO.BUY_SHOPITEM", {3, 1})), Code::FAILED) << "an item without a price";
    EXPECT_TRUE(log.contains("offer 1 skipped"));
    EXPECT_TRUE(log.contains("item 3 skipped"));
}

}  // namespace
}  // namespace standin_testing
