#include "pvp_social/ShejiaoUI.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "core/events/ShopEvent.h"
#include "data/SysShopItemInfo.h"
#include "data/UserBaseData.h"
#include "data/UserCardData.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserResData.h"
#include "engine/base/Value.h"
#include "engine/platform/SceneDriver.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/HaojiyouUI.h"
#include "pvp_social/SendFlowerUI.h"
#include "pvp_social/ShejiaoListUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/BuyItemDialog.h"
#include "ui/MainDialog.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
constexpr int kCoins = 1;
// The resource kind of the rose, used both to read the stock and to find its shop item.
constexpr int kRose = 19;

/// The sample player on the friends screen, against the stand-in servers.
class ShejiaoUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        SysDataConfig::loadSysCardInfos();  // what the logo scene loads at start
    }
    void TearDown() override {
        PushTest::TearDown();
        SysDataConfig::resetTables();
    }
    static ShejiaoUI* panel() { return dynamic_cast<ShejiaoUI*>(MainUI::current()->getPanel(MainUI::SHEJIAO)); }
    // Waits for the content that belongs to the tab: tab 4 has the buddy page, the others a list.
    // The panel is tested first because it may not exist yet. A failed assertion here leaves only
    // this helper, not the calling test.
    void openOn(int tab) {
        MainUI::current()->showShejiaoUI(tab);
        ASSERT_TRUE(runUntil([tab] {
            return panel() && !masked() &&
                   (tab == 4 ? panel()->getBuddyPage() != nullptr : panel()->getList() != nullptr);
        }));
    }
    // Null when there is no dialog layer or the flower dialog is not the one found there.
    static SendFlowerUI* flowers() {
        return MainDialog::current() ? dynamic_cast<SendFlowerUI*>(MainDialog::current()->getSendFlowerUI()) : nullptr;
    }
    // Needs an open panel with a list. Placeholder and "more" rows are counted too, so an empty
    // list gives 1.
    static int rowCount() { return static_cast<int>(panel()->getList()->getRows()->count()); }
};

TEST_F(ShejiaoUITest, TheTabsOverTheWireAndGraduationOnTheMastersTab) {
    enterSampleGame();
    openOn(0);
    EXPECT_EQ(rowCount(), 4);
    ASSERT_NE(panel()->getList()->getHeader(), nullptr);
    EXPECT_NE(panel()->getList()->getHeader()->getString().find("4 / "), std::string::npos);

    // The apprentice's tab: his master, then the graduation panel.
    engine::SceneDriver::tapNode(panel()->getTabBar()->getTab(1));
    ASSERT_TRUE(runUntil([] { return panel()->getList() && !masked(); }));
    EXPECT_EQ(panel()->getMode(), 4);
    EXPECT_EQ(panel()->getList()->getSearchBar(), nullptr);
    // Read before the claim, so that the reward is measured as a difference and not as a fixed
    // balance.
    const int coins = GlobalData::user->getValue(kCoins);
    auto* graduation = engine::SceneDriver::findByType<Chushi_jiangliUI>(panel()->getList());
    ASSERT_NE(graduation, nullptr);
    graduation->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(runUntil([] { return floated(text("tqd_752")); }));
    EXPECT_EQ(GlobalData::user->getValue(kCoins), coins + 5000);
    // The tab reloads: no master now, the candidates with the search bar.
    ASSERT_TRUE(runUntil([] { return panel() && panel()->getList() && panel()->getMode() == 3 && !masked(); }));
    EXPECT_NE(panel()->getList()->getSearchBar(), nullptr);

    // The players to befriend: exactly ten, so the "more" row.
    engine::SceneDriver::tapNode(panel()->getTabBar()->getTab(3));
    // Asking for tab 3 keeps the wait from ending on the list of the previous tab.
    ASSERT_TRUE(runUntil([] { return panel()->getList() && panel()->getList()->getTab() == 3 && !masked(); }));
    EXPECT_EQ(rowCount(), 11);
}

