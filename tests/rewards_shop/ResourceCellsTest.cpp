/*
 * Checks the two resource cells, small and big, against the same resource lines. Each case builds
 * both from one line and compares the label, whether the player holds enough and which card was
 * picked. The labels may differ between the cells, but the other two results must agree. The
 * set-up leaves one known idle card, on which the card cases depend.
 */
#include "ShopFixture.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserResourceData.h"
#include "rewards_shop/BigExchangeItemSlot.h"
#include "rewards_shop/ExchangeItemSlot.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;

class ResourceCellsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
        // One idle copy of Su Qinghan (10002) beside the one in the formation: the sample's
        // own idle copy makes way for it.
        user()->getUserCardData()->removeSingleCardByUsercardid(1114);
        // The second number, 1401, is the user card id that the cases expect to be selected; 10002
        // is the card itself.
        user()->getUserCardData()->putNewCard(
            UserCardGenerator::generateUserCard(json("[0, 1401, 1, 0, 0, 0, 5, 10002, 140, 160, 110, 125, 1, 4]")));
    }
};

TEST_F(ResourceCellsTest, ALabelSaysWhatTheLineGivesAndNeedModeChecksWhatIsHeld) {
    struct Case {
        const char* name;
        int type, count, id;
        bool need, showCount;
        std::string label, bigLabel;
        bool enough;
        int selected;  // user card id, 0 none
    };
    const std::string coins = text("tqd_30");
    // A wanted card shows no count and is picked only if enough idle copies exist, so wanting two
    // with one idle selects none. For a given card the small cell adds x2 only with showCount,
    // while the big one adds it regardless. For coins the big cell shows the bare number. A draw
    // without its row falls back to a general text.
    const std::vector<Case> cases = {
        {"a card wanted once, one idle copy", 5, 1, 10002, true, true, "Su Qinghan", "Su Qinghan", true, 1401},
        {"a card wanted twice, one idle copy", 5, 2, 10002, true, true, "Su Qinghan", "Su Qinghan", false, 0},
        {"a card given, with its count", 5, 2, 10002, false, true, "Su Qinghanx2", "Su Qinghanx2", true, 0},
        {"a card given, count not shown", 5, 2, 10002, false, false, "Su Qinghan", "Su Qinghanx2", true, 0},
        {"a draw with its row", 30, 1, 2, false, true, "Jade Chestx1", "Jade Chest", true, 0},
        {"a draw without its row", 30, 1, 99, true, false, text("tqd_331"), text("tqd_331"), true, 0},
        {"coins wanted, too few", 1, 60000, 0, true, true, coins + "x60000", "60000", false, 0},
        {"coins wanted, enough", 1, 500, 0, true, false, coins, "500", true, 0},
        {"stamina pills given", 11, 2, 0, false, true, text("tqd_54") + "x2", text("tqd_54") + "x2", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserResourceData* line = UserResourceData::createWith(c.type, c.count, c.id, 0);
        ExchangeItemSlot* small = ExchangeItemSlot::create(line, c.need, c.showCount);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->getLabel()->getString(), c.label);
        EXPECT_EQ(small->isEnough(), c.enough);
        // A cell without a selected card returns null, which is compared as 0.
        EXPECT_EQ(small->getSelectedCard() ? small->getSelectedCard()->getUserCardId() : 0, c.selected);
        BigExchangeItemSlot* big = BigExchangeItemSlot::create(line, c.need);
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->getLabel()->getString(), c.bigLabel);
        EXPECT_EQ(big->isEnough(), c.enough);
        EXPECT_EQ(big->getSelectedCard() ? big->getSelectedCard()->getUserCardId() : 0, c.selected);
    }
    EXPECT_EQ(ExchangeItemSlot::create(nullptr, false, false), nullptr);
    // This text puts the amount first and has no x: 50 of type 2 gives "50" and then the name,
    // unlike the cell's label.
    EXPECT_EQ(ExchangeItemSlot::create(UserResourceData::createWith(2, 50, 0, 0), false, false)->getResInfoStr(),
              "50" + text("tqd_31"));
}

}  // namespace
