/*
 * Plays the nine-card draw page with made-up server replies: a deal fills the grid, a draw names
 * the winning card, and a light then steps towards it under a mask. The fixture fixes the random
 * choice, waits for the page's first real answer and then feeds replies straight into the page's
 * handlers. Time passes only as frames are run, so each wait is set just beyond the step it needs.
 */
#include <string>

#include "ShopFixture.h"
#include "data/UserCardData.h"
#include "rewards_shop/JiuGongGeCanYing.h"
#include "rewards_shop/JiuGongGeItemUI.h"
#include "rewards_shop/JiuGongGeUI.h"
#include "shell/MainUI.h"
#include "ui/MaskImage.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;
namespace rules = jiugongge_rules;

int g_pick = 0;
int pick(int count) { return g_pick < count ? g_pick : count - 1; }

/// Card id of cell c in the deals below.
int cardOf(int cell) { return 10001 + cell; }

/// A deal of cards 10001 + cell, the given cells drawn already.
std::string deal(int seconds, std::initializer_list<int> obtained = {}) {
    std::string cards = "[";
    for (int c = 0; c < rules::kCells; ++c) {
        bool got = false;
        for (int o : obtained) got = got || o == c;
        // The last number of a card's record marks it as drawn already.
        cards += (c ? "," : "") + std::string("[") + std::to_string(cardOf(c)) + ", 0, " + (got ? "1" : "0") + "]";
    }
    // The text after the cards closes their list first and then the whole record.
    return "[1, 20, 10, " + std::to_string(seconds) + ", " + cards + "], 0]";
}

class Times : public engine::Object {
public:
    void onInfo(engine::Object*) { info = now; }
    void onEnd(engine::Object*) { end = now; }
    // The times start at -1, so a callback that never comes fails the comparison with its expected
    // time.
    double now = 0, info = -1, end = -1;
};

class JiuGongGeUITest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        g_pick = 0;
        JiuGongGeUI::setRandom(&pick);
        enterSampleGame();
        page = JiuGongGeUI::create();
        MainUI::current()->addChild(page, 50);
        // The real deal must have arrived first, or it could later overwrite the one a test shows.
        ASSERT_TRUE(answered("JIUGONGGE.GET_JIUGONGGE_DATA"));
    }
    void TearDown() override {
        JiuGongGeUI::setRandom(nullptr);
        ShopTest::TearDown();
    }
    void show(const std::string& data) { page->onData(json(data)); }
    // The second field is the card won, which the page looks for on its grid.
    void draw(int card) { page->onDraw(json("[0, " + std::to_string(card) + ", 0, [2, -10, 870, 0], 10]")); }
    /// Runs the clock for `seconds` in frames of 1/30 s.
    static void run(double seconds) { frames(static_cast<int>(seconds * 30 + 0.5)); }
    JiuGongGeUI* page = nullptr;
};

TEST_F(JiuGongGeUITest, TheDealShowsItsCardsInGridOrderAndItsCountdown) {
    show(deal(3661));
    // 3661 s is one hour, one minute and one second.
    EXPECT_EQ(page->getCountdown()->getString(), "01:01:01");
    for (std::size_t j = 0; j < rules::kCells; ++j)
        EXPECT_EQ(page->getItems()[j]->getCardId(), cardOf(rules::tGeZiShunXu[j])) << j;
    EXPECT_TRUE(page->getDrawButton()->getEnable());
}

TEST_F(JiuGongGeUITest, ATargetNotOnTheGridRaisesNoMaskAndSelectsNothing) {
    show(deal(600));
    draw(99999);
    EXPECT_EQ(page->getMask(), nullptr);
    EXPECT_FALSE(page->isStepping());
    EXPECT_TRUE(floated(text("tqd_359")));
    for (JiuGongGeItemUI* item : page->getItems()) EXPECT_FALSE(item->isPassingOver());
}

TEST_F(JiuGongGeUITest, AnIsolatedTargetIsSelectedAtOnce) {
    show(deal(600, {1, 3, 8}));  // every neighbour of cell 0 drawn
    draw(cardOf(0));
    ASSERT_NE(page->getMask(), nullptr);
    // The mask goes up, but with no free neighbour there is no path to step along.
    EXPECT_FALSE(page->isStepping());
    EXPECT_TRUE(page->itemOfCell(0)->isPassingOver());
}

