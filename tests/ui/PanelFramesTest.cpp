// The panel frames: popups, sizable popups, the dim mask, full-screen panels and their back bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQEvent.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "ui/BackBarUI.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/DialogTestSupport.h"
#include "ui/FullScreenUI.h"
#include "ui/MaskImage.h"
#include "ui/PopUI.h"
#include "ui/ScalePopUI.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

using dialog_testing::DialogSceneTest;
using engine::Point;
using engine::SceneDriver;

namespace {

// Stands in for a real popup: returnHandler only counts, so a tap on the close button shows up as
// a number and the popup stays where it is for the checks that follow.
class TestPopup : public PopUI {
public:
    static TestPopup* create(int type, bool fullMask) {
        auto* popup = new TestPopup();
        // initType runs before finishCreate, so the type and the mask choice are already set when
        // finishCreate completes the object. TestScalePopup keeps the same order with its size.
        popup->initType(type, fullMask);
        return finishCreate(popup);
    }
    void returnHandler() override { ++returns; }
    int returns = 0;
};

class TestScalePopup : public ScalePopUI {
public:
    static TestScalePopup* create(float width, float height, bool fullMask) {
        auto* popup = new TestScalePopup();
        popup->initData(width, height, fullMask);
        return finishCreate(popup);
    }
    void returnHandler() override { ++returns; }
    int returns = 0;
};

/// A full-screen page that counts its refreshes.
class TestPage : public FullScreenUI {
public:
    static TestPage* create() { return finishCreate(new TestPage()); }
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

// Counts the calls of showHome. It is a global because the home screen is registered as a plain
// function, which has no object to keep a count in.
int g_homeShown = 0;
void showHome() { ++g_homeShown; }

/// The as3 top-left corner of a centred node.
Point as3Corner(const engine::Node* node) {
    // The bounding box is in the parent's space, so the parent does the conversion and the node
    // must have one. Engine y grows upwards, hence the box's max y is its top edge, and 960 - y
    // turns it into the downward as3 value: a top edge at world y 620 gives 340.
    const engine::Rect box = node->getBoundingBox();
    const engine::Point world = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMaxY()});
    return {world.x, 960 - world.y};
}

using PanelFramesTest = DialogSceneTest;

TEST_F(PanelFramesTest, PopupBottomRowDependsOnItsType) {
    struct Case {
        int type;
        float rowY;
        std::string background;
    };
    // Type 0 puts its row at 45 + 596 + 20 = 661, where 45 is the background's top edge checked
    // below. The other two types use fixed rows, and type 1 also has a different background
    // picture.
    const Case cases[] = {
        {0, 45 + 596 + 20, "diban_popui.png"}, {1, 695, "pop_title.png"}, {2, 665, "diban_popui.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestPopup* popup = TestPopup::create(c.type, true);
        // The type is a static member, so it tells only which type was built last.
        EXPECT_EQ(PopUI::_type, c.type);
        EXPECT_EQ(popup->getBottomButtonPosY(), c.rowY);
        ASSERT_NE(popup->getBackground(), nullptr);
        EXPECT_EQ(popup->getBackground()->getxas3(), 46);
        EXPECT_EQ(popup->getBackground()->getyas3(), 45);
        EXPECT_TRUE(popup->getBackground()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.background)));
        EXPECT_EQ(popup->getTouchPriority(), -60);
    }
    // Each popup keeps its own type even when another was built since.
    TestPopup* first = TestPopup::create(1, true);
    // Building this popup sets the shared type to 0. If the first popup read its row from the
    // shared type, it would now answer 661 instead of 695.
    TestPopup::create(0, true);
    EXPECT_EQ(first->getBottomButtonPosY(), 695);
    EXPECT_EQ(PopUI::getLeftButtonX(), 125);
    EXPECT_EQ(PopUI::getCenterButtonX(), 241);
    EXPECT_EQ(PopUI::getRightButtonX(), 370);
}

