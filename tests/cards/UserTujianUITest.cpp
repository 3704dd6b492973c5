/*
 * Checks the card book: its pages, its category tabs, the dimming of cards the player has not
 * owned, and the opening of a card's detail. The book is shown with a kind, a filter and a start
 * page, and the tests then tap its tabs, cells and paging buttons and read the list it built.
 * Opening a detail goes through a hook that records the call in a shared record instead of showing
 * a panel. That record, the hooks and the tab bar's static value outlive a single test, so they
 * are reset around each one.
 */
#include "cards/UserTujianUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/BaseCardSlot.h"
#include "cards/FormationRoutes.h"
#include "cards/UserTujianListRowUI.h"
#include "cards/UserTujianListUI.h"
#include "cards/UserTujianTabBtn.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/SysCardInfo.h"
#include "engine/platform/SceneDriver.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;

// What the last detail call asked for. The back pointer is borrowed from the scene and serves for
// comparison only.
struct DetailCall {
    int count = 0;
    int cardId = 0;
    std::vector<std::string> buttons;
    WQLayer* back = nullptr;
};
// Kept at file scope because the hook captures nothing and needs somewhere to write that the test
// can read.
DetailCall detail;

class UserTujianUITest : public cards_test::CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        detail = {};
        FormationRoutes::Hooks hooks;
        hooks.showCardDetail = [](engine::Object* card, engine::Array* buttons, const std::string&, WQLayer* back,
                                  bool) {
            // The count rises even if the object is not a system card. In that case the id is
            // recorded as 0.
            ++detail.count;
            const auto* row = engine::as<SysCardInfo>(card);
            detail.cardId = row ? row->getId() : 0;
            for (std::size_t i = 0; buttons && i < buttons->count(); ++i)
                detail.buttons.push_back(engine::as<ButtonHandlerObj>(buttons->objectAt(i))->getName());
            detail.back = back;
        };
        FormationRoutes::install(hooks);
        // The value is static and survives the bar that set it, so it must be cleared before the
        // book builds a new one.
        UserTujianTabBtn::listX = 0;
        book = UserTujianUI::create();
        scene->addChild(book);
    }
    void TearDown() override {
        // Empty hooks replace the recording one, so that later tests in the same process don't
        // write into this record.
        FormationRoutes::install({});
        UserTujianTabBtn::listX = 0;
        CardsTest::TearDown();
    }
    // Looked up on each use, since turning a page or changing a filter can rebuild the list and
    // its paging row.
    [[nodiscard]] UserTujianListRowUI* paging() const { return book->getList()->getPagingRow(); }
    // Card names in the order of the container's children. Children that are not card rows are
    // skipped by the cast.
    [[nodiscard]] std::vector<std::string> cellNames() const {
        std::vector<std::string> names;
        for (engine::Node* row : book->getList()->getContainer()->getChildren())
            if (auto* cards = engine::as<UserTujianListRowUI>(row))
                for (BaseCardSlot* cell : cards->getCells()) names.push_back(cell->getName());
        return names;
    }
    static void tap(engine::Node* node) { engine::SceneDriver::tapNode(node); }

    UserTujianUI* book = nullptr;
};

// A page holds 15 cards in 3 rows, so 16 heroes leave one card in one row on the second page.
// Pages count from 0 in the code and from 1 in the text.
TEST_F(UserTujianUITest, SixteenHeroesMakeTwoPagesAndTheButtonsFollow) {
    book->initShow(0, 999, 0);
    EXPECT_EQ(book->getList()->getTotalPages(), 2);
    EXPECT_EQ(book->getList()->getRowCount(), 3);
    EXPECT_EQ(cellNames().size(), 15u);
    EXPECT_EQ(paging()->getPageText()->getString(), "[tqd_244]1/2[tqd_245]");
    EXPECT_FALSE(paging()->getPrevButton()->getEnable());
    EXPECT_TRUE(paging()->getNextButton()->getEnable());
    tap(paging()->getNextButton());
    EXPECT_EQ(book->getPage(), 1);
    EXPECT_EQ(cellNames().size(), 1u);
    EXPECT_EQ(book->getList()->getRowCount(), 1);
    EXPECT_EQ(paging()->getPageText()->getString(), "[tqd_244]2/2[tqd_245]");
    EXPECT_TRUE(paging()->getPrevButton()->getEnable());
    EXPECT_FALSE(paging()->getNextButton()->getEnable());
    tap(paging()->getPrevButton());
    EXPECT_EQ(book->getPage(), 0);
}