TEST_F(ShejiaoUITest, MalformedListRepliesChangeNothingAndAClosedPanelIsSkipped) {
    enterSampleGame();
    openOn(0);
    ShejiaoListUI* shown = panel()->getList();
    // A good reply is the code, the players and the mode. In turn: players that are no array, a
    // mode that is no number, a refusal with otherwise good content, and a reply that is no array.
    for (const char* reply : {"[0, 5, 0]", "[0, [], \"two\"]", "[3, [], 1]", "7"}) {
        panel()->onGetDataCallBackFunc(json(reply));
        EXPECT_EQ(panel()->getList(), shown) << reply;
        EXPECT_EQ(panel()->getMode(), 0) << reply;
    }
    // A null list counts as empty.
    panel()->onGetDataCallBackFunc(json("[0, null, null]"));
    ASSERT_NE(panel()->getList(), nullptr);
    EXPECT_EQ(rowCount(), 1);

    // The card book's "MORE_EVENT" (its own row along) is not this panel's.
    int before = gameRequests("SJO.GETDATA_BY_TAB_TYPE");
    // The third element is a plain layer instead of one of this panel's rows; that is how the
    // panel can tell the event is not for it.
    WQEvent::dispatchEvent(WQEvent::create(
        ShejiaoListGridUI::MORE_EVENT,
        engine::Array::createWith({engine::Integer::create(0), engine::Integer::create(0), WQLayer::create()})));
    ASSERT_TRUE(runUntil([] { return !masked(); }));
    frames(5);
    EXPECT_EQ(gameRequests("SJO.GETDATA_BY_TAB_TYPE"), before);

    // Counted again right before the call, so that the wait below ends on this request alone.
    before = gameRequests("SJO.GETDATA_BY_TAB_TYPE");
    panel()->initShow(2);
    // A weak reference does not keep the panel alive, so it can show that the panel is really
    // gone.
    const engine::WeakRef<engine::Node> page(panel());
    MainUI::current()->hidePanel(MainUI::SHEJIAO);
    // Autoreleased references would otherwise hold the panel past this point. Emptying the pool
    // makes it die while its request is still waiting.
    engine::drainAutoreleasePool();
    EXPECT_EQ(page.get(), nullptr);
    ASSERT_TRUE(runUntil([&] { return gameRequests("SJO.GETDATA_BY_TAB_TYPE") > before && !masked(); }));
    frames(3);
    // The late reply must neither touch the dead panel nor bring a new one up.
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::SHEJIAO), nullptr);
}

TEST_F(ShejiaoUITest, TheCopyButtonCopiesNothingAndSaysSo) {
    enterSampleGame();
    openOn(4);
    HaojiyouUI* page = panel()->getBuddyPage();
    EXPECT_EQ(page->getOwnId(), "JH020001");
    ASSERT_NE(page->getEntry(), nullptr);
    engine::SceneDriver::tapNode(page->getCopyButton());
    ASSERT_TRUE(runUntil([] { return floated(text("tqd_764")); }));
    // Leaving off the first letter matches both "Copied" and "copied".
    EXPECT_EQ(text("tqd_764").find("opied"), std::string::npos);
}