TEST_F(PanelFramesTest, PopupMaskBlocksTheScreenAndLeavesTheToolBarStripWhenAsked) {
    struct Case {
        bool fullMask;
        float tapY;
        bool reachesBehind;
    };
    // The partial mask leaves a strip at the bottom open: y 900 passes through while y 790 is
    // still blocked, so the strip begins somewhere between the two. With the full mask no tested
    // height gets through.
    const Case cases[] = {
        {false, 900, true}, {false, 790, false}, {false, 400, false},
        {true, 900, false}, {true, 400, false},  {true, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fullMask) + " y " + std::to_string(c.tapY));
        TestPopup* popup = TestPopup::create(0, c.fullMask);
        scene->addChild(popup);
        backdrop->taps = 0;
        tapAt(320, c.tapY);
        EXPECT_EQ(backdrop->taps, c.reachesBehind ? 1 : 0);
        popup->removeFromParent();
        // Off stage the mask gives up its lock and blocks nothing any more.
        EXPECT_FALSE(popup->getMask()->isLocked());
        tapAt(320, c.tapY);
        // The counter is not reset after the first tap. A case that let the first tap through must
        // now stand at 2, and a case that blocked it at 1.
        EXPECT_EQ(backdrop->taps, c.reachesBehind ? 2 : 1);
    }
}

TEST_F(PanelFramesTest, PopupCloseButtonIsServedBeforeTheMask) {
    TestPopup* popup = TestPopup::create(0, true);
    popup->setNeedClose(false);  // nothing to remove yet
    EXPECT_EQ(popup->getCloseButton(), nullptr);
    popup->setNeedClose(true);
    // Asking for the button twice must not leave two of them. A leftover second button would
    // answer the tap at the end of this test and raise the count of returns to 2.
    popup->setNeedClose(true);
    popup->setTitle("Title");
    scene->addChild(popup);
    WQButton* close = popup->getCloseButton();
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(popup->getNeedClose());
    EXPECT_EQ(close->getxas3(), 462);
    EXPECT_EQ(close->getyas3(), 25);
    // Lower numbers are served first. The mask has the popup's own priority and covers the whole
    // screen, so a close button with an equal or higher number could lose its touches to it.
    EXPECT_LT(close->getTouchPriority(), popup->getMask()->getTouchPriority());
    EXPECT_EQ(popup->getMask()->getTouchPriority(), popup->getTouchPriority());
    ASSERT_NE(popup->getTitleLabel(), nullptr);
    EXPECT_EQ(popup->getTitleLabel()->getxas3(), 46);
    EXPECT_EQ(popup->getTitleLabel()->getyas3(), 50);
    EXPECT_EQ(popup->getTitleLabel()->getRenderedFontSize(), 42);

    SceneDriver::tapNode(close);
    EXPECT_EQ(popup->returns, 1);
    EXPECT_EQ(backdrop->taps, 0);

    popup->setNeedClose(false);
    EXPECT_EQ(popup->getCloseButton(), nullptr);
    EXPECT_FALSE(popup->getNeedClose());
    // A point 10 inside the corner where the button was, at (472, 35). With the button gone
    // nothing may call returnHandler, so the count stays at 1.
    tapAt(462 + 10, 25 + 10);
    EXPECT_EQ(popup->returns, 1);
}

TEST_F(PanelFramesTest, SizablePopupIsCentredWithItsTitleAndCloseButton) {
    TestScalePopup* popup = TestScalePopup::create(400, 300, true);
    popup->setTitle("Title");
    popup->setNeedClose(true);
    scene->addChild(popup);
    WQScale9Image* panel = popup->getPanel();
    ASSERT_NE(panel, nullptr);
    // Centred on a 640 x 960 screen: (640 - 400) / 2 = 120 and (960 - 300) / 2 = 330.
    EXPECT_EQ(panel->getxas3(), 120);
    EXPECT_EQ(panel->getyas3(), 330);
    EXPECT_EQ(panel->getContentSize(), (engine::Size{400, 300}));
    const Point panelCentre = SceneDriver::centreOf(panel);
    const Point titleCentre = popup->getTitleLabel()->convertToWorldSpaceAR({0, 0});
    // Both centres are in engine coordinates, where + is up. The panel's top edge is 150 above its
    // centre, so the title's centre sits 30 below that edge.
    EXPECT_EQ(titleCentre, (Point{panelCentre.x, panelCentre.y + 120}));
    WQButton* close = popup->getCloseButton();
    // The button stands 20 above the panel's top edge (330 - 20), and its right edge meets the
    // panel's right edge at 120 + 400 = 520. Checking the edge keeps the test independent of the
    // button's width.
    EXPECT_EQ(close->getyas3(), 310);
    EXPECT_EQ(close->getxas3() + close->getwidth(), 520);
    // 80 above the panel's bottom edge, which lies at 330 + 300 = 630. The method is static, so it
    // is read before a second popup is built.
    EXPECT_EQ(ScalePopUI::getBottomButtonPosY(), 550);

    SceneDriver::tapNode(close);
    EXPECT_EQ(popup->returns, 1);
    tapAt(320, 900);  // the full mask covers the tool-bar strip too
    EXPECT_EQ(backdrop->taps, 0);

    // Without the full mask the bottom 180 points stay open.
    TestScalePopup* open = TestScalePopup::create(400, 300, false);
    // The first popup has to leave before the tap, as its full mask would swallow the touch and
    // hide what the second one does.
    popup->removeFromParent();
    scene->addChild(open);
    tapAt(320, 900);
    EXPECT_EQ(backdrop->taps, 1);
}

