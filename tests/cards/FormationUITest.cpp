/*
 * Checks that the formation screen turns the player's level and slot data into open, empty and
 * locked places, range bars and notifications. Cards, hero record and slots are loaded into the
 * user's data first, and the screen is created after them; when the data changes later, refresh()
 * is needed to show it. Notifications are read from the shared recorder, which is cleared before a
 * tap so that only the tap's own event remains. The hero strip and the skill list are also tested
 * alone, on the same data.
 */
#include "cards/FormationUI.h"

#include <gtest/gtest.h>

#include "CardsFixture.h"
#include "cards/FormHeroList.h"
#include "cards/FormationPanel.h"
#include "cards/HeroSkillListUIVertical.h"
#include "cards/IconCardUI.h"
#include "cards/SkillItems.h"
#include "data/SysHeroInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/platform/SceneDriver.h"
#include "ui/BattleNumberBar.h"
#include "ui/List.h"
#include "ui/WQLabel.h"

namespace {

using cards_test::cardPacket;
using testing_support::ints;

// Sets up three owned heroes; each test then picks a level and the number of slots. Call hero()
// and lineUps() before screen(), which builds from what is loaded at that moment.
class FormationUITest : public cards_test::CardsTest {
protected:
    // The base set-up runs first, since the recorder and the user's data used here come from it.
    // Heroes 1001 and 1002 go into formation 1 and hero 1003 into formation 2.
    void SetUp() override {
        CardsTest::SetUp();
        events->watch({FormationPanel::SHOWFORMATIONVIEW, FormationUI::FormUIInitOKEvent});
        own(cardPacket(1001, 5, 10004, {520, 580, 410, 450}, 22, 0, 1, 0, 2));
        own(cardPacket(1002, 5, 10002, {430, 490, 340, 380}, 18, 0, 1, 0, 2));
        own(cardPacket(1003, 5, 10003, {400, 460, 320, 360}, 15, 0, 0, 1, 1));
    }
    /// The hero record: level, attack and defence bonus.
    void hero(int level, int attackBonus = 0, int defenceBonus = 0) {
        // The level is at index 1, the attack bonus at 5 and the defence bonus at 6.
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, level, 0, 0, 0, attackBonus, defenceBonus, 0, 100, 0}));
    }
    /// Formation 1 of `attack` slots (heroes 1001 and 1002 in the first two), formation 2 of
    /// `defence` slots (hero 1003 first).
    void lineUps(int attack, int defence) {
        engine::Array* list = engine::Array::create();
        for (int p = 1; p <= attack; ++p) {
            const int heroId = p == 1 ? 1001 : p == 2 ? 1002 : 0;
            // The values grow with the position, so a sum shows which slots were counted: position
            // 1 has attack 100 to 200, position 2 has 200 to 400.
            list->add(
                slotArray(p, 1, heroId, heroId ? 10004 : 0, {100 * p, 200 * p, 50 * p, 60 * p}, ints({1, 0}), nullptr));
        }
        for (int p = 1; p <= defence; ++p)
            list->add(slotArray(p, 2, p == 1 ? 1003 : 0, p == 1 ? 10003 : 0, {10, 20, 30, 40}, ints({1}), nullptr));
        // One list carries both formations, told apart by each packet's second value. Loading
        // replaces the earlier slots, so lineUps() can be called again within a test.
        user->getUserFormationData()->loadAllFromServerData(list, 0);
    }
    FormationUI* screen() {
        FormationUI* made = FormationUI::create();
        scene->addChild(made);
        return made;
    }
    // Locked icons are recognised by their picture alone; each comparison adds 0 or 1.
    static int lockedIcons(const FormationPanel* panel) {
        int n = 0;
        for (std::size_t i = 0; i < panel->getIcons()->count(); ++i)
            n += engine::as<IconCardUI>(panel->getIcons()->objectAt(i))->getPictureName() ==
                 IconCardUI::lockedPicture(2);
        return n;
    }
};

