/*
 * Drives the shop screen by events, taps and hand-written replies, then checks the requests sent,
 * the boxes opened, the floating texts and the player's records. A buy or use event runs the
 * shop's checks, which end in a box, a refusal text or a request; a reply then goes to a handler
 * that updates the records and labels. The dialog hub, the player's data and the log of requests
 * are shared by the cases of a loop, so the loops reset what they depend on and count requests
 * from a value taken beforehand.
 */
#include <functional>

#include "ShopFixture.h"
#include "core/ArrayFactory.h"
#include "core/CJSONUtil.h"
#include "core/CStringUtil.h"
#include "core/RootServices.h"
#include "core/events/CardDetaiEvent.h"
#include "data/TimeRecoveryData.h"
#include "data/UserBaseData.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "rewards_shop/ChargeTipsUI.h"
#include "rewards_shop/ShopCardSlot.h"
#include "rewards_shop/ShopItemSlot.h"
#include "rewards_shop/VipUI.h"
#include "shell/MainUI.h"
#include "shell/ToolBarUI.h"
#include "ui/BuyItemDialog.h"
#include "ui/DuiqianDialog.h"
#include "ui/List.h"
#include "ui/RealChargeDialog.h"
#include "ui/ResLabel.h"
#include "ui/TabButton.h"
#include "ui/VerticalListUI.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace {

using shop_testing::linksTaken;
using shop_testing::ShopTest;

SysShopCardInfo* offer(int id) { return SysDataConfig::getShopcardInfoById(id); }

// Searches the configured items in order and gives null when no row has the id, so the ids used by
// the tests must exist in the sample configuration.
SysShopItemInfo* item(int id) {
    for (engine::Object* row : *SysDataConfig::getShopItemInfos())
        if (auto* info = engine::as<SysShopItemInfo>(row); info && info->getId() == id) return info;
    return nullptr;
}

// Searches the page of tab 0 only. It gives null while that page is not built, so the shop has to
// be opened on tab 0 first, and also for an offer listed on another tab.
ShopCardSlot* cardRow(ShopUI* shop, int offerId) {
    VerticalListUI* page = shop->getPage(0);
    if (!page) return nullptr;
    for (engine::Object* row : *page->getShowData())
        if (auto* slot = engine::as<ShopCardSlot>(row); slot && slot->getRow() && slot->getRow()->getId() == offerId)
            return slot;
    return nullptr;
}

TEST_F(ShopTest, TheShopOpensFromTheToolBarOnItsDiscountsWithTheDrawsTab) {
    enterSampleGame();
    // The chat opens after every login under its call's mask: a tap must land on the bar.
    ASSERT_TRUE(runUntil([] { return !Global::render->isRpcMask(); }));
    // Button 5 is the shop's; the tool bar reports the same index as selected when the shop is
    // opened by the scene layer.
    engine::SceneDriver::tapNode(MainUI::current()->getToolBar()->getButton(5));
    // Ready and attached are waited for separately: the discounts arrive by a reply, and a shop
    // without a parent is not on screen yet.
    ASSERT_TRUE(runUntil([] { return shop() && shop()->isReady() && shop()->getParent(); }));
    EXPECT_FALSE(masked());
    EXPECT_EQ(shop()->getCurrentTab(), 0);
    EXPECT_TRUE(shop()->getTabButton(0)->getselected());
    EXPECT_EQ(shop()->getIngotsLabel()->getAmountLabel()->getString(), "880");
    // The server's discounts: 99, 90 and a stored 0.
    EXPECT_EQ(engine::as<engine::Integer>(shop()->getDiscounts()->get(2))->getValue(), 99);
    // The stored 0 stays in the map as an entry of its own. It is the price calculation that reads
    // it as no discount, so the map must not drop it.
    EXPECT_EQ(engine::as<engine::Integer>(shop()->getDiscounts()->get(4))->getValue(), 0);
    ASSERT_NE(shop()->getPage(0), nullptr);
    EXPECT_EQ(shop()->getPage(0)->getShowData()->count(), 4u) << "the offers of tab 0";
    EXPECT_EQ(shop()->getPage(1), nullptr) << "built when first shown";
}

