// The formation roads over loopback: the sample player signs in against the stand-in servers
// and puts cards in, takes equipment out and looks at other players' formations.
#include <gtest/gtest.h>

#include <filesystem>
#include <type_traits>

#include "MainScreenFixture.h"
#include "ShellFixture.h"
#include "cards/FormHeroList.h"
#include "cards/FormationPanel.h"
#include "cards/FormationUI.h"
#include "cards/FormationViewDlgUI.h"
#include "cards/FormationViewUI.h"
#include "cards/IconCardUI.h"
#include "cards/OtherFormHeroList.h"
#include "cards/SelFormationTypeUI.h"
#include "core/CJSONUtil.h"
#include "core/ErrorStringUtil.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "shell/MainUI.h"
#include "ui/BackBarUI.h"
#include "ui/List.h"
#include "ui/WQButton.h"

namespace {

using shell_testing::ShellTest;

// Signs a sample player in for each test and works against the loopback servers, so a test covers
// the whole way from the player's choice through the request and its reply to the changed data and
// the reopened view. Replies take frames to arrive: a test must wait with answered() or runUntil()
// before it reads the result.
class MainUIFormationTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        {
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();  // the cards' rows: what is a hero, what a recruit
        }
        startRoot();
        ASSERT_TRUE(enterGame("wanderer", "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        // The chat's login call raises the mask after every login: taps wait for its answer.
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
        frames(2);
    }
    // Looks the slot up afresh on each call, so a check made after a reply reads the data as it
    // stands then and not a pointer taken before it.
    static UserFormationUnit* slot(int formation, int position) {
        return GlobalData::user->getUserFormationData()->getUserFormationByPos(formation, position);
    }
    static UserCardInfo* card(int id) { return GlobalData::user->getUserCardData()->get_CardInfoByUserCardId(id); }
    /// What the bag answers when the player picks `cardId` for the slot.
    static void pick(int kind, int cardId, UserFormationUnit* unit) {
        // The answer has two parts: a list of the picked card ids, then the kind and the slot.
        // Picking hero 1202 for a slot gives [[1202],[5,slot]].
        engine::Array* answer =
            engine::Array::createWith({engine::Array::createWith({engine::Integer::create(cardId)}),
                                       engine::Array::createWith({engine::Integer::create(kind), unit})});
        MainUI::current()->upFormationCallBack(answer);
    }
    /// Runs until the game-data server has answered `n` requests of `command`.
    bool answered(const std::string& command, int n) {
        // The count runs from the start of the test, so n is a total: the second request of a
        // command is awaited with 2. The mask must be down as well, because the request is counted
        // while the screen may still be blocked.
        return runUntil([&] { return gameRequests(command) >= n && !masked(); });
    }
    std::string lastParams(const std::string& command) const {
        std::string params;
        // Each match overwrites the one before, which leaves the parameters of the latest request.
        // The result is empty if the command was not sent.
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) params = request.paramsJson;
        return params;
    }
    /// Lets the floating messages go.
    static void quiet() { engine::Director::getInstance()->advance(3.0); }
    static FormationViewUI* view() {
        return dynamic_cast<FormationViewUI*>(MainUI::current()->getPanel(MainUI::FORMATION_VIEW));
    }
};

