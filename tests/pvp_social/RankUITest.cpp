/*
 * Tests the ranking screen at three levels: the plain functions that turn a board and rank into
 * text, the live screen paged through loopback servers, and hand-made replies handed straight to
 * its reply handler. A live test opens the screen, which sends the first RO.GETRANK request, then
 * acts through events or button handlers and waits until the running request count has grown and
 * the mask is gone. The expected counts therefore build up within a test, starting from the one
 * request made by opening. Reads of rows and panel come after that wait, because a good reply
 * gives the screen new ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/RankUI.h"
#include "pvp_social/RankWidgets.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/MainDialog.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

// The player id looked for among the rows to find the player's own one.
constexpr int kPlayer = 20001;
std::string tid(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

TEST(RankTextTest, TheRankTextByBoardAndRank) {
    struct Case {
        int board, rank;
        std::string previous, expected;
    };
    // The previous text is what comes back when no rule gives a new one. Board 3 turns rank 0 and
    // below into a text of its own, while board 0 with rank 0 returns the "7" passed in. The upper
    // limit shows between the second and third cases: 1000 is still printed as a number, 1001 is
    // not.
    const Case cases[] = {
        {0, 1, "XXX", "1"},
        {1, 1000, "XXX", "1000"},
        {5, 1001, "XXX", tid("tqd_743")},
        {3, 0, "7", tid("tqd_223")},
        {3, -1, "7", tid("tqd_223")},
        {3, 12, "7", "12"},
        {0, 0, "7", "7"},  // no rank on another board keeps the text shown
        {4, -3, "XXX", "XXX"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rank_text::rankText(c.board, c.rank, c.previous), c.expected) << c.board << " " << c.rank;
    // The page counts from 1 here and the row index from 0, ten rows a page: page 3, index 9 gives
    // 2 * 10 + 9 + 1 = 30. The screen's own getPage() counts from 0, so the two must not be mixed.
    EXPECT_EQ(rank_text::rowRank(1, 0), 1);
    EXPECT_EQ(rank_text::rowRank(1, 9), 10);
    EXPECT_EQ(rank_text::rowRank(2, 0), 11);
    EXPECT_EQ(rank_text::rowRank(3, 9), 30);
}

/// The sample player in the game with the ranking screen open against the stand-in servers.
class RankUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        SysDataConfig::loadSysCardInfos();
    }
    void TearDown() override {
        PushTest::TearDown();
        SysDataConfig::resetTables();
    }
    // Returns null when entering the game failed or the first reply did not come, so callers
    // assert on the result before using the screen. A fatal assertion inside a helper leaves only
    // that helper, which is why HasFatalFailure() is asked here.
    RankUI* open(int board = 0) {
        enterSampleGame();
        if (HasFatalFailure()) return nullptr;
        MainUI::current()->showRankUI(board);
        if (!answered(1)) return nullptr;
        return screen();
    }
    static RankUI* screen() { return dynamic_cast<RankUI*>(MainUI::current()->getPanel(MainUI::RANK)); }
    // Collects the parameters of the ranking requests from everything the loopback recorded, in
    // the order recorded. It does not depend on the screen, so it still works after the screen is
    // closed. Each entry reads "[board,page]", the page counted from 0.
    std::vector<std::string> sent() const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == "RO.GETRANK") out.push_back(request.paramsJson);
        return out;
    }
    // The argument is the total since the test began, not the number of new requests. The count
    // can be reached as soon as a request is recorded, so the mask check is what makes the wait
    // last until the screen is free again.
    bool answered(std::size_t n) {
        return runUntil([&] { return sent().size() >= n && !masked(); });
    }
    // Gives an empty list when the screen, its panel or the content is absent. The pointers belong
    // to the list shown now; call it again after a page or board change.
    static std::vector<RankGrid*> rows() {
        std::vector<RankGrid*> out;
        RankListPanel* panel = screen() ? screen()->getListPanel() : nullptr;
        if (panel && panel->getContent())
            for (engine::Node* child : panel->getContent()->getChildren())
                if (auto* row = dynamic_cast<RankGrid*>(child)) out.push_back(row);
        return out;
    }
    // Posts the tab's event directly instead of tapping the button. The board stands both in the
    // event name and in the payload.
    static void tab(int board) {
        WQEvent::dispatchEvent(
            WQEvent::create(RankUI::tabEvent(board), engine::Array::createWith({engine::Integer::create(board)})));
    }
    static std::string rankShown() { return screen()->getTopBar()->getRank()->getString(); }
};

TEST_F(RankUITest, TheLevelBoardPagesTenRowsAtATimeOverLoopback) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(sent().back(), "[0,0]");
    ASSERT_EQ(rows().size(), 10u);
    EXPECT_EQ(screen()->getTotalPages(), 3);
    RankListPanel* panel = screen()->getListPanel();
    ASSERT_NE(panel->getPrev(), nullptr);
    EXPECT_FALSE(panel->getPrev()->getEnable());
    EXPECT_TRUE(panel->getNext()->getEnable());
    // The label counts pages from 1, though the request for this same page said 0.
    EXPECT_EQ(panel->getPageText()->getString(), tid("tqd_244") + "1/3" + tid("tqd_245"));
    RankTopBar* bar = screen()->getTopBar();
    EXPECT_EQ(bar->getCaption()->getString(), tid("tqd_736"));
    EXPECT_EQ(bar->getValue()->getString(), "22");
    EXPECT_TRUE(bar->getTab(0)->getselected());
    EXPECT_TRUE(rows()[0]->getViewButton() != nullptr);

    // Page 2: ranks 11 to 20, both ways open; the player's own rank stays.
    const std::string own = rankShown();
    // Guards the comparison after the page turn: if the placeholder were still shown, it would
    // stay equal to itself and prove nothing.
    EXPECT_NE(own, "XXX");
    panel->onPageButton(panel->getNext(), engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(sent().back(), "[0,1]");
    EXPECT_EQ(screen()->getPage(), 1);
    ASSERT_EQ(rows().size(), 10u);
    // The panel is asked for again, since the reply to the page request replaced the earlier one.
    EXPECT_TRUE(screen()->getListPanel()->getPrev()->getEnable());
    EXPECT_EQ(screen()->getListPanel()->getPageText()->getString(), tid("tqd_244") + "2/3" + tid("tqd_245"));
    EXPECT_EQ(rankShown(), own);
    // The last page is full: next is closed there.
    screen()->getListPanel()->onPageButton(screen()->getListPanel()->getNext(), engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(answered(3));
    EXPECT_FALSE(screen()->getListPanel()->getNext()->getEnable());
}

TEST_F(RankUITest, EachBoardShowsItsOwnLineAndRowButtons) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        int board;
        const char* caption;
        bool view, flower;
    };
    // Boards 4 and 5 share one caption, so the caption alone cannot tell them apart; the board
    // number and selected tab are checked too. Board 5 must stay last, because the rank check
    // after the loop reads the board left open.
    const Case cases[] = {{1, "tqd_737", true, false},
                          {3, "tqd_740", false, false},
                          {4, "tqd_741", false, true},
                          {5, "tqd_741", false, true}};
    // Opening the screen already sent request 1, so the first tab waits for request 2.
    std::size_t n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        tab(c.board);
        ASSERT_TRUE(answered(++n));
        EXPECT_EQ(screen()->getBoard(), c.board);
        EXPECT_EQ(screen()->getPage(), 0);
        EXPECT_TRUE(screen()->getTopBar()->getTab(c.board)->getselected());
        EXPECT_FALSE(screen()->getTopBar()->getTab(0)->getselected());
        EXPECT_EQ(screen()->getTopBar()->getCaption()->getString(), tid(c.caption));
        ASSERT_FALSE(rows().empty());
        EXPECT_EQ(rows()[0]->getViewButton() != nullptr, c.view);
        EXPECT_EQ(rows()[0]->getFlowerButton() != nullptr, c.flower);
    }
    // The daily charm board ranks the player beyond 1000; the couples board not at all.
    EXPECT_EQ(rankShown(), tid("tqd_743"));
    // Board 3 is visited a second time. Its rank text must replace the one board 5 left, and the
    // rank label stays visible, unlike in the missing formation case.
    tab(3);
    ASSERT_TRUE(answered(++n));
    EXPECT_EQ(rankShown(), tid("tqd_223"));
    EXPECT_TRUE(screen()->getTopBar()->getRank()->isVisible());
}

TEST_F(RankUITest, TheFlowerButtonOnTheOwnRowOnlyFloatsItsText) {
    ASSERT_NE(open(4), nullptr);
    RankGrid* own = nullptr;
    RankListPanel* panel = screen()->getListPanel();
    // The own row may be on a later page, so up to three pages are searched. Opening made request
    // 1; the turn made in round 0 is request 2, in round 1 request 3, hence page + 2.
    for (int page = 0; !own && page < 3; ++page) {
        for (RankGrid* row : rows())
            if (row->getPlayerId() == kPlayer) own = row;
        // A list without a pager has no next button, so the pointer is tested before use.
        if (!own && panel->getNext()) {
            panel->onPageButton(panel->getNext(), engine::ControlEvent::kTouchUpInside);
            ASSERT_TRUE(answered(static_cast<std::size_t>(page) + 2));
            panel = screen()->getListPanel();
        }
    }
    ASSERT_NE(own, nullptr);
    own->onFlower(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(floated(tid("tqd_733")));
}

TEST_F(RankUITest, NoDefenceFormationHidesTheRankForOneShowing) {
    ASSERT_NE(open(), nullptr);
    RankTopBar* bar = screen()->getTopBar();
    engine::Array* defence = GlobalData::user->getUserFormationData()->getUserFormationData(2);
    ASSERT_NE(defence, nullptr);
    // Empties the player's live formation data in place; the bar reads it on its next initData().
    defence->clear();
    bar->initData(2, 5);
    EXPECT_EQ(bar->getValue()->getString(), tid("tqd_739"));
    EXPECT_FALSE(bar->getRank()->isVisible());
    EXPECT_FALSE(bar->getRankCaption()->isVisible());
    // Another board with the same rank must bring the hidden label back, so hiding may not outlast
    // one call.
    bar->initData(0, 5);
    EXPECT_TRUE(bar->getRank()->isVisible());
    EXPECT_EQ(bar->getRank()->getString(), "5");
}

TEST_F(RankUITest, RefusedAndMalformedRepliesChangeNothing) {
    ASSERT_NE(open(), nullptr);
    RankListPanel* panel = screen()->getListPanel();
    const std::string rank = rankShown();
    // A good reply holds the code, the player's own record, the rows, a number and the page count.
    // Each entry breaks one part of that.
    const char* replies[] = {
        "[12]",                            // a refusal: its text floats
        "[]",                              // no code
        "[0, [20001], [[1], 7], 3, 2]",    // a row that is no record
        "[0, [20001], [[1]], 3]",          // no page count
        "[0, 5, [[1]], 3, 2]",             // no own record
        "[0, [20001], {\"a\": 1}, 3, 2]",  // no rows
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        screen()->onGetRank(json(reply));
        // Comparing the pointer shows that the list was not even rebuilt with equal content.
        EXPECT_EQ(screen()->getListPanel(), panel);
        EXPECT_EQ(screen()->getPage(), 0);
        EXPECT_EQ(screen()->getTotalPages(), 3);
        EXPECT_EQ(rankShown(), rank);
    }
    EXPECT_TRUE(floated(tid("tqd_325")));
    // A well-formed reply with no rows shows the empty row and no pager.
    screen()->onGetRank(json("[0, [20001], [], 0, 0]"));
    // The placeholder counts as a row and is told apart by player id 0.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->getPlayerId(), 0);
    EXPECT_EQ(screen()->getListPanel()->getPrev(), nullptr);
}

TEST_F(RankUITest, OnlyTheBoardsOwnPagerTurnsItsPage) {
    ASSERT_NE(open(), nullptr);
    // Another panel's pager posts the same names.
    WQEvent::dispatchEvent(WQEvent::create(RankUI::NEXT_CLICK, engine::Array::create()));
    WQEvent* event = WQEvent::create(RankUI::NEXT_CLICK, engine::Array::create());
    // Keeps the event alive through the post, since create() leaves no lasting owner.
    engine::RetainGuard hold(event);
    engine::Object* stranger = engine::Array::create();
    engine::NotificationCenter::getInstance()->postHandingReferences(RankUI::NEXT_CLICK, event, stranger);
    // Nothing is expected to happen, so there is no condition to wait for; a few frames give a
    // wrong request time to go out.
    frames(3);
    EXPECT_EQ(sent().size(), 1u);
    // Its own pager does.
    RankListPanel* panel = screen()->getListPanel();
    panel->onPageButton(panel->getNext(), engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(screen()->getPage(), 1);
}

TEST_F(RankUITest, AScreenClosedWhileItsRequestWaitsIsSkipped) {
    ASSERT_NE(open(), nullptr);
    RankUI* closed = screen();
    // Hiding the panel may drop its last owner; the guard keeps the object readable for the checks
    // below.
    engine::RetainGuard keep(closed);
    RankListPanel* panel = closed->getListPanel();
    tab(1);
    MainUI::current()->hidePanel(MainUI::RANK);
    ASSERT_TRUE(answered(2));
    // Board 1 was asked for, yet 0 remains: the board changes with the reply, not with the tab
    // event, and a closed screen ignores the reply.
    EXPECT_EQ(closed->getBoard(), 0);
    EXPECT_EQ(closed->getListPanel(), panel);
}

}  // namespace