// Item and draw pages are kept once built, while the VIP page is thrown away after a purchase,
// because a purchase can change what it shows.
TEST_F(ShopTest, TabsBuildTheirPagesOnceAndTheVipPageEveryTimeAfterAPurchase) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    s->selectTab(1);
    VerticalListUI* items = s->getPage(1);
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getShowData()->count(), SysDataConfig::getShopItemInfos()->count());
    EXPECT_FALSE(s->getPage(0)->isVisible());
    s->selectTab(2);
    ASSERT_NE(s->getPage(2), nullptr);
    EXPECT_EQ(s->getPage(2)->getShowData()->count(), 1u);
    s->selectTab(1);
    // The same address as before the change of tab shows that the page was reused and not built
    // again.
    EXPECT_EQ(s->getPage(1), items) << "kept";
    s->selectTab(3);
    ASSERT_NE(s->getVipPage(), nullptr);
    EXPECT_FALSE(s->getTipLabel()->isVisible());
    // A weak reference tells whether the first page was destroyed. Comparing addresses would not
    // do, since a new page may be placed where the old one was.
    const engine::WeakRef<VipUI> first(s->getVipPage());
    // The reply is a result code of 0 followed by the changes. In a resource entry the third
    // number is the new total: 880 ingots less 20 give 860, and resource 11 goes to 4.
    s->onBuyShopItem(json("[0, [2, -20, 860], [1, 1], [11, 1, 4]]"));
    // The old page may still be held by the autorelease pool; without draining it the weak
    // reference could stay set although the shop has let the page go.
    engine::drainAutoreleasePool();
    EXPECT_EQ(first.get(), nullptr) << "a purchase rebuilds the VIP page";
    EXPECT_NE(s->getVipPage(), nullptr);
    EXPECT_EQ(user()->getValue(2), 860);
    EXPECT_EQ(user()->getValue(11), 4);
}

TEST_F(ShopTest, TheSceneLayerOpensTheShopOnTheTabAsked) {
    ShopUI* s = openShop(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCurrentTab(), 3);
    EXPECT_TRUE(s->getTabButton(3)->getselected());
    EXPECT_NE(s->getVipPage(), nullptr);
    // Opening on tab 3 builds that tab alone; the offers of tab 0 wait until they are first shown.
    EXPECT_EQ(s->getPage(0), nullptr);
    EXPECT_EQ(MainUI::current()->getToolBar()->getSelectedIndex(), 5);
    // A top-up pushed by the server shows on the open shop.
    handle("PO.CHARGE_N", json("[[2, 3000, 3880, 0], [0, 3320, 4, [1], 1]]"));
    EXPECT_EQ(s->getIngotsLabel()->getAmountLabel()->getString(), "3880");
}

// A shop becomes ready only through a usable discount reply. A bad one leaves it not ready but
// still able to take a good one later, which the second half of the loop shows on the same object.
TEST_F(ShopTest, ARefusedOrMalformedDiscountReplyPostsNoReadyEvent) {
    enterSampleGame();
    // An empty reply, a bare code, and an object where the list of discounts belongs.
    for (const char* reply : {"[]", "[3]", "[{}]"}) {
        SCOPED_TRACE(reply);
        ShopUI* loose = ShopUI::create(0);
        events->watch(ShopUI::initOKEvent);
        // The good reply at the end of a turn makes the shop ready, so the next turn compares with
        // its own starting count and not with 0.
        const int before = events->counts[ShopUI::initOKEvent];
        loose->onGetShopDiscountInfo(json(reply));
        EXPECT_EQ(events->counts[ShopUI::initOKEvent], before);
        EXPECT_FALSE(loose->isReady());
        // The list mixes a full pair, a null and a pair without its percent. The null must not
        // stop the reading, or offer 3 behind it would have no entry and the lookup below would
        // fail.
        loose->onGetShopDiscountInfo(json("[[[2, 50], null, [3]]]"));
        EXPECT_TRUE(loose->isReady());
        EXPECT_EQ(engine::as<engine::Integer>(loose->getDiscounts()->get(3))->getValue(), 0) << "a missing percent";
        // Lets a call still under its mask end before the next turn creates another shop.
        runUntil([] { return !masked(); });
    }
}

// --- card purchases -------------------------------------------------------------------------------