TEST_F(ShejiaoUITest, GraduationCodeFortyTwoReplacesTheCardStoreOnlyWithAWellFormedPacket) {
    enterSampleGame();
    UserCardData* cards = GlobalData::user->getUserCardData();
    const int held = cards->getCardSize();
    // With no cards at the start, an unchanged count would prove nothing.
    ASSERT_GT(held, 0);
    const int coins = GlobalData::user->getValue(kCoins);
    // The panel is used alone, without a screen around it, since only its callback is needed.
    Chushi_jiangliUI* panelOf = Chushi_jiangliUI::create();
    panelOf->initShow(1);
    // The first three carry code 42 with a third element that is not a card store; the last two
    // end too early. A reply must be checked as a whole before any of it is applied, so neither
    // cards nor coins may move.
    for (const char* reply :
         {"[42, [1, 2, 3], 5]", "[42, [1, 2, 3], [7]]", "[42, [1, 2, 3], [[[1], 4]]]", "[0]", "[42]"}) {
        panelOf->chushiCallBack(json(reply));
        EXPECT_EQ(cards->getCardSize(), held) << reply;
        EXPECT_EQ(GlobalData::user->getValue(kCoins), coins) << reply;
    }
    // The accepted store has two parts, and both may be empty of cards.
    EXPECT_TRUE(haojiyou_rules::wellFormedCardStore(json("[[], [0, []]]")));
    EXPECT_FALSE(haojiyou_rules::wellFormedCardStore(json("[[[1], 4]]")));
}

TEST_F(ShejiaoUITest, BuddyIdsAreCheckedBeforeAnythingIsSent) {
    using haojiyou_rules::IdCheck;
    // The level is checked before the id: "JH020104" is refused at level 9 and sent at 22. An id
    // has exactly eight characters, so seven and nine fail, and an empty one has its own answer.
    const struct {
        const char* typed;
        int level;
        IdCheck expected;
    } cases[] = {
        {"JH020104", 9, IdCheck::TooLow},      {"", 22, IdCheck::Empty},
        {"JH02010", 22, IdCheck::BadLength},   {"JH020104", 22, IdCheck::Send},
        {"JH0201045", 22, IdCheck::BadLength},
    };
    for (const auto& c : cases) EXPECT_EQ(haojiyou_rules::checkId(c.typed, c.level), c.expected) << c.typed;
}

