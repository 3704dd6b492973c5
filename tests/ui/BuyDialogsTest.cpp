// The purchase, exchange and ingot-return boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NullObject.h"
#include "core/events/NumberSteperEvent.h"
#include "data/ResourceType.h"
#include "data/SysShopItemInfo.h"
#include "data/UserItemInfo.h"
#include "data/UserVipInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "data/UserZhuJiaoData.h"
#include "managers/SysDataConfig.h"
#include "support/TestData.h"
#include "ui/BuyItemDialog.h"
#include "ui/DialogTestSupport.h"
#include "ui/DuiqianDialog.h"
#include "ui/NumberSteper.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/YuanBaoFanhuanDialog.h"

using dialog_testing::ResultRecorder;
using engine::SceneDriver;
using testing_support::ints;

namespace {

// The resource type the tests pay with; setValue, affordableCount and getResName all take this
// number.
constexpr int kIngots = 2;

using BuyDialogsTest = dialog_testing::HubTest;

// The maximum is the owned amount divided by the price, rounded down and held between 1 and 99: 95
// / 20 gives 4, while 19 / 20 gives 0 and is raised to 1. A price of zero or less cannot be
// divided by and gives 99. The start count is brought into the same range, so 50 becomes 4 and 0
// becomes 1.
TEST_F(BuyDialogsTest, PurchaseBoxOffersNoMoreThanThePlayerCanPay) {
    struct Case {
        int owned;
        int unitPrice;
        int startCount;
        int maximum;
        int start;
    };
    const Case cases[] = {
        {95, 20, 1, 4, 1},     {20, 20, 1, 1, 1},  {19, 20, 1, 1, 1},   // cannot pay one: the minimum
        {100000, 1, 1, 99, 1}, {95, 20, 50, 4, 4}, {500, 0, 1, 99, 1},  // a free item: the upper bound
        {500, -3, 1, 99, 1},   {0, 20, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " at " + std::to_string(c.unitPrice));
        // The balance is set first, since the box opened below takes its limit from it.
        user->setValue(kIngots, c.owned);
        EXPECT_EQ(BuyItemDialog::affordableCount(kIngots, c.unitPrice), c.maximum);
        // Opened again without closing the box of the previous case, so the hub has to hand out
        // the new one.
        hub->showBuyItemDialog(nullptr, kIngots, c.unitPrice, c.startCount, nullptr);
        BuyItemDialog* box = hub->getBuyItemDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getStepper()->getMinimum(), 1);
        EXPECT_EQ(box->getStepper()->getMaximum(), c.maximum);
        EXPECT_EQ(box->getCount(), c.start);
        // 150 lies above each maximum in the table, so the stepper has to cut it down to its
        // limit.
        box->getStepper()->setValue(150);
        EXPECT_EQ(box->getCount(), c.maximum);
    }
}

// The cost text is count times unit price followed by the resource name, and both getCostStr() and
// the label have to follow each change of the stepper.
TEST_F(BuyDialogsTest, PurchaseBoxCostFollowsTheStepper) {
    user->setValue(kIngots, 95);
    hub->showBuyItemDialog(nullptr, kIngots, 20, 1, nullptr);
    BuyItemDialog* box = hub->getBuyItemDialog();
    const std::string name = ResourceType::getResName(kIngots);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(box->getCostStr(), "20" + name);
    EXPECT_EQ(box->getCostLabel()->getAmountLabel()->getString(), "20" + name);
    EXPECT_EQ(box->getCostLabel()->getAmountLabel()->getColor(), TextFieldManager::BLACK_TEXT_COLOR);
    // Five taps from 1 would lead to 6, but 95 pays for 4 at 20 each, so the last two taps must
    // change nothing.
    for (int i = 0; i < 5; ++i) SceneDriver::tapNode(box->getStepper()->getPlusButton());
    EXPECT_EQ(box->getCount(), 4);
    EXPECT_EQ(box->getCostLabel()->getAmountLabel()->getString(), "80" + name);
    EXPECT_FALSE(box->getStepper()->getPlusButton()->getEnable());

    // Another stepper's change leaves this box's count alone.
    NumberSteper* other = keep(NumberSteper::create(1, 1, 99, 1));
    other->setValue(30);
    EXPECT_EQ(box->getCount(), 4);
    EXPECT_EQ(box->getCostStr(), "80" + name);
}