TEST_F(ShopTest, ACardPurchaseIsCheckedInOrderBeforeAnythingIsSent) {
    // The checks stop at the first that fails, so a case prepares the player to pass the earlier
    // ones and fail at the one it is about.
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int offerId;
        std::function<bool()> shown;  // what the player sees
        int requests;                 // "PO.BUY_SHOPCARD" sent
    };
    const std::vector<Case> cases = {
        {"VIP level too low", [] {}, 5,
         [] {
             return dialogs()->getWarningDialog() &&
                    engine::SceneDriver::findLabel(dialogs()->getWarningDialog(), text("tqd_792"), true);
         },
         0},
        {"free draw, even without coins or room",
         [] {
             // Coins drop to 0 here, and the ninth number of the record below, the room for cards,
             // drops from 60 to 0. A paid draw would be stopped by either, so one request sent
             // proves that a free draw skips both checks.
             user()->setValue(1, 0);
             user()->getUserZhuJiaoData()->loadFromServerData(json("[0, 22, 1350, 0, 0, 35, 28, 4400, 0, 0]"));
         },
         1, [] { return true; }, 1},
        {"short of ingots: the top-up offer", [] {}, 3, [] { return dialogs()->getChargeTipsUI() != nullptr; }, 0},
        {"bag full",
         [] { user()->getUserZhuJiaoData()->loadFromServerData(json("[0, 22, 1350, 0, 0, 35, 28, 4400, 0, 0]")); }, 2,
         [] { return floated(ErrorStringUtil::getErrorString(40)); }, 0},
        {"tab 2: the quantity box at the discounted unit cost", [] {}, 4,
         [] { return dialogs()->getBuyItemDialog() != nullptr; }, 0},
        {"tab 0: sent at once", [] {}, 2, [] { return true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back coins, ingots and room, since an earlier case may have emptied them or spent
        // from them. The use of the free draw is not put back, which is why offer 1 appears in one
        // case only.
        user()->setValue(1, 52000);
        user()->setValue(2, 880);
        user()->getUserZhuJiaoData()->loadFromServerData(json("[0, 22, 1350, 0, 0, 35, 28, 4400, 60, 0]"));
        dialogs()->cleanAllDialog();
        // The top-up offer needs its own call because the hub's general cleaning leaves it open;
        // left over, it would make a later case look as if it had run short of ingots.
        dialogs()->hideChargeTipsUI();
        frames(1);
        // Runs after the reset, which would otherwise overwrite what the case prepared.
        c.prepare();
        const std::size_t before = sent("PO.BUY_SHOPCARD").size();
        post(ShopEvent::BUYBTN_CLCIKED, offer(c.offerId));
        frames(1);
        // Where no request is expected this condition is true from the start, so the frame before
        // it is what gives an unwanted request time to show. The exact comparison below also
        // catches one request too many.
        runUntil([&] { return sent("PO.BUY_SHOPCARD").size() >= before + static_cast<std::size_t>(c.requests); });
        EXPECT_EQ(sent("PO.BUY_SHOPCARD").size(), before + static_cast<std::size_t>(c.requests));
        EXPECT_TRUE(c.shown());
        // A purchase that was sent keeps the screen masked until it is answered; the next case
        // starts after that.
        runUntil([] { return !masked(); });
    }
}

// Running short of coins and running short of ingots end in different places: coins lead to the
// exchange box, ingots to the pay window.
TEST_F(ShopTest, ShortOfCoinsTheWarningLeadsToTheCoinExchangeBox) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    user()->setValue(1, 100);
    post(ShopEvent::BUYBTN_CLCIKED, offer(1));  // the free draw is used: set its clock first
    runUntil([&] { return sent("PO.BUY_SHOPCARD").size() == 1 && !masked(); });
    // Set again because the first purchase has been answered in between; whatever the reply left
    // in the coin count, the second draw has to be short.
    user()->setValue(1, 100);
    post(ShopEvent::BUYBTN_CLCIKED, offer(1));
    ASSERT_NE(dialogs()->getWarningDialog(), nullptr);
    EXPECT_TRUE(engine::SceneDriver::findLabel(dialogs()->getWarningDialog(), text("tqd_767"), true));
    // The first number is the button pressed, 0 to confirm and 1 to cancel. The list carries the
    // resource that was short, here 1 for coins; 2 stands for ingots further down.
    s->onCloseWarning(json("[0, [1]]"));
    EXPECT_NE(dialogs()->getDuiqianDialog(), nullptr) << "the coin row's exchange box";
    // Cancel is tried before confirm: once a pay window is open, its presence could no longer show
    // that cancel had opened nothing.
    s->onCloseWarning(json("[1, [2]]"));
    EXPECT_EQ(dialogs()->getPayWnd(), nullptr) << "cancel does nothing";
    s->onCloseWarning(json("[0, [2]]"));
    EXPECT_NE(dialogs()->getPayWnd(), nullptr);
}

