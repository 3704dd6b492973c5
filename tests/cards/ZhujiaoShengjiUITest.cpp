// The level-up popup in the sample game: its lines, its picture and the unlocks of the levels
// passed before the caller's callback.
#include "cards/ZhujiaoShengjiUI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/FuncUnlockDef.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "shell/FunctionUnlockUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "support/TestData.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

class Caller : public engine::Object {
public:
    // Keeps the bare pointer for a comparison with token. The fixture holds the reference, so the
    // pointer stays valid until TearDown.
    void onDone(engine::Object* object) {
        ++calls;
        handed = object;
    }
    int calls = 0;
    engine::Object* handed = nullptr;
};

class ZhujiaoShengjiUITest : public push_testing::PushTest {
protected:
    // Texts and unlock rows are loaded before the base SetUp because they outlive the test. Loaded
    // after it, they would look like leaks of whichever test ran first.
    void SetUp() override {
        // The unlock rows are built once for the process, outside the leak count.
        TextManager::getInstance()->initConfig("language/language.xml");
        FuncUnlockDef::initinfo();
        PushTest::SetUp();
        {
            // Takes in the log lines of the card loading. The inner block ends the capture before
            // the game is entered.
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();
        }
        enterSampleGame();
        caller = new Caller();
        token = engine::Array::create();
        // Balanced by the release in TearDown. Without it the autoreleased array would be gone
        // after a frame, and the comparison with handed would use a dead pointer.
        token->retain();
    }
    void TearDown() override {
        engine::safeRelease(caller);
        engine::safeRelease(token);
        PushTest::TearDown();
    }
    /// The popup of a rise from `from` to `to`, the hero already at `to`.
    ZhujiaoShengjiUI* rise(int from, int to) {
        // The row is shaped as the server sends it, with the level at index 1.
        GlobalData::user->getUserZhuJiaoData()->loadFromServerData(testing_support::ints({0, to}));
        MainUI::current()->showZhujiaoShengjiUI(from, to, caller, engine::callfuncO(&Caller::onDone), token);
        return dynamic_cast<ZhujiaoShengjiUI*>(MainUI::current()->getPanel(MainUI::ZHUJIAO_SHENGJI));
    }
    static FunctionUnlockUI* unlock() { return MainDialog::current()->getFuncUnlockUI(); }
    // Reads the level from index 0 of the shown unlock's row. It gives -1 when no unlock is open
    // or it has no row, so a missing popup fails the comparison and does not crash.
    static int unlockLevel() {
        FunctionUnlockUI* shown = unlock();
        engine::Array* row = shown ? shown->getRow() : nullptr;
        return row ? testing_support::valuesOf(row).at(0) : -1;
    }

    Caller* caller = nullptr;
    engine::Array* token = nullptr;
};

TEST_F(ZhujiaoShengjiUITest, TheLinesCompareTheTwoLevelRowsAndTheLackingOneShowsADash) {
    ZhujiaoShengjiUI* popup = rise(22, 23);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getItems().size(), 6u);
    EXPECT_EQ(popup->getItems()[0]->getOldLabel()->getString(), "22");
    EXPECT_EQ(popup->getItems()[0]->getNewLabel()->getString(), "23");
    frames(20);
    const std::filesystem::path folder =
        std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens" / "cards";
    // Creates missing parent folders and does nothing if the folder is already there. The picture
    // is not compared with anything; only the saving is checked.
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(engine::SceneDriver::saveScreenshot((folder / "level-up.png").string()));
    // The first popup is closed before the second rise, so the lines read below belong to the new
    // one.
    MainUI::current()->hideZhujiaoShengjieUI();

    // No level row exists for 9999, so the new value of each line falls back to the dash.
    popup = rise(22, 9999);
    ASSERT_NE(popup, nullptr);
    for (ZhujiaoShengjiItem* line : popup->getItems()) EXPECT_EQ(line->getNewLabel()->getString(), "-");
}

TEST_F(ZhujiaoShengjiUITest, WithoutAnUnlockOkCallsBackAtOnce) {
    ZhujiaoShengjiUI* popup = rise(22, 23);
    ASSERT_NE(popup, nullptr);
    // Guards the premise. If the data gave level 23 an unlock, OK would take the other path and
    // the checks below would fail for a misleading reason.
    ASSERT_EQ(FuncUnlockDef::checkShowUnlockUi(23), nullptr);
    // The tap frees the popup, so a raw pointer could not be asked whether it is still alive. The
    // weak reference turns null instead.
    engine::WeakRef<ZhujiaoShengjiUI> watch;
    watch.reset(popup);
    engine::SceneDriver::tapNode(popup->getOkButton());
    frames(2);
    EXPECT_EQ(watch.get(), nullptr) << "the popup is gone";
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(caller->handed, token);
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::ZHUJIAO_SHENGJI), nullptr);
    EXPECT_EQ(unlock(), nullptr);
}

// Level 20 has an unlock, so OK closes the popup but holds the callback back: calls is 0 while the
// unlock is open and 1 after it closes.
TEST_F(ZhujiaoShengjiUITest, AnUnlockCallsBackOnlyWhenItCloses) {
    engine::SceneDriver::tapNode(rise(19, 20)->getOkButton());
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::ZHUJIAO_SHENGJI), nullptr);
    ASSERT_EQ(unlockLevel(), 20);
    EXPECT_EQ(caller->calls, 0);
    unlock()->returnHandler();
    frames(2);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(caller->handed, token);
    EXPECT_EQ(unlock(), nullptr);
}

TEST_F(ZhujiaoShengjiUITest, AJumpShowsEveryUnlockPassedInTurnAndCallsBackAfterTheLast) {
    // 4 -> 6 passes level 5 (the manuals, go only) and level 6.
    engine::SceneDriver::tapNode(rise(4, 6)->getOkButton());
    ASSERT_EQ(unlockLevel(), 5);
    // The first unlock is left by its go button and the second by its return handler, so both ways
    // out are shown to carry the chain on.
    unlock()->btnGoClickFunc(nullptr, engine::ControlEvent::kTouchUpInside);
    frames(2);
    ASSERT_EQ(unlockLevel(), 6);
    // Still 0 between the two unlocks, which shows that the callback belongs to the end of the
    // chain and not to each popup.
    EXPECT_EQ(caller->calls, 0);
    unlock()->returnHandler();
    frames(2);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(unlock(), nullptr);
}

}  // namespace
