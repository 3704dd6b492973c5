/*
 * Opens the two popups that spend items, one for shop items and one for stamina or inner-energy
 * pills, and checks that each calls its caller back and posts its close event just once however it
 * ends. Some tests tap the buttons and let the requests run to their answers, others hand a reply
 * straight to the popup's handler. The fixture's caller and event counters add up within a test,
 * so loops reset the one and compare the other with its earlier value. The last test saves
 * screenshots.
 */
#include <filesystem>

#include <functional>
#include "ShopFixture.h"

#include "core/CStringUtil.h"
#include "data/TimeRecoveryData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "rewards_shop/ShopItemUseUI.h"
#include "rewards_shop/TiliLackUI.h"
#include "shell/MainUI.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;

/// The caller of a popup: counts its callbacks.
class Caller : public engine::Object {
public:
    // Keeps the number of calls but only the latest argument, so nullObject tells whether the most
    // recent callback passed null.
    void onDone(engine::Object* object) {
        ++calls;
        nullObject = object == nullptr;
    }
    int calls = 0;
    bool nullObject = false;
};

class ItemPopupsTest : public ShopTest {
protected:
    // Entering the game starts requests of its own, so the fixture waits until the request mask is
    // gone before a popup is opened or tapped. The close events are watched from here on, ahead of
    // the first popup.
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
        ASSERT_TRUE(runUntil([] { return !Global::render->isRpcMask(); }));
        caller = new Caller();
        events->watch(ShopItemUseUI::CLOSE);
        events->watch(TiliLackUI::CLOSE);
    }
    void TearDown() override {
        // The caller is still null if SetUp stopped at its assertion, hence the null-tolerant
        // release. It drops the reference that came with new.
        engine::safeRelease(caller);
        ShopTest::TearDown();
    }
    ShopItemUseUI* openUse(int type) {
        // When nothing was opened the panel is null, and dynamic_cast turns null into null, so the
        // result also tells whether a popup came up.
        MainUI::current()->showUseShopItemDialog(caller, engine::callfuncO(&Caller::onDone), type);
        return dynamic_cast<ShopItemUseUI*>(MainUI::current()->getPanel(MainUI::SHOP_ITEM_USE));
    }
    TiliLackUI* openLack(int kind) {
        dialogs()->showTiliLackDialog(caller, engine::callfuncO(&Caller::onDone), kind);
        return dialogs()->getTiliLackDialog();
    }
    static void setPills(int kind, int pills) {
        // The two branches have different pointer types, so one is cast to the shared base to give
        // the expression a single type; the other then converts by itself.
        PillRecoveryData* record = kind == TiliLackUI::kStamina
                                       ? static_cast<PillRecoveryData*>(user()->getUserTiliData())
                                       : user()->getUserNeiliData();
        // Both kinds read the same five numbers: the current amount comes first, here 10, and the
        // pills last.
        record->loadFromServerData(json("[10, 100, 360, 200, " + std::to_string(pills) + "]"));
    }
    /// Saves the screen as build/screens/<name>; the path.
    static std::string snap(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        // Lets the popup be drawn before the picture is taken.
        frames(2);
        EXPECT_TRUE(engine::SceneDriver::saveScreenshot(path)) << path;
        return path;
    }
    Caller* caller = nullptr;
};