// The callback has to run while the offer still exists, and ending it twice must not report a
// second close to the listeners.
TEST_F(ShopTest, TheTopUpOfferCallsBackBeforeItClosesAndOnlyOnce) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    events->watch(ChargeTipsUI::CLOSE);
    post(ShopEvent::BUYBTN_CLCIKED, offer(3));
    ChargeTipsUI* offerBox = dialogs()->getChargeTipsUI();
    ASSERT_NE(offerBox, nullptr);
    // The tap makes the hub close the offer. The extra hold keeps the object alive for the second
    // call to its return handler below.
    engine::RetainGuard keep(offerBox);
    engine::SceneDriver::tapNode(offerBox->getChargeButton());
    EXPECT_NE(dialogs()->getPayWnd(), nullptr) << "the pay window opened from the callback";
    EXPECT_EQ(dialogs()->getChargeTipsUI(), nullptr) << "then the offer closed";
    EXPECT_EQ(events->counts[ChargeTipsUI::CLOSE], 1);
    offerBox->returnHandler();
    EXPECT_EQ(events->counts[ChargeTipsUI::CLOSE], 1) << "an ended offer ends once";
    // Its close button only closes.
    dialogs()->hidePayWnd();
    // Ingots are still short, as opening the pay window bought nothing, so the same event brings
    // the offer back.
    post(ShopEvent::BUYBTN_CLCIKED, offer(3));
    ASSERT_NE(dialogs()->getChargeTipsUI(), nullptr);
    dialogs()->getChargeTipsUI()->returnHandler();
    EXPECT_EQ(dialogs()->getChargeTipsUI(), nullptr);
    // This holds only because the window opened by the earlier tap was hidden first.
    EXPECT_EQ(dialogs()->getPayWnd(), nullptr);
    // The hub leaves it to its own close.
    post(ShopEvent::BUYBTN_CLCIKED, offer(3));
    dialogs()->cleanAllDialog();
    EXPECT_NE(dialogs()->getChargeTipsUI(), nullptr);
}

TEST_F(ShopTest, AFreeDrawGivesItsCardAndOpensTheCardDetailWithBuyAgain) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    events->watch(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI);
    // The count is taken before the draw, so the test does not depend on how many cards the sample
    // player owns.
    const int cards = user()->getUserCardData()->getCardSize();
    post(ShopEvent::BUYBTN_CLCIKED, offer(1));
    // The answer and its effect are waited for in turn: the request may count as answered before
    // the new card has reached the player's data.
    ASSERT_TRUE(answered("PO.BUY_SHOPCARD"));
    ASSERT_TRUE(runUntil([&] { return user()->getUserCardData()->getCardSize() == cards + 1; }));
    // The request body is the offer's id and the count.
    EXPECT_EQ(sent("PO.BUY_SHOPCARD").front(), "[1,1]");
    EXPECT_EQ(user()->getValue(1), 52000) << "free";
    ASSERT_EQ(events->counts[CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI], 1);
    // Five entries make up the payload; 2 holds the button names, 3 what to buy again and 4 the
    // shop itself. The card detail finds them by position, so their order is part of the contract.
    engine::Array* payload = events->last[CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI];
    ASSERT_EQ(payload->count(), 5u);
    auto* buttons = engine::as<engine::Array>(payload->objectAt(2));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(engine::as<engine::String>(buttons->objectAt(0))->getString(), "zaicigoumai");
    EXPECT_EQ(engine::as<engine::String>(buttons->objectAt(1))->getString(), "guanbi");
    auto* again = engine::as<engine::Array>(payload->objectAt(3));
    EXPECT_EQ(ArrayFactory::getInt(again, 0), 1);
    EXPECT_EQ(ArrayFactory::getInt(again, 1), 1);
    EXPECT_EQ(payload->objectAt(4), s);
    // Buy-again goes unchecked through the hub: [[offer id, 1]].
    user()->setValue(1, 0);
    // The pair is wrapped in one more list because the hub expects the button's data as the first
    // element of its argument.
    MainUI::current()->buyCardAgain(engine::Array::createWith({again}));
    // The second answer of this name is meant, counted from the start of the test.
    ASSERT_TRUE(answered("PO.BUY_SHOPCARD", 2));
    EXPECT_EQ(sent("PO.BUY_SHOPCARD").back(), "[1,1]");
    // Unchecked on this side (the client holds no coins); the server, holding 52000, charges the
    // draw, no longer free, and its new total comes back.
    ASSERT_TRUE(runUntil([&] { return user()->getUserCardData()->getCardSize() == cards + 2; }));
    // The draw cost 20000, so 52000 becomes 32000. As the client held 0, this figure can only be
    // the total from the reply and not a local subtraction.
    EXPECT_EQ(user()->getValue(1), 32000);
}

