/*
 * Upgrades and reborns cards over the game-data connection and checks the reply, the card rows and
 * the resources kept by the world. Expected numbers are worked out here from the table helpers and
 * the sample card's own values, then compared with what the server answers. Both commands reply
 * with eight elements on success and an empty array on refusal, so the size is checked before any
 * element is read. The refusal tests also confirm that the cards involved are still in place.
 */
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "StandinFixture.h"
#include "standin/GameState.h"

namespace standin_testing {
namespace {

/// The sample player upgrading and reborning cards over the game-data connection; expected
/// values come from the shipped tables, so the server's copies of them are checked too.
class EnhanceCommandsTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), kPlayer);
        ASSERT_EQ(intAt(loginServer(kPlayer, 10001, "wanderer"), 0), 0);
    }
    static rapidjson::Document table(const std::string& name) {
        std::ifstream file(fs::path(STANDIN_WORLD_DIR).parent_path().parent_path() / "assets/data" / name);
        std::stringstream text;
        text << file.rdbuf();
        rapidjson::Document rows;
        rows.Parse(text.str().c_str());
        return rows;
    }
    // The result points into the given document, which must outlive it. It is null when no row has
    // the value.
    static const rapidjson::Value* row(const rapidjson::Document& rows, const char* key, double value) {
        for (const auto& r : rows.GetArray())
            if (r[key].GetDouble() == value) return &r;
        return nullptr;
    }
    static int baseExp(int level) {
        // The document is local, so the number is copied out before the table goes away.
        const rapidjson::Document rows = table("sys_cardexp.json");
        const rapidjson::Value* r = row(rows, "level", level);
        return r ? (*r)["baseexp"].GetInt() : -1;
    }
    static int levelOf(int total) {
        const rapidjson::Document rows = table("sys_cardexp.json");
        for (const auto& r : rows.GetArray())
            if (r["baseexp"].GetInt() <= total && total < r["baseexp"].GetInt() + r["nextneedexp"].GetInt())
                return r["level"].GetInt();
        return -1;
    }
    static int rarity(int rare, const char* key) {
        const rapidjson::Document rows = table("sys_rarelv.json");
        // The rarity must be in the table, since the row found is used directly.
        return (*row(rows, "rarelevel", rare))[key].GetInt();
    }
    /// A card row of the kept state, empty when gone.
    std::vector<int> card(int id) const {
        std::vector<int> values;
        servers->world().readState(kPlayer, [&](const rapidjson::Document& state) {
            for (const auto& r : state[5][0].GetArray())
                if (r[1].GetInt() == id)
                    for (const auto& v : r.GetArray()) values.push_back(v.GetInt());
        });
        return values;
    }
    int resource(int type) const {
        int value = 0;
        servers->world().readState(
            kPlayer, [&](const rapidjson::Document& state) { value = standin::game_state::resource(state, type); });
        return value;
    }
    void setResource(int type, int value) {
        servers->world().changeState(
            kPlayer, [&](rapidjson::Document& state) { return standin::game_state::setResource(state, type, value); });
    }
    rapidjson::Document upgrade(const std::string& params) { return gameData.call("CO.UPGRADE_CARDS", params); }
    rapidjson::Document rebirth(const std::string& params) { return gameData.call("CO.ZHUANSHENG_CARDS", params); }
    static constexpr int kPlayer = 20001;
};

TEST_F(EnhanceCommandsTest, AnUpgradeGivesThePreviewsLowEndAndChargesTheRarityCosts) {
    // 1109 (level 7, 35 exp, rarity 2) and 1107 (level 1, rarity 1) feed 1504 (level 19 of 20).
    const int coins = resource(1);
    // Each material gives the minimum of its rarity, and 1109 also passes on 80 percent of the
    // experience put into it. The cast drops the fraction, so 80.8 would count as 80.
    const int gain = rarity(1, "minExp") + rarity(2, "minExp") + static_cast<int>((baseExp(7) + 35) * 0.8);
    const int cost = rarity(1, "costYin") + rarity(2, "costYin");
    const int total = baseExp(19) + 60 + gain;
    // This guards the test's own premise. If the tables changed so that the limit was no longer
    // reached, the failure would show here and not in the later numbers.
    ASSERT_GE(levelOf(total), 20) << "the sample reaches the stage's limit";
    rapidjson::Document reply = upgrade("[1504, [1109, 1107]]");
    ASSERT_TRUE(reply.IsArray());
    ASSERT_EQ(reply.Size(), 8u);
    EXPECT_EQ(intAt(at(reply, 0), 0), 1);
    EXPECT_EQ(intAt(at(reply, 0), 1), -cost);
    EXPECT_EQ(intAt(at(reply, 0), 2), coins - cost);
    EXPECT_EQ(intAt(reply, 1), 1504);
    EXPECT_EQ(intAt(reply, 2), 0) << "the surplus past the limit is lost";
    EXPECT_EQ(intAt(reply, 3), 20);
    // One level gained: each stat + a twentieth.
    EXPECT_EQ(intAt(reply, 4), 380 + 380 / 20);
    EXPECT_EQ(intAt(reply, 5), 300 + 300 / 20);
    EXPECT_EQ(intAt(reply, 6), 440 + 440 / 20);
    EXPECT_EQ(intAt(reply, 7), 340 + 340 / 20);
    EXPECT_TRUE(card(1109).empty());
    EXPECT_TRUE(card(1107).empty());
    EXPECT_EQ(card(1504)[2], 20);
    EXPECT_EQ(resource(1), coins - cost);
    // At level 20 of 20 the card takes no more material.
    EXPECT_EQ(upgrade("[1504, [1110]]").Size(), 0u) << "now at its limit";
}

