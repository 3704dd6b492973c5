/*
 * Opens the popup for newly unlocked functions on the running main screen and checks its layout,
 * its buttons and the places it leads to. Page requests go to a recorder instead of real pages,
 * while hub panels are really opened. The popup comes from the hub, which is given an opener, a
 * callback and a token to hand back on closing. The recorded pages are static, so they are cleared
 * around each test and before each target.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "data/FuncUnlockDef.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/FunctionUnlockUI.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

// The pages the screens ask for, by class name (and the first argument when there is one).
struct RecordedPages {
    // Static because make() is installed as a plain function and has no object to store into.
    static inline std::vector<std::string> made;
    static WQLayer* make(const std::string& className, engine::Array* args, const std::string& /*initOk*/,
                         bool /*withEvent*/) {
        // The first argument is added only if it is an integer: "LilianUI" with a first argument
        // of 3 is recorded as "LilianUI 3".
        std::string entry = className;
        if (args && args->count() > 0)
            if (const auto* first = engine::as<engine::Integer>(args->objectAt(0)))
                entry += " " + std::to_string(first->getValue());
        made.push_back(entry);
        // An empty layer stands in for the page, so no real page is built and its init-OK does not
        // come.
        return WQLayer::create();
    }
};

/// Counts the calls of the opener's callback and keeps the object it received.
class Opener : public engine::Object {
public:
    void onClosed(engine::Object* object) {
        ++calls;
        received = object;
    }
    int calls = 0;
    engine::Object* received = nullptr;
};

class FunctionUnlockUITest : public MainScreenTest {
protected:
    void SetUp() override {
        // The rows are built once for the process, with the shipped texts, outside the leak count.
        TextManager::getInstance()->initConfig("language/language.xml");
        // The rows take their texts when they are built, so the language file has to be loaded
        // before this call.
        FuncUnlockDef::initinfo();
        MainScreenTest::SetUp();
        startGame();
        RecordedPages::made.clear();
        MainScene::setPageMaker(&RecordedPages::make);
        opener = new Opener();
        token = new engine::Integer(42);
    }
    void TearDown() override {
        // Both objects were made with new and belong to the test, so they are released here,
        // before the base class finishes.
        engine::safeRelease(opener);
        engine::safeRelease(token);
        RecordedPages::made.clear();
        MainScreenTest::TearDown();
    }
    FunctionUnlockUI* open(int level) {
        // The level selects the row to show. The result belongs to the hub and must not be used
        // after the popup has closed.
        MainDialog* hub = root->getMainDialog();
        hub->showFuncUnlockUI(FuncUnlockDef::checkShowUnlockUi(level), opener, engine::callfuncO(&Opener::onClosed),
                              token);
        frames(1);
        return hub->getFuncUnlockUI();
    }
    static std::string screenshotPath(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
        std::error_code error;
        // With an error code this call does not throw; if the folder cannot be made, the failed
        // screenshot is what the test reports.
        std::filesystem::create_directories(folder, error);
        return (folder / (name + ".png")).string();
    }

    Opener* opener = nullptr;
    engine::Object* token = nullptr;  // the object handed to the callback, held by the test
};

TEST_F(FunctionUnlockUITest, TheLevelFiveRowShowsOnePictureCentredAndLeadsToTheManuals) {
    FunctionUnlockUI* popup = open(5);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getCloseButton(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getString(), text("tqd_815"));
    ASSERT_EQ(popup->getPictures().size(), 1u);
    const WQImage* picture = popup->getPictures()[0];
    const float bx = popup->getBackground()->getxas3();
    // Centred means equal margins: a picture 200 wide on a background 600 wide would have 200 on
    // each side.
    EXPECT_FLOAT_EQ(picture->getxas3() - bx, bx + PopUI::DIBAN_WIDTH - (picture->getxas3() + picture->getwidth()));
    EXPECT_EQ(popup->getDescription()->getString(), text("tqd_11"));
    EXPECT_TRUE(engine::SceneDriver::saveScreenshot(screenshotPath("funcunlock_level5")));

    engine::SceneDriver::tapNode(popup->getGoButton());
    frames(1);
    // The row for level 5 leads to target 0 of the table further down, whose page is asked for
    // with -1.
    EXPECT_EQ(RecordedPages::made, (std::vector<std::string>{"MiJiUI -1"}));
    EXPECT_EQ(root->getMainDialog()->getFuncUnlockUI(), nullptr);
    EXPECT_EQ(opener->calls, 0);  // the go button does not call back
    root->initShouye();           // the manuals' page waits for its init-OK: back home
}