// Replies are handed straight to the handler, so this test controls their contents and sends no
// purchase of its own.
TEST_F(ShopTest, DrawRepliesAddEveryCardTheFirstDecidesTheDetailAndAShortOneChangesNothing) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    events->watch(CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI);
    UserCardData* cards = user()->getUserCardData();
    const int before = cards->getCardSize();
    // The second number differs between the three packets and identifies the single card, while
    // the eighth names the kind of card. The kind is what makes the first and third recruits and
    // the second not.
    const std::string hero = "[0, 1450, 1, 0, 0, 0, 5, 10002, 140, 160, 110, 125, 1, 4]";
    const std::string bandit = "[0, 1451, 1, 0, 0, 0, 5, 10902, 90, 110, 70, 85, 1, 2]";
    const std::string third = "[0, 1452, 1, 0, 0, 0, 5, 10003, 140, 160, 110, 125, 1, 4]";
    // A ten-draw's reply, shortened to three cards: the first (a recruit) opens the detail.
    s->onBuyShopCard(json("[0, [2, -2268, 0], [3, 1, 0, 0, 1], " + hero + ", " + bandit + ", " + third + "]"));
    // The three cards are added although one detail screen is opened, so the choice made on the
    // first card must not end the loop over the rest.
    EXPECT_EQ(cards->getCardSize(), before + 3);
    EXPECT_EQ(events->counts[CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI], 1);
    EXPECT_EQ(user()->getValue(2), 0);
    EXPECT_EQ(s->getIngotsLabel()->getAmountLabel()->getString(), "0");
    // A first card that is no recruit: the floating text instead.
    s->onBuyShopCard(json("[0, [2, 0, 0], [1, 2, 0, 0, 1], [0, 1460, 1, 0, 0, 0, 5, 10902, 1, 1, 1, 1, 1, 2]]"));
    // The count stays at 1 from the earlier reply: this card, of the same kind as the bandit
    // above, opens no detail.
    EXPECT_EQ(events->counts[CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI], 1);
    EXPECT_TRUE(floated(text("tqd_549")));
    EXPECT_EQ(cards->getCardSize(), before + 4);
    // Without its card packet the reply is a failure: nothing applied.
    s->onBuyShopCard(json("[0, [2, -280, 500], [2, 2, 0, 0, 1]]"));
    // The reply named 500 ingots and a second purchase of offer 2. Both old values remain, so the
    // card packet has to be checked before the first change is applied.
    EXPECT_EQ(user()->getValue(2), 0);
    EXPECT_EQ(user()->getUserBuyShopCardData()->getBuyInfoByUserCardId(2)->getInt1(), 1);
    EXPECT_TRUE(floated(text("tqd_134")));
    // A refusal shows its text and the shop again.
    s->setVisible(false);
    // Emptied just before the reply, so that the comparison below sees the refusal's entry alone.
    linksTaken().clear();
    s->onBuyShopCard(json("[18]"));
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(floatedCode(18));
    EXPECT_EQ(linksTaken(), std::vector<std::string>{"hide detail"});
}

// The reply outlives the shop that asked for it. The test destroys the shop while the purchase is
// under way and expects the answer to arrive without effect.
TEST_F(ShopTest, AReplyToAShopGoneIsDropped) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    const engine::WeakRef<ShopUI> gone(s);
    post(ShopEvent::BUYBTN_CLCIKED, offer(2));
    MainScene::current()->hideShopUI();
    // Hiding the shop may leave its last reference in the pool; draining makes sure it is
    // destroyed before the answer comes, as the next check confirms.
    engine::drainAutoreleasePool();
    EXPECT_EQ(gone.get(), nullptr);
    const int cards = user()->getUserCardData()->getCardSize();
    ASSERT_TRUE(answered("PO.BUY_SHOPCARD"));
    // Gives a late handler a few frames in which it could still add a card, so that the unchanged
    // count means something.
    frames(3);
    EXPECT_EQ(user()->getUserCardData()->getCardSize(), cards);
}

