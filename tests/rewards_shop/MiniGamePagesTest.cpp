#include <algorithm>
#include <string>

#include "ShopFixture.h"
#include "core/DesignSize.h"
#include "core/Render.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserQiangyuanbaoInfo.h"
#include "data/UserShouhuInfo.h"
#include "rewards_shop/HuodongUI.h"
#include "rewards_shop/JieYuanBaoUI.h"
#include "rewards_shop/QiangYuanbaoUI.h"
#include "rewards_shop/ShouHuUI.h"
#include "shell/MainUI.h"
#include "shell/ToolBarUI.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;

class MiniGamePagesTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
    }
    void TearDown() override {
        // The game belongs to the host app and not to the page, so a test that stops at a failed
        // assertion could leave it running. It has to be hidden before the base class takes the
        // game down.
        if (auto* host = dynamic_cast<MainLiteApp*>(Global::render->getMainLiteApp())) host->hideJieYuanBao();
        ShopTest::TearDown();
    }
    /// A grab-ingots page built by the stand-in's first reply.
    QiangYuanbaoUI* grabPage() {
        // Earlier requests stay in the log, so the page's own one is number asked + 1. Waiting for
        // just one could succeed before this page had its reply.
        const std::size_t asked = sent("QIANGYUANBAO.GET_QIANGYUANBAOINFO").size();
        auto* page = QiangYuanbaoUI::create();
        MainUI::current()->addChild(page, 50);
        if (!answered("QIANGYUANBAO.GET_QIANGYUANBAOINFO", asked + 1)) return nullptr;
        // A page without a join button was not built by the reply, and the tests use that button
        // unchecked.
        return page->getJoinButton() ? page : nullptr;
    }
    /// A reply with plays used, plays allowed, cool-down and u2.
    static std::string info(int used, int allowed, int cool, int u2 = 175) {
        // Positions count from 0: u2 is at 2 in the first inner array, and used, allowed and cool
        // are at 1, 5 and 10 in the second. info(1, 3, 20) therefore has [0, 4, 175, 0, 9, 0] and
        // [0, 1, 0, 0, 0, 3, 0, 7, 8, 9, 20].
        return "[0, [0, 4, " + std::to_string(u2) + ", 0, 9, 0], [0, " + std::to_string(used) + ", 0, 0, 0, " +
               std::to_string(allowed) + ", 0, 7, 8, 9, " + std::to_string(cool) +
               "], [[1, 1, 50, 60, \"jyb_tongqian\", 300, 30, 10]]]";
    }
    ShouHuUI* guardPage() {
        const std::size_t asked = sent("USHO.GET_USER_SHOUHU_DATA").size();
        auto* page = ShouHuUI::create();
        MainUI::current()->addChild(page, 50);
        if (!answered("USHO.GET_USER_SHOUHU_DATA", asked + 1)) return nullptr;
        return page;
    }
    // Coins are at position 6 and the seconds left at 7, counted from 0. The status is not part of
    // the record: callers put it in front, as in [63, [0, 0, 0, 0, 1, 2, 3000, 1]].
    static std::string record(int coins, int cool) {
        return "[0, 0, 0, 0, 1, 2, " + std::to_string(coins) + ", " + std::to_string(cool) + "]";
    }
};

// --- grab-ingots ---------------------------------------------------------------------------------

TEST_F(MiniGamePagesTest, JoiningNeedsAPlayLeftAndNoCoolDown) {
    QiangYuanbaoUI* page = grabPage();
    ASSERT_NE(page, nullptr);
    const std::string x = text("tqd_341");
    struct Case {
        int used, allowed, cool;
        bool join, cooling;
        std::string left;
    };
    // The plays left are allowed minus used but not below zero: 5 used of 3 shows 0, not -2. A
    // cool-down only counts while plays are left, so 3 of 3 with 5 seconds to go is neither
    // joinable nor cooling.
    const Case cases[] = {
        {0, 3, 0, true, false, "3"},  {2, 3, 0, true, false, "1"}, {3, 3, 0, false, false, "0"},
        {5, 3, 0, false, false, "0"}, {0, 3, 5, false, true, "3"}, {3, 3, 5, false, false, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.used) + "/" + std::to_string(c.allowed) + " cool " + std::to_string(c.cool));
        page->refreshFunc(json(info(c.used, c.allowed, c.cool)));
        EXPECT_EQ(page->getJoinButton()->getEnable(), c.join);
        EXPECT_EQ(page->isCoolingDown(), c.cooling);
        EXPECT_EQ(page->getPlaysLeftLabel()->getString(), c.left + x);
    }
}

