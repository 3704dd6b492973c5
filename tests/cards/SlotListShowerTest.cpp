/*
 * Checks the bag's card list without a server: paging, sorting, picking cards under the rules of
 * each state, and the texts and buttons that follow a choice. A test first gives the player cards,
 * then opens a page in a numbered state, takes the list from it and acts through taps or direct
 * handler calls. The cards must be in place before the page opens, since the list is filled from
 * them. Refusals are read from the shared toast record, which has to be cleared between steps that
 * expect different messages. Tests that open several pages remove each one before the next.
 */
#include "cards/SlotListShower.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "BagFixture.h"
#include "data/BeibaoBtnTypeDefine.h"
#include "data/FuncLogic.h"
#include "engine/widget/TableView.h"
#include "ui/List.h"
#include "ui/ShowMoreUI.h"
#include "ui/SortButton.h"
#include "ui/WQLabel.h"

namespace {

using Btn = BeibaoBtnTypeDefine;
using bag_test::toasts;
using testing_support::ints;

class SlotListShowerTest : public bag_test::BagTest {
protected:
    /// The user card ids in display order.
    static std::vector<int> order(const SlotListShower* list) {
        std::vector<int> ids;
        // Reads the list's sorted array, not its cells, so cards beyond the first batch are
        // included.
        for (const engine::Object* element : *list->getCards())
            ids.push_back(engine::as<UserCardInfo>(element)->getUserCardId());
        return ids;
    }
    /// The world y of a layer's top edge.
    static float topOf(const engine::Node* node) {
        return node->convertToWorldSpace({0, node->getContentSize().height}).y;
    }
    /// A capped hero (stage 1 stops at level 20), a low one and a secret manual.
    void pickingCards() {
        // The three differ in what the pickers accept: card 1 has no level left to gain, card 2 is
        // below the cap, and card 3 is not a hero at all.
        hero(1, 10005, 20);
        hero(2, 10002, 3);
        card(3, 9, 14001, 20);
    }
    /// A target needing `need` experience more (stage 1, level 19: 460 to go before its exp).
    UserCardInfo* target(int need) { return hero(900, 10008, 19, 460 - need); }
};

TEST_F(SlotListShowerTest, CardsComeInBatchesOfTwentyWithTheMoreStripBelow) {
    heroes(23);
    SlotListShower* list = listOf(bag(0));
    EXPECT_EQ(list->getShownCount(), 20);
    ShowMoreUI* strip = list->getMoreStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(list->getContent()->getChildByTag(SlotListShower::kMoreTag), strip);
    EXPECT_FLOAT_EQ(strip->getxas3(), 1);
    EXPECT_FLOAT_EQ(strip->getyas3(), 600);
    // Twenty cards at five per row fill 4 rows of 150, so the strip starts at 600 and its 100
    // bring the total to 700.
    EXPECT_FLOAT_EQ(list->scrollHeight(), 700);
    EXPECT_FLOAT_EQ(list->getList()->getItemSize().height, 700);
    // First cell, a middle one and the last. Cell 7 is in column 2 of row 1: x = 118 * 2 + 8 =
    // 244, y = 150.
    for (int i : {0, 7, 19}) {
        auto* cell = engine::as<InventorySlot>(list->getContent()->getChildByTag(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_FLOAT_EQ(cell->getxas3(), 118.0f * static_cast<float>(i % 5) + 8) << i;
        EXPECT_FLOAT_EQ(cell->getyas3(), 150.0f * static_cast<float>(i / 5)) << i;
    }
    // This removes the strip, so the local pointer must not be used afterwards.
    list->btnShowMoreTouchHandler(strip);
    EXPECT_EQ(list->getShownCount(), 23);
    EXPECT_EQ(list->getMoreStrip(), nullptr);
    EXPECT_EQ(list->getContent()->getChildByTag(SlotListShower::kMoreTag), nullptr);
    // 23 cards need 5 rows: 5 * 150 = 750, with no strip added.
    EXPECT_FLOAT_EQ(list->getList()->getItemSize().height, 750);
}

// The boundary of the batch: a full first batch with nothing left over must not offer more, and
// the height is the bare 4 * 150.
TEST_F(SlotListShowerTest, ExactlyTwentyCardsShowNoStrip) {
    heroes(20);
    SlotListShower* list = listOf(bag(0));
    EXPECT_EQ(list->getShownCount(), 20);
    EXPECT_EQ(list->getMoreStrip(), nullptr);
    EXPECT_FLOAT_EQ(list->scrollHeight(), 600);
}

TEST_F(SlotListShowerTest, MoreKeepsTheRowsInViewWhereverTheListWasScrolled) {
    // At the end the strip is in view and the first new row takes its place; at the top the
    // first rows stay where they were.
    for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "at the end" : "at the top");
        // Empties the player's cards so that the second pass also starts from exactly 23.
        user->getUserCardData()->loadFromServerData(engine::Array::create());
        heroes(23);
        InventoryUI* page = bag(0);
        SlotListShower* list = listOf(page);
        engine::TableView* table = list->getList()->getTable();
        ASSERT_NE(table, nullptr);
        // Offset 0 shows the bottom of the content. The top is the view height less the content
        // height, 450 - 700 = -250.
        table->setContentOffset({0, atEnd ? 0.0f : 450.0f - 700.0f}, false);
        step();
        const engine::Node* watched =
            atEnd ? static_cast<engine::Node*>(list->getMoreStrip()) : list->getContent()->getChildByTag(0);
        // The position must be taken before the handler runs, because in the first pass the
        // watched node is the strip, which that call removes.
        const float before = topOf(watched);
        list->btnShowMoreTouchHandler(list->getMoreStrip());
        step();
        // Cells are looked up again by tag after the change. Tag 20 is the first card of the new
        // batch, at y 600 where the strip was. The content grows by 50, so the offset has to drop
        // by 50 in both passes to hold the view still.
        const engine::Node* now = atEnd ? list->getContent()->getChildByTag(20) : list->getContent()->getChildByTag(0);
        ASSERT_NE(now, nullptr);
        EXPECT_NEAR(topOf(now), before, 0.5f);
        page->removeFromParentAndCleanup(true);
    }
}

// The levels 5, 2 and 9 are chosen so that no level order matches the rarity order, which makes it
// plain which key was applied.
TEST_F(SlotListShowerTest, SortingByRarityThenLevelBothWays) {
    hero(1, 10009, 5);  // rarity 1
    hero(2, 10008, 2);  // rarity 7
    hero(3, 10002, 9);  // rarity 4
    SlotListShower* list = listOf(bag(0));
    EXPECT_EQ(order(list), (std::vector<int>{2, 3, 1})) << "rarity, descending";
    EXPECT_TRUE(list->getStarSortButton()->getselected());
    EXPECT_EQ(list->getStarSortButton()->getsortmode(), 1);
    EXPECT_EQ(list->getLevelSortButton()->getsortmode(), 3);
    // The first press on a button that wasn't selected sorts ascending: levels 2, 5, 9 give cards
    // 2, 1, 3. Pressing it again reverses the order.
    list->sortBtnTouchHandler(list->getLevelSortButton(), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(order(list), (std::vector<int>{2, 1, 3})) << "level, ascending";
    EXPECT_TRUE(list->getLevelSortButton()->getselected());
    EXPECT_FALSE(list->getStarSortButton()->getselected());
    list->sortBtnTouchHandler(list->getLevelSortButton(), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(order(list), (std::vector<int>{3, 1, 2})) << "level, descending";
    // The cells must be rebuilt as well as the array, or the first one would still show the
    // previous card.
    EXPECT_EQ(engine::as<InventorySlot>(list->getContent()->getChildByTag(0))->getCardid(), 3);
}

// Card 1 has a higher rarity than card 2 and still comes last, which shows that the subtype is
// compared before the rarity. The target itself must not appear among its own materials.
TEST_F(SlotListShowerTest, MaterialsOpenBySubtypeRarityAndIdDescendingWithTheStarButtonAtModeZero) {
    UserCardInfo* goal = target(5000);
    hero(1, 10902);  // subtype 0, rarity 2
    hero(2, 10009);  // subtype 1, rarity 1
    hero(3, 10010);  // subtype 1, rarity 2
    hero(4, 10011);  // subtype 1, rarity 3
    SlotListShower* list = listOf(bag(1, 5, goal));
    EXPECT_EQ(order(list), (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(list->getStarSortButton()->getselected());
    EXPECT_EQ(list->getStarSortButton()->getsortmode(), 0);
}

TEST_F(SlotListShowerTest, OneCardStatesTakeOneCardAndATapAgainGivesItBack) {
    struct Case {
        int state;
        // A card that this state accepts: the capped hero for states 5 and 7, the low one for the
        // others.
        int card;
        const std::string* back;
        const std::string* confirm;
    };
    const Case cases[] = {
        {2, 2, &Btn::TIHUAN_FANHUI, &Btn::TIHUAN_QUEDING}, {4, 2, &Btn::XUANZE_FANHUI, &Btn::XUANZE_QUEDING},
        {5, 1, &Btn::XUANZE_FANHUI, &Btn::XUANZE_QUEDING}, {6, 2, &Btn::TIHUAN_FANHUI, &Btn::TIHUAN_QUEDING},
        {7, 1, &Btn::TIHUAN_FANHUI, &Btn::TIHUAN_QUEDING},
    };
    pickingCards();
    hero(4, 10005, 20);
    hero(5, 10003, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        InventoryUI* page = bag(c.state);
        SlotListShower* list = listOf(page);
        // The first card tapped must also be acceptable in this state. Otherwise it would be
        // refused and the second tap would not test a replacement.
        const int other = c.card == 1 ? 4 : 5;
        tapCard(list, other);
        tapCard(list, c.card);
        EXPECT_EQ(list->selectedIds(), std::vector<int>{c.card}) << "one card at a time";
        EXPECT_FALSE(list->slotOf(other)->getselected());
        // A card that is given up goes back to wobbling like the rest of the cards still open to
        // choice.
        EXPECT_TRUE(list->slotOf(other)->isWobbling());
        EXPECT_TRUE(list->slotOf(c.card)->getselected());
        EXPECT_FALSE(list->slotOf(c.card)->isWobbling());
        // Button 1 has two roles: it confirms while a card is chosen and goes back when none is.
        // Button 0 is enabled only in the first case.
        EXPECT_EQ(list->getFuncButton(1)->getName(), *c.confirm);
        EXPECT_TRUE(buttonShows(list->getFuncButton(1), "btn_queding_0"));
        EXPECT_TRUE(list->getFuncButton(0)->getEnable());
        tapCard(list, c.card);
        EXPECT_TRUE(list->selectedIds().empty());
        EXPECT_EQ(list->getFuncButton(1)->getName(), *c.back);
        EXPECT_TRUE(buttonShows(list->getFuncButton(1), "btn_fanhui_0"));
        EXPECT_FALSE(list->getFuncButton(0)->getEnable());
        page->removeFromParentAndCleanup(true);
    }
}

// The opposite of the test above. States 4 and 6 turn down the capped hero, while 5 and 7 turn
// down the manual and the hero below the cap, with a separate message for each reason.
TEST_F(SlotListShowerTest, TargetPickersRefuseCardsTheyCannotTake) {
    struct Case {
        int state;
        int card;
        const char* refusal;
    };
    const Case cases[] = {
        {4, 1, "tqd_508"}, {6, 1, "tqd_508"}, {5, 3, "tqd_509"},
        {7, 3, "tqd_509"}, {5, 2, "tqd_510"}, {7, 2, "tqd_510"},
    };
    pickingCards();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        toasts().clear();
        // Manuals have no tab in the rebirth pickers: the list is asked directly.
        InventoryUI* page = bag(c.state, c.card == 3 ? 9 : 5);
        SlotListShower* list = listOf(page);
        list->slotClickHandler(InventoryEvent::create(InventoryEvent::SLOT_CLICKED, ints({1, c.card})));
        EXPECT_TRUE(list->selectedIds().empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{text(c.refusal)});
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(SlotListShowerTest, MaterialsStopAtTheExperienceTheTargetStillTakesAndAtTheCoins) {
    UserCardInfo* goal = target(120);
    // The helper gives the target 460 - 120 = 340 experience at level 19. This confirms that the
    // list arrives at the same 120, on which the numbers below depend.
    ASSERT_EQ(SlotListShower::create(nullptr, 1, 5, nullptr, goal)->neededExp(), 120);
    hero(1, 10010);  // rarity 2: minExp 100, costYin 200
    hero(2, 10009);  // rarity 1: minExp 50, costYin 100
    hero(3, 10009);
    SlotListShower* list = listOf(bag(1, 5, goal));
    tapCard(list, 1);
    // The check looks at what is chosen before the tap, so the total may pass the need once: 100
    // is within 120, and card 2 takes it to 150.
    tapCard(list, 2);
    EXPECT_EQ(list->selectedIds(), (std::vector<int>{1, 2})) << "only the cards already chosen count: 100 <= 120";
    EXPECT_TRUE(toasts().empty());
    EXPECT_EQ(list->getFuncButton(1)->getName(), Btn::XISHOU_QUEDING);
    tapCard(list, 3);
    EXPECT_EQ(list->selectedIds(), (std::vector<int>{1, 2})) << "150 is past 120";
    EXPECT_EQ(toasts(), std::vector<std::string>{text("tqd_511")});
    EXPECT_TRUE(list->slotOf(3)->isWobbling());

    toasts().clear();
    // Giving card 2 back lowers the chosen experience to 100, within the need again, so the next
    // refusal can come only from the coins.
    tapCard(list, 2);
    user->setValue(kCoins, 250);
    tapCard(list, 3);
    EXPECT_EQ(list->selectedIds(), std::vector<int>{1}) << "200 + 100 coins are past 250";
    EXPECT_EQ(toasts(), std::vector<std::string>{text("tqd_512")});
}

// Select all is stricter than single taps: it weighs the whole sum beforehand and takes nothing if
// that reaches the need. With two cards of 50, a need of 100 is refused and 101 is accepted.
TEST_F(SlotListShowerTest, SelectAllMaterialsIsRefusedAtExactlyTheNeedOrPastTheCoins) {
    hero(1, 10009);
    hero(2, 10009);
    {
        SlotListShower* list = listOf(bag(1, 5, target(100)));
        press(list, 0);
        EXPECT_TRUE(list->selectedIds().empty()) << "50 + 50 reaches 100";
        EXPECT_EQ(toasts(), std::vector<std::string>{text("tqd_511")});
        // The button keeps its select-all name after a refusal, since nothing was chosen that
        // could be cleared.
        EXPECT_EQ(list->getFuncButton(0)->getName(), Btn::XISHOU_QUANXUAN);
        list->getParent()->removeFromParentAndCleanup(true);
    }
    toasts().clear();
    {
        SlotListShower* list = listOf(bag(1, 5, target(101)));
        press(list, 0);
        EXPECT_EQ(list->selectedIds().size(), 2u);
        EXPECT_EQ(list->getFuncButton(0)->getName(), Btn::XISHOU_QINGCHU);
        EXPECT_EQ(list->getFuncButton(1)->getName(), Btn::XISHOU_QUEDING);
        press(list, 0);
        EXPECT_TRUE(list->selectedIds().empty());
        EXPECT_EQ(list->getFuncButton(1)->getName(), Btn::XISHOU_FANHUI);
        // The coins are lowered after the selection was cleared. Two cards at 100 each cost 200,
        // which is past 150, while the experience still fits.
        user->setValue(kCoins, 150);
        press(list, 0);
        EXPECT_TRUE(list->selectedIds().empty());
        EXPECT_EQ(toasts(), std::vector<std::string>{text("tqd_512")});
    }
}

TEST_F(SlotListShowerTest, SellSelectAllTakesOnlyTheShownCellsAndShowsTheirPrice) {
    heroes(23);
    SlotListShower* list = listOf(bag(0));
    // Button 0 changes its meaning with the state: it starts the sale, then selects all, then
    // clears, so the order of these presses matters.
    press(list, 0);  // sell
    ASSERT_EQ(list->getState(), 3);
    EXPECT_EQ(list->getTitleLabel()->getString(), text("tqd_506"));
    EXPECT_EQ(list->getCountLabel()->getString(), "0");
    EXPECT_FALSE(list->getFuncButton(1)->getEnable());
    press(list, 0);  // select all
    EXPECT_EQ(list->selectedIds().size(), 20u);
    const std::vector<int> selected = list->selectedIds();  // one copy: begin and end of the same list
    // Positions 20 to 22 are in the list but have no cell yet, so select all must leave them out.
    // Otherwise the player would sell cards not seen.
    for (int i = 20; i < 23; ++i) {
        const auto* card = engine::as<UserCardInfo>(list->getCards()->objectAt(static_cast<std::size_t>(i)));
        EXPECT_EQ(std::count(selected.begin(), selected.end(), card->getUserCardId()), 0);
    }
    EXPECT_EQ(list->getCountLabel()->getString(), std::to_string(FuncLogic::getCardlistPrice(list->getSelection())));
    EXPECT_TRUE(list->getFuncButton(1)->getEnable());
    EXPECT_EQ(list->getFuncButton(0)->getName(), Btn::CHUSHOU_QINGCHU);
    press(list, 0);  // clear
    EXPECT_TRUE(list->selectedIds().empty());
    EXPECT_FALSE(list->getFuncButton(1)->getEnable());
    press(list, 2);  // back to browsing
    EXPECT_EQ(list->getState(), 0);
    EXPECT_EQ(list->getTitleLabel()->getString(), text("tqd_505"));
    // Browsing shows cards held over capacity, where selling showed the price.
    EXPECT_EQ(list->getCountLabel()->getString(), "23/60");
}

TEST_F(SlotListShowerTest, SellingListsOnlyIdleCards) {
    hero(1, 10001);
    // Cards 2 and 3 differ in their last two arguments, 1, 0 and 0, 1. Either flag alone must keep
    // a card out of the sale, though both are listed while browsing.
    card(2, 5, 10002, 1, 0, 1, 1, 0);
    card(3, 5, 10003, 1, 0, 1, 0, 1);
    SlotListShower* list = listOf(bag(0));
    EXPECT_EQ(list->getCards()->count(), 3u);
    press(list, 0);
    EXPECT_EQ(order(list), std::vector<int>{1});
}

}  // namespace
