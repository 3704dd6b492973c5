/*
 * Tests the bottom tool bar: which button is selected, when a tap posts MAIN_TOOLBAR_CLICKED, and
 * how the player's level holds a button back. A Counter in the fixture observes that notice and
 * keeps the posted button indexes in order. The hub listens to the same notice, so tests that tap
 * call quietHub() first to stay on the same screen.
 */
#include "shell/MainScreenFixture.h"
#include "ui/WQButton.h"

namespace {

using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

class ToolBarUITest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
        clicks.observe(ToolBarUI::MAIN_TOOLBAR_CLICKED);
    }
    void TearDown() override {
        // The counter is a member of the fixture, so it has to leave the notification centre
        // before it is destroyed.
        engine::NotificationCenter::getInstance()->removeAllObservers(&clicks);
        MainScreenTest::TearDown();
    }
    // Observing alone, so that a tap changes no screen.
    void quietHub() {
        engine::NotificationCenter::getInstance()->removeObserver(hub(), ToolBarUI::MAIN_TOOLBAR_CLICKED);
    }
    Counter clicks;
};

TEST_F(ToolBarUITest, ChangeSelectedButton) {
    ToolBarUI* bar = toolBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->getButtons().size(), 6u);
    EXPECT_EQ(bar->getButton(0)->getName(), "10000");
    EXPECT_EQ(bar->getButton(5)->getName(), "10005");
    struct Case {
        int n;
        int selected;  // 0-based index, -1 none
    };
    // From button 3 selected each time; 7 is refused and keeps it.
    const Case cases[] = {{-1, -1}, {0, -1}, {1, 0}, {6, 5}, {7, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // Starting again from 3 tells clearing from refusing: -1 and 0 give -1, while 7 leaves
        // index 2. Numbers count from 1, so 6 selects index 5.
        bar->changeSelectedBtn(3);
        bar->changeSelectedBtn(c.n);
        EXPECT_EQ(bar->getSelectedIndex(), c.selected);
        // The selected button is the one that is disabled; with none selected all of them are
        // enabled.
        for (int i = 0; i < ToolBarUI::kButtonCount; ++i) EXPECT_EQ(bar->getButton(i)->getEnable(), i != c.selected);
    }
}

TEST_F(ToolBarUITest, TheSelectedButtonAndADisabledBarPostNothing) {
    quietHub();
    ToolBarUI* bar = toolBar();
    bar->changeSelectedBtn(1);
    engine::SceneDriver::tapNode(bar->getButton(0));
    // Calls the handler directly as well, since a tap on a disabled button need not reach it.
    bar->btnClicked(bar->getButton(0), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(clicks.count, 0);
    bar->disableAll();
    engine::SceneDriver::tapNode(bar->getButton(5));
    EXPECT_EQ(clicks.count, 0);
    bar->enableAll();
    engine::SceneDriver::tapNode(bar->getButton(5));
    EXPECT_EQ(clicks.data, (std::vector<int>{5}));
    engine::SceneDriver::tapNode(bar->getButton(2));
    EXPECT_EQ(clicks.data, (std::vector<int>{5, 2}));
}

TEST_F(ToolBarUITest, TheDuelButtonWaitsForLevelThree) {
    quietHub();
    setLevel(2);
    engine::SceneDriver::tapNode(toolBar()->getButton(3));
    EXPECT_EQ(clicks.count, 0);
    // The refusal text begins with the level needed, 3, and appears instead of the notice.
    EXPECT_TRUE(showsText("3" + text("tqd_78")));
    setLevel(3);
    engine::SceneDriver::tapNode(toolBar()->getButton(3));
    EXPECT_EQ(clicks.data, (std::vector<int>{3}));
    // Level 3 is not enough for "banghui", which is refused with a text of its own.
    EXPECT_FALSE(ToolBarUI::checkLevelUnlock("banghui"));
    EXPECT_TRUE(showsText(text("tqd_330")));
}

}  // namespace