// The callback gets an array of three: 0 for ok or 1 for cancel, the user data, and the chosen
// count. All four pairings of button and user data are tried, and cancelling reports the count
// too.
TEST_F(BuyDialogsTest, PurchaseBoxAnswersWithItsChoiceAndCloses) {
    struct Case {
        bool ok;
        bool withUserData;
    };
    auto* recorder = keep(ResultRecorder::create());
    user->setValue(kIngots, 1000);
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.ok ? "ok" : "cancel") + (c.withUserData ? " with data" : ""));
        engine::Array* userData = c.withUserData ? ints({9}) : nullptr;
        hub->showBuyItemDialog(recorder, kIngots, 10, 3, engine::callfuncO(&ResultRecorder::onResult), userData);
        BuyItemDialog* box = hub->getBuyItemDialog();
        // One recorder collects the answers of all rounds, so the index of the next one is noted
        // before the tap.
        const std::size_t n = recorder->results.size();
        SceneDriver::tapNode(c.ok ? box->getOkButton() : box->getCancelButton());
        ASSERT_EQ(recorder->results.size(), n + 1);
        EXPECT_EQ(recorder->sizeOf(n), 3u);
        EXPECT_EQ(recorder->intAt(n, 0), c.ok ? 0 : 1);
        if (c.withUserData) {
            // The very same array has to come back, compared by pointer.
            EXPECT_EQ(recorder->elementAt(n, 1), userData);
        } else {
            // A null object fills the place of missing user data, which keeps the count at index
            // 2.
            EXPECT_TRUE(NullObject::isNull(recorder->elementAt(n, 1)));
        }
        EXPECT_EQ(recorder->intAt(n, 2), 3);
        EXPECT_EQ(hub->getBuyItemDialog(), nullptr);
        // The tap on the button must not count as one on the backdrop as well.
        EXPECT_EQ(backdrop->taps, 0);
    }
}

// Works on the shop row found for resource type 1. exchangedToday() stores the count under that
// row's id, so a box opened for the same row finds it.
class ExchangeBoxTest : public dialog_testing::HubTest {
protected:
    SysShopItemInfo* coinRow() const { return SysDataConfig::getShopItemByResType(1); }
    void exchangedToday(int count) {
        // ASSERT_NE returns from the function it stands in, so this helper has to return void.
        ASSERT_NE(coinRow(), nullptr);
        user->getUserItemData()->putNewItemBuyInfo(UserItemInfo::createWith(coinRow()->getId(), count));
    }
};

// The price is that of the next exchange: after 1 today the second costs 10, after 5 the sixth
// costs 20, and after 20 there is none, shown as -1. The reward is 1000 at hero level 1 and 60
// more for each further level, so level 10 gives 1000 + 9 * 60 = 1540. The uses text does not cap
// the count at the limit, hence 20/7.
TEST_F(ExchangeBoxTest, ShowsTodaysPriceRewardAndUses) {
    struct Case {
        int today;
        int vipLevel;
        int heroLevel;
        int price;
        int reward;
        std::string uses;
    };
    // Prices of the sample ladder: exchange 1 free, 2-5 at 10, 6-20 at 20; limits 5 (VIP 0), 7 (VIP 1).
    const Case cases[] = {
        {0, 0, 1, 0, 1000, "0/5"},
        {1, 0, 5, 10, 1240, "1/5"},
        {5, 1, 10, 20, 1540, "5/7"},
        {20, 1, 10, -1, 1540, "20/7"},  // past the ladder: no price
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        exchangedToday(c.today);
        // The loaders read by position: the VIP level sits at index 2 here, the hero level at
        // index 1 in the next line.
        user->getUserVipInfo()->loadFromServerData(ints({0, 0, c.vipLevel, 0, 0}));
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, c.heroLevel, 0, 0, 0, 0, 0, 0, 100, 0}));
        hub->showDuiqianDialog(nullptr, coinRow(), nullptr, ints({coinRow()->getId()}));
        DuiqianDialog* box = hub->getDuiqianDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTodayCount(), c.today);
        EXPECT_EQ(box->getPriceLabel()->getAmountLabel()->getString(), std::to_string(c.price));
        EXPECT_EQ(box->getPriceLabel()->getType(), coinRow()->getPricetype());
        EXPECT_EQ(box->getRewardLabel()->getAmountLabel()->getString(), std::to_string(c.reward));
        EXPECT_EQ(box->getRewardLabel()->getType(), 1);
        EXPECT_EQ(box->getUsesLabel()->getString(), c.uses);
        // The bracketed form names the entry of the text table that was used, not a real wording.
        EXPECT_EQ(box->getTitleLabel()->getString(), "[tqd_255]");
        EXPECT_EQ(box->getExchangeButton()->getxas3(), 241);
        EXPECT_EQ(box->getExchangeButton()->getyas3(), 661);
    }
}

