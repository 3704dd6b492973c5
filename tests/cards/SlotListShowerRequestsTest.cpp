// The bag's requests over loopback against the stand-in game server.
#include <gtest/gtest.h>

#include "cards/InventoryExtendUI.h"
#include "cards/InventoryUI.h"
#include "cards/SlotListShower.h"
#include "core/events/InventoryEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/FuncLogic.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "managers/SysDataConfig.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "shell/UserInfoBarUI.h"
#include "support/TestData.h"
#include "ui/NumberSteper.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

// Drives the bag through its own handlers and then pumps frames until the server's answer reaches
// the player's data. Expected values are taken as differences from what the sample player held
// before the request, so the tests don't depend on that player's exact coins or cards.
class SlotListShowerRequestsTest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        {
            // The tables the logo scene loads: prices and level limits.
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();
        }
        enterSampleGame();
        // Watching starts once the game has been entered, so the single event expected after a
        // sale is counted from this point on.
        events->watch(ResChangeEvent::RES_CHANGED);
    }
    /// The bag from the side bar, with the info bar shown beside it.
    SlotListShower* openBag() {
        MainUI::current()->goBeibao();
        MainUI::current()->showUserInfoBar();
        frames(1);
        auto* bag = dynamic_cast<InventoryUI*>(MainUI::current()->getPanel(MainUI::BEIBAO));
        return bag ? bag->getList() : nullptr;
    }
    static void press(SlotListShower* list, std::size_t index) {
        list->funcBtnTouchHandler(list->getFuncButton(index), engine::ControlEvent::kTouchUpInside);
    }
    // Hands the list the event that a tapped cell would send, with the card id as its second
    // value, so the cell need not be on screen.
    static void choose(SlotListShower* list, int id) {
        list->slotClickHandler(InventoryEvent::create(InventoryEvent::SLOT_CLICKED, testing_support::ints({1, id})));
    }
    static UserInfoBarUI* infoBar() {
        return dynamic_cast<UserInfoBarUI*>(MainUI::current()->getPanel(MainUI::USER_INFO_BAR));
    }
    static UserCardData* cards() { return GlobalData::user->getUserCardData(); }
    static int coins() { return GlobalData::user->getValue(1); }
};

TEST_F(SlotListShowerRequestsTest, SellingTwoCardsPaysTheirPriceAndRemovesThem) {
    SlotListShower* list = openBag();
    ASSERT_NE(list, nullptr);
    press(list, 0);  // sell
    choose(list, 1102);
    choose(list, 1103);
    // The price has to be read before confirming, because a completed sale empties the selection
    // it is computed from.
    const int price = FuncLogic::getCardlistPrice(list->getSelection());
    ASSERT_GT(price, 0);
    EXPECT_EQ(list->getCountLabel()->getString(), std::to_string(price));
    const int before = coins();
    const int held = cards()->getCardSize();
    const std::size_t listed = list->getCards()->count();
    press(list, 1);  // confirm
    // Waits on the coins alone. The checks below run straight after, so they also require the
    // cards to be gone by the time the coins change.
    ASSERT_TRUE(runUntil([&] { return coins() != before; }));
    EXPECT_EQ(coins(), before + price);
    EXPECT_EQ(cards()->getCardSize(), held - 2);
    EXPECT_EQ(cards()->get_CardInfoByUserCardId(1102), nullptr);
    EXPECT_EQ(list->getCards()->count(), listed - 2);
    EXPECT_EQ(list->slotOf(1102), nullptr);
    EXPECT_TRUE(list->selectedIds().empty());
    EXPECT_FALSE(list->getFuncButton(1)->getEnable());
    EXPECT_EQ(list->getCountLabel()->getString(), "0");
    // One event for the whole sale, not one per card sold.
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 1);
    ASSERT_NE(infoBar(), nullptr);
    EXPECT_EQ(infoBar()->getTongqian()->getString(), std::to_string(before + price));
    EXPECT_EQ(gameRequests("CO.SELL_CARDS"), 1);

    // The server kept it: the cards are gone at the next login.
    int kept = -1;
    // Reads the server's own copy of the player. The count starts at -1, so a callback that
    // doesn't run fails the comparison instead of passing by accident.
    servers->world().readState(20001,
                               [&](const rapidjson::Document& state) { kept = static_cast<int>(state[5][0].Size()); });
    EXPECT_EQ(kept, held - 2);
}

TEST_F(SlotListShowerRequestsTest, BuyingFiveSlotsRaisesTheCapacityAndChargesFiveIngots) {
    SlotListShower* list = openBag();
    ASSERT_NE(list, nullptr);
    const int ingots = GlobalData::user->getValue(2);
    const int capacity = GlobalData::user->getUserZhuJiaoData()->getBagCapacity();
    // Button 1 extends the bag while browsing. The same index confirms once the list is in the
    // selling state.
    press(list, 1);  // extend
    auto* popup = dynamic_cast<InventoryExtendUI*>(MainUI::current()->getPanel(MainUI::INVENTORY_EXTEND));
    ASSERT_NE(popup, nullptr);
    popup->getStepper()->setValue(5);
    popup->okHandler(popup->getOkButton(), engine::ControlEvent::kTouchUpInside);
    // The popup closes as soon as it is confirmed, before the answer is awaited, so its pointer
    // must not be used from here on.
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::INVENTORY_EXTEND), nullptr);
    ASSERT_TRUE(runUntil([&] { return GlobalData::user->getUserZhuJiaoData()->getBagCapacity() != capacity; }));
    EXPECT_EQ(GlobalData::user->getUserZhuJiaoData()->getBagCapacity(), capacity + 5);
    // One ingot per slot: five slots add 5 to the capacity and take 5 from value 2.
    EXPECT_EQ(GlobalData::user->getValue(2), ingots - 5);
    EXPECT_TRUE(floated(text("tqd_513") + std::to_string(capacity + 5) + text("tqd_514")));
    EXPECT_EQ(list->getCountLabel()->getString(),
              std::to_string(cards()->getCardSize()) + "/" + std::to_string(capacity + 5));
    EXPECT_EQ(infoBar()->getYuanbao()->getString(), std::to_string(ingots - 5));
}

}  // namespace