// One countdown is taken from running to finished by posting the global tick by hand, so the test
// waits for no real time.
TEST_F(ShopTest, TheFreeDrawCountdownFollowsTheGlobalTick) {
    ShopUI* s = openShop(0);
    ASSERT_NE(s, nullptr);
    ShopCardSlot* jade = cardRow(s, 2);
    ASSERT_NE(jade, nullptr);
    EXPECT_TRUE(jade->isTicking());
    EXPECT_EQ(jade->getBuyFrame(), "btn_chouka_0.png");
    // The player's live record, not a copy of its seconds, so the expectation below is worked out
    // from the value the record holds after the tick.
    const UserBuyShopCardInfo* record = user()->getUserBuyShopCardData()->getBuyInfoByUserCardId(2);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->postNotification(RootServices::GLOBAL_TIMER_EVENT);
    // The free period is 86400 seconds, and the label shows what the record's elapsed seconds
    // leave of it, followed by a fixed text.
    EXPECT_EQ(jade->getNoticeLabel()->getString(),
              CStringUtil::makeTimeLeftString(86400 - record->getSeconds()) + text("tqd_790"));
    // The last second of the period passes: the free draw is ready.
    UserBuyShopCardInfo* late = UserBuyShopCardInfo::create();
    // The fourth number is the elapsed time: 86399 of 86400 leaves one second to go.
    late->fromArray(json("[2, 1, 0, 86399, 1]"));
    user()->getUserBuyShopCardData()->putNewBuyInfo(late);
    // Two ticks carry the record past its last second and let the row show the result.
    for (int i = 0; i < 2; ++i) centre->postNotification(RootServices::GLOBAL_TIMER_EVENT);
    EXPECT_EQ(jade->getNoticeLabel()->getString(), text("tqd_791"));
    EXPECT_EQ(jade->getBuyFrame(), "btn_getreward_0.png");
    // A finished row stops following the tick; its text and button then stay as they are until
    // something else changes them.
    EXPECT_FALSE(jade->isTicking());
    // The offer drawn free at login is ready from the start, without a countdown.
    ShopCardSlot* bronze = cardRow(s, 1);
    EXPECT_EQ(bronze->getNoticeLabel()->getString(), text("tqd_791"));
    EXPECT_FALSE(bronze->isTicking());
}

// --- item purchases and use ------------------------------------------------------------------------------