// Levels 19 and 20 lie on either side of the step that opens the defence formation, with the
// attack side unchanged. Level 12 has four open slots and one locked icon, five in all, and names
// 15 as the next step.
TEST_F(FormationUITest, TheLevelOpensSlotsAndTheDefenceFormation) {
    struct Case {
        int level;
        int attackSlots;   // open slots the server sends at that level
        int lockedAttack;  // locked icons after them
        bool defenceOpen;
        const char* lockedHintHas;  // the locked icon's hint names the next step's level
    };
    const Case cases[] = {
        {12, 4, 1, false, "15"},
        {19, 5, 1, false, "25"},
        {20, 5, 1, true, "25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        hero(c.level);
        // Five defence slots are sent even while that formation is closed, so the locked panel
        // must come from the level and not from missing data.
        lineUps(c.attackSlots, 5);
        FormationUI* ui = screen();
        FormationPanel* attack = ui->getAttackPanel();
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->getIcons()->count(), static_cast<std::size_t>(c.attackSlots + c.lockedAttack));
        EXPECT_EQ(lockedIcons(attack), c.lockedAttack);
        // The locked icon stands behind the open slots, so it is the last one.
        auto* locked = engine::as<IconCardUI>(attack->getIcons()->lastObject());
        ASSERT_NE(locked->getHintLabel(), nullptr);
        EXPECT_NE(locked->getHintLabel()->getString().find(c.lockedHintHas), std::string::npos)
            << locked->getHintLabel()->getString();
        // Exactly one of the two panels exists, and the other getter gives null.
        if (c.defenceOpen) {
            ASSERT_NE(ui->getDefencePanel(), nullptr);
            EXPECT_EQ(ui->getLockedDefencePanel(), nullptr);
            EXPECT_EQ(ui->getDefencePanel()->getSlots()->count(), 5u);
        } else {
            EXPECT_EQ(ui->getDefencePanel(), nullptr);
            ASSERT_NE(ui->getLockedDefencePanel(), nullptr);
            EXPECT_EQ(ui->getLockedDefencePanel()->getEnterButton(), nullptr);
            EXPECT_EQ(ui->getLockedDefencePanel()->getLockedHint()->getString(), "20[tqd_495]");
        }
        // The screen goes before the next level is loaded, so each row has its own screen alone in
        // the scene.
        ui->removeFromParentAndCleanup(true);
    }
}

TEST_F(FormationUITest, TheInitOkFollowsOnTheNextFrameAndTheEnterButtonAsksForTheView) {
    hero(22);
    lineUps(3, 1);
    FormationUI* ui = screen();
    EXPECT_TRUE(events->names.empty()) << "an opener that observes after creating still hears it";
    step();
    ASSERT_EQ(events->names, (std::vector<std::string>{""})) << "a plain notification, no object";
    // Three more frames show that the notification is not repeated on each one.
    step(3);
    EXPECT_EQ(events->names.size(), 1u) << "once";
    events->clear();
    // Level 22 is past 20, so the defence panel is open and has its enter button.
    engine::SceneDriver::tapNode(ui->getDefencePanel()->getEnterButton());
    ASSERT_EQ(events->names, (std::vector<std::string>{FormationPanel::SHOWFORMATIONVIEW}));
    engine::Array* sent = events->payloads[0];
    ASSERT_EQ(sent->count(), 2u) << "no position from the enter button";
    EXPECT_EQ(engine::as<engine::Integer>(sent->objectAt(0))->getValue(), 2);
    // Compared by pointer: the payload carries the very slot held in the user's data, the first
    // one of formation 2.
    EXPECT_EQ(sent->objectAt(1), user->getUserFormationData()->getUserFormationByPos(2, 1));
}

TEST_F(FormationUITest, BarsShowTheRangesWithTheHerosBonusAndAFormationWithoutValuesShowsNone) {
    hero(22, 7, 9);
    lineUps(2, 0);
    FormationUI* ui = screen();
    // Formation 1: attack 100 + 200, 200 + 400; the hero adds 7.
    EXPECT_EQ(ui->getAttackBar()->getValue1(), "307");
    EXPECT_EQ(ui->getAttackBar()->getValue2(), "607");
    ASSERT_NE(ui->getAttackBar()->getValueLabel(), nullptr);
    // The hero's defence bonus of 9 is loaded, but a bonus without slots does not make the bar
    // show a value.
    EXPECT_EQ(ui->getDefenceBar()->getValueLabel(), nullptr) << "formation 2 gives no values";
    // A player without a hero record and no slots at all: attack counts from 0.
    user->getUserFormationData()->loadAllFromServerData(engine::Array::create(), 0);
    ui->refresh();
    // The bonus of 7 loaded above still applies, so attack shows 0 + 7 even without slots, unlike
    // defence.
    EXPECT_EQ(ui->getAttackBar()->getValue1(), "7");
    EXPECT_EQ(ui->getDefenceBar()->getValueLabel(), nullptr);
}

