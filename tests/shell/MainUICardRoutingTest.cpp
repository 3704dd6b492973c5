/*
 * Checks that card actions reach the right panel: the detail popup's named buttons, the bag, the
 * bag's extension popup and the card reward page. The fixture starts the game first, so that the
 * hub and the sample player's cards exist. A test then calls a hub operation or dispatches an
 * event, reads the panel back from the hub by its number and casts it to the expected screen. The
 * hub and GlobalData::user are shared by the steps of a test, so a panel opened by one step stays
 * for the next unless something closes it.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/BossCardRewardUI.h"
#include "cards/CardDetailedUI.h"
#include "cards/InventoryExtendUI.h"
#include "cards/InventoryUI.h"
#include "cards/QiangHuaUI.h"
#include "cards/SlotListShower.h"
#include "core/NullObject.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/InventoryEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/FuncLogic.h"
#include "data/UserCardData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "shell/MainScreenFixture.h"
#include "shell/PanelPlaceholder.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"

namespace {

using main_screen_testing::MainScreenTest;

class MainUICardRoutingTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
    }
    static UserCardInfo* sampleCard(int userCardId) {
        return GlobalData::user->getUserCardData()->get_CardInfoByUserCardId(userCardId);
    }
    static engine::Array* names(std::initializer_list<const char*> list) {
        engine::Array* out = engine::Array::create();
        for (const char* name : list) out->add(engine::String::create(name));
        return out;
    }
    // Returns -999 when the array is null or the element is not an Integer. That differs from the
    // -1 which the case table uses for "nothing to check", so an argument of the wrong shape shows
    // up as a failed comparison instead of a crash.
    static int intAt(const engine::Array* array, std::size_t i) {
        const auto* boxed = array ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
        return boxed ? boxed->getValue() : -999;
    }
    // Gives null both when the panel is closed and when a real screen sits there, so a non-null
    // result proves that a placeholder is open.
    static PanelPlaceholder* placeholder(MainUI::Panel panel) {
        return dynamic_cast<PanelPlaceholder*>(hub()->getPanel(panel));
    }
};

TEST_F(MainUICardRoutingTest, EachDetailButtonNameRunsItsHubOperation) {
    UserCardInfo* low = sampleCard(1004);     // level 5 of 20
    UserCardInfo* capped = sampleCard(1101);  // level 20 of 20
    ASSERT_NE(low, nullptr);
    ASSERT_NE(capped, nullptr);
    UserFormationUnit* unit = GlobalData::user->getUserFormationData()->getUserFormationByPos(1, 1);
    ASSERT_NE(unit, nullptr);
    // The same array is passed to each lookup. Its address is compared further down to show that
    // the handler carries the caller's extra itself and not a copy.
    engine::Array* extra = engine::Array::createWith({engine::Integer::create(77)});
    struct Case {
        const char* name;
        engine::Object* object;
        MainUI::Panel opens;
        int first;  // the first int of the argument the panel is handed, -1 none
    };
    // The formation's two names run the formation routes (tests/shell/MainUIFormationTest.cpp).
    const Case cases[] = {
        {"shengji", low, MainUI::QIANGHUA, 1004},
        {"zhuansheng", capped, MainUI::QIANGHUA, 1101},
        {"shengji", unit, MainUI::QIANGHUA, unit->getHeroUserCardId()},
        // The change opens the bag picking another upgrade (6) or rebirth (7) target.
        {"genghuan", low, MainUI::BEIBAO, FuncLogic::isCardMaxLevel(low) ? 7 : 6},
        {"genghuan", capped, MainUI::BEIBAO, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases open the same panel. Without closing everything first, a case could pass
        // on the panel left by the case before it.
        hub()->cleanAllUI();
        ButtonHandlerObj* handler = hub()->getBtnHandlerByName(c.name, c.object, extra, nullptr);
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->getName(), c.name);
        ASSERT_TRUE(handler->hasCallback());
        // Runs the callback as a button would, with the object that the handler prepared for it.
        // This checks the lookup and the argument it builds together.
        handler->getCallback()->useCallback(handler->getObject());
        // For the enhancement screen, first is the target card's id. The tab follows from the
        // name: zhuansheng gives 1 and shengji gives 0, so the capped card 1101 is expected on tab
        // 1 and card 1004 on tab 0.
        if (auto* screen = dynamic_cast<QiangHuaUI*>(hub()->getPanel(c.opens))) {
            EXPECT_EQ(screen->getTargetCardId(), c.first);
            EXPECT_EQ(screen->getTab(), std::string(c.name) == "zhuansheng" ? 1 : 0);
            continue;
        }
        // For the bag, first is the state it opens in. Card 1004 at level 5 of 20 is below its cap
        // and gives 6, while card 1101 at level 20 of 20 gives 7.
        if (auto* bag = dynamic_cast<InventoryUI*>(hub()->getPanel(c.opens))) {
            EXPECT_EQ(bag->getState(), c.first);
            continue;
        }
        PanelPlaceholder* opened = placeholder(c.opens);
        ASSERT_NE(opened, nullptr);
        // A panel that is neither of the two screens must be a placeholder, and the arguments
        // stored in it are compared instead. A first of -1 leaves them unchecked.
        if (c.first >= 0) {
            EXPECT_EQ(intAt(opened->getArgs(), 0), c.first);
        }
    }
    // The formation's argument: [[user card id], extra]; the change's: [the card].
    auto* up = engine::as<engine::Array>(hub()->getBtnHandlerByName("shangzhen", low, extra, nullptr)->getObject());
    // The card id sits one array deeper than the extra: element 0 is itself an array holding 1004,
    // and element 1 is the extra.
    EXPECT_EQ(intAt(engine::as<engine::Array>(up->objectAt(0)), 0), 1004);
    EXPECT_EQ(up->objectAt(1), extra);
    auto* change = engine::as<engine::Array>(hub()->getBtnHandlerByName("genghuan", low, extra, nullptr)->getObject());
    EXPECT_EQ(change->objectAt(0), low);
    // An extra that is no array reads as the null marker for the enhancement.
    auto* level = engine::as<engine::Array>(
        hub()->getBtnHandlerByName("shengji", low, engine::Integer::create(3), nullptr)->getObject());
    EXPECT_NE(engine::as<NullObject>(level->objectAt(1)), nullptr);

    // These names do yield a handler, but one without a callback. A caller must therefore test
    // hasCallback() before it runs the handler, as the loop above does.
    for (const char* closing : {"guanbi", "queding", "close"}) {
        ButtonHandlerObj* handler = hub()->getBtnHandlerByName(closing, low, extra, nullptr);
        ASSERT_NE(handler, nullptr) << closing;
        EXPECT_FALSE(handler->hasCallback()) << closing;
    }
    // A name that has no route for this card yields no handler at all, which is a different answer
    // from a handler without a callback.
    EXPECT_EQ(hub()->getBtnHandlerByName("fly", low, extra, nullptr), nullptr);
    EXPECT_EQ(hub()->getBtnHandlerByName("xiexia", low, extra, nullptr), nullptr);
}

TEST_F(MainUICardRoutingTest, APreparedDetailShowsTheNamedButtonsAndRunsThem) {
    UserCardInfo* card = sampleCard(1004);
    WQEvent::dispatchEvent(CardDetaiEvent::create(
        CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI,
        engine::Array::createWith({engine::String::create("tag"), card, names({"shengji", "close", "nothing"}),
                                   NullObject::create(), NullObject::create()})));
    auto* detail = dynamic_cast<CardDetailedUI*>(hub()->getPanel(MainUI::CARD_DETAIL));
    ASSERT_NE(detail, nullptr);
    // The hub registers the detail under its own panel number, yet the node hangs on the main
    // dialog. Looking among the hub's children would not find it.
    EXPECT_EQ(detail->getParent(), static_cast<engine::Node*>(root->getMainDialog()));
    EXPECT_EQ(detail->getTag(), "tag");
    ASSERT_NE(detail->getButton(0), nullptr);
    ASSERT_NE(detail->getButton(1), nullptr);
    EXPECT_EQ(detail->getButton(2), nullptr) << "a name without an action shows no button";
    // Pressing the first button must do two things: take the detail away and open the enhancement
    // on the card the detail was showing, 1004.
    detail->onButton(detail->getButton(0), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(hub()->getPanel(MainUI::CARD_DETAIL), nullptr);
    auto* enhancement = dynamic_cast<QiangHuaUI*>(hub()->getPanel(MainUI::QIANGHUA));
    ASSERT_NE(enhancement, nullptr);
    EXPECT_EQ(enhancement->getTargetCardId(), 1004);
    ASSERT_NE(enhancement->getShengJiUI(), nullptr);

    // Shown without a list of names, the detail offers the single button queding, one of the names
    // whose handler has no callback.
    WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI,
                                                  engine::Array::createWith({card, NullObject::create()})));
    detail = dynamic_cast<CardDetailedUI*>(hub()->getPanel(MainUI::CARD_DETAIL));
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->getButton(0), nullptr);
    EXPECT_EQ(detail->getButton(0)->getName(), "queding");
    EXPECT_EQ(detail->getButton(1), nullptr);
    WQEvent::dispatchEvent(CardDetaiEvent::create(CardDetaiEvent::CLOSE_CARDDETAILUI));
    EXPECT_EQ(hub()->getPanel(MainUI::CARD_DETAIL), nullptr);
}

TEST_F(MainUICardRoutingTest, TheBagOpensInItsStatesAndClosesOnItsNotices) {
    // Opened first so that there is a panel for the bag to push out; the check that the
    // enhancement is gone would otherwise prove nothing.
    hub()->showQiangHuaUI(0, nullptr);
    hub()->goBeibao();
    auto* bag = dynamic_cast<InventoryUI*>(hub()->getPanel(MainUI::BEIBAO));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getState(), 0);
    EXPECT_EQ(bag->getTabType(), 5);
    EXPECT_EQ(hub()->getPanel(MainUI::QIANGHUA), nullptr);
    EXPECT_EQ(toolBar()->getSelectedIndex(), -1);
    EXPECT_EQ(bag->getList()->getCards()->count(), 33u) << "the sample heroes";

    // A formation slot's picker: the opener's layer is hidden and comes back on return.
    hub()->showFormationView(1, nullptr, 1, nullptr);
    auto* view = dynamic_cast<WQLayer*>(hub()->getPanel(MainUI::FORMATION_VIEW));
    // The first argument comes back as the tab type, 6, and the second as the state, 2. The last
    // one is the opener's layer, which must be invisible while the bag is up.
    hub()->showBeibaoUI(6, 2, nullptr, nullptr, nullptr, 1, sampleCard(2001), nullptr, view);
    bag = dynamic_cast<InventoryUI*>(hub()->getPanel(MainUI::BEIBAO));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getState(), 2);
    EXPECT_EQ(bag->getTabType(), 6);
    EXPECT_FALSE(view->isVisible());
    UserCardInfo* target = sampleCard(1101);
    // The material bag has a panel number of its own, so it opens beside the bag and must not
    // replace it.
    hub()->showCailiaoBeibaoUI(5, 1, nullptr, nullptr, nullptr, 0, target, nullptr, nullptr);
    ASSERT_NE(dynamic_cast<InventoryUI*>(hub()->getPanel(MainUI::CAILIAO_BEIBAO)), nullptr);
    ASSERT_NE(hub()->getPanel(MainUI::BEIBAO), nullptr);

    // The number in the notice picks which bag closes: 1 takes the material bag and leaves the
    // other open, then 0 takes the remaining one.
    WQEvent::dispatchEvent(InventoryEvent::create(InventoryEvent::REAL_CLOSE_INVENTORY,
                                                  engine::Array::createWith({engine::Integer::create(1)})));
    EXPECT_EQ(hub()->getPanel(MainUI::CAILIAO_BEIBAO), nullptr);
    EXPECT_NE(hub()->getPanel(MainUI::BEIBAO), nullptr);
    WQEvent::dispatchEvent(InventoryEvent::create(InventoryEvent::REAL_CLOSE_INVENTORY,
                                                  engine::Array::createWith({engine::Integer::create(0)})));
    EXPECT_EQ(hub()->getPanel(MainUI::BEIBAO), nullptr);
}

TEST_F(MainUICardRoutingTest, TheExtensionPopupReplacesAnOpenOneAndClosesOnItsNotice) {
    hub()->goBeibao();
    auto* bag = dynamic_cast<InventoryUI*>(hub()->getPanel(MainUI::BEIBAO));
    ASSERT_NE(bag, nullptr);
    // The list's extend button.
    bag->getList()->funcBtnTouchHandler(bag->getList()->getFuncButton(1), engine::ControlEvent::kTouchUpInside);
    auto* first = dynamic_cast<InventoryExtendUI*>(hub()->getPanel(MainUI::INVENTORY_EXTEND));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), static_cast<engine::Node*>(root->getMainDialog()));
    // Calling the handler while a popup is open must close the old one and register a new one, so
    // that two are not left on the dialog.
    hub()->extendInventoryHandler(nullptr, nullptr);
    auto* second = dynamic_cast<InventoryExtendUI*>(hub()->getPanel(MainUI::INVENTORY_EXTEND));
    EXPECT_NE(second, first);
    EXPECT_TRUE(gone(first));
    second->returnHandler();
    EXPECT_EQ(hub()->getPanel(MainUI::INVENTORY_EXTEND), nullptr);
}

}  // namespace

namespace {

TEST_F(MainUICardRoutingTest, TheCardRewardReplacesAnOpenOneAndReturnsToItsLayer) {
    WQLayer* back = WQLayer::create();
    hub()->addChild(back);
    hub()->showBossCardRewardUI(0, 10004, 120, 30, "first", nullptr, nullptr, nullptr, false, 0, nullptr, nullptr,
                                nullptr, back, nullptr);
    auto* first = dynamic_cast<BossCardRewardUI*>(hub()->getPanel(MainUI::BOSS_CARD_REWARD));
    ASSERT_NE(first, nullptr) << "the real page, not a placeholder";
    EXPECT_EQ(first->getBackUI(), back);
    EXPECT_EQ(first->getKind(), 0);
    // Keeps the first page alive after the hub has let it go. Its parent can then still be read
    // below, and the second page cannot be given the same address, which would spoil the
    // comparison of the two.
    engine::RetainGuard keep(first);
    hub()->showBossCardRewardUI(1, 1001, 0, 0, "second", nullptr, nullptr, nullptr, false, 0, nullptr, nullptr, nullptr,
                                nullptr, nullptr);
    auto* second = dynamic_cast<BossCardRewardUI*>(hub()->getPanel(MainUI::BOSS_CARD_REWARD));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr) << "the older page is closed";
    hub()->cleanAllUI();
    EXPECT_EQ(hub()->getPanel(MainUI::BOSS_CARD_REWARD), nullptr);
}

}  // namespace