TEST_F(FunctionUnlockUITest, TheLevelEightRowCentresTwoPicturesAndAnArrowAsAGroupAndClosesWithOneCallback) {
    FunctionUnlockUI* popup = open(8);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->getCloseButton(), nullptr);
    const std::vector<WQImage*>& items = popup->getPictures();
    ASSERT_EQ(items.size(), 3u);  // picture, arrow, picture
    const float bx = popup->getBackground()->getxas3();
    const float left = items.front()->getxas3() - bx;
    const float right = bx + PopUI::DIBAN_WIDTH - (items.back()->getxas3() + items.back()->getwidth());
    // Only the outer edges count: the left one of the first picture and the right one of the last,
    // so the group is centred even if its pictures differ in width.
    EXPECT_FLOAT_EQ(left, right);
    // The arrow stands 20 from each neighbour, level with the middle of the picture on its left.
    EXPECT_FLOAT_EQ(items[1]->getxas3(), items[0]->getxas3() + items[0]->getwidth() + 20);
    EXPECT_FLOAT_EQ(items[2]->getxas3(), items[1]->getxas3() + items[1]->getwidth() + 20);
    EXPECT_FLOAT_EQ(items[1]->getyas3() + items[1]->getheight() / 2, items[0]->getyas3() + items[0]->getheight() / 2);
    EXPECT_TRUE(engine::SceneDriver::saveScreenshot(screenshotPath("funcunlock_level8")));

    engine::SceneDriver::tapNode(popup->getCloseButton());
    frames(1);
    // Closing calls back once with the very token given on opening, and leads to no page.
    EXPECT_EQ(opener->calls, 1);
    EXPECT_EQ(opener->received, token);
    EXPECT_EQ(root->getMainDialog()->getFuncUnlockUI(), nullptr);
    EXPECT_TRUE(RecordedPages::made.empty());
}

TEST_F(FunctionUnlockUITest, EveryGoToTargetLeadsWhereItSays) {
    struct Case {
        int target;
        std::vector<std::string> pages;
        MainUI::Panel panel;  // a hub panel opened, or kPanelCount for none
    };
    // A target leads either to a page or to a hub panel; 2 and 6 open the same panel. Target 11 is
    // the exception and leads to neither.
    const Case cases[] = {
        {0, {"MiJiUI -1"}, MainUI::kPanelCount},
        {1, {"BiWuUI 0"}, MainUI::kPanelCount},
        {2, {}, MainUI::CHUANGGUAN},
        {3, {}, MainUI::ARENA},
        {4, {"LilianUI 3"}, MainUI::kPanelCount},
        {5, {"LilianUI 18"}, MainUI::kPanelCount},
        {6, {}, MainUI::CHUANGGUAN},
        {7, {"LilianUI 6"}, MainUI::kPanelCount},
        {8, {}, MainUI::QIANGQIN},
        {9, {}, MainUI::SHEJIAO},
        {10, {"HuodongUI 15"}, MainUI::kPanelCount},
        {11, {}, MainUI::kPanelCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        root->initShouye();
        // Cleared after going home, so that only pages requested by goTo() are compared.
        RecordedPages::made.clear();
        FunctionUnlockUI::goTo(c.target);
        frames(1);
        EXPECT_EQ(RecordedPages::made, c.pages);
        if (c.panel != MainUI::kPanelCount) {
            EXPECT_NE(hub()->getPanel(c.panel), nullptr);
        }
    }
}

}  // namespace