TEST_F(ShejiaoUITest, NoFlowersOpensThePurchaseAndSendsNothingThenABoughtRoseIsSent) {
    enterSampleGame();
    MainDialog::current()->showSendFlowerUI(20101, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(flowers(), nullptr);
    // The purchase path opens only because no rose is held, so the sample data must start at zero.
    ASSERT_EQ(GlobalData::user->getUserResData()->getResValue(kRose), 0);
    flowers()->sendFlowerFunc(engine::Array::createWith({engine::Integer::create(kRose)}));
    frames(2);
    EXPECT_EQ(gameRequests("SJO.SEND_FLOWER"), 0);
    BuyItemDialog* box = MainDialog::current()->getBuyItemDialog();
    ASSERT_NE(box, nullptr);
    engine::SceneDriver::tapNode(box->getOkButton());
    // Waits for the stock to change, since the tap only starts the purchase.
    ASSERT_TRUE(runUntil([] { return GlobalData::user->getUserResData()->getResValue(kRose) == 1 && !masked(); }));
    EXPECT_EQ(gameRequests("PO.BUY_SHOPITEM"), 1);

    // Code 29 from the server leads to the same purchase path for the kind it names.
    MainDialog::current()->hideBuyItemDialog();
    // Kind 20 opens the box and kind 7 does not. The box is hidden before each reply, so that one
    // left open cannot pass for a new one.
    flowers()->sendFlowerCallBack(json("[29, 20]"));
    EXPECT_NE(MainDialog::current()->getBuyItemDialog(), nullptr);
    MainDialog::current()->hideBuyItemDialog();
    flowers()->sendFlowerCallBack(json("[29, 7]"));
    EXPECT_EQ(MainDialog::current()->getBuyItemDialog(), nullptr);

    // The same call as at the start, but now one rose is held, so it goes to the server. The
    // request count of 1 covers the whole test and shows that the first attempt sent nothing.
    flowers()->sendFlowerFunc(engine::Array::createWith({engine::Integer::create(kRose)}));
    ASSERT_TRUE(runUntil([] { return floated(text("tqd_572")); }));
    EXPECT_EQ(gameRequests("SJO.SEND_FLOWER"), 1);
    EXPECT_EQ(GlobalData::user->getUserResData()->getResValue(kRose), 0);
}

TEST_F(ShejiaoUITest, APriceOfMinusOneOpensNoBox) {
    enterSampleGame();
    MainDialog::current()->showSendFlowerUI(20101, nullptr, nullptr, nullptr, nullptr);
    SysShopItemInfo* coins = SysDataConfig::getShopItemByResType(1);
    ASSERT_NE(coins, nullptr);
    UserItemInfo* bought = UserItemInfo::create();
    // Sets the amount already bought to 100000, so the next one is number 100001, for which the
    // price comes back as -1. The assertion below confirms this before the dialog is tried.
    bought->loadFromPack(json("[3, 100000]"));
    GlobalData::user->getUserItemData()->putNewItemBuyInfo(bought);
    ASSERT_EQ(SysDataConfig::getItemPrice(coins, 100001), -1);
    flowers()->postBuy(coins);
    frames(1);
    // All three dialogs are checked, because a purchase can end in any of them.
    EXPECT_EQ(MainDialog::current()->getDuiqianDialog(), nullptr);
    EXPECT_EQ(MainDialog::current()->getBuyItemDialog(), nullptr);
    EXPECT_EQ(MainDialog::current()->getWarningDialog(), nullptr);
}

TEST_F(ShejiaoUITest, AnotherScreensBuyPostIsNotTheFlowersScreens) {
    enterSampleGame();
    MainDialog::current()->showSendFlowerUI(20101, nullptr, nullptr, nullptr, nullptr);
    SysShopItemInfo* rose = SysDataConfig::getShopItemByResType(kRose);
    ASSERT_NE(rose, nullptr);
    // As the shop's rows post it: no sender.
    WQEvent::dispatchEvent(ShopEvent::create(ShopEvent::BUYITEMBTN_CLICKED, engine::Array::createWith({rose})));
    frames(1);
    EXPECT_EQ(MainDialog::current()->getBuyItemDialog(), nullptr);
    // The dialog's own post opens the box before the call returns, so no frame is run in between.
    flowers()->postBuy(rose);
    EXPECT_NE(MainDialog::current()->getBuyItemDialog(), nullptr);
}

TEST_F(ShejiaoUITest, RemovalSendsTheNoticeFirstAndAFailedNoticeKeepsTheFriend) {
    enterSampleGame();
    UserBaseData* friendOf = UserBaseData::create();
    friendOf->loadPacket(json("[20101, \"Mu Wan\", 10001, 0, \"\", \"\", \"\"]"));
    MainDialog::current()->showDelFriendUI(friendOf, json("[1, 5]"), nullptr, nullptr, nullptr);
    auto* box = dynamic_cast<DelFriendUI*>(MainDialog::current()->getDelFriendUI());
    ASSERT_NE(box, nullptr);
    // Code 44 has its own text. Neither it nor code 7 may send the removal, and the box stays open
    // for another try.
    box->msgSendCallBack(json("[44]"));
    EXPECT_TRUE(floated(text("tqd_568")));
    box->msgSendCallBack(json("[7]"));
    EXPECT_EQ(gameRequests("SJO.DELFRIEND"), 0);
    EXPECT_EQ(MainDialog::current()->getDelFriendUI(), box);
    // The notice goes out first; only its success removes the friend.
    box->msgSendCallBack(json("[0]"));
    // The callback with code 0 sends the removal; the box closes only once that has been answered.
    ASSERT_TRUE(runUntil([] { return MainDialog::current()->getDelFriendUI() == nullptr && !masked(); }));
    EXPECT_EQ(gameRequests("SJO.DELFRIEND"), 1);
    // The test did not open the friends screen itself; it comes up after the removal, with three
    // rows where the sample player had four.
    ASSERT_TRUE(runUntil([] { return panel() && panel()->getList() && !masked(); }));
    EXPECT_EQ(static_cast<int>(panel()->getList()->getRows()->count()), 3);
}
}  // namespace