TEST_F(ItemPopupsTest, TheItemPopupEndsOnceWhicheverWayItEnds) {
    struct Case {
        const char* name;
        std::function<void(ShopItemUseUI*)> end;
    };
    // Refused, incomplete and successful replies all have to close the popup, not only its button.
    // The purchase that succeeds without its records must not go on to the use.
    const Case cases[] = {
        {"its close button", [](ShopItemUseUI* p) { p->returnHandler(); }},
        {"a refused purchase", [](ShopItemUseUI* p) { p->onBuyItem(json("[18]")); }},
        {"a purchase reply without its records", [](ShopItemUseUI* p) { p->onBuyItem(json("[0]")); }},
        {"a refused use", [](ShopItemUseUI* p) { p->onUseItem(json("[1]")); }},
        {"a use", [](ShopItemUseUI* p) { p->onUseItem(json("[0, 9, [22, -1, 0]]")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caller->calls = 0;
        // The counter runs through the whole test, so each pass expects it one higher than here.
        const int closes = events->counts[ShopItemUseUI::CLOSE];
        ShopItemUseUI* popup = openUse(22);
        ASSERT_NE(popup, nullptr);
        // Ending the popup takes it off the hub, which may drop the last reference. The guard
        // keeps it alive for the second returnHandler call.
        engine::RetainGuard keep(popup);
        c.end(popup);
        popup->returnHandler();  // a second ending does nothing
        EXPECT_EQ(caller->calls, 1);
        EXPECT_TRUE(caller->nullObject);
        EXPECT_EQ(events->counts[ShopItemUseUI::CLOSE], closes + 1);
        EXPECT_EQ(MainUI::current()->getPanel(MainUI::SHOP_ITEM_USE), nullptr) << "the hub removed it";
    }
    // A type no shop item gives: nothing opens, the caller hears back once.
    caller->calls = 0;
    // The caller's wait has to end even though no popup can be shown, so it is called back at
    // once.
    EXPECT_EQ(openUse(99), nullptr);
    EXPECT_EQ(caller->calls, 1);
}

TEST_F(ItemPopupsTest, WithNoneHeldTheItemIsBoughtThenUsed) {
    ShopItemUseUI* popup = openUse(22);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getActionFrame(), "btn_buy_0.png");
    EXPECT_EQ(popup->getHeldLabel()->getString(), "0");
    engine::SceneDriver::tapNode(popup->getActionButton());
    // A single tap sets off the purchase and, from its answer, the use; the callback comes only
    // after both. Comparing whole lists below proves that each request went out once, for one
    // piece of item 9.
    ASSERT_TRUE(runUntil([&] { return caller->calls == 1; }));
    EXPECT_EQ(sent("PO.BUY_SHOPITEM"), std::vector<std::string>{"[9,1]"});
    EXPECT_EQ(sent("PO.USE_SHOPITEM"), std::vector<std::string>{"[9,1]"});
    // The other test of this file finds 880 when nothing is paid, so the purchase took 10.
    EXPECT_EQ(user()->getValue(2), 870);
    EXPECT_EQ(user()->getValue(22), 0) << "bought and spent";
    EXPECT_EQ(events->counts[ShopItemUseUI::CLOSE], 1);
}

// Plays both kinds in one test, so the callback, use and close counts in the second half include
// those of the first: two callbacks, but still a single use request.
TEST_F(ItemPopupsTest, TheStaminaPopupUsesAHeldPillOrBuysAndUsesOneInOneRequest) {
    // Three stamina pills held: one is used, nothing paid.
    TiliLackUI* stamina = openLack(TiliLackUI::kStamina);
    ASSERT_NE(stamina, nullptr);
    EXPECT_EQ(stamina->getActionFrame(), "btn_use_0.png");
    engine::SceneDriver::tapNode(stamina->getActionButton());
    engine::SceneDriver::tapNode(stamina->getActionButton());  // a second tap while waiting: nothing
    ASSERT_TRUE(runUntil([&] { return caller->calls == 1; }));
    // One entry in spite of two taps: the popup takes no further action while its first request is
    // waiting.
    EXPECT_EQ(sent("PO.USE_SHOPITEM"), std::vector<std::string>{"[1,1]"});
    EXPECT_EQ(user()->getUserTiliData()->getPills(), 2);
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 156);
    EXPECT_EQ(user()->getValue(2), 880);
    EXPECT_TRUE(floated(text("tqd_802")));
    EXPECT_EQ(dialogs()->getTiliLackDialog(), nullptr);
    // No inner-energy pill: one buy-and-use request.
    setPills(TiliLackUI::kInnerEnergy, 0);
    TiliLackUI* energy = openLack(TiliLackUI::kInnerEnergy);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getActionFrame(), "btn_buy_0.png");
    engine::SceneDriver::tapNode(energy->getActionButton());
    ASSERT_TRUE(runUntil([&] { return caller->calls == 2; }));
    EXPECT_EQ(sent("PO.BUY_USE_SHOPITEM"), std::vector<std::string>{"[2,1]"});
    EXPECT_EQ(sent("PO.USE_SHOPITEM").size(), 1u);
    EXPECT_EQ(user()->getUserNeiliData()->getPills(), 1) << "the server's count: it held one more";
    EXPECT_EQ(user()->getUserNeiliData()->getCurrent(), 34);
    EXPECT_TRUE(floated(text("tqd_803")));
    EXPECT_EQ(events->counts[TiliLackUI::CLOSE], 2);
}