TEST_F(PanelFramesTest, MaskPostsItsEventForATouchBeganOnItEndingAnywhere) {
    MaskImage* mask = MaskImage::create(WQImage::PLACEHOLDER_FRAME, 200, 200, 0.5f, true);
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask->isLocked());
    // Half of 255 is 127.5, and the fraction is cut off, not rounded up.
    EXPECT_EQ(mask->getOpacity(), 127);
    mask->setTouchPriority(-1);  // served before the backdrop
    mask->setxas3(100);
    mask->setyas3(100);
    scene->addChild(mask);
    auto* posts = dialog_testing::PostCounter::create(MaskImage::MASK_TOUCHED, true);

    // The mask covers 100 to 300 on both axes, so the touch begins inside it and ends far outside.
    // Whoever claims the beginning also receives the end, which is why one event is posted and the
    // backdrop sees nothing.
    const int id = SceneDriver::beginTouch(SceneDriver::fromTopLeft(150, 150));
    SceneDriver::endTouch(id, SceneDriver::fromTopLeft(600, 900));
    EXPECT_EQ(posts->posts, 1);
    EXPECT_EQ(mask->getTouchStart(), SceneDriver::fromTopLeft(150, 150));
    EXPECT_EQ(backdrop->taps, 0);

    // A touch that begins beside it is not claimed.
    tapAt(50, 50);
    EXPECT_EQ(posts->posts, 1);
    EXPECT_EQ(backdrop->taps, 1);

    // This turns off the event only. The mask is still locked, so it goes on swallowing the touch
    // and both counters stand still.
    mask->enableDispatchTouchEvent(false);
    tapAt(150, 150);
    EXPECT_EQ(posts->posts, 1);
    EXPECT_EQ(backdrop->taps, 1);

    // Leaving the stage unlocks; coming back does not lock again.
    mask->retain();
    mask->removeFromParent();
    scene->addChild(mask);
    mask->release();
    EXPECT_FALSE(mask->isLocked());
    tapAt(150, 150);
    EXPECT_EQ(backdrop->taps, 2);
}

// The mask is as large as the screen, so a tap in the middle always lands on it and only the
// priority decides who is served. At 5 the backdrop gets the tap first; at -5 the mask takes it
// and the count stays at 1.
TEST_F(PanelFramesTest, MaskMovesItsRegistrationWithItsPriority) {
    MaskImage* mask = MaskImage::create(WQImage::PLACEHOLDER_FRAME, 640, 960, 0.6f, false);
    mask->setxas3(0);
    mask->setyas3(0);
    scene->addChild(mask);
    auto* dispatcher = engine::TouchDispatcher::getInstance();
    EXPECT_EQ(dispatcher->priorityOf(mask, 999), 0);
    mask->setTouchPriority(5);  // behind the backdrop now
    EXPECT_EQ(dispatcher->priorityOf(mask, 999), 5);
    tapAt(320, 480);
    EXPECT_EQ(backdrop->taps, 1);
    mask->setTouchPriority(-5);
    tapAt(320, 480);
    EXPECT_EQ(backdrop->taps, 1);
    // Hidden (here through its parent) it claims nothing.
    WQLayer* holder = WQLayer::create();
    mask->retain();
    mask->removeFromParent();
    // Leaving the stage has cleared the lock, so it must be set again. Otherwise the tap below
    // would pass through because the mask is unlocked, and would prove nothing about visibility.
    mask->enableLock(true);
    holder->addChild(mask);
    mask->release();
    scene->addChild(holder);
    // Only the holder is hidden; the mask's own flag is untouched. The mask must therefore look at
    // its parents as well before it claims a touch.
    holder->setVisible(false);
    tapAt(320, 480);
    EXPECT_EQ(backdrop->taps, 2);
}