TEST_F(MainUIFormationTest, AHeroGoesInWithItsLinesAndTheServersRefusalsShowTheirTexts) {
    const std::string up = "FO.UPTOFORMATION";
    // Ye Wuhen into the empty third slot of formation 1.
    pick(5, 1202, slot(1, 3));
    ASSERT_TRUE(answered(up, 1));
    // The first four values are the kind, the card id, the formation and the position, taken from
    // the bag's answer and from the slot it carried.
    EXPECT_EQ(lastParams(up), "[5,1202,1,3,0]");
    frames(2);
    EXPECT_TRUE(runUntil([&] {
        return floated(text("tqd_532") + "+175\n" + text("tqd_533") + "+196\n" + text("tqd_536") + "2" +
                       text("tqd_537"));
    }));
    // The reply must show in three places: the slot holds the hero, the card is marked as used in
    // the attack formation, and the view has opened at the filled position.
    ASSERT_NE(slot(1, 3), nullptr);
    EXPECT_EQ(slot(1, 3)->getHeroUserCardId(), 1202);
    EXPECT_EQ(card(1202)->getInAttackFormation(), 1);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getPosition(), 3);
    quiet();

    // The same hero again: nothing changes, no lines.
    pick(5, 1202, slot(1, 3));
    ASSERT_TRUE(answered(up, 2));
    frames(3);
    // This works only because quiet() has let the first message run out. A label left over from
    // the first placement would be found here and fail the check.
    EXPECT_FALSE(engine::SceneDriver::findLabel(engine::SceneDriver::root(), text("tqd_532")));
    // In another slot of the same formation: 45.
    pick(5, 1202, slot(1, 4));
    ASSERT_TRUE(answered(up, 3));
    EXPECT_TRUE(runUntil([&] { return floated(text("tqd_539")); }));
    // A refusal must leave the data alone: the fourth slot is still empty, although the request
    // named it.
    EXPECT_EQ(slot(1, 4)->getHeroUserCardId(), 0);
    quiet();
    // Not a recruit: refused here, nothing sent.
    pick(5, 1201, slot(1, 4));
    frames(2);
    EXPECT_TRUE(floated(text("tqd_531")));
    // The total stays at 3: the first placement, the repeat and the try in another slot. The
    // refused card 1201 added none, so the refusal was decided before anything was sent.
    EXPECT_EQ(gameRequests(up), 3);
}

TEST_F(MainUIFormationTest, ArmourGoesInAndTheViewTakesItOutAgain) {
    // The card and its row in the card table are checked first, so that missing sample data fails
    // here and not somewhere inside the placement.
    ASSERT_NE(card(1204), nullptr);
    ASSERT_NE(card(1204)->getCardInfo(), nullptr);
    ASSERT_NE(slot(1, 2), nullptr);
    pick(7, 1204, slot(1, 2));
    ASSERT_TRUE(answered("FO.UPTOFORMATION", 1));
    EXPECT_EQ(slot(1, 2)->getArmourUserCardId(), 1204);
    EXPECT_EQ(card(1204)->getInAttackFormation(), 1);
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->getPosition(), 2);
    // The detail's unequip: its argument carries the detail's return layer too.
    view()->onUnequip(engine::Array::createWith(
        {engine::Integer::create(7), engine::Integer::create(1204), static_cast<engine::Object*>(view())}));
    ASSERT_TRUE(answered("FO.XIEXIA_ITEM", 1));
    // The detail supplies only the kind 7 and the card 1204; formation 1 and position 2 come from
    // the view it was opened from. The layer passed as the third element must not reach the
    // request.
    EXPECT_EQ(lastParams("FO.XIEXIA_ITEM"), "[7,1204,1,2]");
    frames(2);
    EXPECT_EQ(card(1204)->getInAttackFormation(), 0);
    EXPECT_EQ(slot(1, 2)->getArmourUserCardId(), 0);
    ASSERT_NE(view(), nullptr) << "the view opens again";
    EXPECT_EQ(view()->getPosition(), 2);
    // The reopened view must hold the slot that the player's data holds now, or it would go on
    // showing the armour that was taken out.
    EXPECT_EQ(view()->getSlot(), slot(1, 2));
}