TEST_F(ItemPopupsTest, TheStaminaPopupEndsOnceWhicheverWayItEnds) {
    struct Case {
        const char* name;
        std::function<void(TiliLackUI*)> end;
    };
    // A buy-and-use reply is a list of parts, so a refusal is [[18]] and not [18], and an empty
    // list has no part to read a code from. The last case succeeds but names kind 5, which this
    // popup does not handle, so it must close without applying it.
    const Case cases[] = {
        {"its close button", [](TiliLackUI* p) { p->returnHandler(); }},
        {"a refused purchase", [](TiliLackUI* p) { p->onBuyUseTilidan(json("[[18]]")); }},
        {"a malformed buy-and-use reply", [](TiliLackUI* p) { p->onBuyUseTilidan(json("[[0]]")); }},
        {"no parts at all", [](TiliLackUI* p) { p->onBuyUseTilidan(json("[]")); }},
        {"a refused use", [](TiliLackUI* p) { p->onUseTilidan(json("[1]")); }},
        {"a use of another kind", [](TiliLackUI* p) { p->onUseTilidan(json("[0, 5, []]")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        caller->calls = 0;
        const int closes = events->counts[TiliLackUI::CLOSE];
        // Read before the popup opens, to show that none of these endings adds or takes a pill.
        const int pills = user()->getUserTiliData()->getPills();
        TiliLackUI* popup = openLack(TiliLackUI::kStamina);
        ASSERT_NE(popup, nullptr);
        engine::RetainGuard keep(popup);
        c.end(popup);
        popup->returnHandler();
        EXPECT_EQ(caller->calls, 1);
        EXPECT_EQ(events->counts[TiliLackUI::CLOSE], closes + 1);
        EXPECT_EQ(dialogs()->getTiliLackDialog(), nullptr);
        EXPECT_EQ(user()->getUserTiliData()->getPills(), pills) << "nothing applied";
    }
    // Another kind opens nothing and calls back once.
    caller->calls = 0;
    // Kind 5 is neither stamina nor inner energy.
    EXPECT_EQ(openLack(5), nullptr);
    EXPECT_EQ(caller->calls, 1);
    // The shortage popup is among what the hub's clean-up closes.
    openLack(TiliLackUI::kStamina);
    dialogs()->cleanAllDialog();
    EXPECT_EQ(dialogs()->getTiliLackDialog(), nullptr);
}

TEST_F(ItemPopupsTest, TheCountdownsRunOnTheSecondAndShowZeroWhenFull) {
    // 90 of 100 with 200 seconds to the next point, which is what the first label has to show.
    user()->getUserTiliData()->loadFromServerData(json("[90, 100, 360, 200, 3]"));
    TiliLackUI* popup = openLack(TiliLackUI::kStamina);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getNextLabel()->getString(), CStringUtil::makeTimeLeftString(200));
    EXPECT_EQ(popup->getFullLabel()->getString(),
              CStringUtil::makeTimeLeftString(user()->getUserTiliData()->getAllRecTime()));
    // Changes the record while the popup is open, so the label can reach zero only if the popup
    // reads the record again on its next tick. Advancing by a little over a second gets past that
    // tick.
    user()->getUserTiliData()->loadFromServerData(json("[100, 100, 360, 0, 3]"));
    engine::Director::getInstance()->advance(1.1f);
    EXPECT_EQ(popup->getFullLabel()->getString(), CStringUtil::makeTimeLeftString(0));
    // The line above uses the same formatter as the popup; the literal text also fixes the format
    // itself.
    EXPECT_EQ(popup->getFullLabel()->getString(), "00:00:00");
}

TEST_F(ItemPopupsTest, PicturesOfTheStaminaAndItemPopups) {
    // Without inner-energy pills that picture shows the buy button, while the stamina one shows
    // the use button.
    setPills(TiliLackUI::kInnerEnergy, 0);
    for (int kind : {TiliLackUI::kStamina, TiliLackUI::kInnerEnergy}) {
        ASSERT_NE(openLack(kind), nullptr);
        snap("tililack-" + std::to_string(kind) + ".png");
        // Closed before the next one opens, so each picture has only its own popup.
        dialogs()->hideTiliLackDialog();
    }
    ASSERT_NE(openUse(22), nullptr);
    snap("shopitemuse.png");
}

}  // namespace