TEST_F(PanelFramesTest, TitleBackgroundIsASliceOfItsSizeAtItsCorner) {
    CommonTitleBgUI* frame = CommonTitleBgUI::create(500, 280, 80);
    frame->setxas3(70);
    frame->setyas3(340);
    scene->addChild(frame);
    ASSERT_NE(frame->getBackground(), nullptr);
    EXPECT_EQ(frame->getBackground()->getContentSize(), (engine::Size{500, 280}));
    // The frame was placed at (70, 340), so an equal world corner means that the background has no
    // offset inside the frame.
    EXPECT_EQ(as3Corner(frame->getBackground()), (Point{70, 340}));
    EXPECT_EQ(frame->getValue(), 80);
}

// Registers showHome as the home screen around each test. The registration is static and would
// outlast a test, so TearDown takes it back before the base class clears the stage.
class FullScreenPanelTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        g_homeShown = 0;
        FullScreenUI::setHomeScreen(&showHome);
    }
    void TearDown() override {
        FullScreenUI::setHomeScreen(nullptr);
        DialogSceneTest::TearDown();
    }
};

TEST_F(FullScreenPanelTest, ShowingRefreshesEachTimeAndHidingDoesNot) {
    TestPage* page = TestPage::create();
    page->setVisible(true);
    // Showing a page that is already visible still refreshes it, so the count is 2 and not 1.
    page->setVisible(true);
    page->setVisible(false);
    EXPECT_EQ(page->refreshes, 2);
}

TEST_F(FullScreenPanelTest, BackBarIsBuiltOnceAndKeepsItsFirstTitle) {
    TestPage* page = TestPage::create();
    scene->addChild(page);
    // The name comes without an extension and is stored as "backbarbg.png". The second call below
    // passes a name that already has one.
    page->showBackBar("backbarbg");
    BackBarUI* bar = page->getBackBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gettitleImgRes(), "backbarbg.png");
    ASSERT_NE(bar->getTitleImage(), nullptr);
    EXPECT_EQ(bar->getTitleImage()->getxas3(), 0);  // 640 wide: centred at 0
    EXPECT_EQ(bar->getTitleImage()->getyas3(), 3);
    EXPECT_EQ(bar->getBackButton()->getxas3(), 479);
    EXPECT_EQ(bar->getBackButton()->getyas3(), 3);

    // Hiding the bar first shows that a second showBackBar reuses the same object and makes it
    // visible again, while ignoring the new title.
    bar->setVisible(false);
    page->showBackBar("bar_backbtn.png");
    EXPECT_EQ(page->getBackBar(), bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->gettitleImgRes(), "backbarbg.png");

    // A later title replaces the picture and is centred again; an empty name changes nothing.
    bar->settitleImgRes("bar_backbtn.png");
    // The new picture is 150 wide, so it is centred at (640 - 150) / 2 = 245.
    EXPECT_EQ(bar->getTitleImage()->getxas3(), (640 - 150) / 2);
    // The empty name is stored, as the last check shows, but the picture on screen stays. Name and
    // picture can therefore differ after this call.
    bar->settitleImgRes("");
    EXPECT_EQ(bar->getTitleImage()->getxas3(), (640 - 150) / 2);
    EXPECT_EQ(bar->gettitleImgRes(), "");

    page->hideBackBar();
    EXPECT_EQ(page->getBackBar(), nullptr);
    // With no bar left, a second call must simply do nothing.
    page->hideBackBar();
}

