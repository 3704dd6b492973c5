/*
 * Builds the VIP page from hand-written VIP records and checks its title, its first-charge card
 * and its level rows. The record decides what button a row shows; a claim sends a request, and a
 * good reply reloads the record, adds the rewards and refreshes the row. Page and rows read the
 * player's shared record, so it has to be set before the page is created.
 */
#include "ShopFixture.h"
#include "core/ArrayUtils.h"
#include "data/SysVipInfo.h"
#include "data/UserResourceData.h"
#include "rewards_shop/FirstChargeItem.h"
#include "rewards_shop/VipItem.h"
#include "rewards_shop/VipTitle.h"
#include "rewards_shop/VipUI.h"
#include "ui/ProgressBar.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;

class VipUITest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
    }
    // The record holds the points in its second number, the VIP level in its third, then the
    // levels already claimed. The last number is the first-charge state: 0 not reached, 1 ready to
    // claim, 2 claimed.
    static void setRecord(const std::string& record) { user()->getUserVipInfo()->loadFromServerData(json(record)); }
    // Keeps the order of the children, so index 0 is level 1 and the row of level 2 is found at
    // index 1.
    static std::vector<VipItem*> rows(VipUI* page) {
        std::vector<VipItem*> out;
        for (engine::Node* child : page->getContent()->getChildren())
            if (auto* row = dynamic_cast<VipItem*>(child)) out.push_back(row);
        return out;
    }
};

TEST_F(VipUITest, OneRowPerLevelAboveZeroEachWithTheButtonOfItsState) {
    // VIP 3, levels 1 and 3 claimed.
    setRecord("[0, 1200, 3, [1, 3], 0]");
    VipUI* page = VipUI::create();
    ASSERT_NE(page, nullptr);
    const std::vector<VipItem*> items = rows(page);
    ASSERT_EQ(items.size(), 6u) << "levels 1 to 6; level 0 has no row";
    const char* frames[] = {"btn_got_0.png",       "btn_getreward_0.png", "btn_got_0.png",
                            "btn_unreached_0.png", "btn_unreached_0.png", "btn_unreached_0.png"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(items[i]->getinfo()->getLevel(), static_cast<int>(i + 1));
        EXPECT_EQ(items[i]->getButtonFrame(), frames[i]);
        // Level 2 is the one level both reached and unclaimed, so its button alone can be pressed.
        EXPECT_EQ(items[i]->getButton()->getEnable(), i == 1);
        EXPECT_EQ(items[i]->getyas3(), VipUI::ITEM_GAP + 400.0f + (VipUI::ITEM_GAP + 400.0f) * i);
    }
    // This comes to 2805: seven steps of 405 make 2835, and the card takes 370 where a row would
    // take 400.
    EXPECT_EQ(page->getContentHeight(), 370 + 7 * 405.0f - 400) << "the card, then six rows 405 apart";
    EXPECT_EQ(page->getTitle()->getLevelLabel()->getString(), "VIP 3");
    // With 1200 points, another 1800 lead to level 4, which therefore begins at 3000.
    EXPECT_EQ(page->getTitle()->getNextLabel()->getString(), text("tqd_812") + "1800" + text("tqd_813") + "4");
    EXPECT_EQ(page->getFirstCharge()->getButtonFrame(), "btn_unreached_0.png");
}

TEST_F(VipUITest, AtTheTopLevelTheBarIsFullAndTheNextLevelLabelSaysSo) {
    setRecord("[0, 12000, 6, [], 2]");
    VipUI* page = VipUI::create();
    EXPECT_EQ(page->getTitle()->getNextLabel()->getString(), text("tqd_811"));
    // The maximum equals the player's 12000 points, as there is no next level to measure against.
    EXPECT_EQ(page->getTitle()->getBar()->getMaxValue(), 12000.0f);
    EXPECT_EQ(page->getFirstCharge()->getButtonFrame(), "btn_got_0.png");
}

TEST_F(VipUITest, AClaimReloadsTheRecordGivesTheRewardsAndARefusalChangesNothing) {
    setRecord("[0, 320, 2, [1], 1]");
    VipUI* page = VipUI::create();
    engine::RetainGuard keep(page);  // across the frames of the round trips
    VipItem* level2 = rows(page).at(1);
    ASSERT_EQ(level2->getButtonFrame(), "btn_getreward_0.png");
    // The stand-in's answer over the wire.
    level2->onGet(nullptr, 0);
    ASSERT_TRUE(answered("PO.GET_VIP_REWARD"));
    // The frame is waited for because the row changes after the reply has been handled, which can
    // be later than its arrival.
    ASSERT_TRUE(runUntil([&] { return level2->getButtonFrame() == "btn_got_0.png"; }));
    EXPECT_EQ(user()->getValue(2), 980) << "the level's 100 ingots";
    EXPECT_TRUE(floated(text("tqd_351") + ArrayUtils::mergeUserResourceDataString(engine::Array::createWith(
                                              {UserResourceData::createWith(2, 100, 0, 0)}))));
    // A second claim of the level is refused: nothing changes.
    level2->onGetReward(json("[1]"));
    EXPECT_TRUE(floated(text("tqd_807")));
    EXPECT_EQ(user()->getValue(2), 980);
    // A success code with a valid record but no reward list must not pass for a claim.
    level2->onGetReward(json("[0, [0, 1, 2, [1, 2], 1]]"));
    EXPECT_EQ(user()->getValue(2), 980) << "without its rewards the reply is refused";
    // The first-charge card refreshes itself after its claim.
    FirstChargeItem* first = page->getFirstCharge();
    ASSERT_EQ(first->getButtonFrame(), "btn_getreward_0.png");
    first->onGet(nullptr, 0);
    ASSERT_TRUE(answered("PO.GET_FIRST_CHARGE_REWARD"));
    ASSERT_TRUE(runUntil([&] { return first->getButtonFrame() == "btn_got_0.png"; }));
    // The first-charge reward adds 50000 to the sample player's 52000 coins.
    EXPECT_EQ(user()->getValue(1), 102000);
}

}  // namespace