// The answer has two elements, 0 for exchange or 1 for close and then the user data; unlike the
// purchase box it carries no count.
TEST_F(ExchangeBoxTest, AnswersWithTheUserDataAndCloses) {
    auto* recorder = keep(ResultRecorder::create());
    for (bool exchange : {true, false}) {
        SCOPED_TRACE(exchange);
        engine::Array* userData = ints({coinRow()->getId()});
        hub->showDuiqianDialog(recorder, coinRow(), engine::callfuncO(&ResultRecorder::onResult), userData);
        DuiqianDialog* box = hub->getDuiqianDialog();
        const std::size_t n = recorder->results.size();
        SceneDriver::tapNode(exchange ? box->getExchangeButton() : box->getCloseButton());
        ASSERT_EQ(recorder->results.size(), n + 1);
        EXPECT_EQ(recorder->sizeOf(n), 2u);
        EXPECT_EQ(recorder->intAt(n, 0), exchange ? 0 : 1);
        // As in the purchase box, the array itself is handed back.
        EXPECT_EQ(recorder->elementAt(n, 1), userData);
        EXPECT_EQ(hub->getDuiqianDialog(), nullptr);
    }
}

// Amounts of zero or less share one text and one button. From 1 upwards the amount is set between
// two texts and the other button appears, so 0 and 1 test both sides of the border.
TEST_F(BuyDialogsTest, IngotReturnBoxTellsWhatTheEventHolds) {
    struct Case {
        int ingots;
        std::string text;
        std::string button;
    };
    const Case cases[] = {
        {0, "[tqd_266]", "btn_chakan_0.png"},
        {-3, "[tqd_266]", "btn_chakan_0.png"},
        {1, "[tqd_264]1[tqd_265]", "btn_getreward_0.png"},
        {250, "[tqd_264]250[tqd_265]", "btn_getreward_0.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ingots);
        // Index 0 of the return data is the amount the box reads when it is opened.
        user->getUserYuanbaoReturn()->setInt(0, c.ingots);
        hub->showYuanbaoFanhuanDialog();
        YuanBaoFanhuanDialog* box = hub->getYuanbaoFanhuanDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTextLabel()->getString(), c.text);
        EXPECT_EQ(box->getTextLabel()->getxas3(), 90);
        EXPECT_EQ(box->getTextLabel()->getyas3(), 392);
        EXPECT_EQ(box->getActionButton()->getImageNames().front(), c.button);
        EXPECT_EQ(box->getActionButton()->getxas3(), 241);
        EXPECT_EQ(box->getActionButton()->getyas3(), 550);
        EXPECT_EQ(box->getPanelWidth(), 500);
        EXPECT_EQ(box->getPanelHeight(), 310);
        EXPECT_NE(box->getCloseButton(), nullptr);
        EXPECT_EQ(box->getTitleLabel()->getString(), "[tqd_263]");
    }
    EXPECT_EQ(hub->getChildrenCount(), 1u);  // each opening replaced the box before
}

}  // namespace