TEST_F(ShopTest, AnItemPurchaseOpensTheBoxOfItsPriceModeAfterTheChecks) {
    ShopUI* s = openShop(1);
    ASSERT_NE(s, nullptr);
    enum Box { NONE, BUY, EXCHANGE, WARNING, CHARGE };
    // Reports the first box found in this order, so the boxes of an earlier case have to be gone
    // or they would hide the one expected.
    auto open = [] {
        if (dialogs()->getBuyItemDialog()) return BUY;
        if (dialogs()->getDuiqianDialog()) return EXCHANGE;
        if (dialogs()->getWarningDialog()) return WARNING;
        if (dialogs()->getChargeTipsUI()) return CHARGE;
        return NONE;
    };
    struct Case {
        const char* name;
        int itemId;
        int bought;
        Box box;
        int floatedCode;  // -1 none
    };
    const Case cases[] = {
        {"mode 1: the quantity box", 4, 0, BUY, -1},     {"coin exchange: the exchange box", 3, 0, EXCHANGE, -1},
        {"mode 3: the confirmation", 1, 0, WARNING, -1}, {"VIP limit reached", 1, 4, NONE, 34},
        {"ladder ended (no price)", 2, 10, NONE, 34},    {"short of ingots", 2, 3, CHARGE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs()->cleanAllDialog();
        dialogs()->hideChargeTipsUI();
        // The case meant to fail on money gets 5 ingots, the others 880, so that a shortage cannot
        // stop them before their own check.
        user()->setValue(2, c.box == CHARGE ? 5 : 880);
        setBought(c.itemId, c.bought);
        post(ShopEvent::BUYITEMBTN_CLICKED, item(c.itemId));
        EXPECT_EQ(open(), c.box);
        if (c.floatedCode >= 0) {
            EXPECT_TRUE(floatedCode(c.floatedCode));
        }
    }
    // Checked after the whole table: the boxes and refusals above must not have sent a purchase.
    EXPECT_TRUE(sent("PO.BUY_SHOPITEM").empty());
    // A price of -1 is refused even where no limit would stop it: an unlimited row past its
    // ladder's end.
    dialogs()->cleanAllDialog();
    dialogs()->hideChargeTipsUI();
    user()->setValue(2, 880);
    // The row keeps id 2, and with it that item's price ladder and purchase count, but a limit of
    // 0 means unlimited. That leaves the missing price as the one reason to refuse.
    SysShopItemInfo* unlimited = SysShopItemInfo::create();
    unlimited->loadFromJson(*CJSONUtil::FromJSONString(
        R"({"id": 2, "pointres": 12, "pricetype": 2, "price": 20, "pricecalmode": 1, "buylimit": 0})"));
    // With 9 bought the next purchase is the tenth step, which still has a price; with 10 bought
    // it would be the eleventh, which has none.
    setBought(2, 9);
    post(ShopEvent::BUYITEMBTN_CLICKED, unlimited);
    EXPECT_EQ(open(), BUY) << "the tenth has a price";
    dialogs()->cleanAllDialog();
    setBought(2, 10);
    post(ShopEvent::BUYITEMBTN_CLICKED, unlimited);
    EXPECT_EQ(open(), NONE);
    EXPECT_TRUE(floatedCode(34));
    // The confirmation sends the count the box answers.
    s->onConfirmBuyItemHandler(json("[0, [4], 3]"));
    s->onConfirmBuyItemHandler(json("[1, [4], 3]"));
    // Without a count in the answer one piece is bought, hence the 1 in the second request below.
    s->onConfirmBuyItemHandler(json("[0, [3]]"));
    // Three answers went in and two requests come out: the cancelled one, starting with 1, sends
    // nothing.
    ASSERT_TRUE(answered("PO.BUY_SHOPITEM", 2));
    EXPECT_EQ(sent("PO.BUY_SHOPITEM"), (std::vector<std::string>{"[4,3]", "[3,1]"}));
}

// Most items here are not used by a request. Depending on what the item gives, the shop opens
// another screen, asks first, or refuses with a text; the stamina pill alone is sent at once.
TEST_F(ShopTest, UsingAnItemFollowsWhatItGives) {
    ShopUI* s = openShop(1);
    ASSERT_NE(s, nullptr);
    // A case names the resource the item gives, not the item's id, because the resource decides
    // what using it does.
    struct Case {
        const char* name;
        int pointres;
        int level;
        int partner;
        std::vector<std::string> links;
        const char* warning;  // text of the box opened, or null
        const char* floatedTid;
        bool sends;
    };
    const Case cases[] = {
        {"changing pill: asks first", 18, 22, 20077, {}, "UseBianXingDan", nullptr, false},
        {"courtship notice below the courtship level", 16, 3, 0, {}, nullptr, nullptr, false},
        {"courtship notice without a partner", 16, 22, 0, {"jieyuan 1 0"}, nullptr, nullptr, false},
        {"courtship notice with a partner", 16, 22, 20077, {}, "tqd_675", nullptr, false},
        {"truce token: the secret manuals", 13, 22, 20077, {"miji 0 1"}, nullptr, nullptr, false},
        {"divorce letter without a partner", 17, 22, 0, {}, nullptr, "tqd_657", false},
        {"divorce letter with a partner", 17, 22, 20077, {"jieyuan 0 1"}, nullptr, nullptr, false},
        {"stamina pill: used at once", 11, 22, 20077, {}, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs()->cleanAllDialog();
        linksTaken().clear();
        // The second number of this record is the player's level; 3 lies below the courtship level
        // of 6, and 22 lies above it.
        user()->getUserZhuJiaoData()->loadFromServerData(
            json("[0, " + std::to_string(c.level) + ", 1350, 0, 0, 35, 28, 4400, 60, 0]"));
        user()->setPartnerId(c.partner);
        const std::size_t before = sent("PO.USE_SHOPITEM").size();
        post(ShopEvent::USEITEMBTN_CLICKED, SysDataConfig::getShopItemByResType(c.pointres));
        // Compared for the cases without a link too, so a screen opened by mistake fails the case.
        EXPECT_EQ(linksTaken(), c.links);
        if (c.warning) {
            ASSERT_NE(dialogs()->getWarningDialog(), nullptr);
            EXPECT_TRUE(engine::SceneDriver::findLabel(dialogs()->getWarningDialog(), text(c.warning), true));
        } else {
            EXPECT_EQ(dialogs()->getWarningDialog(), nullptr);
        }
        if (c.floatedTid) {
            EXPECT_TRUE(floated(text(c.floatedTid)));
        }
        // Only the courtship case at level 3 comes here; its text names the level that is needed.
        if (c.level < 6) {
            EXPECT_TRUE(floated("6" + text("tqd_78")));
        }
        if (c.sends) {
            ASSERT_TRUE(answered("PO.USE_SHOPITEM", before + 1));
        }
        // An exact count, so that an item which opens a screen or a box does not also use itself
        // up.
        EXPECT_EQ(sent("PO.USE_SHOPITEM").size(), before + (c.sends ? 1 : 0));
    }
    // The changing pill's confirmation sends the use.
    s->onConfirmUseItemHandler(json("[0, [8]]"));
    // The stamina pill in the table made the first use, so this is the second answer. The body
    // holds item 8 and a count of 1.
    ASSERT_TRUE(answered("PO.USE_SHOPITEM", 2));
    EXPECT_EQ(sent("PO.USE_SHOPITEM").back(), "[8,1]");
}

// The second number of a use reply is the kind of record that follows, and it selects the part of
// the player's data to reload.
TEST_F(ShopTest, UseRepliesReloadTheRecordsOfTheirKind) {
    ShopUI* s = openShop(1);
    ASSERT_NE(s, nullptr);
    // Kind 2 is the stamina record: its first number is the current value, 150, and its fifth the
    // pills used, 2.
    s->onUseShopItem(json("[0, 2, [150, 164, 360, 100, 2]]"));
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 150);
    EXPECT_EQ(user()->getUserTiliData()->getPills(), 2);
    EXPECT_TRUE(floated(text("UseItemSuc")));
    s->onUseShopItem(json("[0, 3, [40, 28, 1800, 900, 0]]"));
    EXPECT_EQ(user()->getUserNeiliData()->getCurrent(), 40);
    // Kind 1 carries resource entries, one for the item used and one for what it gave. The totals
    // are taken from their third numbers, so coins become 62000, and the label follows.
    s->onUseShopItem(json("[0, 1, [3, -1, 9], [1, 10000, 62000]]"));
    EXPECT_EQ(user()->getValue(1), 62000);
    EXPECT_EQ(s->getCoinsLabel()->getAmountLabel()->getString(), "62000");
    // Kind 7 brings the changed character after the pill's own entry, which leaves none of
    // resource 18.
    s->onUseShopItem(json("[0, 7, [18, -1, 0], [20001, \"Lin Feng\", 10005, 1, \"Changed.\", \"\", \"\"]]"));
    EXPECT_EQ(user()->getUserBaseData()->getName(), "Lin Feng");
    EXPECT_EQ(user()->getValue(18), 0);
    // A refusal and a reply without its record change nothing.
    s->onUseShopItem(json("[41]"));
    EXPECT_TRUE(floatedCode(41));
    // The code says success, but the record is absent. The stamina stays at 150 and the general
    // failure text is shown.
    s->onUseShopItem(json("[0, 2]"));
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 150);
    EXPECT_TRUE(floated(text("tqd_134")));
}

