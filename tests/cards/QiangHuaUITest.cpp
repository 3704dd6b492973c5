// The enhancement screen over loopback against the stand-in game server, on the manual clock.
#include <gtest/gtest.h>

#include <string>

#include "cards/InventoryUI.h"
#include "cards/QiangHuaEffectUI.h"
#include "cards/QiangHuaShengJiCaiLiaoListUI.h"
#include "cards/QiangHuaShengJiJieGuoUI.h"
#include "cards/QiangHuaShengJiUI.h"
#include "cards/QiangHuaUI.h"
#include "cards/QiangHuaZhuanShengUI.h"
#include "cards/QiangHuaZhuanShengXiShouCardUI.h"
#include "core/NullObject.h"
#include "core/events/ResChangeEvent.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/platform/SceneDriver.h"
#include "managers/SysDataConfig.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "shell/ToolBarUI.h"
#include "support/TestData.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"

namespace {

using testing_support::ints;

// Runs the enhancement screen inside the entered game, so a press travels to the server and back
// before a card changes. The static helpers look up hub, screen and card afresh on each call,
// because tabs, panels and cards are replaced or removed while a test runs.
class QiangHuaUITest : public push_testing::PushTest {
protected:
    // The card table is loaded before the game is entered, and the event is watched after that, so
    // the counts start at zero with the test's own actions.
    void SetUp() override {
        PushTest::SetUp();
        {
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();
        }
        enterSampleGame();
        events->watch(ResChangeEvent::RES_CHANGED);
    }
    static MainUI* hub() { return MainUI::current(); }
    static QiangHuaUI* screen() { return hub()->getQiangHuaUI(); }
    static UserCardData* cards() { return GlobalData::user->getUserCardData(); }
    // Null once the card is gone, which is how the tests check that materials and copies were
    // spent.
    static UserCardInfo* card(int id) { return cards()->get_CardInfoByUserCardId(id); }
    /// The manual clock forward by `seconds`, frame by frame.
    static void seconds(double s) { frames(static_cast<int>(s * 30.0 + 0.5)); }
    // Fires the button's action directly, without a touch; tests that need the mask to matter use
    // tapNode instead.
    static void press(WQButton* button) { button->sendActionsForControlEvents(engine::ControlEvent::kTouchUpInside); }
    // The argument list as the hub takes it: the target card, the array of chosen materials, and
    // an empty third place filled by a null object.
    static engine::Array* upgradeArgs(int target, std::initializer_list<int> materials) {
        return engine::Array::createWith({engine::Integer::create(target), ints(materials), NullObject::create()});
    }
    bool toolBarEnabled() const { return hub()->getToolBar()->isBarEnabled(); }
};

TEST_F(QiangHuaUITest, AnUpgradeAppliesAtOnceAnimatesAndShowsItsPopupAfterOneSecond) {
    hub()->showQiangHuaUI_shengji_caiLiaoList(upgradeArgs(1504, {1107, 1108}));
    QiangHuaShengJiUI* panel = screen()->getShengJiUI();
    ASSERT_NE(panel, nullptr);
    const int coins = GlobalData::user->getValue(1);
    const int before = card(1504)->getLevel();
    press(panel->getUpgradeButton());
    // The reply comes over a connection, so the test runs until the level changes; a fixed number
    // of frames could be too few.
    ASSERT_TRUE(runUntil([&] { return card(1504)->getLevel() != before; }));
    // At once: the values, the coins, the event, the effect under its mask, the bar disabled.
    EXPECT_EQ(card(1504)->getLevel(), 20);
    // The server decides the price, so the test asks that coins dropped and names no amount.
    EXPECT_LT(GlobalData::user->getValue(1), coins);
    // One event for the whole upgrade, although coins, level and two materials changed.
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 1);
    EXPECT_EQ(card(1107), nullptr);
    EXPECT_EQ(card(1108), nullptr);
    ASSERT_NE(screen()->getEffect(), nullptr);
    EXPECT_EQ(screen()->getEffect()->getMode(), "qianghua");
    ASSERT_NE(screen()->getEffectMask(), nullptr);
    EXPECT_FALSE(toolBarEnabled());
    // The spent materials must leave the choice at once, or the next press could send cards that
    // no longer exist.
    EXPECT_EQ(screen()->getMaterials(), nullptr);
    // The popup waits for the effect to end and must not appear with the reply.
    EXPECT_EQ(panel->getResultPopup(), nullptr);
    // A tab tap meanwhile is swallowed by the mask.
    engine::SceneDriver::tapNode(screen()->getZhuanShengTab());
    EXPECT_EQ(screen()->getTab(), 0);
    // At 30 frames a second this is 12 frames, enough for both materials' balls to have started.
    seconds(0.4);
    EXPECT_EQ(screen()->getEffect()->ballsLaunched(), 2);
    // 21 more frames make 33 in all, or 1.1 seconds, just past the one-second end of the effect.
    seconds(0.7);
    EXPECT_EQ(screen()->getEffect(), nullptr);
    EXPECT_EQ(screen()->getEffectMask(), nullptr);
    EXPECT_TRUE(toolBarEnabled());
    ASSERT_NE(panel->getResultPopup(), nullptr);
    const std::vector<std::string>& rows = panel->getResultPopup()->rowValues();
    ASSERT_EQ(rows.size(), 4u);
    // The row joins old and new value; 380 is the attack before the upgrade, and the new one is
    // read from the updated card.
    EXPECT_EQ(rows[0], "380->" + std::to_string(card(1504)->getAttackLower()));
    // The kept state agrees: the materials are gone at the server too.
    int kept = 0;
    // Reads the server's own record of the player and counts rows that still carry one of the two
    // material ids in their second field.
    servers->world().readState(20001, [&](const rapidjson::Document& state) {
        for (const auto& row : state[5][0].GetArray())
            if (row[1].GetInt() == 1107 || row[1].GetInt() == 1108) ++kept;
    });
    EXPECT_EQ(kept, 0);
}