TEST_F(MainUIFormationTest, AnotherPlayersFormationAndTheChooser) {
    MainDialog* dialogs = MainDialog::current();
    ASSERT_NE(dialogs, nullptr);
    // The chooser refuses the defence formation when it is not allowed.
    dialogs->showSelFormationTypeUI(20002, false, nullptr);
    SelFormationTypeUI* chooser = dialogs->getSelFormationTypeUI();
    ASSERT_NE(chooser, nullptr);
    engine::SceneDriver::tapNode(chooser->getDefenceButton());
    frames(2);
    EXPECT_TRUE(floated(text("tqd_500") + "20" + text("tqd_78")));
    // The refused tap has no other effect: no formation opens, and the same chooser stays up for
    // the next tap.
    EXPECT_EQ(dialogs->getFormationViewDlgUI(), nullptr);
    EXPECT_EQ(dialogs->getSelFormationTypeUI(), chooser);
    engine::SceneDriver::tapNode(chooser->getAttackButton());
    EXPECT_EQ(dialogs->getSelFormationTypeUI(), nullptr);
    FormationViewDlgUI* other = dialogs->getFormationViewDlgUI();
    ASSERT_NE(other, nullptr);
    // The view opens at once, but its content comes with the reply. The hero strip is therefore
    // awaited before anything in it is read.
    ASSERT_TRUE(answered("FO.GETPLAYFORMATIONDATA", 1));
    EXPECT_EQ(lastParams("FO.GETPLAYFORMATIONDATA"), "[20002,1]");
    ASSERT_TRUE(runUntil([&] { return other->getHeroStrip() != nullptr; }));
    EXPECT_EQ(other->getSlots()->count(), 3u);
    // Three slots arrive and one has no hero, so the strip has two icons. An index into the strip
    // is not an index into the slots.
    EXPECT_EQ(other->getHeroStrip()->getIcons()->count(), 2u) << "the empty slot is left out";
    EXPECT_EQ(other->getHeroCardId(), 81001);
    frames(3);
    // The picture goes into a screens folder beside the asset root. The folder is created when it
    // does not exist, and creating it again does no harm.
    const std::filesystem::path folder =
        std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens" / "formation";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SceneDriver::saveScreenshot((folder / "another-players-formation.png").string()));

    // Nobody of that id: only the back bar.
    dialogs->showFormationViewDlgUI(99999, 1, nullptr);
    FormationViewDlgUI* nobody = dialogs->getFormationViewDlgUI();
    ASSERT_TRUE(answered("FO.GETPLAYFORMATIONDATA", 2));
    frames(2);
    // With no formation to show, the view must still open with its back bar, since that is the
    // player's way out of it.
    EXPECT_EQ(nobody->getBigCard(), nullptr);
    EXPECT_NE(nobody->getBackBar(), nullptr);
    dialogs->cleanAllDialog();
    EXPECT_EQ(dialogs->getFormationViewDlgUI(), nullptr);
}

}  // namespace

// The hub's side of the formations on the sample player's state, without servers.
namespace {

using main_screen_testing::MainScreenTest;

// Runs the same routes without a server: a test hands the reply to the hub itself, which makes it
// possible to feed in broken ones.
class MainUIFormationRoutesTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
    }
    // Counts the screens in the whole node tree instead of asking the hub, which knows one node
    // per panel. A second screen that the hub had lost track of would still be counted.
    [[nodiscard]] std::size_t formationScreens() const {
        return engine::SceneDriver::findAll(root, [](engine::Node* n) { return engine::as<FormationUI>(n) != nullptr; })
            .size();
    }
    static UserFormationUnit* slot(int formation, int position) {
        return GlobalData::user->getUserFormationData()->getUserFormationByPos(formation, position);
    }
};

TEST_F(MainUIFormationRoutesTest, OneFormationScreenPerTapWhileItIsPreparedOrOpen) {
    // The info bar's hero icon: the hub and the bar both route it.
    WQEvent::dispatchEvent(WQEvent::create(IconCardUI::DISPATCH_FORMATIONLISTUI, engine::Array::create()));
    EXPECT_EQ(formationScreens(), 1u);
    // The mask stays up until the screen reports that it is ready, one frame later. The next event
    // is sent within that gap to show that a second tap does not start a second screen.
    EXPECT_TRUE(masked());
    WQEvent::dispatchEvent(WQEvent::create(IconCardUI::DISPATCH_FORMATIONVIEWUI, engine::Array::create()));
    EXPECT_EQ(formationScreens(), 1u) << "while it is being prepared";
    frames(2);
    EXPECT_FALSE(masked()) << "its init-OK came on the next frame";
    engine::Node* open = hub()->getPanel(MainUI::FORMATION);
    ASSERT_NE(open, nullptr);
    // Hidden by hand, so that the call below has to bring back the existing node. The same address
    // and a visible node together show that it was reused.
    open->setVisible(false);
    hub()->goZhenrong(true);
    EXPECT_EQ(hub()->getPanel(MainUI::FORMATION), open);
    EXPECT_TRUE(shown(open));
    EXPECT_FALSE(masked());
    EXPECT_EQ(toolBar()->getSelectedIndex(), 1);
}