// Buttons are built according to the item's show mode, whereas the use button is enabled according
// to what the player holds. The count reads as bought over limit.
TEST_F(ShopTest, ItemRowsShowTheirButtonsAndCountsByShowMode) {
    ShopUI* s = openShop(1);
    ASSERT_NE(s, nullptr);
    // The enabled flag matters only where a use button is expected; for the other rows its value
    // is not compared.
    struct Expect {
        int itemId;
        bool buy, use, useEnabled;
        const char* bought;
    };
    // Pills 3 and 1 held of 11 and 12; none of 17; one of 18; coins never "used". The login
    // holds four stamina pills and two truce tokens bought.
    const Expect rows[] = {
        {1, true, true, true, "4/4"},      {2, true, true, true, "0/4"},       {3, true, false, false, "0/9"},
        {4, true, false, false, "0/9999"}, {5, true, true, true, "2/9999"},    {7, false, true, false, "0/0"},
        {8, true, true, true, "0/9999"},   {9, false, false, false, "0/9999"},
    };
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.itemId);
        ShopItemSlot* row = nullptr;
        for (engine::Object* o : *s->getPage(1)->getShowData())
            if (auto* r = engine::as<ShopItemSlot>(o); r->getRow()->getId() == e.itemId) row = r;
        // Stops here when the page has no row for the id, before the pointer is used below.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getBuyButton() != nullptr, e.buy);
        EXPECT_EQ(row->getUseButton() != nullptr, e.use);
        // Item 7 has a use button that is disabled, since none of its resource is held, while item
        // 9 has no button at all; the two must stay distinct.
        if (row->getUseButton()) {
            EXPECT_EQ(row->getUseButton()->getEnable(), e.useEnabled);
        }
        EXPECT_EQ(row->getBoughtLabel()->getString(), e.bought);
    }
}

}  // namespace

namespace {
// Two screens use one event name, so the shop has to tell its own rows by the poster of the event.
TEST_F(ShopTest, TheShopBuysOnlyForItsOwnRows) {
    ShopUI* s = openShop(1);
    ASSERT_NE(s, nullptr);
    dialogs()->cleanAllDialog();
    // Enough ingots for the purchase, so that a missing warning box cannot be put down to a lack
    // of money.
    user()->setValue(2, 880);
    // The send-flowers screen posts the same name for its rows, without the shop as poster.
    SysShopItemInfo* row = SysDataConfig::getShopItemByResType(12);
    ASSERT_NE(row, nullptr);
    // The foreign event goes first, while no box is open; after the shop's own event a box would
    // be there anyway.
    WQEvent::dispatchEvent(ShopEvent::create(ShopEvent::BUYITEMBTN_CLICKED, engine::Array::createWith({row})));
    EXPECT_EQ(dialogs()->getWarningDialog(), nullptr);
    EXPECT_EQ(dialogs()->getBuyItemDialog(), nullptr);
    // The same row, now posted by way of the shop, opens the confirmation. The poster is the one
    // thing that differs.
    post(ShopEvent::BUYITEMBTN_CLICKED, row);
    EXPECT_NE(dialogs()->getWarningDialog(), nullptr);
}
}  // namespace