TEST_F(QiangHuaUITest, ARebirthRaisesTheStageKeepsTheLevelAndSpendsTheCopies) {
    hub()->showQiangHuaUI_zhuansheng_targetCard(
        engine::Array::createWith({engine::Integer::create(1501), ints({1502, 1503}), NullObject::create()}));
    QiangHuaZhuanShengUI* panel = screen()->getZhuanShengUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(screen()->getTab(), 1);
    ASSERT_NE(panel->getCopySlot(), nullptr);
    // Both copies passed in the arguments are preselected in the slot.
    EXPECT_EQ(panel->getCopySlot()->getChosenCount(), 2);
    press(panel->getRebirthButton());
    // The stage goes from 2 to 3; waiting for exactly 3 also covers the trip to the server.
    ASSERT_TRUE(runUntil([&] { return card(1501)->getStage() == 3; }));
    // A rebirth leaves the level at 30, unlike an upgrade, which raises it.
    EXPECT_EQ(card(1501)->getLevel(), 30);
    EXPECT_EQ(card(1501)->getExp(), 0);
    EXPECT_EQ(card(1502), nullptr);
    EXPECT_EQ(card(1503), nullptr);
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 1);
    EXPECT_EQ(panel->getCopySlot()->getChosenCount(), 0) << "the same target, no copies";
    ASSERT_NE(screen()->getEffect(), nullptr);
    seconds(0.4);
    // Two copies were spent but a single ball flies, where the upgrade launched one for each
    // material.
    EXPECT_EQ(screen()->getEffect()->ballsLaunched(), 1) << "copies only";
    seconds(0.7);
    EXPECT_EQ(screen()->getEffect(), nullptr);
    EXPECT_NE(panel->getResultPopup(), nullptr);
}

TEST_F(QiangHuaUITest, TheScreenEndsItsOwnEffectAndGivesTheToolBarBackWhenClosedMidway) {
    hub()->showQiangHuaUI(0, nullptr);
    // Builds a fresh payload on each call: a mode, an empty list of materials and the target card.
    const auto payload = [] {
        return engine::Array::createWith({engine::String::create("other"), engine::Array::create(), card(1504)});
    };
    screen()->showEffect(payload());
    EXPECT_FALSE(toolBarEnabled());
    // The tab panel is rebuilt meanwhile: its own 1.0 s step never comes.
    screen()->refreshZhuanShengUI();
    // 33 frames, past one second: the screen has to remove the effect and enable the bar by
    // itself, since the panel that would have done so was replaced.
    seconds(1.1);
    EXPECT_EQ(screen()->getEffect(), nullptr);
    EXPECT_TRUE(toolBarEnabled());
    screen()->showEffect(payload());
    EXPECT_FALSE(toolBarEnabled());
    // Closed while the second effect still plays; without the bar being given back here, the rest
    // of the game would keep a disabled tool bar.
    hub()->hideQiangHuaUI();
    EXPECT_TRUE(toolBarEnabled());
}