TEST_F(MainUIFormationRoutesTest, APlacementReplyLackingWhatItReadsChangesNothing) {
    const std::string slots =
        "[[0, 1, 1, 1001, 0, 0, 0, 0, 10004, 1, 2, 3, 4, [1], null], [0, 2, 1, 1002, 0, 0, 0, 0, 10002, 1, 2, 3, 4, "
        "[1], null], [0, 3, 1, 1202, 0, 0, 0, 0, 10012, 165, 185, 130, 145, [1, 1], null]]";
    const char* flags = R"({"isatk": 1, "isdef": 0})";
    // After the leading code, a reply gives the formation, the position, the card put in and the
    // card taken out at places 3 to 6, then the slots and the flags by card. The first case stops
    // before the slots; each later one spoils a single thing, so a hub that skips one of the
    // checks fails on the line traced for it.
    const std::string replies[] = {
        "[0, 0, 1, 3, 1202, 0]",                                    // no slots
        "[0, 0, 1, 3, 1202, 0, " + slots + "]",                     // no flags
        "[0, 0, 1, 3, 1202, 0, " + slots + R"(, {"isatk": 1}])",    // half the flags
        "[0, 0, 1, 3, 1202, 1001, " + slots + ", " + flags + "]",   // the card out has none
        "[0, 0, \"1\", 3, 1202, 0, " + slots + ", " + flags + "]",  // a formation of text
    };
    // A weak reference, so the test does not itself keep the old store alive. If a broken reply
    // made the hub swap the store, the user's pointer and this one would no longer agree.
    engine::WeakRef<UserFormationData> store(GlobalData::user->getUserFormationData());
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply);
        hub()->onUpFormation(CJSONUtil::ArrayFromJSONString(reply));
        frames(1);
        EXPECT_EQ(GlobalData::user->getUserFormationData(), store.get());
        ASSERT_NE(slot(1, 3), nullptr);
        EXPECT_EQ(slot(1, 3)->getHeroUserCardId(), 0);
        EXPECT_TRUE(showsText(text("tqd_134")));
        EXPECT_EQ(hub()->getPanel(MainUI::FORMATION_VIEW), nullptr);
        // Lets the message run out before the next reply. Otherwise the text from this round could
        // satisfy the check in the following one.
        engine::Director::getInstance()->advance(2.0);
    }
    // The same reply whole is taken.
    hub()->onUpFormation(CJSONUtil::ArrayFromJSONString("[0, 0, 1, 3, 1202, 0, " + slots + ", " + flags + "]"));
    ASSERT_NE(slot(1, 3), nullptr);
    EXPECT_EQ(slot(1, 3)->getHeroUserCardId(), 1202);
    EXPECT_NE(hub()->getPanel(MainUI::FORMATION_VIEW), nullptr);
    // Another code floats its own text.
    hub()->cleanAllUI();
    // The panels were cleared just before, so a formation view found below could only have been
    // opened by this failed reply.
    hub()->onUpFormation(CJSONUtil::ArrayFromJSONString("[8]"));
    frames(1);
    if (!ErrorStringUtil::getErrorString(8).empty()) {
        EXPECT_TRUE(showsText(ErrorStringUtil::getErrorString(8)));
    }
    EXPECT_EQ(hub()->getPanel(MainUI::FORMATION_VIEW), nullptr);
}