TEST_F(FormationUITest, TheStripHighlightsOneIconAndIgnoresAnIndexPastItsIcons) {
    hero(19);  // five open slots, one locked
    lineUps(4, 0);
    // Four slots and the locked icon behind them make five icons, at indices 0 to 4.
    FormHeroList* strip = FormHeroList::create(1, user->getUserFormationData()->getUserFormationData(1), nullptr);
    scene->addChild(strip);
    ASSERT_EQ(strip->getIcons()->count(), 5u);
    // Collects every lit index, not just the first, so an old highlight left on would show up in
    // the result.
    auto lit = [strip] {
        std::vector<int> on;
        for (std::size_t i = 0; i < strip->getIcons()->count(); ++i)
            if (engine::as<IconCardUI>(strip->getIcons()->objectAt(i))->isSel()) on.push_back(static_cast<int>(i));
        return on;
    };
    strip->setSelIndex(2);
    EXPECT_EQ(lit(), (std::vector<int>{2}));
    strip->setSelIndex(5);
    EXPECT_EQ(lit(), (std::vector<int>{2})) << "five icons: index 5 changes nothing";
    strip->setSelIndex(-1);
    EXPECT_EQ(lit(), (std::vector<int>{2}));
    // Moving from 2 to 0 has to switch the old icon off as well as the new one on.
    strip->setSelIndex(0);
    EXPECT_EQ(lit(), (std::vector<int>{0}));
    // Heroes show their slot, empty slots pick a hero, the locked one does nothing.
    EXPECT_EQ(engine::as<IconCardUI>(strip->getIcons()->objectAt(0))->getTouchMode(), 2);
    EXPECT_EQ(engine::as<IconCardUI>(strip->getIcons()->objectAt(3))->getTouchMode(), 3);
    EXPECT_EQ(engine::as<IconCardUI>(strip->getIcons()->objectAt(4))->getPictureName(), IconCardUI::lockedPicture(1));
}

// Each unlock flag must stay with its own skill. The flags 1, 1, 0 belong to 103, 199 and 104; if
// the missing 199 were dropped before pairing, 104 would take the second flag and be lit.
TEST_F(FormationUITest, AMissingSkillRowLeavesItsPlaceEmpty) {
    auto* ye = engine::as<SysHeroInfo>(SysDataConfig::getSysCardInfo(10012));
    ASSERT_NE(ye, nullptr);
    // This changes the configuration's own row, which other tests read too, so the last statement
    // takes the entry out again. Only EXPECT checks lie between, and a failing one does not skip
    // that removal.
    ye->getSkilllist()->add(engine::Integer::create(104));  // [103, 199 (no row), 104]
    own(cardPacket(1202, 5, 10012, {165, 185, 130, 145}, 20));
    UserFormationUnit* slot = unitOf(slotArray(3, 1, 1202, 10012, {}, ints({1, 1, 0}), nullptr));
    HeroSkillListUIVertical* list = HeroSkillListUIVertical::create(slot);
    scene->addChild(list);
    std::vector<float> rows;
    std::vector<bool> lit;
    for (engine::Node* child : list->getChildren())
        if (auto* item = engine::as<SkillNameItemUI>(child)) {
            rows.push_back(item->getyas3());
            lit.push_back(item->isUnlocked());
        }
    EXPECT_EQ(rows, (std::vector<float>{80, 160}));
    EXPECT_EQ(lit, (std::vector<bool>{true, false}));
    // Without the hero in the player's store: only the board.
    list->setUserFormUnitInfo(unitOf(slotArray(1, 1, 4242, 10001, {}, ints({1}), nullptr)));
    // Hero 4242 was never given to the player. The items of the previous slot must be gone as
    // well, not merely left without new ones.
    EXPECT_EQ(engine::SceneDriver::findByType<SkillNameItemUI>(list), nullptr);
    EXPECT_NE(list->getBackground(), nullptr);
    ye->getSkilllist()->removeAt(2);
}

}  // namespace

namespace {

// Adds no set-up of its own; it only gives the test below a separate suite name.
class FormationUIShownAgainTest : public FormationUITest {};

// Hiding and showing the same screen must bring its icons back without a new screen or a refresh.
TEST_F(FormationUIShownAgainTest, ShownAgainTheListsShowTheirIcons) {
    hero(22);
    lineUps(3, 1);
    FormationUI* ui = screen();
    step(2);
    // Counts icons that are running, meaning attached to the active scene. An icon that merely
    // exists in the panel's array does not count.
    auto onStage = [ui] {
        int n = 0;
        for (std::size_t i = 0; i < ui->getAttackPanel()->getIcons()->count(); ++i)
            n += engine::as<IconCardUI>(ui->getAttackPanel()->getIcons()->objectAt(i))->isRunning() ? 1 : 0;
        return n;
    };
    // At least three, for the three slots sent; a locked icon may add to that.
    EXPECT_GE(onStage(), 3);
    ui->setVisible(false);
    // A frame passes while the screen is hidden, so the hiding has taken effect before it is shown
    // again.
    step();
    ui->setVisible(true);
    step(2);
    EXPECT_GE(onStage(), 3);
}

}  // namespace
