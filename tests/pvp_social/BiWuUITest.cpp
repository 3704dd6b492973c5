#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "engine/platform/SceneDriver.h"
#include "pvp_social/BiWuJieGuoYuLanUI.h"
#include "pvp_social/BiWuListItemUI.h"
#include "pvp_social/BiWuListUI.h"
#include "pvp_social/BiWuShengLiUI.h"
#include "pvp_social/BiWuTagBtn.h"
#include "pvp_social/BiWuUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"

namespace {

constexpr int kCoins = 1;

/// The sample player against the stand-in servers, duelling from the tool bar's screen.
class BiWuUITest : public push_testing::PushTest {
protected:
    static BiWuUI* screen() { return dynamic_cast<BiWuUI*>(MainUI::current()->getPanel(MainUI::BIWU)); }
    /// Runs frames until `done`, for as long as a fight's replay takes.
    static bool runLong(const std::function<bool()>& done) {
        for (int i = 0; i < 12; ++i)
            if (runUntil(done)) return true;
        return false;
    }
};

TEST_F(BiWuUITest, ADuelOverTheWireFromTheRowToTheSettledVictory) {
    enterSampleGame();
    MainUI::current()->showBiWuUI(0, nullptr);
    ASSERT_TRUE(runUntil([] { return screen() && screen()->isVisible() && !masked(); }));
    BiWuListItemUI* row = screen()->getList()->getItemByUid(20041);
    ASSERT_NE(row, nullptr);
    const int coinsBefore = GlobalData::user->getValue(kCoins);

    engine::SceneDriver::tapNode(row->getButton());
    frames(1);
    ASSERT_NE(screen()->getPreview(), nullptr);
    engine::SceneDriver::tapNode(screen()->getPreview()->getAttackButton());
    // Allowed, fought (Mu Bai cannot stand against the sample player's formation), settled.
    ASSERT_TRUE(runLong([] { return screen() && dynamic_cast<BiWuShengLiUI*>(screen()->getResultPopup()); }));
    EXPECT_EQ(gameRequests("BIWU.SHIFOU_NENG_BIWU"), 1);
    EXPECT_EQ(gameRequests("JH.LOAD_FIGHT_DATA"), 1);
    EXPECT_EQ(gameRequests("BIWU.BIWU_JIESHU"), 1);
    EXPECT_EQ(GlobalData::user->getValue(kCoins), coinsBefore + 320);  // Mu Bai's worth, by the server
    ASSERT_TRUE(runUntil([] { return !masked(); }));

    // A fight that ends neither won nor lost is not reported.
    screen()->callBackFunc(json("[2, null]"));
    frames(2);
    EXPECT_EQ(gameRequests("BIWU.BIWU_JIESHU"), 1);
}

TEST_F(BiWuUITest, AScreenClosedWhileItsListIsOnTheWayIsSkipped) {
    enterSampleGame();
    MainUI::current()->showBiWuUI(0, nullptr);
    ASSERT_TRUE(runUntil([] { return screen() && screen()->isVisible() && !masked(); }));
    const int before = gameRequests("BIWU.GET_SUDI");
    // The nemeses are asked for, and the screen is closed before they come.
    engine::SceneDriver::tapNode(screen()->getTabs()->getTab(1));
    const engine::WeakRef<engine::Node> page(screen());
    MainUI::current()->hidePanel(MainUI::BIWU);
    engine::drainAutoreleasePool();
    EXPECT_EQ(page.get(), nullptr);
    // The reply comes to nobody; the call's mask comes down with it.
    ASSERT_TRUE(runUntil([&] { return gameRequests("BIWU.GET_SUDI") > before && !masked(); }));
    frames(5);
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::BIWU), nullptr);
}

}  // namespace