TEST_F(MainUIFormationRoutesTest, OnlyThePlayersOwnSlotsOpenTheBag) {
    // This slot has position 1 of formation 1, like one of the player's own, but was built from a
    // packet and holds card 81001. The position alone must not be enough for the hub to open the
    // bag.
    UserFormationUnit* theirs = UserFormationUnit::create();
    theirs->loadFromPacket(
        CJSONUtil::ArrayFromJSONString("[0, 1, 1, 81001, 0, 0, 0, 0, 10004, 1, 2, 3, 4, [1], null]"));
    hub()->upFormation(engine::Array::createWith({engine::Integer::create(6), theirs}));
    EXPECT_EQ(hub()->getPanel(MainUI::BEIBAO), nullptr);
    hub()->upFormation(engine::Array::createWith({engine::Integer::create(6), slot(1, 2)}));
    EXPECT_NE(hub()->getPanel(MainUI::BEIBAO), nullptr);
}

TEST_F(MainUIFormationRoutesTest, TheDialogHubKeepsOneChooserAndOneFormationOfAnotherPlayer) {
    MainDialog* dialogs = root->getMainDialog();
    ASSERT_NE(dialogs, nullptr);
    // Each screen is asked for twice. The second request must not leave the first screen behind in
    // the tree.
    for (int i = 0; i < 2; ++i) {
        dialogs->showSelFormationTypeUI(20002, true, nullptr);
        dialogs->showFormationViewDlgUI(20002, 1, nullptr);
    }
    // The argument is a null pointer that serves only to carry the type to look for. It is not
    // dereferenced; the type is taken from it with the pointer removed.
    auto count = [this](auto* typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        return engine::SceneDriver::findAll(root, [](engine::Node* n) { return engine::as<T>(n) != nullptr; }).size();
    };
    EXPECT_EQ(count(static_cast<SelFormationTypeUI*>(nullptr)), 1u);
    EXPECT_EQ(count(static_cast<FormationViewDlgUI*>(nullptr)), 1u);
    dialogs->cleanAllDialog();
    EXPECT_EQ(count(static_cast<SelFormationTypeUI*>(nullptr)), 0u);
    EXPECT_EQ(count(static_cast<FormationViewDlgUI*>(nullptr)), 0u);
}

}  // namespace

namespace {

TEST_F(MainUIFormationRoutesTest, BackFromThePositionViewTheFormationsShowTheirSlots) {
    hub()->goZhenrong(true);
    frames(2);
    auto* screen = dynamic_cast<FormationUI*>(hub()->getPanel(MainUI::FORMATION));
    ASSERT_NE(screen, nullptr);
    // Counts the attack panel's icons that are on the running stage, not the ones that merely
    // exist in its list. An icon whose cell was not put back after a return would be missing here.
    auto onStage = [screen] {
        int n = 0;
        for (std::size_t i = 0; i < screen->getAttackPanel()->getIcons()->count(); ++i)
            n += engine::as<IconCardUI>(screen->getAttackPanel()->getIcons()->objectAt(i))->isRunning() ? 1 : 0;
        return n;
    };
    const int before = onStage();
    EXPECT_GE(before, 2);
    // The first slot's icon, in its list.
    engine::SceneDriver::tapTopLeft(72, 252);
    frames(2);
    auto* view = dynamic_cast<FormationViewUI*>(hub()->getPanel(MainUI::FORMATION_VIEW));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(shown(screen));
    engine::SceneDriver::tapNode(view->getBackBar()->getBackButton());
    frames(2);
    EXPECT_TRUE(shown(screen));
    EXPECT_EQ(hub()->getPanel(MainUI::FORMATION_VIEW), nullptr);
    // Leaving the position view must put back as many slots as were on the stage before it opened.
    EXPECT_EQ(onStage(), before);
    const float y = screen->getAttackPanel()->getList()->getTable()->getContentOffset().y;
    // The expected offset is 500 less 120 for each icon. With 5 icons, for example, that is 500 -
    // 600 = -100.
    EXPECT_FLOAT_EQ(y, 500 - 120.0f * static_cast<float>(screen->getAttackPanel()->getIcons()->count()))
        << "the list still shows its first slot at the top";
}

}  // namespace