TEST_F(MiniGamePagesTest, TheRefreshedPageShowsItsFiguresAsTheFirstBuildDoes) {
    QiangYuanbaoUI* page = grabPage();
    ASSERT_NE(page, nullptr);
    const std::string x = text("tqd_341");
    page->refreshFunc(json(info(1, 3, 0, 175)));
    EXPECT_EQ(page->getFigureLabel()->getString(), "3" + x) << "175 / 50, not floor(175 / 50.5)";
    EXPECT_EQ(page->getPlaysUsedLabel()->getString(), "1" + x);
    // A refused refresh changes nothing.
    page->refreshFunc(json("[7]"));
    EXPECT_EQ(page->getFigureLabel()->getString(), "3" + x);
    EXPECT_TRUE(floatedCode(7));
}

TEST_F(MiniGamePagesTest, ThePageFitsBetweenTheHubsStripAndTheToolBarBuiltAndRefreshed) {
    QiangYuanbaoUI* page = grabPage();
    ASSERT_NE(page, nullptr);
    // Puts the page right below the hub's strip. as3 coordinates grow downwards from the top, so
    // top plus height is the page's lower edge and must not pass the tool bar's top.
    page->setyas3(HuodongUI::kListTop);
    const float toolBarTop = MainUI::current()->getToolBar()->getyas3();
    EXPECT_LE(HuodongUI::kListTop + QiangYuanbaoUI::kHeight, toolBarTop);
    // Lowest as3 edge of the page's shown controls on the screen.
    auto lowest = [&] {
        float bottom = 0;
        for (engine::Node* child : page->getChildren()) {
            // Hidden controls keep their bounds but cover nothing, so they must not count.
            if (!child->isVisible()) continue;
            // A label's box hangs from its position; other controls have their bounds.
            const auto* label = dynamic_cast<WQLabel*>(child);
            const engine::Rect box = child->getBoundingBox();
            const engine::Point low =
                page->convertToWorldSpace(label ? engine::Point{box.getMinX(), box.getMinY() - label->getBoxHeight()}
                                                : engine::Point{box.getMinX(), box.getMinY()});
            // World coordinates grow upwards, so subtracting from the design height turns them
            // into a distance from the top. The lowest edge is then the largest value, which is
            // why max is taken.
            bottom = std::max(bottom, design_size::kHeight - low.y);
        }
        return bottom;
    };
    EXPECT_LE(lowest(), toolBarTop) << "first build";
    // One of three plays is used and 20 seconds remain, so the countdown and its caption are on
    // the page and are measured too.
    page->refreshFunc(json(info(1, 3, 20)));
    EXPECT_LE(lowest(), toolBarTop) << "refreshed, cooling down";
    EXPECT_TRUE(page->getCountdownLabel()->isVisible()) << "the countdown shows with its caption";
    EXPECT_EQ(page->getCountdownLabel()->getString(), "00:00:20");
}

TEST_F(MiniGamePagesTest, TheCoolDownCountsItselfDownAndReenablesJoining) {
    QiangYuanbaoUI* page = grabPage();
    ASSERT_NE(page, nullptr);
    page->refreshFunc(json(info(0, 3, 2)));
    EXPECT_FALSE(page->getJoinButton()->getEnable());
    // A cool-down of 2 still runs after 65 frames, just past two seconds, and is over after 35
    // more. The five extra frames keep both checks clear of the exact tick.
    frames(30 * 2 + 5);
    EXPECT_TRUE(page->isCoolingDown());
    EXPECT_TRUE(page->getCountdownLabel()->isVisible());
    frames(30 + 5);
    EXPECT_FALSE(page->isCoolingDown());
    EXPECT_FALSE(page->getCountdownLabel()->isVisible());
    EXPECT_TRUE(page->getJoinButton()->getEnable());
}

TEST_F(MiniGamePagesTest, JoiningStartsTheGameAndItsEndAsksForTheCountersAgain) {
    QiangYuanbaoUI* page = grabPage();
    ASSERT_NE(page, nullptr);
    page->refreshFunc(json(info(0, 3, 0)));
    page->touchHandler(nullptr, 0);
    auto* host = dynamic_cast<MainLiteApp*>(Global::render->getMainLiteApp());
    ASSERT_NE(host->getGame(), nullptr);
    EXPECT_FALSE(page->getJoinButton()->getEnable());
    EXPECT_EQ(host->getGame()->getDrops()->count(), 60u);
    const std::size_t asked = sent("QIANGYUANBAO.GET_QIANGYUANBAOINFO").size();
    // The game is ended through the host, and the page has to notice that and ask for its
    // counters. The wait below wants exactly one request more than before.
    host->yichangguanbiJieYuanBao(nullptr);
    EXPECT_EQ(host->getGame(), nullptr);
    // The stand-in records a request when it arrives.
    EXPECT_TRUE(runUntil([&] { return sent("QIANGYUANBAO.GET_QIANGYUANBAOINFO").size() == asked + 1; }));
    // Out of plays: a floating text and no game.
    page->refreshFunc(json(info(3, 3, 0)));
    page->touchHandler(nullptr, 0);
    EXPECT_EQ(host->getGame(), nullptr);
    EXPECT_TRUE(floated(text("tqd_380")));
}

