/*
 * Tests the secret-manual screen from its opening to a collected card, with server replies written
 * as JSON and fed to the screen's own handlers. Choosing a manual in the top bar loads it into the
 * synthesis panel and asks for its state; the state decides between start button, countdown and
 * collect button. A state reply is a synthesis record, or null when none runs, followed by the
 * server time; a synthesis lasts 3600 seconds from the start in its record. Bar, cells and owned
 * count all read the user's stored fragments and cards, so the tests change the store through
 * setFragments, own or a reply and then check that the views agree.
 */
#include "MiJiFixture.h"
#include "cards/MiJiDaoJiShiBtnUI.h"
#include "cards/MiJiHeChengKaiShiUI.h"
#include "cards/MiJiHeChengUI.h"
#include "cards/MiJiSuiPianUI.h"
#include "cards/MiJiTieBuShanDaoJiShiUI.h"
#include "cards/MiJiTopBarCardSlotUI.h"
#include "cards/MiJiTopBarUI.h"
#include "cards/MiJiYongYouUI.h"
#include "core/events/CardDetaiEvent.h"
#include "data/SysBookInfo.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "engine/fx/Armature.h"
#include "ui/List.h"
#include "ui/MaskImage.h"
#include "ui/WQLabel.h"

namespace miji_test {
namespace {

using cards_test::cardPacket;

// --- the top bar -------------------------------------------------------------------------------

TEST_F(MiJiTest, TheBarSortsByRarityKeepingTableOrderAndOpensOnTheDefaultManual) {
    // Watched before the page opens, because both events are posted during the opening.
    events->watch({MiJiTopBarUI::CLICK_MIJI, MiJiHeChengUI::INIT_OK});
    MiJiUI* page = open(-1);
    MiJiTopBarUI* bar = page->getTopBar();
    ASSERT_NE(bar, nullptr);
    // 14002 and 14009 are both of rarity 4: table order.
    std::vector<int> order;
    // The slots are read in display order, which is also the order that _index and the position
    // given to open() count in.
    for (MiJiTopBarCardSlotUI* slot : bar->getSlots()) order.push_back(slot->getBookId());
    EXPECT_EQ(order, (std::vector<int>{14001, 14002, 14009, 14003, 14004}));
    EXPECT_EQ(bar->getSelected()->getBookId(), 14009);
    // The default manual 14009 is third in the sorted row, so its index is 2.
    EXPECT_EQ(MiJiTopBarUI::_index, 2);
    EXPECT_EQ(page->getHeCheng()->getSlot()->getBookId(), 14009);
    EXPECT_EQ(events->names, (std::vector<std::string>{MiJiTopBarUI::CLICK_MIJI, MiJiHeChengUI::INIT_OK}));
    // The opening state was applied, not asked again.
    EXPECT_EQ(count("CO.GET_HECHENG_DATA"), 0);
    // The request carries the manual's id and its number of parts: 14009 has six, 14002 below has
    // four.
    EXPECT_EQ(lastSent("CO.MIJI_HECHENG_INFO")->params, "[14009,6]");

    // Tapping the chosen manual again reloads nothing; another one is shown and asked for.
    events->clear();
    bar->touchHandler(bar->getSelected());
    EXPECT_TRUE(events->names.empty());
    bar->touchHandler(bar->getSlots()[1]);
    EXPECT_EQ(events->names, (std::vector<std::string>{MiJiTopBarUI::CLICK_MIJI}));
    EXPECT_EQ(MiJiTopBarUI::_index, 1);
    EXPECT_EQ(page->getHeCheng()->getSlot()->getBookId(), 14002);
    EXPECT_EQ(lastSent("CO.GET_HECHENG_DATA")->params, "[14002,4]");
    // Choosing another slot must also clear the mark on the old one, or two manuals would look
    // chosen.
    EXPECT_FALSE(bar->getSlots()[2]->getselected());
    saveScreen("miji_screen");
}

TEST_F(MiJiTest, APositionGivenOpensThatManualAndAsksItsOwnState) {
    // Position 2 is 14009, the same manual the default would pick; given explicitly, its state is
    // still requested separately.
    MiJiUI* page = open(2);
    EXPECT_EQ(page->getTopBar()->getSelected()->getBookId(), 14009);
    EXPECT_EQ(count("CO.GET_HECHENG_DATA"), 1);
    // Out of range: the first manual.
    screen->removeFromParentAndCleanup(true);
    // open() stores its page in screen and retains it, so the first page has to be released here
    // before the second open() overwrites the pointer.
    screen->release();
    screen = nullptr;
    {
        testing_support::LogCapture log;
        open(40);
        EXPECT_TRUE(log.contains("no manual at position 40"));
    }
    EXPECT_EQ(screen->getTopBar()->getSelected()->getBookId(), 14001);
    // The static index must follow the fallback to 0 and keep neither 40 nor the earlier 2.
    EXPECT_EQ(MiJiTopBarUI::_index, 0);
}

TEST_F(MiJiTest, WithoutTheDefaultManualTheScreenOpensOnTheFirstOne) {
    // The row outlives the test: it was made before it.
    SysDataConfig::Table* books = SysDataConfig::getAllSysBooksInfo();
    engine::Object* row = books->get(14009);
    // Retained so that taking the row out of the table does not destroy it before it is put back.
    row->retain();
    books->remove(14009);
    {
        testing_support::LogCapture log;
        MiJiUI* page = open(-1);
        // The fallback already shapes the opening request: it names 14001 with its three parts,
        // not the missing default.
        EXPECT_EQ(lastSent("CO.MIJI_HECHENG_INFO")->params, "[14001,3]");
        EXPECT_TRUE(log.contains("no manual 14009"));
        EXPECT_EQ(page->getTopBar()->getSelected()->getBookId(), 14001);
    }
    // The table is shared with the other tests, which rely on 14009 being there.
    books->set(14009, row);
    row->release();
}

TEST_F(MiJiTest, AFailedOpeningRemovesThePageAndFloatsItsText) {
    for (const char* reply : {"[]", "[1]", "[0, 5]", "[0, [null]]", "[0, [null, \"x\"]]"}) {
        // The replies fail at successive depths: empty, an error code, a state that is no array, a
        // state without a time, and a time that is no number.
        SCOPED_TRACE(reply);
        g_floating.clear();
        // Made without open(), which retains the page and keeps it in screen; here the scene holds
        // it, so removing it from the scene is the end of the page.
        MiJiUI* page = MiJiUI::create(-1, false);
        scene->addChild(page);
        testing_support::LogCapture quiet;
        ASSERT_TRUE(answer("CO.MIJI_HECHENG_INFO", reply));
        EXPECT_EQ(page->getParent(), nullptr);
        EXPECT_EQ(page->getHeCheng(), nullptr);
        EXPECT_TRUE(floated("tqd_134"));
        // Drained at the end of the turn, since the checks above still read the removed page.
        engine::drainAutoreleasePool();
    }
}

// --- counts --------------------------------------------------------------------------------------

TEST_F(MiJiTest, PartsHeldCountRecordsAndCellsShowCounts) {
    // A record with count 0 is held; a part without a record is not.
    setFragments("[[14002,0,0],[14002,1,2],[14002,3,1]]");
    MiJiUI* page = open(-1);
    page->getTopBar()->touchHandler(page->getTopBar()->getSlots()[1]);
    ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[null, 100000]"));
    // Three records for four parts read 3-4; the record with count 0 counts as held.
    EXPECT_EQ(page->getTopBar()->getSelected()->getCountLabel()->getString(), "3-4");
    const std::vector<MiJiSuiPianUI*>& cells = page->getHeCheng()->getCells();
    ASSERT_EQ(cells.size(), 4u);
    std::vector<std::string> shown;
    for (MiJiSuiPianUI* cell : cells) shown.push_back(cell->getCountLabel()->getString());
    // The cells show amounts, so the zero record of part 0 and the missing record of part 2 both
    // read 0, although the bar tells them apart.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "2", "0", "1"}));

    // Back from the snatch screen with two of part 3 won: the store has them, the cell gains them.
    setFragments("[[14002,0,0],[14002,1,2],[14002,2,2],[14002,3,1]]");
    // The store is updated first because the bar recounts from it: the fourth record turns 3-4
    // into 4-4. The cell at index 2 goes from 0 to 2 and its neighbour must stay as it was.
    page->refreshCaiLiao(2, 2);
    EXPECT_EQ(page->getTopBar()->getSelected()->getCountLabel()->getString(), "4-4");
    EXPECT_EQ(cells[2]->getCountLabel()->getString(), "2");
    EXPECT_EQ(cells[1]->getCountLabel()->getString(), "2");

    // A fragment tap carries a new record of the cell.
    events->watch({MiJiSuiPianUI::CLICK_SUIPIAN});
    tapLayer(cells[1]);
    ASSERT_EQ(events->payloads.size(), 1u);
    // The payload's first object must be a UserBookpartInfo; as<> gives null for another type,
    // which the assertion catches before the fields are read.
    const auto* record = engine::as<UserBookpartInfo>(events->payloads[0]->objectAt(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getBookId(), 14002);
    EXPECT_EQ(record->getPart(), 1);
    EXPECT_EQ(record->getCount(), 2);
}

TEST_F(MiJiTest, CellLayoutsCoverEveryPartCountWithoutOverlap) {
    for (int parts : {3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(parts);
        // A cell is 110 wide and the screen 640, so the largest x allowed is 530.
        const std::vector<engine::Point> cells = MiJiHeChengUI::cellPositions(parts);
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(parts));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_GE(cells[i].x, 0);
            EXPECT_LE(cells[i].x + 110, 640);
            // Two cells are clear of each other when they lie at least 110 apart on one axis; x 0
            // and x 110 in the same row touch without overlapping.
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_TRUE(std::abs(cells[i].x - cells[j].x) >= 110 || std::abs(cells[i].y - cells[j].y) >= 110)
                    << i << " and " << j;
        }
    }
    // A manual without parts gives no positions at all.
    EXPECT_TRUE(MiJiHeChengUI::cellPositions(0).empty());
}

// --- the synthesis --------------------------------------------------------------------------------

TEST_F(MiJiTest, AStartNeedsEveryFragmentAndShowsWhatTheServerRuns) {
    MiJiUI* page = open(-1);
    MiJiHeChengUI* panel = page->getHeCheng();
    // One-click finishing applies to a running synthesis, and the opening reply's null record says
    // none runs.
    EXPECT_FALSE(panel->getYijianButton()->getEnable());

    // 14002 misses part 2: refused here.
    page->getTopBar()->touchHandler(page->getTopBar()->getSlots()[1]);
    ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[null, 100000]"));
    // The handler is called directly, so the refusal comes from its own check of the fragments and
    // not from a disabled button.
    panel->hechengHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(floated("tqd_352"));
    EXPECT_EQ(count("CO.HECHENG_CARDS"), 0);

    // 14009 has every part: the start goes, then the state is asked.
    page->getTopBar()->touchHandler(page->getTopBar()->getSlots()[2]);
    ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[null, 100000]"));
    panel->hechengHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_EQ(count("CO.HECHENG_CARDS"), 1);
    EXPECT_EQ(lastSent("CO.HECHENG_CARDS")->params, "[14009]");
    // The start is sent without a reply handler; whether the server took it is learned from the
    // state request that follows.
    EXPECT_EQ(lastSent("CO.HECHENG_CARDS")->selector, nullptr);
    EXPECT_EQ(lastSent("CO.GET_HECHENG_DATA")->params, "[14009,6]");

    // A start the server did not take: no countdown, no popup.
    ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[null, 100010]"));
    // The null record means nothing runs, so the panel stays as before and the start can be
    // pressed again.
    EXPECT_EQ(panel->getCountdown(), nullptr);
    EXPECT_EQ(page->getStartPopup(), nullptr);
    EXPECT_TRUE(panel->getHechengButton()->isVisible());

    // Taken: the countdown of the server's start, the popup, one-click on.
    panel->hechengHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    // The record holds the manual and the start 100000; the server time is the same, so the full
    // 3600 seconds remain in both the panel and the popup.
    ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[[0, 14009, 100000], 100000]"));
    ASSERT_NE(panel->getCountdown(), nullptr);
    EXPECT_EQ(panel->getCountdown()->getLabel()->getString(), "60:0");
    EXPECT_FALSE(panel->getHechengButton()->isVisible());
    EXPECT_TRUE(panel->getYijianButton()->getEnable());
    ASSERT_NE(page->getStartPopup(), nullptr);
    EXPECT_EQ(page->getStartPopup()->getSynthesisCountdown()->getLabel()->getString(), "60:0");
    saveScreen("miji_start_popup");
}

TEST_F(MiJiTest, TheCountdownReadsMinutesAndSecondsAndEndsInOneCollectButton) {
    struct Case {
        int start, now;
        const char* shown;  // nullptr: over at once
    };
    // The time left is 3600 less now minus start: 103055 leaves 545 seconds, or 9:5 without
    // padding, 103599 leaves one, and 103600 leaves none, which already counts as over.
    const Case cases[] = {{100000, 100000, "60:0"},
                          {100000, 103055, "9:5"},
                          {100000, 103599, "0:1"},
                          {100000, 103600, nullptr},
                          {100000, 200000, nullptr}};
    MiJiUI* page = open(-1);
    MiJiHeChengUI* panel = page->getHeCheng();
    // One panel runs through all the cases in turn, so each state also has to replace what the
    // previous one left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now - c.start);
        const std::string state = "[[0, 14009, " + std::to_string(c.start) + "], " + std::to_string(c.now) + "]";
        ASSERT_TRUE(panel->applyState(CJSONUtil::ArrayFromJSONString(state)));
        step(2);  // the second end post of a countdown made over
        if (c.shown) {
            ASSERT_NE(panel->getCountdown(), nullptr);
            EXPECT_EQ(panel->getCountdown()->getLabel()->getString(), c.shown);
            EXPECT_EQ(panel->getShoubaoButton(), nullptr);
            EXPECT_TRUE(panel->getYijianButton()->getEnable());
        } else {
            EXPECT_EQ(panel->getCountdown(), nullptr);
            ASSERT_NE(panel->getShoubaoButton(), nullptr);
            // While a collect is due its button takes the place of the start button, and there is
            // nothing left to finish early.
            EXPECT_FALSE(panel->getHechengButton()->isVisible());
            EXPECT_FALSE(panel->getYijianButton()->getEnable());
        }
    }
    // A running one that ends: one collect button, however many end posts come.
    ASSERT_TRUE(panel->applyState(CJSONUtil::ArrayFromJSONString("[[0, 14009, 100000], 103598]")));
    EXPECT_EQ(panel->getShoubaoButton(), nullptr);
    engine::Director::getInstance()->advance(2.2f);
    EXPECT_EQ(panel->getCountdown(), nullptr);
    // A further end event after the countdown is gone must not add a second button.
    WQEvent::dispatchEvent(WQEvent::create(MiJiDaoJiShiBtnUI::SHIJIANDAO, engine::Array::create()));
    int collectButtons = 0;
    // The children are counted by name because the getter returns a single button and could not
    // reveal a duplicate.
    for (engine::Node* child : panel->getChildren())
        if (child->getName() == MiJiHeChengUI::SHOUBAO_BUTTON) ++collectButtons;
    EXPECT_EQ(collectButtons, 1);
    EXPECT_FALSE(panel->getYijianButton()->getEnable());
    // A state without a server time, or a record without a start, changes nothing.
    testing_support::LogCapture quiet;
    // The first reply has no server time, the second record has no start; both return false and
    // the collect button from before stays.
    EXPECT_FALSE(panel->applyState(CJSONUtil::ArrayFromJSONString("[[0, 14009, 100000]]")));
    EXPECT_FALSE(panel->applyState(CJSONUtil::ArrayFromJSONString("[[0, 14009], 5]")));
    EXPECT_NE(panel->getShoubaoButton(), nullptr);
}

// The reply of a made 14009: a card packet and the fragments after it.
std::string madeReply(bool oneClick) {
    // The second field, 1301, is the id of the user's new card; the seventh, 9, is its type and
    // the eighth its manual.
    const std::string card = "[0, 1301, 1, 0, 0, 0, 9, 14009, 0, 1800, 0, 900, 1, 0]";
    // These rows become the whole fragment stock: parts 1 and 4 remain of the six held before.
    const std::string parts = "[[14009, 1, 1], [14009, 4, 2]]";
    // The one-click reply puts a status 0 and the ingot change, 880 less 50 giving 830, in front
    // of the same card and fragments.
    return oneClick ? "[0, [2, -50, 830, 0], " + card + ", " + parts + "]" : "[" + card + ", " + parts + "]";
}

TEST_F(MiJiTest, CollectingAddsTheCardReplacesFragmentsAndPlaysTheAnimationToTheDetail) {
    // 100000 seconds have passed since the start, far over 3600, so the collect button is there
    // from the opening.
    MiJiUI* page = open(-1, "[0, [[0, 14009, 100000], 200000]]");
    MiJiHeChengUI* panel = page->getHeCheng();
    ASSERT_NE(panel->getShoubaoButton(), nullptr);
    events->watch({CardDetaiEvent::SHOW_CARDDETAILUI});
    panel->shoubaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(lastSent("CO.HECHENG_SHOUBAO")->params, "[14009,6]");
    ASSERT_TRUE(answer("CO.HECHENG_SHOUBAO", madeReply(false)));
    EXPECT_NE(user->getUserCardData()->get_CardInfoByUserCardId(1301), nullptr);
    EXPECT_EQ(miji::fragmentCount(14009, 4), 2);
    // Part 0 was held once before; the reply does not list it, so it is gone rather than left at
    // its old count.
    EXPECT_EQ(miji::fragmentCount(14009, 0), 0);
    // The cells and the owned count follow the store; the bar recounts.
    EXPECT_EQ(panel->getCells()[4]->getCountLabel()->getString(), "2");
    EXPECT_EQ(panel->getYongYou()->getCount(), 1);
    // The reply lists two different parts of six, so the bar reads 2-6 although three fragments
    // are held.
    EXPECT_EQ(page->getTopBar()->getSelected()->getCountLabel()->getString(), "2-6");
    // The animation plays under a mask over the whole screen; the detail comes at its end.
    ASSERT_NE(panel->getArmature(), nullptr);
    EXPECT_TRUE(page->getMask()->isVisible());
    EXPECT_TRUE(page->getMask()->isLocked());
    EXPECT_FLOAT_EQ(page->getMask()->getContentSize().height, 960);
    EXPECT_FALSE(panel->getYongYou()->isVisible());
    saveScreen("miji_animation");
    // Nothing under the mask takes a tap meanwhile.
    ASSERT_TRUE(panel->getHechengButton()->isVisible());
    g_floating.clear();
    // A tap through the scene, unlike a direct handler call, has to get past the mask. If it got
    // through, the start would be refused for missing parts and float tqd_352.
    engine::SceneDriver::tap(panel->getHechengButton()->convertToWorldSpace({10, 10}));
    EXPECT_FALSE(floated("tqd_352"));
    EXPECT_EQ(count("CO.HECHENG_CARDS"), 0);
    EXPECT_TRUE(events->names.empty());
    // Long enough for the animation to finish; its end removes the armature, hides the mask, shows
    // the owned cell again and posts the detail event.
    engine::Director::getInstance()->advance(2.0f);
    EXPECT_EQ(panel->getArmature(), nullptr);
    EXPECT_FALSE(page->getMask()->isVisible());
    EXPECT_TRUE(panel->getYongYou()->isVisible());
    ASSERT_EQ(events->names, (std::vector<std::string>{CardDetaiEvent::SHOW_CARDDETAILUI}));
    EXPECT_EQ(engine::as<SysBookInfo>(events->payloads[0]->objectAt(0))->getId(), 14009);
    // The event carries the manual's table row and then the page that asked for the detail.
    EXPECT_EQ(events->payloads[0]->objectAt(1), page);
}

TEST_F(MiJiTest, ACollectReplyWithoutCardOrFragmentsChangesNothing) {
    MiJiUI* page = open(-1, "[0, [[0, 14009, 100000], 200000]]");
    MiJiHeChengUI* panel = page->getHeCheng();
    // Taken before the loop, so a card added by one of the bad replies would show up in the
    // comparison.
    const std::size_t cards = user->getUserCardData()->get_CardlistByType(9)->count();
    for (const char* reply : {"[]", "[[0, 1301, 1, 0, 0, 0, 9, 14009]]", "[5, [[14009, 1, 1]]]",
                              "[[0, 1301, 1, 0, 0, 0, 9, 99999], []]", "[[0, 0, 1, 0, 0, 0, 9, 14009], []]"}) {
        // In turn: nothing, a card without fragments, fragments without a card, a card of an
        // unknown manual, and a card whose id is 0.
        SCOPED_TRACE(reply);
        g_floating.clear();
        testing_support::LogCapture quiet;
        panel->shoubaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
        ASSERT_TRUE(answer("CO.HECHENG_SHOUBAO", reply));
        EXPECT_TRUE(floated("tqd_556"));
        EXPECT_EQ(user->getUserCardData()->get_CardlistByType(9)->count(), cards);
        // Fragments must not be replaced when the card is refused: both parts of the reply are
        // applied or neither is.
        EXPECT_EQ(miji::fragmentCount(14009, 0), 1);
        EXPECT_EQ(panel->getArmature(), nullptr);
        // The server is asked again whether the collect is due.
        ASSERT_TRUE(answer("CO.GET_HECHENG_DATA", "[[0, 14009, 100000], 200000]"));
        // The state reply still shows a finished synthesis, so the collect button returns and the
        // next turn can press it.
        EXPECT_NE(panel->getShoubaoButton(), nullptr);
    }
}

TEST_F(MiJiTest, OneClickAsksFirstPaysFiftyIngotsAndMakesTheManual) {
    // 100 seconds have passed, so the synthesis still runs and one-click is allowed.
    MiJiUI* page = open(-1, "[0, [[0, 14009, 100000], 100100]]");
    MiJiHeChengUI* panel = page->getHeCheng();
    ASSERT_TRUE(panel->getYijianButton()->getEnable());
    // The press asks for confirmation first; the test then calls the dialog's callback itself,
    // with 0 for yes and 1 for cancel.
    panel->yijianshoubaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_NE(g_dialogs->getWarningDialog(), nullptr);

    // Cancel does nothing; 49 ingots open the top-up offer instead of sending.
    panel->onYijianShoubaoQueren(CJSONUtil::ArrayFromJSONString("[1]"));
    EXPECT_EQ(count("CO.YIJIAN_HECHENG"), 0);
    // One ingot short of the price of 50.
    user->setValue(2, 49);
    panel->onYijianShoubaoQueren(CJSONUtil::ArrayFromJSONString("[0]"));
    EXPECT_EQ(count("CO.YIJIAN_HECHENG"), 0);
    EXPECT_NE(g_dialogs->getChargeTipsUI(), nullptr);

    user->setValue(2, 880);
    panel->onYijianShoubaoQueren(CJSONUtil::ArrayFromJSONString("[0]"));
    EXPECT_EQ(lastSent("CO.YIJIAN_HECHENG")->params, "[14009]");
    // An error code floats its text and changes nothing; so does a success without a card.
    testing_support::LogCapture quiet;
    // All three replies go to the one request sent above, which stays recorded after an answer.
    ASSERT_TRUE(answer("CO.YIJIAN_HECHENG", "[18]"));
    EXPECT_TRUE(floated("tqd_147"));
    ASSERT_TRUE(answer("CO.YIJIAN_HECHENG", "[0, [2, -50, 830, 0]]"));
    EXPECT_TRUE(floated("tqd_556"));
    EXPECT_EQ(user->getValue(2), 880);
    // After both failures the synthesis goes on and the ingots are unchanged.
    EXPECT_NE(panel->getCountdown(), nullptr);

    events->watch({"resChanged"});
    ASSERT_TRUE(answer("CO.YIJIAN_HECHENG", madeReply(true)));
    EXPECT_EQ(user->getValue(2), 830);
    EXPECT_EQ(events->names, (std::vector<std::string>{"resChanged"}));
    EXPECT_NE(user->getUserCardData()->get_CardInfoByUserCardId(1301), nullptr);
    // A made manual ends the synthesis early: the countdown goes, one-click is off and the start
    // button is back.
    EXPECT_EQ(panel->getCountdown(), nullptr);
    EXPECT_FALSE(panel->getYijianButton()->getEnable());
    EXPECT_TRUE(panel->getHechengButton()->isVisible());
    EXPECT_NE(panel->getArmature(), nullptr);
}

TEST_F(MiJiTest, TheOwnedCellCountsCopiesOfItsManualAndTapsOpenTheDetail) {
    // Two cards of 14009 and one of 14001, owned before the page opens; the third must not count,
    // so the cell reads 2.
    own(cardPacket(5001, 9, 14009));
    own(cardPacket(5002, 9, 14009));
    own(cardPacket(5003, 9, 14001));
    MiJiUI* page = open(-1);
    MiJiYongYouUI* cell = page->getHeCheng()->getYongYou();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getCountLabel()->getString(), "2");
    events->watch({CardDetaiEvent::SHOW_CARDDETAILUI});
    tapLayer(cell);
    ASSERT_EQ(events->names.size(), 1u);
    EXPECT_EQ(engine::as<SysBookInfo>(events->payloads[0]->objectAt(0))->getId(), 14009);
}

}  // namespace
}  // namespace miji_test