TEST_F(UserTujianUITest, AFilterWithoutCardsShowsOnlyThePagingRow) {
    book->initShow(0, 4, 0);
    EXPECT_EQ(book->getList()->getRowCount(), 0);
    // With no cards the total is 0 but the shown page is still 1, and both buttons must be off.
    EXPECT_EQ(paging()->getPageText()->getString(), "[tqd_244]1/0[tqd_245]");
    EXPECT_FALSE(paging()->getPrevButton()->getEnable());
    EXPECT_FALSE(paging()->getNextButton()->getEnable());
}

TEST_F(UserTujianUITest, TheKindTabRebuildsTheBarAtWeaponsAndACategoryKeepsIt) {
    // Starts on page 1 on purpose: a reload would go back to page 0, so an unchanged page proves
    // that the repeated tap did nothing.
    book->initShow(0, 999, 1);
    UserTujianTabBtn* heroesBar = book->getTabBar();
    ASSERT_EQ(heroesBar->getSubTabs().size(), 11u);
    // The selected main tab again: nothing.
    tap(heroesBar->getHeroesTab());
    EXPECT_EQ(book->getTabBar(), heroesBar);
    EXPECT_EQ(book->getPage(), 1);
    // A category of the same kind: the same bar, a new list from page 0.
    tap(heroesBar->getSubTabs()[1]);  // free heroes
    EXPECT_EQ(book->getTabBar(), heroesBar);
    EXPECT_EQ(book->getFilter(), 0);
    EXPECT_EQ(book->getPage(), 0);
    EXPECT_TRUE(heroesBar->getSubTabs()[1]->getselected());
    EXPECT_FALSE(heroesBar->getSubTabs()[0]->getselected());
    // The equipment tab: a new bar of four categories, weapons first.
    tap(heroesBar->getEquipmentTab());
    UserTujianTabBtn* equipmentBar = book->getTabBar();
    // From here the old bar serves for comparison only and must not be used, because the book has
    // replaced it.
    ASSERT_NE(equipmentBar, heroesBar);
    EXPECT_EQ(book->getKind(), 1);
    EXPECT_EQ(book->getFilter(), 26);
    ASSERT_EQ(equipmentBar->getSubTabs().size(), 4u);
    EXPECT_EQ(equipmentBar->getSubTabs()[0]->getName(), "26");
    EXPECT_TRUE(equipmentBar->getSubTabs()[0]->getselected());
    EXPECT_EQ(cellNames(), (std::vector<std::string>{"11003", "11001", "11004", "11002"}));
}

TEST_F(UserTujianUITest, CardsNeverOwnedAreDimmedAndACellOpensItsDetail) {
    own(cardPacket(1001, 5, 10004));
    book->initShow(0, 3, 0);  // wu: 10004 and others
    UserTujianListRowUI* row = nullptr;
    for (engine::Node* child : book->getList()->getContainer()->getChildren())
        if (auto* cards = engine::as<UserTujianListRowUI>(child); cards && !cards->getCells().empty()) row = cards;
    ASSERT_NE(row, nullptr);
    const std::size_t cells = row->getCells().size();
    ASSERT_GE(cells, 2u);
    EXPECT_EQ(row->getMasks().size(), cells - 1) << "only 10004 was ever owned";
    // A card once owned stays undimmed though the player no longer holds it.
    user->getUserCardData()->removeSingleCardByUsercardid(1001);
    // Showing the book again makes it work out the dimming afresh, so the row has to be found
    // again below. The result must come from the record of cards once owned, not from those held
    // now.
    book->initShow(0, 3, 0);
    for (engine::Node* child : book->getList()->getContainer()->getChildren())
        if (auto* cards = engine::as<UserTujianListRowUI>(child); cards && !cards->getCells().empty()) row = cards;
    EXPECT_EQ(row->getMasks().size(), cells - 1);

    BaseCardSlot* first = row->getCells()[0];
    step();
    tapLayer(first);
    EXPECT_EQ(detail.count, 1);
    // A cell is named after its system card id, which links the tapped cell to the card passed to
    // the hook.
    EXPECT_EQ(std::to_string(detail.cardId), first->getName());
    EXPECT_EQ(detail.buttons, (std::vector<std::string>{CardDetailBtnType::QUEDING}));
    EXPECT_EQ(detail.back, book);
}

TEST_F(UserTujianUITest, OnlyTheBooksOwnRowsPageItWithTheGenericNotice) {
    book->initShow(0, 999, 0);
    // The event carries the same 0 and 999 the book was shown with, so its contents alone can't
    // tell the two senders apart.
    WQEvent::dispatchEvent(WQEvent::create(UserTujianListRowUI::MORE_EVENT, testing_support::ints({0, 999})));
    EXPECT_EQ(book->getPage(), 0) << "someone else's MORE_EVENT";
    paging()->postMore();
    EXPECT_EQ(book->getPage(), 1);
}

}  // namespace