// --- guarding ------------------------------------------------------------------------------------

TEST_F(MiniGamePagesTest, EachGuardingStatusPicksItsState) {
    ShouHuUI* page = guardPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getState(), ShouHuUI::READY) << "the sample player has not guarded yet";
    struct Case {
        int status, state;
        const char* button;  // null: none
    };
    // The order matters for the button: 57 leaves one on the page, and 63 and 60 expect none, so a
    // button from an earlier state has to be removed.
    const Case cases[] = {
        {58, ShouHuUI::READY, "shoucheng"},
        {57, ShouHuUI::COLLECT, "choujiang"},
        {63, ShouHuUI::GUARDING, nullptr},
        {60, ShouHuUI::DONE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        page->getShouHuDataCallBack(json("[" + std::to_string(c.status) + ", " + record(3000, 40) + "]"));
        EXPECT_EQ(page->getState(), c.state);
        if (c.button) {
            ASSERT_NE(page->getButton(), nullptr);
            EXPECT_EQ(page->getButton()->getName(), c.button);
        } else {
            EXPECT_EQ(page->getButton(), nullptr);
        }
    }
    EXPECT_EQ(page->getCardPanels(), 0);
    // An unknown status floats its text and keeps the state.
    page->getShouHuDataCallBack(json("[99, " + record(1, 1) + "]"));
    // DONE is what the last case, status 60, left behind.
    EXPECT_EQ(page->getState(), ShouHuUI::DONE);
    EXPECT_TRUE(floated(text("tqd_242")));
}

TEST_F(MiniGamePagesTest, TheGuardingCountdownEndsByAskingAgain) {
    ShouHuUI* page = guardPage();
    ASSERT_NE(page, nullptr);
    page->getShouHuDataCallBack(json("[63, " + record(3000, 1) + "]"));
    ASSERT_TRUE(page->getCountdown()->isVisible());
    const std::size_t asked = sent("USHO.GET_USER_SHOUHU_DATA").size();
    frames(30 * 2 + 5);
    // Position 7 is the record's seconds left, which the page counts down in its own copy of the
    // data, here from 1 to 0.
    EXPECT_EQ(page->getInfo()->getInt(7), 0);
    EXPECT_TRUE(answered("USHO.GET_USER_SHOUHU_DATA", asked + 1));
}

TEST_F(MiniGamePagesTest, ARewardWithoutACardOpensNoCardPanelAndAsksAgain) {
    ShouHuUI* page = guardPage();
    ASSERT_NE(page, nullptr);
    const int cards = user()->getUserCardData()->getCardSize();
    const std::string card = "[0, 2440, 1, 0, 0, 0, 5, 10004, 120, 150, 90, 110, 1, 3]";
    // The parts are the status, the record, the card and a pair of numbers. The card has the user
    // card id 2440 and the card id 10004, and it joins the player's cards.
    page->btnControlClickCallBack(json("[62, " + record(3000, 0) + ", " + card + ", [52000, 880]]"));
    EXPECT_EQ(page->getState(), ShouHuUI::READY);
    ASSERT_NE(page->getRewardCard(), nullptr);
    EXPECT_EQ(page->getCardPanels(), 1);
    EXPECT_EQ(user()->getUserCardData()->getCardSize(), cards + 1);
    // The next reply has no card: no panel on the old one, coins float, the data is asked again.
    const std::size_t asked = sent("USHO.GET_USER_SHOUHU_DATA").size();
    page->btnControlClickCallBack(json("[60, " + record(3000, 0) + ", [], [55000, 880]]"));
    EXPECT_EQ(page->getRewardCard(), nullptr);
    // The panel count is a running total, so still being 1 means that the second reply opened
    // none.
    EXPECT_EQ(page->getCardPanels(), 1);
    // The amount comes from the record's coins, 3000, and not from the last array.
    EXPECT_TRUE(floated(text("tqd_392") + "3000"));
    EXPECT_TRUE(answered("USHO.GET_USER_SHOUHU_DATA", asked + 1));
    // Busy and not-yet keep the state.
    for (const auto& [status, tid] : {std::pair{59, "tqd_382"}, {61, "tqd_383"}}) {
        const int state = page->getState();
        // These replies are a status alone, such as [59], so they have to be handled without a
        // record.
        page->btnControlClickCallBack(json("[" + std::to_string(status) + "]"));
        EXPECT_EQ(page->getState(), state);
        EXPECT_TRUE(floated(text(tid)));
    }
}

}  // namespace