TEST_F(JiuGongGeUITest, ATapStopsTheLightOnTheCardUnderIt) {
    show(deal(600));
    draw(cardOf(4));
    ASSERT_TRUE(page->isStepping());
    EXPECT_EQ(page->getCurrentCell(), 0);  // the first free cell, by the seeded choice
    // A MASK_TOUCHED of another mask while none of ours is up would count for nothing; ours is up.
    WQEvent::dispatchEvent(WQEvent::create(MaskImage::MASK_TOUCHED, engine::Array::create()));
    // The light steps every 0.5 s, so this covers one step, from cell 0 to 1. The tap replaces the
    // drawn target, cell 4's card, with the card reached there.
    run(0.55);
    EXPECT_FALSE(page->isStepping());
    EXPECT_EQ(page->getCurrentCell(), 1);
    EXPECT_EQ(page->getTarget(), cardOf(1));
    EXPECT_TRUE(page->itemOfCell(1)->isPassingOver());
}

TEST_F(JiuGongGeUITest, FromTheFourthStepATargetNextToTheLightIsReached) {
    show(deal(600));
    // The seeded light goes 0, 1, 0, 1, 0: cell 3 beside cell 0 is found at the fourth step.
    draw(cardOf(3));
    ASSERT_TRUE(page->isStepping());
    // Three steps fit into 1.55 s, and the fourth falls at 2 s. The light then stays on cell 0,
    // and the target beside it is selected half a second later.
    run(1.55);
    EXPECT_TRUE(page->isStepping());
    EXPECT_EQ(page->getStepCount(), 3);
    run(0.5);
    EXPECT_FALSE(page->isStepping());
    EXPECT_EQ(page->getCurrentCell(), 0);
    EXPECT_FALSE(page->itemOfCell(3)->isPassingOver());
    run(0.5);
    EXPECT_TRUE(page->itemOfCell(3)->isPassingOver());
}

TEST_F(JiuGongGeUITest, TheCountdownsEndTurnsTheCardsDownAndStopsDrawing) {
    show(deal(1));
    // Leaves time after the one-second countdown for the cards to turn over.
    run(2.6);
    EXPECT_FALSE(page->getDrawButton()->getEnable());
    for (JiuGongGeItemUI* item : page->getItems()) EXPECT_EQ(item->getCard(), nullptr);
    // A closed deal from the server shows the backs too.
    show("[0, 20, 0]");
    EXPECT_EQ(page->getCountdown()->getString(), "00:00:00");
    for (JiuGongGeItemUI* item : page->getItems()) EXPECT_EQ(item->getCard(), nullptr);
}

TEST_F(JiuGongGeUITest, TheConfirmationNeedsItsRewardRecord) {
    const int cards = user()->getUserCardData()->getCardSize();
    page->onConfirm(json("[]"));
    EXPECT_EQ(user()->getUserCardData()->getCardSize(), cards);
    // A reply with a reward record adds one card; the empty reply before it changed nothing.
    page->onConfirm(json("[[5, 1, 0, [0, 2050, 1, 0, 0, 0, 5, 10002, 120, 150, 90, 110, 1, 3]]]"));
    EXPECT_EQ(user()->getUserCardData()->getCardSize(), cards + 1);
}

TEST_F(JiuGongGeUITest, TheAfterImageCallsBackAtItsTimes) {
    auto* times = new Times();
    engine::Node* nodes[3];
    for (auto*& node : nodes) {
        node = WQLayer::create();
        page->addChild(node);
    }
    JiuGongGeCanYing::play(nodes[0], nodes[1], nodes[2], times, engine::callfuncO(&Times::onInfo), times,
                           engine::callfuncO(&Times::onEnd));
    EXPECT_FALSE(nodes[1]->isVisible());
    for (int f = 1; f <= 30; ++f) {
        // The clock is set before its frame runs, so a callback notes the end of the frame it
        // falls in. It can be up to one frame late, hence the tolerance of 1/30 s.
        times->now = f / 30.0;
        frames(1);
    }
    EXPECT_NEAR(times->info, 0.53, 1.0 / 30 + 1e-6);
    EXPECT_NEAR(times->end, 0.625, 1.0 / 30 + 1e-6);
    engine::safeRelease(times);
}

}  // namespace