TEST_F(EnhanceCommandsTest, UpgradesBreakingARuleAreRefusedWithAnEmptyArrayAndChangeNothing) {
    // The pair 1504 and 1107 can be upgraded when nothing else is wrong, so each row breaks a
    // single rule. 52000 coins are enough, 50 are not.
    const struct {
        const char* what;
        const char* params;
        int coins;
    } cases[] = {
        {"no materials", "[1504, []]", 52000},
        {"the target as material", "[1504, [1504]]", 52000},
        {"a repeated material", "[1504, [1107, 1107]]", 52000},
        {"an unknown material", "[1504, [9999]]", 52000},
        {"a material in a formation", "[1504, [1001]]", 52000},
        {"an unknown target", "[9999, [1107]]", 52000},
        {"a target at its limit", "[1101, [1107]]", 52000},
        {"not enough coins", "[1504, [1107]]", 50},
        {"a bad list", "[1504, 1107]", 52000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Coins are set anew for each case, so the row with 50 does not affect the one after it,
        // and the final check knows the exact balance to expect.
        setResource(1, c.coins);
        rapidjson::Document reply = upgrade(c.params);
        ASSERT_TRUE(reply.IsArray());
        EXPECT_EQ(reply.Size(), 0u);
        EXPECT_EQ(card(1107).size(), 14u);
        EXPECT_EQ(card(1504)[2], 19);
        EXPECT_EQ(resource(1), c.coins);
    }
}

TEST_F(EnhanceCommandsTest, ARebirthRaisesTheStageByTheNextRatioWithCopiesOrPills) {
    const rapidjson::Document stages = table("sys_jieshu.json");
    // The two values come from different rows: the ratio from stage 3, which the card reaches, and
    // the cost from stage 2, which it leaves.
    const double ratio = (*row(stages, "jieShu", 3.0))["heroAtkDefRatio"].GetDouble();
    const int cost = static_cast<int>((*row(stages, "jieShu", 2.0))["costYinLiang"].GetDouble());
    const int coins = resource(1);
    // Stage 2 takes two copies; with one, pills stand in for the other: 2 x rarity 6.
    setResource(24, 11);
    // The client claims 12 pills while the player holds 11. The refusal must leave 1502 in place,
    // because the next call uses it again.
    EXPECT_EQ(rebirth("[1501, [1502], 12]").Size(), 0u) << "11 pills of 12";
    setResource(24, 12);
    rapidjson::Document reply = rebirth("[1501, [1502], 0]");
    ASSERT_EQ(reply.Size(), 8u) << "the client's pill count is not taken";
    // A rebirth reports two changes, coins first and then pills. All 12 pills are spent, so the
    // new total is 0.
    EXPECT_EQ(intAt(at(reply, 0), 2), coins - cost);
    EXPECT_EQ(intAt(at(reply, 1), 0), 24);
    EXPECT_EQ(intAt(at(reply, 1), 1), -12);
    EXPECT_EQ(intAt(at(reply, 1), 2), 0);
    EXPECT_EQ(intAt(reply, 2), 1501);
    EXPECT_EQ(intAt(reply, 3), 3);
    // The sums use single precision like the expected result, because a double product could fall
    // on the other side of a whole number before the cast. With a ratio of 0.5, 430 would become
    // 645.
    const float r = static_cast<float>(ratio);
    EXPECT_EQ(intAt(reply, 4), 430 + static_cast<int>(r * 430.0f));
    EXPECT_EQ(intAt(reply, 5), 340 + static_cast<int>(r * 340.0f));
    EXPECT_EQ(intAt(reply, 6), 470 + static_cast<int>(r * 470.0f));
    EXPECT_EQ(intAt(reply, 7), 372 + static_cast<int>(r * 372.0f));
    const std::vector<int> reborn = card(1501);
    EXPECT_EQ(reborn[2], 30) << "the level stays";
    EXPECT_EQ(reborn[3], 0);
    // Column 12 is the stage, and column 3, the experience, starts again at 0.
    EXPECT_EQ(reborn[12], 3);
    EXPECT_TRUE(card(1502).empty());
    // 1503 was not named in the request, so it must not be used up for the missing copy.
    EXPECT_EQ(card(1503).size(), 14u);
}

TEST_F(EnhanceCommandsTest, RebirthsBreakingARuleAreRefusedWithAnEmptyArray) {
    // The row without pills keeps the sample's own pill count, so it depends on the sample holding
    // fewer than the 12 needed.
    const struct {
        const char* what;
        const char* params;
    } cases[] = {
        {"below the level limit", "[1504, [1115]]"},
        {"a copy of another card", "[1501, [1107, 1502]]"},
        {"too many copies", "[1501, [1502, 1503, 1117]]"},
        {"the target as its copy", "[1501, [1501, 1502]]"},
        {"no pills for the missing copy", "[1501, [1502]]"},
        {"an unknown target", "[9999, [1502]]"},
        {"a bad list", "[1501, 1502]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rapidjson::Document reply = rebirth(c.params);
        ASSERT_TRUE(reply.IsArray());
        EXPECT_EQ(reply.Size(), 0u);
        EXPECT_EQ(card(1501)[12], 2);
        EXPECT_EQ(card(1502).size(), 14u);
    }
    // The player's level is below the stage's need.
    servers->world().changeState(kPlayer, [](rapidjson::Document& state) {
        state[2][1].SetInt(5);
        return true;
    });
    // Two copies are given, so no pills are needed and only the lowered level stands in the way.
    // This comes last because the changed level would also block the cases above.
    EXPECT_EQ(rebirth("[1501, [1502, 1503]]").Size(), 0u);
    EXPECT_EQ(card(1501)[12], 2);
}

}  // namespace
}  // namespace standin_testing