TEST_F(QiangHuaUITest, EmptyOrShortRepliesChangeNothing) {
    hub()->showQiangHuaUI_shengji_caiLiaoList(upgradeArgs(1504, {1107}));
    QiangHuaShengJiUI* upgrade = screen()->getShengJiUI();
    ASSERT_NE(upgrade, nullptr);
    // Read once and compared after both loops, so no bad reply of either kind may touch the coins.
    const int coins = GlobalData::user->getValue(1);
    for (const char* reply : {"[]", "[[1, -100, 1, 0], 1504, 40, 20]", "[1504, 40, 20, 1, 2, 3, 4]",
                              "[[1, -100, 1, 0], 1504, 40, 20, 1, 2, 3, \"4\"]"}) {
        // In turn: nothing, a reply cut off after the level, one without the leading change
        // record, and one whose last value is text instead of a number.
        SCOPED_TRACE(reply);
        // The callback is called directly, so the server and its stored state play no part.
        upgrade->onQiangHuaCallBack(json(reply));
        EXPECT_EQ(card(1504)->getLevel(), 19);
        EXPECT_EQ(card(1504)->getStage(), 1);
        EXPECT_EQ(card(1504)->getAttackLower(), 380);
        EXPECT_NE(card(1107), nullptr);
        // The first field of two of these replies is a valid coin change, so it must not be
        // applied before the rest has been checked.
        EXPECT_EQ(GlobalData::user->getValue(1), coins);
        EXPECT_EQ(screen()->getEffect(), nullptr);
    }
    // The text is looked for after one more frame, once the callbacks have run.
    frames(1);
    EXPECT_TRUE(floated(text("tqd_588")));

    hub()->showQiangHuaUI_zhuansheng_targetCard(
        engine::Array::createWith({engine::Integer::create(1501), ints({1502, 1503})}));
    QiangHuaZhuanShengUI* rebirth = screen()->getZhuanShengUI();
    ASSERT_NE(rebirth, nullptr);
    for (const char* reply : {"[]", "[[1, -100, 1, 0], null, 1501, 3]", "[[1, -100, 1, 0], 5, 1501, 3, 1, 2, 3, 4]",
                              "[7, null, 1501, 3, 1, 2, 3, 4]"}) {
        // Here the second field has to be null or a list: the third reply puts a 5 there, the
        // fourth a number in place of the change record.
        SCOPED_TRACE(reply);
        rebirth->onZhuanShengCallBack(json(reply));
        EXPECT_EQ(card(1501)->getStage(), 2);
        EXPECT_EQ(card(1501)->getAttackLower(), 430);
        EXPECT_NE(card(1502), nullptr);
        EXPECT_EQ(GlobalData::user->getValue(1), coins);
    }
    frames(1);
    EXPECT_TRUE(floated(text("tqd_604")));
    // No resource event for any of the eight replies.
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 0);
}

TEST_F(QiangHuaUITest, PickingTheSameTargetKeepsTheMaterialsAnotherClearsThemACancelRestores) {
    hub()->showQiangHuaUI_shengji_caiLiaoList(upgradeArgs(1504, {1107}));
    // Plays the bag's answer to a target pick: the selection, then the target and materials the
    // pick was opened with, then a null object. An empty selection is sent as a null object and
    // stands for a cancel.
    const auto answer = [](std::initializer_list<int> selection, int target, std::initializer_list<int> materials) {
        engine::Object* picked =
            selection.size() ? static_cast<engine::Object*>(ints(selection)) : NullObject::create();
        hub()->qiangHuaShengJiXuanZeCard(engine::Array::createWith(
            {picked, engine::Array::createWith({engine::Integer::create(target), ints(materials)}),
             NullObject::create()}));
    };
    answer({1504}, 1504, {1107});
    EXPECT_EQ(screen()->getTargetCardId(), 1504);
    ASSERT_NE(screen()->getMaterials(), nullptr);
    // The same target was picked again, so its material remains chosen.
    EXPECT_EQ(screen()->getMaterials()->count(), 1u);
    answer({1103}, 1504, {1107});
    EXPECT_EQ(screen()->getTargetCardId(), 1103);
    EXPECT_EQ(screen()->getMaterials(), nullptr);
    // The panel keeps its own list, which must be emptied together with the screen's.
    EXPECT_EQ(screen()->getShengJiUI()->getMaterials(), nullptr);
    // A cancelled pick (no selection) restores the choice it was opened with.
    answer({}, 1504, {1107});
    EXPECT_EQ(screen()->getTargetCardId(), 1504);
    ASSERT_NE(screen()->getMaterials(), nullptr);
    EXPECT_EQ(screen()->getMaterials()->count(), 1u);
    // The material row asks the bag for materials of the target's kind, the chosen ones preselected.
    WQEvent::dispatchEvent(WQEvent::create(QiangHuaShengJiCaiLiaoListUI::ZENGJIA_CAILIAO, engine::Array::create()));
    // The cast gives null when no bag is open or the panel is of another type.
    auto* bag = dynamic_cast<InventoryUI*>(hub()->getPanel(MainUI::CAILIAO_BEIBAO));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->getState(), 1);
    EXPECT_FALSE(screen()->isVisible()) << "hidden behind the bag, not closed";
    // Showing the screen again closes the picker.
    hub()->showQiangHuaUI(0, nullptr);
    EXPECT_EQ(hub()->getPanel(MainUI::CAILIAO_BEIBAO), nullptr);
    // Switching tabs (a real tap: no effect is playing) starts with nothing chosen; the tab
    // that is selected changes nothing.
    frames(1);
    // Tapped through the scene, which also shows that no mask is left in the way.
    engine::SceneDriver::tapNode(screen()->getZhuanShengTab());
    EXPECT_EQ(screen()->getTab(), 1);
    EXPECT_EQ(screen()->getTargetCardId(), 0);
    EXPECT_EQ(screen()->getMaterials(), nullptr);
    hub()->showQiangHuaUI_zhuansheng_targetCard(
        engine::Array::createWith({engine::Integer::create(1501), ints({1502})}));
    // The rebirth tab is already selected, so its handler must return without clearing the target
    // just set.
    screen()->zhuanshengTagClick(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(screen()->getTargetCardId(), 1501);
}

}  // namespace
