/*
 * Sells cards and buys bag slots over the game-data connection, then compares the replies with the
 * state the world keeps. The usual pattern is a kept() snapshot before the command and another
 * after it, so expectations are differences and not fixed balances. Refusals must leave both
 * snapshots equal. Sale prices are read from the shipped rarity table, which ties the server's
 * prices to that file.
 */
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player in the game, selling and buying over the game-data connection.
class CardCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    // Parameters go out as raw JSON text, so a test can also send malformed lists.
    rapidjson::Document sell(const std::string& ids) { return gameData.call("CO.SELL_CARDS", ids); }
    rapidjson::Document buy(const std::string& count) { return gameData.call("PO.BUY_BEIBAO", count); }
    /// The player's card rows, coins, ingots and capacity as kept by the server.
    struct Kept {
        rapidjson::SizeType cards = 0;
        int coins = 0;
        int ingots = 0;
        int capacity = 0;
    };
    Kept kept() const {
        Kept k;
        servers->world().readState(kPlayer, [&](const rapidjson::Document& state) {
            // Card rows sit in state[5][0], and the bag capacity is column 8 of state[2]. The
            // values are copied, so a snapshot does not change with later commands.
            k.cards = state[5][0].Size();
            k.coins = standin::game_state::resource(state, 1);
            k.ingots = standin::game_state::resource(state, 2);
            k.capacity = state[2][8].GetInt();
        });
        return k;
    }
    /// The "price" of a rarity in the shipped rarity table.
    static int shippedPrice(int rarity) {
        std::ifstream file(fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data/sys_rarelv.json");
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document rows;
        rows.Parse(text.str().c_str());
        for (const auto& row : rows.GetArray())
            if (row["rarelevel"].GetInt() == rarity) return row["price"].GetInt();
        // A rarity missing from the table gives -1, so the expected sale of two cards becomes -2
        // and the comparison fails visibly.
        return -1;
    }
    static constexpr int kPlayer = 20001;
};

TEST_F(CardCommandsTest, ASaleOfIdleCardsPaysTheRarityPricesAndRemovesThem) {
    const Kept before = kept();
    // Two copies of a rarity-5 hero.
    rapidjson::Document reply = sell("[1102, 1103]");
    ASSERT_EQ(intAt(reply, 0), 0);
    const int price = 2 * shippedPrice(5);
    const rapidjson::Value& change = at(reply, 1);
    // A resource change reads type, difference, new total.
    EXPECT_EQ(intAt(change, 0), 1);
    EXPECT_EQ(intAt(change, 1), price);
    EXPECT_EQ(intAt(change, 2), before.coins + price);
    EXPECT_EQ(intAt(change, 3), 0);
    const Kept after = kept();
    EXPECT_EQ(after.cards, before.cards - 2);
    EXPECT_EQ(after.coins, before.coins + price);
    // A sold id gets the same code 69 as an id the player never had.
    EXPECT_EQ(intAt(sell("[1102]"), 0), 69) << "sold already";
}

TEST_F(CardCommandsTest, SalesOfUnknownRepeatedPlacedOrBadListsAreRefusedWhole) {
    Json tooMany;
    // 201 different ids, 1104 to 1304, so a repeated id cannot be the reason for the refusal.
    for (int i = 0; i < 201; ++i) tooMany.add(1104 + i);
    struct Case {
        const char* what;
        std::string ids;
        int code;
    };
    // Code 3 is for a bad list, 69 for an unknown or repeated id, 68 for a card placed in a
    // formation. Card 1102 can be sold on its own, as the sale test shows, so the mixed lists
    // prove that one bad id stops the whole sale.
    const Case cases[] = {
        {"empty", "[]", 3},
        {"too many", tooMany.text(), 3},
        {"not ids", "[\"1102\"]", 3},
        {"unknown", "[1102, 99999]", 69},
        {"repeated", "[1102, 1102]", 69},
        {"in the attack formation", "[1102, 1001]", 68},
        {"in the defence formation", "[1003]", 68},
        {"in both", "[2001]", 68},
    };
    // One snapshot serves all cases, since none of them may change anything.
    const Kept before = kept();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document reply = sell(c.ids);
        // A refusal carries the code alone, with no change entry.
        EXPECT_EQ(sizeOf(reply), 1u);
        EXPECT_EQ(intAt(reply, 0), c.code);
        const Kept now = kept();
        EXPECT_EQ(now.cards, before.cards);
        EXPECT_EQ(now.coins, before.coins);
    }
}

TEST_F(CardCommandsTest, BagSlotsCostAnIngotEachUpToTheCap) {
    const Kept before = kept();
    rapidjson::Document reply = buy("[5]");
    ASSERT_EQ(intAt(reply, 0), 0);
    EXPECT_EQ(intAt(at(reply, 1), 0), 2);
    EXPECT_EQ(intAt(at(reply, 1), 1), -5);
    EXPECT_EQ(intAt(at(reply, 1), 2), before.ingots - 5);
    EXPECT_EQ(intAt(reply, 2), before.capacity + 5);
    EXPECT_EQ(kept().capacity, before.capacity + 5);
    EXPECT_EQ(kept().ingots, before.ingots - 5);

    // The count must be a number from 1 to 99: 100 is refused here, while 99 is accepted just
    // below.
    for (const char* bad : {"[]", "[0]", "[100]", "[\"5\"]"}) EXPECT_EQ(intAt(buy(bad), 0), 3) << bad;
    // 65 + 99 + 99 stays within 300; 99 more would not.
    EXPECT_EQ(intAt(buy("[99]"), 0), 0);
    EXPECT_EQ(intAt(buy("[99]"), 0), 0);
    // Capacity is now 65 + 198 = 263, and another 99 would make 362. The refused purchase must not
    // fill up the remaining 37 slots.
    const Kept capped = kept();
    EXPECT_EQ(intAt(buy("[99]"), 0), 3);
    EXPECT_EQ(kept().capacity, capped.capacity);

    // Five more slots would still fit, 268 of 300, so the three ingots are what causes code 18.
    // Neither ingots nor capacity may move.
    servers->world().changeState(
        kPlayer, [](rapidjson::Document& state) { return standin::game_state::setResource(state, 2, 3); });
    EXPECT_EQ(intAt(buy("[5]"), 0), 18);
    EXPECT_EQ(kept().ingots, 3);
    EXPECT_EQ(kept().capacity, capped.capacity);
}

}  // namespace
}  // namespace standin_testing
