/*
 * Drives the whole bag page: its tabs, the list it holds, the totals above it and the requests it
 * sends out. Cards are owned first, then the fixture's bag() builds a page from a state, a card
 * type, a target card, preselected ids, a context and the opener's arguments. Taps and button
 * presses go to the list, and the page answers by updating labels, calling the opener back or
 * posting events. The state decides most of it: which tabs exist, whether they may change the
 * list, and what a tap on a card leads to.
 */
#include "cards/InventoryUI.h"

#include <gtest/gtest.h>

#include "BagFixture.h"
#include "core/ArrayFactory.h"
#include "core/events/CardDetaiEvent.h"
#include "ui/ResLabel.h"
#include "ui/TabButton.h"
#include "ui/WQLabel.h"

namespace {

using bag_test::toasts;
using testing_support::ints;

class InventoryUITest : public bag_test::BagTest {
protected:
    static std::string amount(ResLabel* label) { return label->getAmountLabel()->getString(); }
    // An entry that is no String gives "", so a wrong type fails the comparison instead of
    // crashing.
    static std::string nameAt(const engine::Array* names, std::size_t i) {
        const auto* name = engine::as<engine::String>(names->objectAt(i));
        return name ? name->getString() : "";
    }
};

TEST_F(InventoryUITest, TabsByCardTypeAndTheRebirthPickersWithoutManuals) {
    struct Case {
        int state;
        int type;
        std::size_t tabs;
        int openTab;
    };
    // The type picks the open tab, 5 for tab 0 and 8 for tab 3, and type 12, which has no tab,
    // falls back to 0. The tab index also holds where no buttons are made: state 1 with type 6 has
    // none, yet its list is the one of tab 1.
    const Case cases[] = {{0, 5, 5, 0}, {0, 8, 5, 3}, {0, 12, 5, 0}, {5, 5, 4, 0},
                          {7, 5, 4, 0}, {1, 6, 0, 1}, {8, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 100 + c.type);
        InventoryUI* page = bag(c.state, c.type, hero(1, 10001));
        EXPECT_EQ(page->getTabButtons().size(), c.tabs);
        EXPECT_EQ(page->getTab(), c.openTab);
        for (TabButton* tab : page->getTabButtons()) EXPECT_EQ(tab->getselected(), tab->getTag() == c.openTab);
        EXPECT_EQ(page->getList()->getCardType(), InventoryUI::INVENTORY_TABBTNS[static_cast<std::size_t>(c.openTab)]);
        // Each case starts without the page before it in the scene.
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(InventoryUITest, ATabChangesTheListExceptWhereTheOpenerFixedTheType) {
    hero(1, 10001);
    card(2, 6, 11001);
    InventoryUI* page = bag(0);
    page->onTab(page->getTabButtons()[1], engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(page->getTab(), 1);
    EXPECT_EQ(page->getList()->getCardType(), 6);
    EXPECT_TRUE(page->getTabButtons()[1]->getselected());
    EXPECT_FALSE(page->getTabButtons()[0]->getselected());
    for (const int state : {2, 6}) {
        SCOPED_TRACE(state);
        InventoryUI* locked = bag(state, 5, hero(3, 10002));
        SlotListShower* list = locked->getList();
        // The toasts are collected in one shared list, so they are emptied to judge each state
        // alone.
        toasts().clear();
        locked->onTab(locked->getTabButtons()[2], engine::ControlEvent::kTouchUpInside);
        EXPECT_EQ(toasts(), std::vector<std::string>{text("tqd_504")});
        // The same pointer means that the list was not even rebuilt.
        EXPECT_EQ(locked->getList(), list);
        EXPECT_EQ(locked->getTab(), 0);
    }
}

TEST_F(InventoryUITest, SellStateOutlivesATabChange) {
    hero(1, 10001);
    card(2, 6, 11001);
    InventoryUI* page = bag(0);
    // The list's first button switches the page to selling, state 3. The page has to hand that
    // state to the new list it makes for the next tab.
    press(page->getList(), 0);
    ASSERT_EQ(page->getState(), 3);
    page->onTab(page->getTabButtons()[1], engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(page->getList()->getState(), 3);
    // A new list shows the title and the count until the first selection writes the price.
    EXPECT_EQ(page->getList()->getTitleLabel()->getString(), text("tqd_505"));
    // The count covers the whole bag: the hero and the weapon make 2, although this tab lists
    // weapons.
    EXPECT_EQ(page->getList()->getCountLabel()->getString(), "2/60");
}

TEST_F(InventoryUITest, MaterialTotalsAreSumsOfTheChosenCards) {
    UserCardInfo* goal = hero(900, 10008, 5);
    const int need = InventoryUI::neededExpOf(goal);
    ASSERT_GT(need, 0);
    hero(1, 10009);         // rarity 1: costYin 100, minExp 50
    hero(2, 10010);         // rarity 2: costYin 200, minExp 100
    hero(3, 10009, 3, 40);  // level 3, base experience 220
    InventoryUI* page = bag(1, 5, goal);
    SlotListShower* list = page->getList();
    // Tapping toggles a card. Cards 1 and 2 together cost 100 + 200 = 300 and give 50 + 100 = 150
    // experience.
    tapCard(list, 1);
    tapCard(list, 2);
    EXPECT_EQ(page->getCostSum(), 300);
    EXPECT_EQ(page->getExpSum(), 150);
    EXPECT_EQ(amount(page->getCoinsLabel()), "300/100000");
    EXPECT_EQ(amount(page->getExpLabel()), "150/" + std::to_string(need));
    // Taking a card out takes its share out.
    tapCard(list, 2);
    EXPECT_EQ(page->getCostSum(), 100);
    EXPECT_EQ(page->getExpSum(), 50);
    // Card 1 goes out and card 3 comes in, so the totals are those of card 3 alone: 50 plus 260 x
    // 0.8 = 208 makes 258. Its cost stays 100 although its level is higher.
    tapCard(list, 1);
    tapCard(list, 3);
    EXPECT_EQ(page->getExpSum(), 258) << "int(50 + (220 + 40) x 0.8)";
    EXPECT_EQ(page->getCostSum(), 100);
}

// Ids passed in by the opener must count as if they had been tapped: in the totals, in the list's
// selection and in the look of the slots.
TEST_F(InventoryUITest, PreselectedMaterialsGiveTheTotalsAtOnce) {
    UserCardInfo* goal = hero(900, 10008, 5);
    hero(1, 10009);
    hero(2, 10010);
    InventoryUI* page = bag(1, 5, goal, ints({1, 2}));
    EXPECT_EQ(page->getCostSum(), 300);
    EXPECT_EQ(page->getExpSum(), 150);
    EXPECT_EQ(page->getList()->selectedIds(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(page->getList()->slotOf(1)->getselected());
}

TEST_F(InventoryUITest, RebirthCopiesHeaderCountsTheChosenCopies) {
    UserCardInfo* goal = hero(900, 10005, 20);
    hero(1, 10005);
    hero(2, 10005);
    hero(3, 10004);
    // The list keeps cards 1 and 2; card 3 is another hero, and the target 900 may not be used up
    // for itself. Card 1 is preselected, so the header starts at 1 and the tap on card 2 makes it
    // 2.
    InventoryUI* page = bag(8, 5, goal, ints({1}));
    const std::string need = std::to_string(SysDataConfig::getCardZhuanshengNeedCardnum(1));
    EXPECT_EQ(page->getCopiesLabel()->getString(), "1/" + need);
    EXPECT_EQ(page->getList()->getCards()->count(), 2u) << "the same name, not the target";
    tapCard(page->getList(), 2);
    EXPECT_EQ(page->getCopiesLabel()->getString(), "2/" + need);
}

TEST_F(InventoryUITest, FinishingCallsTheOpenerBackAndAsksTheHubToCloseTheBag) {
    hero(1, 10001);
    hero(2, 10002);
    events->watch({InventoryEvent::REAL_CLOSE_INVENTORY});
    engine::Array* args = ints({5, 7});
    InventoryUI* page = bag(4, 5, nullptr, nullptr, 0, args);
    tapCard(page->getList(), 2);
    press(page->getList(), 1);
    ASSERT_EQ(opener->calls, 1);
    // The opener gets three places in a fixed order: the chosen ids, its own arguments as the same
    // object, and the return layer. A place with nothing to hand over holds a NullObject, so the
    // positions never shift.
    ASSERT_EQ(opener->handed->count(), 3u);
    EXPECT_EQ(ArrayFactory::getInt(engine::as<engine::Array>(opener->handed->objectAt(0)), 0), 2);
    EXPECT_EQ(opener->handed->objectAt(1), args);
    EXPECT_NE(engine::as<NullObject>(opener->handed->objectAt(2)), nullptr) << "no return layer";
    ASSERT_EQ(events->names, std::vector<std::string>{InventoryEvent::REAL_CLOSE_INVENTORY});
    // The number tells the hub which bag to close: 0 for the ordinary one, 1 for the material bag
    // below.
    EXPECT_EQ(ArrayFactory::getInt(events->payloads[0], 0), 0);

    // Back without a choice; the material bag asks for its own member.
    events->clear();
    InventoryUI* materials = InventoryUI::create();
    // Set before initView, since this page is built by hand and not through bag().
    materials->setMaterialBag(true);
    materials->initView(5, 4, opener, engine::callfuncO(&bag_test::Opener::onClose), nullptr, 0, nullptr, nullptr);
    scene->addChild(materials);
    press(materials->getList(), 1);
    // The opener is called even when nothing was chosen.
    ASSERT_EQ(opener->calls, 2);
    EXPECT_NE(engine::as<NullObject>(opener->handed->objectAt(0)), nullptr);
    EXPECT_NE(engine::as<NullObject>(opener->handed->objectAt(1)), nullptr);
    EXPECT_EQ(ArrayFactory::getInt(events->payloads.at(0), 0), 1);
}

TEST_F(InventoryUITest, DetailRequestsNameTheButtonsForTheCardAndTheBag) {
    hero(1, 10001, 4);
    hero(2, 10005, 20);
    events->watch({CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI});
    InventoryUI* page = bag(0);
    tapCard(page->getList(), 1);
    tapCard(page->getList(), 2);
    ASSERT_EQ(events->payloads.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Array* request = events->payloads[i];
        // A request holds an empty string, the card, the button names, an extra and the page
        // itself, in this order; the checks below read it by position.
        ASSERT_EQ(request->count(), 5u);
        EXPECT_EQ(engine::as<engine::String>(request->objectAt(0))->getString(), "");
        EXPECT_EQ(engine::as<UserCardInfo>(request->objectAt(1))->getUserCardId(), static_cast<int>(i) + 1);
        auto* names = engine::as<engine::Array>(request->objectAt(2));
        // The first button follows the card: the hero at level 4 and the one at level 20 get
        // different names.
        EXPECT_EQ(nameAt(names, 0), i == 0 ? "shengji" : "zhuansheng");
        EXPECT_EQ(nameAt(names, 1), "guanbi");
        EXPECT_NE(engine::as<NullObject>(request->objectAt(3)), nullptr);
        EXPECT_EQ(request->objectAt(4), page);
    }

    // The replacement's view: to the formation slot with the opener's argument, or to the
    // enhancement with its second element.
    struct Case {
        int context;
        const char* first;
        int extra;  // the extra's first int; -1 for the null marker
    };
    // A negative extra selects the check on the second element of the arguments, the boxed 0 of
    // {5, 0}; otherwise the whole array must arrive as the same object.
    const Case cases[] = {{1, "shangzhen", 5}, {0, "shengji", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        events->clear();
        engine::Array* args = ints({5, 0});
        InventoryUI* picker = bag(2, 5, nullptr, nullptr, c.context, args);
        tapCard(picker->getList(), 1);
        press(picker->getList(), 0);
        // One request in all: in this state the tap only selects the card, and the button press
        // sends it.
        ASSERT_EQ(events->payloads.size(), 1u);
        engine::Array* request = events->payloads[0];
        EXPECT_EQ(nameAt(engine::as<engine::Array>(request->objectAt(2)), 0), c.first);
        if (c.extra >= 0)
            EXPECT_EQ(request->objectAt(3), args);
        else
            EXPECT_EQ(engine::as<engine::Integer>(request->objectAt(3))->getValue(), 0) << "args[1]";
        EXPECT_EQ(request->objectAt(4), picker);
    }
}

}  // namespace
