/*
 * Runs the arena screen in the sample game and checks the ladder, the challenge, the cool-down,
 * the rank reward and the prestige exchange. Some tests send requests over loopback and wait for
 * them with answered(); others hand a reply straight to a handler, which covers refusals and
 * incomplete packets. The user's arena record in GlobalData is shared state: setRecord and
 * accepted replies write it, and the screen's checks and texts read it. A test that uses screen()
 * calls open() first, because the panel does not exist before that. Two plain tests check static
 * rules without a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArrayUtils.h"
#include "core/ErrorStringUtil.h"
#include "core/TextManager.h"
#include "data/PlayerInfo.h"
#include "data/SysArenaExchangeRewardInfo.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserCardData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/widget/TableView.h"
#include "managers/SysDataConfig.h"
#include "pvp_social/ArenaCDUI.h"
#include "pvp_social/ArenaExchangeRewardListUI.h"
#include "pvp_social/ArenaInfoUI.h"
#include "pvp_social/ArenaRankItem.h"
#include "pvp_social/ArenaRankRewardListUI.h"
#include "pvp_social/ArenaResultDialogs.h"
#include "pvp_social/ArenaUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "shell/ToolBarUI.h"
#include "ui/BuyItemDialog.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

// The sample player's id; an opponent row with this id is the player's own.
constexpr int kPlayer = 20001;
/// An arena record: rank 150, cool-down `cd`, `left` challenges, 1200 prestige, no clears, reward `flag`.
std::string arenaRecord(int cd = 0, int left = 10, int prestige = 1200, int flag = 0, int rank = 150) {
    // The order matters, since the loader reads by position: arenaRecord(30, 0) gives [150, 0, 30,
    // 0, 1200, 0, 0], a running cool-down with no challenges left.
    return "[" + std::to_string(rank) + ", 0, " + std::to_string(cd) + ", " + std::to_string(left) + ", " +
           std::to_string(prestige) + ", 0, " + std::to_string(flag) + "]";
}
std::string opponent(int id, int rank, const std::string& name = "Rival", const std::string& custom = "") {
    // The rank comes last and the custom portrait sixth. The strings are pasted in without
    // escaping, so they must not hold a quote or a backslash.
    return "[" + std::to_string(id) + ", \"" + name + "\", 0, 20, 10003, \"" + custom + "\", 0, 1500, " +
           std::to_string(rank) + "]";
}

/// The sample player in the game with the arena open against the stand-in servers.
class ArenaUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        SysDataConfig::loadSysCardInfos();
    }
    void TearDown() override {
        PushTest::TearDown();
        // The tables are static and would carry over into the next test.
        SysDataConfig::resetTables();
    }
    ArenaUI* open() {
        // The game is entered once per test, and later calls just show the screen again. A fatal
        // assertion in enterSampleGame returns from that function but not from this one, hence the
        // check.
        if (!m_inGame) {
            enterSampleGame();
            if (HasFatalFailure()) return nullptr;
            m_inGame = true;
        }
        MainUI::current()->showJingjichangUI();
        // Waits for as many requests as there were openings, so a second opening is not satisfied
        // by the first one's request.
        if (!answered("ARENA.GET_INFO", ++m_opened)) return nullptr;
        return screen();
    }
    static ArenaUI* screen() { return dynamic_cast<ArenaUI*>(MainUI::current()->getPanel(MainUI::ARENA)); }
    static UserArenaRankInfo* arena() { return GlobalData::user->getUserArenaRankInfo(); }
    std::vector<std::string> sent(const std::string& command) const {
        std::vector<std::string> out;
        // Walks the loopback's request log and keeps the parameters as raw JSON text, so tests
        // compare exact strings.
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    bool answered(const std::string& command, std::size_t n = 1) {
        // n is a total over the log, not a number of new requests. The mask must be down as well,
        // since a logged request may still be waiting for its reply.
        return runUntil([&] { return sent(command).size() >= n && !masked(); });
    }
    /// The rows shown, in order.
    static std::vector<ArenaRankItem*> rows() {
        std::vector<ArenaRankItem*> out;
        // A closed screen gives an empty list instead of a null access.
        if (WQLayer* content = screen() ? screen()->getContent() : nullptr)
            for (engine::Node* child : content->getChildren())
                if (auto* row = dynamic_cast<ArenaRankItem*>(child)) out.push_back(row);
        return out;
    }
    static std::vector<int> shownRanks() {
        std::vector<int> out;
        for (ArenaRankItem* row : rows()) out.push_back(row->getOpponent()->getRank());
        return out;
    }
    static void post(const char* name, int rank, int id) {
        // The data is [rank, player id], in that order.
        WQEvent::dispatchEvent(WQEvent::create(
            name, engine::Array::createWith({engine::Integer::create(rank), engine::Integer::create(id)})));
    }
    static void setRecord(const std::string& record) { arena()->loadFromServerData(json(record)); }
    static int countOf(engine::Node* parent, const std::function<bool(engine::Node*)>& is) {
        int n = 0;
        // Looks at direct children alone, not at deeper nodes.
        for (engine::Node* child : parent->getChildren()) n += is(child) ? 1 : 0;
        return n;
    }
    static std::string tid(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

    bool m_inGame = false;
    std::size_t m_opened = 0;
};

// --- the challenge rule and the list -----------------------------------------------------------

TEST(ArenaRankItemRuleTest, AnOpponentMayBeChallengedWithinTheWindowOfTheOwnRankGroup) {
    // The reach upwards depends on the own rank. From 150 and 200 it is 15 places, so 135 and 185
    // pass while 134 and 184 do not; from 0 and 10000001 it is 5. The own rank and the ranks
    // behind it are refused.
    struct Case {
        int own, rank;
        bool challengeable;
    };
    // In the last case the ranks lie 4294967294 apart, which does not fit an int. Wrapped to 32
    // bits it would be -2, so the distance must not be computed in plain int.
    const Case cases[] = {
        {5, 4, true},
        {5, 1, true},
        {5, 0, true},
        {5, 5, false},
        {5, 6, false},
        {1, 2, false},
        {1, 1, false},
        {150, 135, true},
        {150, 134, false},
        {150, 149, true},
        {150, 151, false},
        {200, 185, true},
        {200, 184, false},
        {0, -5, true},
        {0, -6, false},
        {10000001, 9999996, true},
        {10000001, 9999995, false},
        {2147483647, -2147483647, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArenaRankItem::isChallengeable(c.own, c.rank), c.challengeable) << c.own << " vs " << c.rank;
}

TEST(ArenaListOffsetTest, TheOwnRowIsScrolledIntoViewAsTheTablesOffset) {
    struct Case {
        float top, content, offset;
    };
    // The view is 535 high and a row 170, with 175 from one row to the next. An offset of 535 -
    // content shows the top of the list and 0 its end. In the third case the row's bottom is 700 +
    // 170 = 870, which lies 335 below the view's edge, so the list moves by 335. In the second
    // case the bottom is 520, which already fits.
    const Case cases[] = {
        {0, 345, 535 - 345},            // all rows fit: index 0 at the top
        {350, 1220, 535 - 1220},        // the row shows without scrolling
        {700, 1220, 535 - 1220 + 335},  // moved up until the row's bottom meets the view's
        {1050, 1220, 0},                // the last row: the end of the list
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(ArenaUI::ownRowOffset(c.top, c.content), c.offset) << c.top;
}

TEST_F(ArenaUITest, ARankRangeReadsItsStartAndEndOnlyWhenTheyDiffer) {
    enterSampleGame();
    // Equal ends collapse into one number, so (1, 1) reads 1 while (2, 10) reads 2-10.
    EXPECT_EQ(ArenaRankRewardItem::rangeText(1, 1), tid("tqd_319") + "1" + tid("tqd_411"));
    EXPECT_EQ(ArenaRankRewardItem::rangeText(2, 10), tid("tqd_319") + "2-10" + tid("tqd_411"));
    // The list holds one row per table row, in the table's order.
    ArenaRankRewardListUI* list = ArenaRankRewardListUI::create();
    list->initshow();
    // The six follows the reward table, so a change in the number of its rows changes this.
    ASSERT_EQ(list->getRows()->count(), 6u);
    auto* first = dynamic_cast<ArenaRankRewardItem*>(list->getRows()->objectAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRangeLine()->getString(), ArenaRankRewardItem::rangeText(1, 1));
}

TEST_F(ArenaUITest, TheLadderShowsChallengeAndViewRowsAndTheOwnRowInView) {
    ASSERT_NE(open(), nullptr);
    // The own rank, 150, stands at index 7; the offset and the head tap below count on that place.
    EXPECT_EQ(shownRanks(), (std::vector<int>{120, 134, 135, 140, 145, 148, 149, 150, 152, 155}));
    for (ArenaRankItem* row : rows()) {
        const int rank = row->getOpponent()->getRank();
        const bool own = row->getOpponent()->getPlayerId() == kPlayer;
        // From rank 150 the window is 135 to 149. Ranks 120 and 134 are too far up, and 152 and
        // 155 are behind the player.
        EXPECT_EQ(row->canChallenge(), rank >= 135 && rank < 150) << rank;
        EXPECT_EQ(row->getButton()->getImageNames().front(),
                  row->canChallenge() ? "btn_tiaozhan_0.png" : "btn_chakan_blue_0.png");
        // The own row shows the view picture too, but its button is disabled.
        EXPECT_EQ(row->getButton()->getEnable(), !own) << rank;
        ASSERT_NE(row->getHead(), nullptr);
        EXPECT_TRUE(row->getHead()->getFrame()->isTouchEnabled()) << "the head stays a way to the player";
    }
    engine::TableView* table = screen()->getList()->getTable();
    ASSERT_NE(table, nullptr);
    // Seven rows stand above the own one, so its top is 1225, and the content is 1745 high because
    // the last row has no gap of 5 after it. The row's bottom at 1395 needs a move of 860, which
    // gives 535 - 1745 + 860 = -350.
    EXPECT_FLOAT_EQ(table->getContentOffset().y, ArenaUI::ownRowOffset(7 * 175, 10 * 175 - 5));
    EXPECT_EQ(rows()[2]->getRankLine()->getString(), tid("tqd_409") + "135");
    EXPECT_EQ(rows()[2]->getNameLine()->getString(), "Wu Song (17" + tid("tqd_206"));

    // The own row's head opens the player's page.
    rows()[7]->onHead(nullptr);
    EXPECT_NE(MainDialog::current()->getZhujiaoInfoDlgUI(), nullptr);
    // Closed again, so the player's page does not stay open at the end of the test.
    MainDialog::current()->hideZhujiaoInfoDlgUI();
}

TEST_F(ArenaUITest, ABadPortraitOfAnotherPlayerIsRefusedByThePicturesOwnRules) {
    ASSERT_NE(open(), nullptr);
    // A path that climbs up, an absolute path and a file address. The third contains http and ends
    // in .png, so looking for those parts alone would accept it.
    for (const char* custom : {"../../../etc/passwd", "/etc/passwd", "file://http.png"}) {
        SCOPED_TRACE(custom);
        screen()->onGetInfo(
            json("[0, " + arenaRecord() + ", [" + opponent(20033, 135, "Wu Song", custom) + "], [], 10]"));
        ASSERT_EQ(rows().size(), 1u);
        WQImage* picture = rows()[0]->getHead()->getPicture();
        // Having no picture is fine as well; what must not happen is a started download.
        EXPECT_TRUE(picture == nullptr || !picture->isWaitingForDownload());
    }
}

TEST_F(ArenaUITest, TheRepliesListsAreReadFromTheirOwnPlaces) {
    ASSERT_NE(open(), nullptr);
    // The opening: lists at elements 2 and 3.
    screen()->onGetInfo(json("[0, " + arenaRecord() + ", [" + opponent(20034, 140) + "], [" + opponent(kPlayer, 150) +
                             ", " + opponent(20038, 152) + "], 77]"));
    // The two lists are joined in order: 140 from the first, then 150 and 152 from the second.
    EXPECT_EQ(shownRanks(), (std::vector<int>{140, 150, 152}));
    EXPECT_EQ(screen()->getRewardCountdown(), 77);
    // The settle: one place later, after the prestige gained.
    post(ArenaUI::ARENA_UI_CHALLENGE, 140, 20034);
    frames(2);
    // The order is code, record, prestige gained, the two lists, the win flag, a name, a number
    // and the experience packet. That packet is just [1] here, a nonzero code, so it brings no
    // level.
    screen()->onFightPos(json("[0, " + arenaRecord(0, 9, 1230, 0, 140) + ", 30, [" + opponent(20031, 120) + "], [" +
                              opponent(kPlayer, 140) + ", " + opponent(20034, 150) + "], 1, \"Granny Hua\", 40, [1]]"));
    EXPECT_EQ(shownRanks(), (std::vector<int>{120, 140, 150}));
    EXPECT_EQ(arena()->getRank(), 140);
    EXPECT_TRUE(floated(tid("tqd_415") + "30"));
    ASSERT_NE(screen()->getWinDialog(), nullptr);
    EXPECT_EQ(screen()->getWinDialog()->getTextBox()->getString(),
              tid("tqd_417") + "Granny Hua" + tid("tqd_418") + "140" + tid("tqd_411"));
    EXPECT_EQ(screen()->getWinDialog()->getOpponentId(), 20034);
    EXPECT_EQ(screen()->getRewardCountdown(), 77) << "the settle leaves the countdown";
    // The challenge posted above began a fight scene, which is closed before the test ends.
    MainScene::current()->hideJianghuScene();
}

TEST_F(ArenaUITest, AReplyLackingItsPartsAppliesNothing) {
    ASSERT_NE(open(), nullptr);
    const std::vector<int> before = shownRanks();
    struct Case {
        const char* name;
        std::string reply;
        bool fightPos;
    };
    // The first three replies carry rank 9 while the opening left 150, so a reply that is applied
    // in part would show. The parts must all be checked before the first one is written.
    const Case cases[] = {
        {"opening without the lists", "[0, " + arenaRecord(0, 3, 1, 0, 9) + "]", false},
        {"opening with a list that is no array", "[0, " + arenaRecord(0, 3, 1, 0, 9) + ", 5, [], 1]", false},
        {"settle without the experience", "[0, " + arenaRecord(0, 3, 1, 0, 9) + ", 30, [], [], 1, \"x\", 40]", true},
        {"settle with the record missing", "[0, 7, 30, [], [], 1, \"x\", 40, [0]]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fightPos)
            screen()->onFightPos(json(c.reply));
        else
            screen()->onGetInfo(json(c.reply));
        EXPECT_EQ(arena()->getRank(), 150);
        EXPECT_EQ(shownRanks(), before);
        // An incomplete settle counts neither as a win nor as a loss, so neither dialog opens.
        EXPECT_EQ(screen()->getWinDialog(), nullptr);
        EXPECT_EQ(screen()->getLoseDialog(), nullptr);
    }
}

TEST_F(ArenaUITest, TheLevelUpOpensWhenTheLevelsDifferNotOnAGainOfOne) {
    ASSERT_NE(open(), nullptr);
    // The two packets differ in level, 23 against 22, which is the second element.
    const std::string hero23 = "[0, 23, 10, 0, 0, 35, 28, 4700, 60, 0]";
    const std::string hero22 = "[0, 22, 4331, 0, 0, 35, 28, 4400, 60, 0]";
    struct Case {
        const char* name;
        std::string packet;
        bool popup;
    };
    // The gain is the packet's second element and must not decide: 1 point at the same level opens
    // nothing, 40 points with level 23 do. The last packet also holds level 23, but its code 3
    // keeps it from being applied.
    const Case cases[] = {
        {"a gain of 1 without a new level", "[0, 1, " + hero22 + "]", false},
        {"a gain of 40 with a new level", "[0, 40, " + hero23 + "]", true},
        {"a refused packet", "[3, 40, " + hero23 + "]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the level back to 22 and closes the popup, because the case before may have raised
        // the one and opened the other.
        GlobalData::user->getUserZhuJiaoData()->loadFromServerData(json(hero22));
        MainUI::current()->hideZhujiaoShengjieUI();
        screen()->onFightPos(json("[0, " + arenaRecord() + ", 10, [], [], 0, \"\", 10, " + c.packet + "]"));
        EXPECT_EQ(MainUI::current()->getPanel(MainUI::ZHUJIAO_SHENGJI) != nullptr, c.popup);
        // The win flag is 0, so the defeat is shown whatever the experience packet says, even when
        // that packet is refused.
        ASSERT_NE(screen()->getLoseDialog(), nullptr);
    }
    MainUI::current()->hideZhujiaoShengjieUI();
}

// --- gating and the cool-down ------------------------------------------------------------------

TEST_F(ArenaUITest, AChallengeIsGatedByTheCooldownThenTheChallengesLeftThenAPlayerId) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* name;
        std::string record;
        int id;
        bool clearDialog, itemUse, fight;
    };
    // The first record has both a cool-down and no challenges left, and just the clear dialog may
    // open, so the cool-down is checked first. With no cool-down but none left, the item dialog
    // opens instead. The ids 0 and -4 pass both gates and still start nothing.
    const Case cases[] = {
        {"a cool-down running", arenaRecord(30, 0), 20033, true, false, false},
        {"none left", arenaRecord(0, 0), 20033, false, true, false},
        {"no player", arenaRecord(0, 5), 0, false, false, false},
        {"a negative player", arenaRecord(0, 5), -4, false, false, false},
        {"a fight", arenaRecord(0, 5), 20033, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRecord(c.record);
        post(ArenaUI::ARENA_UI_CHALLENGE, 135, c.id);
        EXPECT_EQ(screen()->getClearCDDialog() != nullptr, c.clearDialog);
        auto* item = MainUI::current()->getPanel(MainUI::SHOP_ITEM_USE);
        EXPECT_EQ(item != nullptr, c.itemUse);
        // A fight needs several frames to come up, so a scene in preparation counts as well as one
        // already in its slot.
        const bool fighting = MainScene::current()->getSlot(MainScene::JIANGHU) != nullptr ||
                              MainScene::current()->isPreparing(MainScene::JIANGHU);
        EXPECT_EQ(fighting, c.fight);
        // Each case closes what it opened; a dialog left over would make the next case's null
        // checks fail.
        if (screen()->getClearCDDialog())
            screen()->getClearCDDialog()->onButton(screen()->getClearCDDialog()->getCancelButton(), 0);
        MainUI::current()->hideUseShopItemDialog();
        // A fight is let come up before it is closed (its host holds the mask until it is ready).
        if (c.fight) {
            EXPECT_TRUE(runUntil([] { return MainScene::current()->getSlot(MainScene::JIANGHU) && !masked(); }));
        }
        MainScene::current()->hideJianghuScene();
        EXPECT_FALSE(masked());
    }
}

TEST_F(ArenaUITest, TheClearDialogActsOnTheServersCode) {
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* name;
        std::string reply;
        const char* floatedText;
        bool cleared;
    };
    // Code 18 has its own message, and another refusal gets the general one. The third reply has
    // code 0 but lacks the ingot part, so it counts as failed, and the cool-down of 0 in its
    // record must not be applied.
    const Case cases[] = {
        {"ingots short", "[18]", "tqd_147", false},
        {"another refusal", "[7]", "tqd_366", false},
        {"a reply lacking its parts", "[0, " + arenaRecord(0) + "]", "tqd_366", false},
        {"cleared", "[0, " + arenaRecord(0, 10, 1200) + ", [2, -2, 98, 0]]", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRecord(arenaRecord(40));
        // The cool-down box is opened as well, so the case can show that a refusal leaves it and a
        // clearing removes it.
        screen()->showCDDialog();
        screen()->showClearCDDialog();
        ArenaClearCDUI* dialog = screen()->getClearCDDialog();
        ASSERT_NE(dialog, nullptr);
        // With 40 seconds left and no clears so far, the price is 2 ingots.
        EXPECT_EQ(dialog->getCostLine()->getString(), tid("tqd_397") + "2" + tid("tqd_398"));
        EXPECT_EQ(dialog->getTimeLine()->getString(), tid("tqd_396") + "00:00:40");
        dialog->onClear(json(c.reply));
        // The screen drops the dialog on a refusal as well as on success, so dialog must not be
        // used after this.
        EXPECT_EQ(screen()->getClearCDDialog(), nullptr);
        EXPECT_EQ(screen()->getCDDialog() == nullptr, c.cleared);
        if (c.floatedText) {
            EXPECT_TRUE(floated(tid(c.floatedText)));
        }
        EXPECT_EQ(arena()->getRemainCDTime() == 0, c.cleared);
        if (c.cleared) {
            // The ingot part is [2, -2, 98, 0]: type, change, new total. The total is taken over
            // as it is, not computed from the change.
            EXPECT_EQ(GlobalData::user->getValue(2), 98);
        }
        // Lets this case's message pass before the next one looks for its own; two cases float the
        // same text.
        frames(60);
    }
}

TEST_F(ArenaUITest, TheCooldownBoxTicksClosesItselfAndIsShownOnce) {
    ASSERT_NE(open(), nullptr);
    setRecord(arenaRecord(3));
    screen()->showCDDialog();
    screen()->showCDDialog();
    // Counts the nodes, because getCDDialog alone would not reveal a second box left under the
    // screen.
    EXPECT_EQ(countOf(screen(), [](engine::Node* n) { return dynamic_cast<ArenaCDUI*>(n) != nullptr; }), 1);
    ArenaCDUI* box = screen()->getCDDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLine()->getString(), tid("tqd_394") + "00:00:03");
    // The user data's tick and the box's run on the same clock.
    engine::Director::getInstance()->advance(1.0);
    frames(1);
    // One second has passed for both the record and the box, so the two must agree on 2.
    EXPECT_EQ(arena()->getRemainCDTime(), 2);
    EXPECT_EQ(screen()->getCDDialog()->getLine()->getString(), tid("tqd_394") + "00:00:02");
    // Two seconds are left, so four more steps go past zero; by then the box must have closed
    // itself.
    for (int i = 0; i < 4; ++i) {
        engine::Director::getInstance()->advance(1.0);
        frames(1);
    }
    EXPECT_EQ(screen()->getCDDialog(), nullptr);
    // A clear request without a cool-down closes the box instead of asking.
    setRecord(arenaRecord(5));
    screen()->showCDDialog();
    // The record drops to 0 behind the open box, which is therefore still there when the clear
    // request arrives.
    setRecord(arenaRecord(0));
    WQEvent::dispatchEvent(WQEvent::create(ArenaCDUI::CLEAR_CD, engine::Array::create()));
    EXPECT_EQ(screen()->getCDDialog(), nullptr);
    EXPECT_EQ(screen()->getClearCDDialog(), nullptr);
}

TEST_F(ArenaUITest, TheRankRewardCaptionCountsDownAndStopsBelowZero) {
    ASSERT_NE(open(), nullptr);
    // The last element is the countdown in seconds, and the reward flag is 0, so the caption shows
    // the time.
    screen()->onGetInfo(json("[0, " + arenaRecord(0, 10, 1200, 0) + ", [], [" + opponent(kPlayer, 150) + "], 1]"));
    WQLabel* caption = screen()->getInfoUI()->getCaption();
    EXPECT_EQ(caption->getString(), "00:00:01");
    engine::Director::getInstance()->advance(1.0);
    frames(1);
    EXPECT_EQ(screen()->getRewardCountdown(), 0);
    EXPECT_EQ(caption->getString(), "00:00:00");
    engine::Director::getInstance()->advance(1.0);
    frames(1);
    // The counter runs on to -1 while the caption stays at zero, so the text must not be made from
    // a negative number.
    EXPECT_EQ(screen()->getRewardCountdown(), -1);
    EXPECT_EQ(caption->getString(), "00:00:00");
    // With the reward flag at 1 the caption shows a text in place of the time.
    setRecord(arenaRecord(0, 10, 1200, 1));
    screen()->getInfoUI()->refresh();
    EXPECT_EQ(caption->getString(), tid("tqd_376"));
}

// --- the rank reward ---------------------------------------------------------------------------

TEST_F(ArenaUITest, TheRankRewardAppliesEachRecordByItsType) {
    ASSERT_NE(open(), nullptr);
    ArenaInfoUI* box = screen()->getInfoUI();
    const int cards = GlobalData::user->getUserCardData()->getCardSize();
    // A whole card record, nested in the type 5 reward below where the others have a total.
    const std::string card = "[0, 2101, 1, 0, 0, 0, 5, 10003, 120, 150, 90, 110, 1, 3]";
    // A reward is [type, amount, new total, 0], except type 5, which brings a card. [1, 100, 5100,
    // 0] therefore sets value 1 to 5100 and adds nothing to the old one. Type 11 goes to the tili
    // data instead of the plain values.
    box->onRankReward(json("[0, [[1, 100, 5100, 0], [13, 2, 7, 0], [11, 1, 50, 0], [33, 10, 1210, 0], [5, 1, 1, " +
                           card + "], [2, 9, 999, 0]], " + arenaRecord(0, 10, 1210, 0) + "]"));
    EXPECT_EQ(GlobalData::user->getValue(1), 5100);
    EXPECT_EQ(GlobalData::user->getValue(13), 7);
    EXPECT_EQ(GlobalData::user->getUserTiliData()->getCurrent(), 50);
    EXPECT_EQ(GlobalData::user->getUserCardData()->getCardSize(), cards + 1);
    EXPECT_EQ(GlobalData::user->getValue(2), 999) << "ingots carry their new total";
    EXPECT_EQ(arena()->getArenaPoints(), 1210);
    EXPECT_EQ(arena()->getRankReward(), 0);
    EXPECT_EQ(box->getPrestigeLine()->getString(), tid("tqd_405") + "1210");
    frames(60);
    // A refusal changes nothing.
    box->onRankReward(json("[5, [[1, 100, 1, 0]], " + arenaRecord(0, 10, 1, 1) + "]"));
    // The refused reply carries a total of 1 for the coins and 1 for the prestige, so ignoring its
    // code would show in both checks.
    EXPECT_EQ(GlobalData::user->getValue(1), 5100);
    EXPECT_EQ(arena()->getArenaPoints(), 1210);
}

// --- the exchange ------------------------------------------------------------------------------

TEST_F(ArenaUITest, TheExchangeChecksPrestigeAndTheBagBeforeAndAfterTheCount) {
    ASSERT_NE(open(), nullptr);
    screen()->showRewardExchangeDialog();
    auto* exchange = dynamic_cast<ArenaExchangeRewardListUI*>(MainUI::current()->getPanel(MainUI::ARENA_EXCHANGE));
    ASSERT_NE(exchange, nullptr);
    // The exchange hides the arena screen while it is open; the screen object stays and its
    // handlers can still be called.
    EXPECT_FALSE(screen()->isVisible());
    // Finds a row by its reward's id, so the tests do not depend on the order of the table; null
    // when there is none.
    auto rowOf = [&](int id) -> ArenaExchangeRewardItem* {
        for (engine::Object* o : *exchange->getRows())
            if (auto* row = dynamic_cast<ArenaExchangeRewardItem*>(o); row && row->getrewardInfo()->getId() == id)
                return row;
        return nullptr;
    };
    ArenaExchangeRewardItem* coins = rowOf(2);  // 300 prestige
    ArenaExchangeRewardItem* chest = rowOf(6);  // a card, type 30
    ASSERT_NE(coins, nullptr);
    ASSERT_NE(chest, nullptr);

    // 299 is one short of the cost of 300, so the message floats and the count dialog stays
    // closed.
    setRecord(arenaRecord(0, 10, 299));
    coins->onButton(nullptr, 0);
    EXPECT_TRUE(floated(tid("tqd_400")));
    EXPECT_EQ(MainDialog::current()->getBuyItemDialog(), nullptr);
    setRecord(arenaRecord(0, 10, 300));
    coins->onButton(nullptr, 0);
    EXPECT_NE(MainDialog::current()->getBuyItemDialog(), nullptr) << "prestige equal to the cost is enough";
    MainDialog::current()->hideBuyItemDialog();

    // Cancel sends nothing; a full bag refuses a card before the event and again after it.
    coins->onCount(json("[1, null, 1]"));
    const int cards = GlobalData::user->getUserCardData()->getCardSize();
    // The last but one element is the bag's size. Set to the number of cards held, it leaves no
    // room for another.
    GlobalData::user->getUserZhuJiaoData()->loadFromServerData(
        json("[0, 22, 4330, 0, 0, 35, 28, 4400, " + std::to_string(cards) + ", 0]"));
    chest->onCount(json("[0, null, 1]"));
    EXPECT_TRUE(floated(ErrorStringUtil::getErrorString(40)));
    // Posts the exchange event directly, past the check in onCount, so the receiver has to check
    // the bag itself.
    WQEvent::dispatchEvent(WQEvent::create(
        ArenaExchangeRewardItem::EXCHANGE,
        engine::Array::createWith({static_cast<engine::Object*>(chest->getrewardInfo()), engine::Integer::create(1)})));
    frames(5);
    EXPECT_TRUE(sent("ARENA.EXCHANGE_REWARD").empty());
    // Gives the bag its room of 60 again before the exchange that is meant to succeed.
    GlobalData::user->getUserZhuJiaoData()->loadFromServerData(json("[0, 22, 4330, 0, 0, 35, 28, 4400, 60, 0]"));

    // Over the wire: two purses of coins.
    setRecord(arenaRecord(0, 10, 1200));
    const int before = GlobalData::user->getValue(1);
    coins->onCount(json("[0, null, 2]"));
    ASSERT_TRUE(answered("ARENA.EXCHANGE_REWARD"));
    // The parameters are [reward id, count]. Two purses cost 2 * 300, which takes the prestige
    // from 1200 to 600, and they bring 20000 coins each.
    EXPECT_EQ(sent("ARENA.EXCHANGE_REWARD").front(), "[2,2]");
    EXPECT_EQ(GlobalData::user->getValue(1), before + 40000);
    EXPECT_EQ(exchange->getPrestigeLine()->getString(), tid("tqd_402") + "600");
    frames(60);
}

TEST_F(ArenaUITest, TheExchangeReplyAppliesByItsKind) {
    ASSERT_NE(open(), nullptr);
    screen()->showRewardExchangeDialog();
    auto* exchange = dynamic_cast<ArenaExchangeRewardListUI*>(MainUI::current()->getPanel(MainUI::ARENA_EXCHANGE));
    ASSERT_NE(exchange, nullptr);
    const std::string card = "[0, 2102, 1, 0, 0, 0, 5, 10003, 120, 150, 90, 110, 1, 3]";
    struct Case {
        const char* name;
        std::string reply;
        int coins, newCards, prestige;
        const char* floatedText;
    };
    // The cases build on one another: 4321 coins from the first stay to the end, and the refusals
    // keep the 400 prestige of the third. The kind is the second element. Kind 26 takes over the
    // record but not its reward, which would have set the coins to 1. The last reply has code 0
    // but no record, so its total of 7 is not applied either.
    const Case cases[] = {
        {"one reward", "[0, 25, [[1, 10, 4321, 0]], " + arenaRecord(0, 10, 900) + "]", 4321, 0, 900, nullptr},
        {"a list of cards", "[0, 30, [[5, 1, 1, " + card + "]], " + arenaRecord(0, 10, 500) + "]", 4321, 1, 500,
         nullptr},
        {"another kind", "[0, 26, [[1, 10, 1, 0]], " + arenaRecord(0, 10, 400) + "]", 4321, 0, 400, nullptr},
        {"prestige short", "[30004]", 4321, 0, 400, "tqd_400"},
        {"another refusal", "[9]", 4321, 0, 400, "tqd_366"},
        {"lacking the record", "[0, 25, [[1, 10, 7, 0]]]", 4321, 0, 400, "tqd_366"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because an added card stays in the bag.
        const int cards = GlobalData::user->getUserCardData()->getCardSize();
        exchange->onExchanged(json(c.reply));
        EXPECT_EQ(GlobalData::user->getValue(1), c.coins);
        EXPECT_EQ(GlobalData::user->getUserCardData()->getCardSize(), cards + c.newCards);
        EXPECT_EQ(arena()->getArenaPoints(), c.prestige);
        if (c.floatedText) {
            EXPECT_TRUE(floated(tid(c.floatedText)));
        }
        frames(60);
    }
    exchange->onExchanged(json("[0, 26, [], " + arenaRecord(0, 10, 400) + "]"));
    EXPECT_TRUE(floated(tid("tqd_401"))) << "another kind shows an empty summary";
    // Showing the arena again closes the exchange screen.
    screen()->setVisible(true);
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::ARENA_EXCHANGE), nullptr);
}

// --- over loopback -----------------------------------------------------------------------------

TEST_F(ArenaUITest, AChallengeIsFoughtSettledAndShownOverLoopback) {
    ASSERT_NE(open(), nullptr);
    ArenaRankItem* wuSong = nullptr;
    for (ArenaRankItem* row : rows())
        if (row->getOpponent()->getPlayerId() == 20033) wuSong = row;
    ASSERT_NE(wuSong, nullptr);
    // The button of a row outside the window shows the player instead of fighting, so this must
    // hold before the tap.
    ASSERT_TRUE(wuSong->canChallenge());
    wuSong->onButton(wuSong->getButton(), 0);
    EXPECT_EQ(screen()->getChallengedId(), 20033);
    // The fight plays out; its end settles with the server.
    bool settled = false;
    // One wait may run out while the fight is still playing, so it is repeated up to 12 times and
    // stops as soon as the settle request is answered.
    for (int i = 0; i < 12 && !settled; ++i) settled = answered("ARENA.FIGHT_POS");
    ASSERT_TRUE(settled);
    // Opponent's rank, opponent's id and the result, with 1 for the win that the dialog below
    // shows.
    EXPECT_EQ(sent("ARENA.FIGHT_POS").front(), "[135,20033,1]");
    EXPECT_EQ(sent("JH.LOAD_FIGHT_DATA").back(), "[20033,1]");
    ASSERT_NE(screen()->getWinDialog(), nullptr);
    EXPECT_TRUE(screen()->isVisible());
    // The fight scene has to be gone and the mask and tool bar back to normal, or the player could
    // not go on from the arena.
    EXPECT_EQ(MainScene::current()->getSlot(MainScene::JIANGHU), nullptr);
    EXPECT_EQ(arena()->getRank(), 135);
    EXPECT_GT(arena()->getRemainCDTime(), 0);
    EXPECT_NE(screen()->getCDDialog(), nullptr);
    EXPECT_FALSE(masked());
    EXPECT_TRUE(MainUI::current()->getToolBar()->isBarEnabled());
    // The report of the fight, then the popup closes.
    screen()->getWinDialog()->onButton(screen()->getWinDialog()->getReportButton(), 0);
    EXPECT_NE(MainUI::current()->getPanel(MainUI::ZHANBAO), nullptr);
    // The report is closed on its own first; the win dialog is still held by the screen and closes
    // through its own handler.
    MainUI::current()->hidePanel(MainUI::ZHANBAO);
    screen()->getWinDialog()->returnHandler();
    EXPECT_EQ(screen()->getWinDialog(), nullptr);
}

TEST_F(ArenaUITest, AScreenClosedWithItsRequestPendingIsSkipped) {
    ASSERT_NE(open(), nullptr);
    MainUI::current()->showJingjichangUI();
    // Hidden before a frame runs, so the request just made loses its screen while the reply is
    // pending.
    MainUI::current()->hidePanel(MainUI::ARENA);
    frames(1);
    // The first request belongs to open(), so the pending one is the second.
    ASSERT_TRUE(answered("ARENA.GET_INFO", 2));
    frames(5);
    // The late reply must not bring the screen back, and the mask raised for it must still come
    // down.
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(masked());
}

}  // namespace