TEST_F(FullScreenPanelTest, BackButtonReturnsToTheReplacedPanelOrHome) {
    struct Case {
        const char* name;
        int backState;  // 0 attached, 1 detached, 2 destroyed, 3 none
        bool homeShown;
    };
    const Case cases[] = {{"attached", 0, false}, {"detached", 1, true}, {"destroyed", 2, true}, {"none", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_homeShown = 0;
        TestPage* previous = TestPage::create();
        // This reference keeps the panel alive across the removal below. It is given back right
        // after, so from then on the scene or the autorelease pool has to hold the panel.
        previous->retain();
        scene->addChild(previous);
        TestPage* page = TestPage::create();
        page->setBackUI(c.backState == 3 ? nullptr : previous, false);
        // setBackUI hides the panel it is given. In the case without one, the previous panel was
        // never handed over and stays visible.
        EXPECT_EQ(previous->isVisible(), c.backState == 3);
        scene->addChild(page);
        page->showBackBar("backbarbg");
        if (c.backState >= 1) previous->removeFromParent();
        previous->release();
        if (c.backState == 2) {
            // Removed and released, the panel goes away when the pool is drained. The page then
            // answers nullptr, so it neither keeps the panel alive nor holds on to a dead pointer.
            engine::drainAutoreleasePool();
            EXPECT_EQ(page->getBackUI(), nullptr);
        }
        // Read only in the attached case. After the destroyed case the pointer is dead and must
        // not be touched.
        const int refreshes = c.backState == 0 ? previous->refreshes : 0;

        SceneDriver::tapNode(page->getBackBar()->getBackButton());
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(g_homeShown, c.homeShown ? 1 : 0);
        if (c.backState == 0) {
            EXPECT_TRUE(previous->isVisible());
            EXPECT_EQ(previous->refreshes, refreshes + 1);
            previous->removeFromParent();
        }
        // The panel is only hidden: its owner removes it.
        EXPECT_EQ(page->getParent(), scene);
        page->removeFromParent();
        // Draining between cases lets go of the pages just removed, so one case does not carry its
        // objects into the next.
        engine::drainAutoreleasePool();
    }
}

TEST_F(FullScreenPanelTest, BackButtonCanBeHiddenBeforeAndAfterTheBarExists) {
    TestPage* page = TestPage::create();
    scene->addChild(page);
    // No bar exists yet, so the wish has to be remembered and applied when showBackBar builds the
    // button.
    page->showBackBtn(false);
    page->showBackBar("backbarbg");
    WQButton* back = page->getBackBar()->getBackButton();
    EXPECT_FALSE(back->isVisible());
    // A hidden button must not react even when the tap lands on its place; otherwise the page
    // would be hidden here.
    SceneDriver::tapNode(back);
    EXPECT_TRUE(page->isVisible());
    page->showBackBtn(true);
    EXPECT_TRUE(back->isVisible());
    SceneDriver::tapNode(back);
    EXPECT_FALSE(page->isVisible());
}

TEST_F(FullScreenPanelTest, SetBackUiKeepsTheOldPanelUnlessReplaced) {
    TestPage* first = TestPage::create();
    TestPage* page = TestPage::create();
    page->setBackUI(first, false);
    // A null panel is ignored unless the second argument asks for replacement. The next call
    // passes true, and only then is the stored panel cleared.
    page->setBackUI(nullptr, false);
    EXPECT_EQ(page->getBackUI(), first);
    page->setBackUI(nullptr, true);
    EXPECT_EQ(page->getBackUI(), nullptr);
}

// Only the saving of each picture is checked; how the frames look is left to a person. Each popup
// is taken off before the next picture so that the frames do not overlap.
TEST_F(PanelFramesTest, FramePicturesForAPersonToLookAt) {
    engine::LayerColor* ground = engine::LayerColor::create({46, 94, 78, 255});
    scene->addChild(ground, -1);
    auto snap = [](const std::string& name) {
        const std::string path = dialog_testing::screenshotPath(name);
        EXPECT_TRUE(SceneDriver::saveScreenshot(path)) << path;
    };
    TestPopup* popup = TestPopup::create(0, false);
    popup->setTitle("Popup");
    popup->setNeedClose(true);
    WQButton* row = WQButton::create("btn_queding_0.png");
    row->setxas3(PopUI::getCenterButtonX());
    row->setyas3(popup->getBottomButtonPosY());
    popup->addChild(row);
    scene->addChild(popup);
    snap("frame_popup");
    popup->removeFromParent();

    TestScalePopup* sized = TestScalePopup::create(400, 300, true);
    sized->setTitle("Sized popup");
    sized->setNeedClose(true);
    scene->addChild(sized);
    snap("frame_sized_popup");
    sized->removeFromParent();

    TestPage* page = TestPage::create();
    // Here the bar is built while the page is still off stage, the reverse of the order in the
    // tests above.
    page->showBackBar("dlgtest_title");
    scene->addChild(page);
    snap("frame_full_screen");
}

}  // namespace
