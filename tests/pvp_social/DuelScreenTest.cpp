/*
 * Drives the duel and snatch screens inside a running main screen, feeding them events and server
 * replies by hand. A row event opens a preview, its attack button leads to a check reply, an
 * accepted check starts the fight, and a settle reply applies coins and prizes. What the screens
 * hand to the hub goes through DuelLinks, where recording hooks write the calls into the static
 * lists of Asked. The tests share those lists, so the fixture clears them before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserFormationData.h"
#include "data/UserRankInfo.h"
#include "data/UserResData.h"
#include "engine/widget/EditBox.h"
#include "net/CTimedRpcContainer.h"
#include "pvp_social/BiWuJieGuoYuLanUI.h"
#include "pvp_social/BiWuListItemUI.h"
#include "pvp_social/BiWuListUI.h"
#include "pvp_social/BiWuShengLiUI.h"
#include "pvp_social/BiWuShiBaiUI.h"
#include "pvp_social/BiWuSouSuoKuangUI.h"
#include "pvp_social/BiWuTopBar.h"
#include "pvp_social/BiWuUI.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRules.h"
#include "pvp_social/DuoJingListItemUi.h"
#include "pvp_social/DuoJingTagUI.h"
#include "pvp_social/DuoJingUI.h"
#include "shell/MainScreenFixture.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using main_screen_testing::MainScreenTest;

constexpr int kCoins = 1;

/// What the screens asked of the hub, recorded instead of done.
struct Asked {
    static inline std::vector<std::string> calls;
    static inline std::vector<int> values;
    static void clear() {
        calls.clear();
        values.clear();
    }
};

DuelLinks::Hooks recordingLinks() {
    DuelLinks::Hooks hooks;
    // The type goes in before the first data entry, so a fight of type 3 against player 20041
    // reads {3, 20041}.
    hooks.showFight = [](WQLayer*, int type, engine::Array* data, engine::Object*, engine::SelCallFuncO,
                         engine::Object*) {
        Asked::calls.push_back("fight");
        Asked::values.push_back(type);
        Asked::values.push_back(ArrayFactory::getInt(data, 0));
    };
    hooks.hideFight = [] { Asked::calls.push_back("hideFight"); };
    hooks.showReport = [](int id, WQLayer*) {
        Asked::calls.push_back("report");
        Asked::values.push_back(id);
    };
    hooks.hideReport = [] {};
    hooks.showCardReward = [](int kind, int id, int, int, engine::Object*, engine::SelCallFuncO, engine::Object*,
                              engine::SelCallFuncO, WQLayer*, engine::Object*) {
        Asked::calls.push_back("cardReward");
        Asked::values.push_back(kind);
        Asked::values.push_back(id);
    };
    hooks.hideCardReward = [] { Asked::calls.push_back("hideCardReward"); };
    hooks.showEnhance = [](WQLayer*) { Asked::calls.push_back("enhance"); };
    hooks.showLevelUp = [](int, int) { Asked::calls.push_back("levelUp"); };
    hooks.refreshManuals = [](WQLayer*, int part, int won) {
        Asked::calls.push_back("manuals");
        Asked::values.push_back(part);
        Asked::values.push_back(won);
    };
    return hooks;
}

class DuelScreenTest : public MainScreenTest {
protected:
    // The hooks go in after startGame, so they are the ones in force when the test body begins,
    // and the lists are cleared last so that nothing from the start-up counts.
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
        DuelLinks::install(recordingLinks());
        Asked::clear();
    }
    // An empty set of hooks replaces the recording ones before the base class takes the game down,
    // so its teardown records nothing.
    void TearDown() override {
        DuelLinks::install({});
        Asked::clear();
        MainScreenTest::TearDown();
    }
    static engine::Array* json(const std::string& text) { return CJSONUtil::ArrayFromJSONString(text); }
    // Eighteen slots: the id is slot 0, the level slot 8, the name slot 11 and the worth slot 14,
    // the one a snatch must not change.
    static UserRankInfo* opponent(int id, int level = 20, int worth = 300) {
        UserRankInfo* record = UserRankInfo::create();
        record->loadFromPack(json("[" + std::to_string(id) + ", 260, 210, 220, 180, 0, 0, 0, " + std::to_string(level) +
                                  ", 260, 220, \"Mu Bai\", 10003, 0, " + std::to_string(worth) + ", 12, 0, \"\"]"));
        return record;
    }
    static int coins() { return GlobalData::user->getValue(kCoins); }
    /// Opens the preview against `record` through the row event and presses attack.
    static void previewAndAttack(DuelScreen* screen, UserRankInfo* record, const std::string& rowEvent) {
        WQEvent::dispatchEvent(WQEvent::create(rowEvent, engine::Array::createWith({record})));
        // A failed ASSERT leaves this helper and not the test, so the caller would go on without
        // the attack having been pressed.
        ASSERT_NE(screen->getPreview(), nullptr);
        screen->getPreview()->onAttack(nullptr, engine::ControlEvent::kTouchUpInside);
    }
    /// The settle reply: [outcome, exchange, experience packet, inner energy, prize].
    static engine::Array* settle(int outcome, int newCoins, const std::string& prize) {
        // The new coins are a total and not a gain: a win of 410 is sent as the coins held before
        // plus 410. The prize is pasted in as JSON, so "null" means no prize.
        return json("[" + std::to_string(outcome) + ", [1, 0, " + std::to_string(newCoins) +
                    ", 0], [0, 6, [0, 22, 4336, 0, 0, 35, 28, 4400, 60, 0], [96, 164, 360, 200, 3], [13, 28, 1800, "
                    "900, 1]], [13, 28, 1800, 900, 1], " +
                    prize + "]");
    }
    BiWuUI* openDuel() {
        BiWuUI* screen = BiWuUI::create(0);
        hub()->addChild(screen);
        frames(1);
        return screen;
    }
    // With a null back layer setBackUI is not called, which is enough for tests that do not leave
    // the screen.
    DuoJingUI* openSnatch(WQLayer* back) {
        UserBookpartInfo* fragment = UserBookpartInfo::create();
        fragment->loadFromPacket(json("[14002, 2, 0]"));
        DuoJingUI* screen = DuoJingUI::create(fragment);
        if (back) screen->setBackUI(back, false);
        hub()->addChild(screen);
        frames(1);
        return screen;
    }
};

// --- the hub's handshake ---------------------------------------------------------------------------

TEST_F(DuelScreenTest, TheDuelScreenIsShownAfterAFailedListAndGivenUpAfterATimeOut) {
    DuelLinks::install({});  // the hub's own
    hub()->showBiWuUI(0, nullptr);
    auto* page = dynamic_cast<BiWuUI*>(hub()->getPanel(MainUI::BIWU));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(masked());
    // A refused list is shown as refused, and the screen still becomes ready.
    page->getList()->onFirstListReply(json("[7]"));
    frames(1);
    EXPECT_TRUE(shown(page));
    // The mask is up from the opening until the list has answered. A refused answer has to lower
    // it as well, or the player would stay locked out.
    EXPECT_FALSE(masked());
    EXPECT_TRUE(showsText(text(BiWuListUI::ERROR_TID)));

    // A list request that times out: the hub gives the screen up and lowers the mask.
    hub()->showBiWuUI(0, nullptr);
    // The reference is weak, so the test does not itself keep the page alive and can see it
    // destroyed.
    const engine::WeakRef<engine::Node> second(hub()->getPanel(MainUI::BIWU));
    ASSERT_TRUE(masked());
    engine::NotificationCenter::getInstance()->postNotification(CTimedRpcContainer::TIMEOUT);
    frames(1);
    // Releases waiting in the autorelease pool have to happen first, or the page might still exist
    // when it is checked below.
    engine::drainAutoreleasePool();
    EXPECT_FALSE(masked());
    EXPECT_EQ(hub()->getPanel(MainUI::BIWU), nullptr);
    EXPECT_TRUE(gone(second.get()));
}

TEST_F(DuelScreenTest, TheTopBarAddsTheHerosAttackBonusToTheFormationsRange) {
    BiWuUI* duel = openDuel();
    const UserFormationData* formations = GlobalData::user->getUserFormationData();
    engine::Array* range = formations->getUserFormationDataFightValue(formations->getUserFormationData(1));
    const int bonus = GlobalData::user->getUserZhuJiaoData()->getAttackBonus();  // hero element 5
    // A bonus of 0 would let the comparison pass without any addition being made, so the expected
    // 35 is pinned first.
    ASSERT_EQ(bonus, 35);
    // Both ends of the range move by the same bonus: a formation range of 100 to 120 would read
    // "135-155".
    const std::string shown = std::to_string(ArrayFactory::getInt(range, 0) + bonus) + "-" +
                              std::to_string(ArrayFactory::getInt(range, 1) + bonus);
    EXPECT_NE(engine::SceneDriver::findLabel(duel->getTopBar(), shown, true), nullptr) << shown;
}

// --- the search box -------------------------------------------------------------------------------

/// A bar of its own, as the courtship and social bars are: counts what reaches the dispatch.
class CountingSearchBox : public BiWuSouSuoKuangUI {
public:
    static CountingSearchBox* create() {
        auto* box = new CountingSearchBox();
        box->valueinit(1, 2);
        return finishCreate(box);
    }
    // Reached only by text the base class lets through, so the length of the list tells a pass
    // from a refusal.
    void dispathHandler() override { dispatched.push_back(getText()); }
    std::vector<std::string> dispatched;
};

// Blanks count as text, case matters in the own name, and part of a name will do. Hence three
// blanks and "lin feng" pass while "Lin Feng" is refused.
TEST_F(DuelScreenTest, TheSearchBoxRefusesOnlyAnEmptyTextAndTheExactOwnName) {
    CountingSearchBox* box = CountingSearchBox::create();
    hub()->addChild(box);
    struct Case {
        const char* typed;
        bool passes;
        const char* refusal;
    } const cases[] = {
        {"", false, BiWuSouSuoKuangUI::EMPTY_TID},
        {"   ", true, nullptr},
        {"Lin Feng", false, BiWuSouSuoKuangUI::OWN_NAME_TID},
        {"lin feng", true, nullptr},
        {"Mu", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        box->dispatched.clear();
        box->setText(c.typed);
        box->searchHandler(nullptr, engine::ControlEvent::kTouchUpInside);
        EXPECT_EQ(box->dispatched.size(), c.passes ? 1U : 0U);
        if (c.refusal) {
            frames(1);
            EXPECT_TRUE(showsText(text(c.refusal)));
        }
    }
    EXPECT_EQ(box->getA(), 1);
    EXPECT_EQ(box->getB(), 2);
}

// Goes through a tap on the scene, unlike the cases above that call the handler: a text field
// lying over the button would take the touch and leave the list empty.
TEST_F(DuelScreenTest, TheSearchButtonOnTheTextBoxTakesTheTap) {
    CountingSearchBox* box = CountingSearchBox::create();
    box->setxas3(1);
    box->setyas3(218);
    hub()->addChild(box);
    frames(1);
    box->setText("Mu");
    engine::SceneDriver::tapNode(box->getSearchButton());
    frames(1);
    EXPECT_EQ(box->dispatched, std::vector<std::string>{"Mu"});
}

// --- popups and fights -------------------------------------------------------------------------

TEST_F(DuelScreenTest, EachScreenActsOnlyOnThePopupItOpened) {
    BiWuUI* duel = openDuel();
    DuoJingUI* snatch = openSnatch(nullptr);
    UserRankInfo* record = opponent(20041);
    // Both screens are on the hub when this is broadcast, but the event name for duel rows
    // concerns the duel screen alone.
    WQEvent::dispatchEvent(WQEvent::create(BiWuListItemUI::BIWU, engine::Array::createWith({record})));
    ASSERT_NE(duel->getPreview(), nullptr);
    EXPECT_EQ(snatch->getPreview(), nullptr);
    // The duel's preview posts its attack: the snatching screen, listening to the same name,
    // neither closes a preview nor sends a check.
    duel->getPreview()->onAttack(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(duel->getPreview(), nullptr);
    EXPECT_NE(duel->getEstimate(), nullptr);
    EXPECT_EQ(snatch->getEstimate(), nullptr);
}

TEST_F(DuelScreenTest, AnAllowedFightStartsOnceAndOnlyAgainstARealPlayer) {
    BiWuUI* duel = openDuel();
    previewAndAttack(duel, opponent(20041), BiWuListItemUI::BIWU);
    // The reply is a text, then two flags. A fight needs the exact allowed text and both flags at
    // 0.
    duel->onCheckReply(json(std::string("[\"") + duel_rules::FIGHT_ALLOWED_TEXT + "\", 0, 0]"));
    ASSERT_EQ(Asked::calls, std::vector<std::string>{"fight"});
    EXPECT_EQ(Asked::values, (std::vector<int>{3, 20041}));

    // Refusals: the server's own text, flag A, flag B, and a reply without its flags.
    Asked::clear();
    duel->onCheckReply(json("[\"Rest first.\", 0, 0]"));
    duel->onCheckReply(json(std::string("[\"") + duel_rules::FIGHT_ALLOWED_TEXT + "\", 1, 0]"));
    duel->onCheckReply(json(std::string("[\"") + duel_rules::FIGHT_ALLOWED_TEXT + "\", 0, 1]"));
    // Missing flags count as a refusal and not as 0.
    duel->onCheckReply(json(std::string("[\"") + duel_rules::FIGHT_ALLOWED_TEXT + "\"]"));
    frames(1);
    EXPECT_TRUE(Asked::calls.empty());
    EXPECT_TRUE(showsText("Rest first."));
    EXPECT_TRUE(showsText(text("tqd_434")));
    EXPECT_TRUE(showsText(text("tqd_435")));

    // An opponent without a player id gets no fight.
    BiWuUI* other = openDuel();
    previewAndAttack(other, opponent(0), BiWuListItemUI::BIWU);
    other->onCheckReply(json(std::string("[\"") + duel_rules::FIGHT_ALLOWED_TEXT + "\", 0, 0]"));
    EXPECT_TRUE(Asked::calls.empty());
}

TEST_F(DuelScreenTest, AResultOtherThanWonOrLostIsNotSettled) {
    BiWuUI* duel = openDuel();
    previewAndAttack(duel, opponent(20041), BiWuListItemUI::BIWU);
    Asked::clear();
    // Outcome 1 is a win and 0 a loss. With 2 the fight view is closed and nothing more is opened.
    duel->callBackFunc(json("[2, null]"));
    EXPECT_EQ(Asked::calls, std::vector<std::string>{"hideFight"});
    EXPECT_EQ(duel->getResultPopup(), nullptr);
}

// The prize decides which way a win goes. A card joins the player's cards and the reward view
// opens through the hook, kind 1 with card id 2151; without one the screen opens its own victory
// popup. A loss gives the defeat popup.
TEST_F(DuelScreenTest, ADuelWonWithACardOpensTheCardRewardElseTheVictoryPopup) {
    BiWuUI* duel = openDuel();
    previewAndAttack(duel, opponent(20042), BiWuListItemUI::BIWU);
    const int before = coins();
    duel->onSettleReply(settle(1, before + 410, "[0, 2151, 1, 0, 0, 0, 5, 10006, 150, 190, 110, 140, 1, 3]"));
    EXPECT_EQ(coins(), before + 410);
    ASSERT_EQ(Asked::calls, std::vector<std::string>{"cardReward"});
    EXPECT_EQ(Asked::values, (std::vector<int>{1, 2151}));
    EXPECT_NE(GlobalData::user->getUserCardData()->get_CardInfoByUserCardId(2151), nullptr);
    EXPECT_EQ(duel->getResultPopup(), nullptr);

    Asked::clear();
    duel->onSettleReply(settle(1, before + 820, "null"));
    EXPECT_NE(dynamic_cast<BiWuShengLiUI*>(duel->getResultPopup()), nullptr);
    duel->onSettleReply(settle(0, before, "null"));
    EXPECT_NE(dynamic_cast<BiWuShiBaiUI*>(duel->getResultPopup()), nullptr);
    EXPECT_TRUE(Asked::calls.empty());
}

TEST_F(DuelScreenTest, ASettleWithoutItsRecordsAppliesNothing) {
    BiWuUI* duel = openDuel();
    DuoJingUI* snatch = openSnatch(nullptr);
    previewAndAttack(duel, opponent(20041), BiWuListItemUI::BIWU);
    const int before = coins();
    for (DuelScreen* screen : {static_cast<DuelScreen*>(duel), static_cast<DuelScreen*>(snatch)}) {
        screen->onSettleReply(json("[1]"));
        // The last packet here is complete, but the exchange is null and the experience packet is
        // short. Nothing from such a reply may be applied in part, so the coins stay as they were.
        screen->onSettleReply(json("[1, null, [0, 6], [13, 28, 1800, 900, 1], null]"));
        EXPECT_EQ(screen->getResultPopup(), nullptr);
    }
    frames(1);
    EXPECT_EQ(coins(), before);
    EXPECT_TRUE(showsText(text("tqd_436")));
    EXPECT_TRUE(Asked::calls.empty());
}

TEST_F(DuelScreenTest, TwoFragmentsSnatchedAreReportedWhenThePlayerLeaves) {
    WQLayer* manuals = WQLayer::create();
    hub()->addChild(manuals);
    DuoJingUI* snatch = openSnatch(manuals);
    UserRankInfo* holder = opponent(20047);
    for (int count : {1, 2}) {
        previewAndAttack(snatch, holder, DuoJingListItemUi::DUOJING);
        // Sending the current coins back as the new total keeps these wins free of coin changes.
        snatch->onSettleReply(settle(1, coins(), "[14002, 2, " + std::to_string(count) + "]"));
    }
    // Each win adds one. Summing the counts sent, 1 and 2, would give 3.
    EXPECT_EQ(snatch->getWonCount(), 2);
    EXPECT_EQ(Asked::calls, (std::vector<std::string>{"cardReward", "cardReward"}));
    EXPECT_EQ(Asked::values, (std::vector<int>{3, 14002, 3, 14002}));
    Asked::clear();
    // Leaving is what triggers the report, one call for both wins: part 2, then a count of 2.
    snatch->onBackBarClicked(nullptr);
    EXPECT_EQ(Asked::calls, std::vector<std::string>{"manuals"});
    EXPECT_EQ(Asked::values, (std::vector<int>{2, 2}));
}

TEST_F(DuelScreenTest, ASnatchPreviewShowsNoCoinsAndTheFragment) {
    DuoJingUI* snatch = openSnatch(nullptr);
    UserRankInfo* holder = opponent(20047, 19, 280);
    WQEvent::dispatchEvent(WQEvent::create(DuoJingListItemUi::DUOJING, engine::Array::createWith({holder})));
    BiWuJieGuoYuLanUI* preview = snatch->getPreview();
    ASSERT_NE(preview, nullptr);
    // The holder is worth 280 in a duel, so "+0" shows that the mode suppresses the coins in the
    // display and not in the record.
    EXPECT_EQ(preview->getWinCoinsLabel()->getString(), "+0");
    EXPECT_EQ(preview->getModeLine()->getString(), text("tqd_426") + snatch->getTag()->getText());
    EXPECT_EQ(holder->getInt(14), 280);
}

}  // namespace
