/*
 * Exercises the small visual widgets: the notice animation and touch shield, the rotating ray
 * burst, the sharing base, the scrolling message bar and the falling petals. The tests move the
 * director's clock forward by given seconds and then read positions, rotations and child counts,
 * so no real time is waited for. Small helper layers supply buttons that count taps, and an
 * observer counts the bar's close notifications. The petals find their parent through the dialog
 * hub on stage, so that hub has to be added before they are started. The last test combines the
 * effects into a picture for viewing.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "core/WQEvent.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "ui/AutoScrollMsgBar.h"
#include "ui/CommonInfoBus.h"
#include "ui/FloatUI.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/ParticleSystemManager.h"
#include "ui/RareLevelBackground.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQLayer.h"
#include "ui/WeiboBaseUI.h"
#include "ui/WidgetSceneFixture.h"

using engine::Point;
using engine::SceneDriver;
using testing_support::LogCapture;

namespace {

class MarqueeTest : public widget_test::WidgetSceneTest {
protected:
    // The base takes the scene down first, so that no armature is left using the shared data when
    // its manager is destroyed.
    void TearDown() override {
        WidgetSceneTest::TearDown();
        engine::ArmatureDataManager::destroyInstance();
    }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }
};

/// A notice of 100 x 100 at as3 (0, 0) with one button of its own.
class Notice : public FloatUI {
public:
    static Notice* create() { return finishCreate(new Notice()); }
    // Called in the course of create, so the button is there as soon as a test has the notice. The
    // real size set here is the area that shields touches.
    void wqviewinit() override {
        SetRealSize({100, 100});
        button = WQButton::create("ctltest_icon");
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&Notice::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }
    void onButton(engine::Object*, engine::ControlEvents) { ++buttonTaps; }
    WQButton* button = nullptr;
    int buttonTaps = 0;
};

/// Counts taps on a big button behind the notices.
class Behind : public WQLayer {
public:
    static Behind* create() { return finishCreate(new Behind()); }
    void wqviewinit() override {
        // Lower numbers are served first, so the notice at priority 0 gets each touch before this
        // layer at 10.
        setTouchPriority(10);
        WQButton* button = WQButton::create("ctltest_bar_bg");
        button->setScale(4);  // 1200 x 120, covering as3 y 40 to 160 across the screen
        button->setPosition(100, 860);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&Behind::onTap),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }
    void onTap(engine::Object*, engine::ControlEvents) { ++taps; }
    int taps = 0;
};

int armaturesIn(engine::Node* node) {
    int count = 0;
    for (engine::Node* child : node->getChildren())
        if (engine::as<engine::Armature>(child)) ++count;
    return count;
}

// Showing twice must reuse the running armature, and hiding must remove it from the tree instead
// of just making it invisible. The child count catches a second copy that the getter would not
// reveal.
TEST_F(MarqueeTest, TheNoticeAnimationExistsOnlyWhileShown) {
    Notice* notice = Notice::create();
    scene->addChild(notice);
    notice->showNoticeEffect(true);
    engine::Armature* first = notice->getNoticeAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), (Point{0, 960})) << "at the layer's top-left corner";
    EXPECT_TRUE(first->getAnimation()->isPlaying());
    notice->showNoticeEffect(true);
    EXPECT_EQ(notice->getNoticeAnimation(), first);
    EXPECT_EQ(armaturesIn(notice), 1) << "made once";

    // Hidden and stopped from outside, so the notice still holds the armature. The next show has
    // to revive it instead of trusting that it already runs.
    first->setVisible(false);
    first->getAnimation()->stop();
    notice->showNoticeEffect(true);
    EXPECT_TRUE(first->isVisible()) << "a hidden one is shown and played again";
    EXPECT_TRUE(first->getAnimation()->isPlaying());

    notice->showNoticeEffect(false);
    EXPECT_EQ(notice->getNoticeAnimation(), nullptr);
    EXPECT_EQ(armaturesIn(notice), 0);
    notice->showNoticeEffect(false);  // nothing to stop
    notice->showNoticeEffect(true);
    EXPECT_EQ(armaturesIn(notice), 1) << "a fresh one";

    // The test's local pointer is still used after this, so it relies on the notice living until
    // the autorelease pool is drained.
    notice->removeFromParent();
    EXPECT_EQ(notice->getNoticeAnimation(), nullptr) << "leaving the stage stops it";
}

// The same point (95, 95) is tapped in three states, so only the notice's own state can explain
// the different counts of the layer behind.
TEST_F(MarqueeTest, ANoticeShieldsWhatLiesBehindItsArea) {
    Behind* behind = Behind::create();
    scene->addChild(behind);
    Notice* notice = Notice::create();
    notice->setTouchPriority(0);
    scene->addChild(notice);

    // The button covers 90 x 90 and the notice 100 x 100, so this point lies in the 10-unit
    // margin: the touch is taken by the notice but no button is tapped.
    SceneDriver::tapTopLeft(95, 95);  // inside the notice, beside its 90 x 90 button
    EXPECT_EQ(behind->taps, 0);
    EXPECT_EQ(notice->buttonTaps, 0);
    SceneDriver::tapNode(notice->button);  // its own button is served first
    EXPECT_EQ(notice->buttonTaps, 1);
    EXPECT_EQ(behind->taps, 0);
    SceneDriver::tapTopLeft(150, 95);  // beside the notice
    EXPECT_EQ(behind->taps, 1);

    // No hit area: nothing is shielded.
    notice->SetRealSize({0, 0});
    SceneDriver::tapTopLeft(95, 95);
    EXPECT_EQ(behind->taps, 2);
    // Off stage it shields nothing either.
    notice->SetRealSize({100, 100});
    // The size was restored just before, so the tap that now gets through is due to leaving the
    // stage and not to an empty area.
    notice->removeFromParent();
    SceneDriver::tapTopLeft(95, 95);
    EXPECT_EQ(behind->taps, 3);
}

TEST_F(MarqueeTest, TheRayBurstTurnsThirtyDegreesASecond) {
    RareLevelBackground* burst = RareLevelBackground::create();
    burst->setPosition(320, 480);
    scene->addChild(burst);
    EXPECT_EQ(burst->getAnchorPoint(), (Point{0, 0}));
    burst->setRareLevel(3);
    const std::vector<engine::Node*> parts = burst->getChildren();
    // One background and twelve rays. At 30 degrees apart the rays run from 0 for part 1 to 330
    // for part 12 and so close the circle.
    ASSERT_EQ(parts.size(), 13u);
    EXPECT_TRUE(shows(parts[0], "itembg_3.png"));
    EXPECT_EQ(parts[0]->getPosition(), (Point{0, 0}));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        EXPECT_TRUE(shows(parts[i], "line_3.png")) << i;
        // The anchor at the middle of the lower edge makes each ray turn about its foot, which
        // sits at the centre of the burst.
        EXPECT_EQ(parts[i]->getAnchorPoint(), (Point{0.5f, 0})) << i;
        EXPECT_FLOAT_EQ(parts[i]->getRotation(), 30.0f * static_cast<float>(i - 1)) << i;
    }
    // Three seconds at 30 degrees each make 90; the tolerance allows for the last frame not ending
    // exactly on time.
    advance(3.0);
    EXPECT_NEAR(burst->getRotation(), 90, 0.5);

    // Another rarity replaces the burst and keeps the pace.
    burst->setRareLevel(5);
    ASSERT_EQ(burst->getChildren().size(), 13u);
    EXPECT_TRUE(shows(burst->getChildren()[0], "itembg_5.png"));
    // Compared as a difference, because it does not matter whether a new rarity resets the angle,
    // only that the turning goes on.
    const float before = burst->getRotation();
    advance(1.0);
    EXPECT_NEAR(burst->getRotation() - before, 30, 0.5);

    // Catches the log output that the missing pictures cause.
    LogCapture quiet;
    burst->setRareLevel(99);  // no such pictures: an empty burst, still turning
    EXPECT_TRUE(burst->getChildren().empty());
}

/// A sharing panel that records which hooks ran.
class SharePanel : public WeiboBaseUI {
public:
    static SharePanel* create() { return finishCreate(new SharePanel()); }
    void addWeiboEvents() override { calls.push_back("events"); }
    std::vector<std::string> calls;
};

// initWeibo calls the overridden addWeiboEvents once. The other three calls do nothing in the
// base, so the record still holds a single entry after them.
TEST_F(MarqueeTest, TheSharingBaseOnlyWiresItsHooks) {
    SharePanel* panel = SharePanel::create();
    panel->initWeibo();
    EXPECT_EQ(panel->calls, std::vector<std::string>{"events"});
    panel->checkWeiboInfo();
    panel->writeWeibo("text", "picture.png");
    panel->onWeiboWriteOK(nullptr);
    EXPECT_EQ(panel->calls.size(), 1u);
    // The snapshot interface of the enhancement panels is no engine object of its own.
    static_assert(!std::is_base_of_v<engine::Object, CommonInfoBus>);
}

/// Counts "AutoScrollMsgBar.CLOSE" and releases each event it is handed.
class CloseWatcher : public engine::Object {
public:
    CloseWatcher() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&CloseWatcher::onClose),
                                                               AutoScrollMsgBar::CLOSE);
    }
    // Leaves the notification centre before the memory goes, or a later close would call a dead
    // object.
    ~CloseWatcher() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, AutoScrollMsgBar::CLOSE);
    }
    void onClose(engine::Object* object) {
        ++closes;
        // The event arrives with a reference that the receiver has to give back; a post without an
        // object is counted too.
        if (object) object->release();
    }
    int closes = 0;
};

class MarqueeBarTest : public MarqueeTest {
protected:
    // The watcher registers before the bar exists, so no close of the bar can go uncounted.
    void SetUp() override {
        MarqueeTest::SetUp();
        watcher = new CloseWatcher();
        bar = AutoScrollMsgBar::create(500, 40);
        bar->setxas3(70);
        bar->setyas3(210);
        scene->addChild(bar);
    }
    void TearDown() override {
        engine::safeRelease(watcher);
        MarqueeTest::TearDown();
    }
    [[nodiscard]] float textX() const { return bar->getTextLabel()->getPositionX(); }
    // Cut to a whole number because the bar halves whole widths. A width of 101 gives 50, and the
    // expected positions have to round the same way.
    [[nodiscard]] int textWidth() const { return static_cast<int>(bar->getTextLabel()->getTextWidth()); }

    CloseWatcher* watcher = nullptr;
    AutoScrollMsgBar* bar = nullptr;
};

TEST_F(MarqueeBarTest, TheBarIsItsOwnSizeOverAHalfTransparentBand) {
    EXPECT_EQ(bar->getContentSize(), (engine::Size{500, 40}));
    MaskImage* band = bar->getMask();
    ASSERT_NE(band, nullptr);
    EXPECT_FALSE(band->isLocked()) << "the band blocks no touches";
    EXPECT_EQ(band->getOpacity(), 153);
    // The band is a 640 x 960 picture scaled down to the bar: 500 / 640 is about 0.78 across and
    // 40 / 960 about 0.04 down.
    EXPECT_FLOAT_EQ(band->getScaleX(), 500.0f / 640);
    EXPECT_FLOAT_EQ(band->getScaleY(), 40.0f / 960);
    EXPECT_EQ(band->getPosition(), (Point{250, 0})) << "centred on the bottom edge";
    WQLabel* text = bar->getTextLabel();
    EXPECT_EQ(text->getPosition(), (Point{500, 0})) << "waiting past the right edge";
    EXPECT_EQ(text->getColor(), (engine::Color3B{255, 238, 134}));
    EXPECT_EQ(text->getRenderedFontSize(), 20);
    EXPECT_FALSE(bar->isShowing());
}

// Three texts of ten seconds each are followed to just before and just after every change. One
// close is expected after the last, not one per text.
TEST_F(MarqueeBarTest, EachTextTakesTenSecondsThenTheBarReportsItsEnd) {
    bar->addText("The tower of the west opens at noon.");
    bar->addText("Double rewards in the arena tonight!");
    advance(1.0);
    EXPECT_FALSE(bar->isShowing()) << "queued texts wait for startShow";
    EXPECT_EQ(bar->getQueuedCount(), 2u);

    bar->startShow();
    EXPECT_TRUE(bar->isShowing());
    EXPECT_EQ(bar->getTextLabel()->getString(), "The tower of the west opens at noon.");
    const int w1 = textWidth();
    // The position is that of the text's middle, so half the width is added to the bar's 500 to
    // put the left end at the right edge.
    EXPECT_FLOAT_EQ(textX(), static_cast<float>(w1 / 2) + 500) << "its left end at the right edge";
    advance(5.0);
    // The halves of the width cancel out: start and end average to 250, the middle of the bar, for
    // a text of any length.
    EXPECT_NEAR(textX(), ((w1 / 2 + 500) + -(w1 / 2)) / 2.0, 2) << "halfway after 5 s";
    bar->startShow();  // while running: no skip, no second run
    EXPECT_EQ(bar->getTextLabel()->getString(), "The tower of the west opens at noon.");
    bar->addText("A late notice.");
    // Brings the run to 9.9 s, just short of the change; the next 0.2 s carries it over to the
    // second text.
    advance(4.9);
    EXPECT_EQ(bar->getTextLabel()->getString(), "The tower of the west opens at noon.");
    advance(0.2);
    EXPECT_EQ(bar->getTextLabel()->getString(), "Double rewards in the arena tonight!");
    EXPECT_EQ(watcher->closes, 0);
    advance(10.0);
    EXPECT_EQ(bar->getTextLabel()->getString(), "A late notice.") << "a text added while running waits its turn";
    // About 29.9 s since the start, so the third text is still running. The 0.3 s below passes the
    // 30 s mark.
    advance(9.8);
    EXPECT_EQ(watcher->closes, 0);
    advance(0.3);
    EXPECT_EQ(watcher->closes, 1);
    EXPECT_FALSE(bar->isShowing());
    advance(20.0);
    EXPECT_EQ(watcher->closes, 1) << "reported once";
    EXPECT_FLOAT_EQ(textX(), -static_cast<float>(textWidth() / 2)) << "its right end at the left edge";

    bar->startShow();  // nothing queued: the end is reported at once
    EXPECT_EQ(watcher->closes, 2);
}

// The distance is the bar's 500 plus the text width, covered in a fixed ten seconds, so the speed
// has to grow with the text.
TEST_F(MarqueeBarTest, ALongTextScrollsFasterOverTheSameTime) {
    const std::string shortText = "Hi";
    std::string longText;
    for (int i = 0; i < 8; ++i) longText += "A very long notice. ";
    struct Run {
        float start, end, distance;
    };
    std::vector<Run> runs;
    // Both texts use the same bar in turn. The first run has ended and emptied the queue by the
    // time the second starts, which also gives the two closes checked below.
    for (const std::string& text : {shortText, longText}) {
        bar->addText(text);
        bar->startShow();
        const float start = textX();
        advance(10.0);
        const float end = textX();
        EXPECT_FLOAT_EQ(start, static_cast<float>(textWidth() / 2) + 500);
        EXPECT_FLOAT_EQ(end, -static_cast<float>(textWidth() / 2));
        runs.push_back({start, end, start - end});
    }
    // With 160 characters against two, the long text has to cover more than three times the way in
    // the same time.
    EXPECT_GT(runs[1].distance, runs[0].distance * 3);
    EXPECT_EQ(watcher->closes, 2);
}

TEST_F(MarqueeTest, PetalsFallFromAboveTheScreenAndRemoveThemselves) {
    {
        LogCapture logs;
        // Without a hub on stage there is no parent for the petals, so the call logs this and
        // returns null.
        EXPECT_EQ(ParticleSystemManager::showFullScreenFlower(1), nullptr) << "no dialog layer yet";
        EXPECT_TRUE(logs.contains("no dialog layer"));
    }
    MainDialog* hub = MainDialog::create();
    scene->addChild(hub);
    engine::ParticleSystem* petals = ParticleSystemManager::showFullScreenFlower(42);
    ASSERT_NE(petals, nullptr);
    EXPECT_EQ(petals->getParent(), hub);
    // The middle of the 640-wide screen and 20 above its top edge at 960, so the petals appear
    // from outside the picture.
    EXPECT_EQ(petals->getPosition(), (Point{320, 980}));
    EXPECT_EQ(petals->getZOrder(), 2);
    EXPECT_TRUE(petals->isBlendAdditive());
    EXPECT_TRUE(petals->isAutoRemoveOnFinish());
    advance(2.0);
    EXPECT_GT(petals->getParticleCount(), 0u);
    // Seventeen seconds in all, well past the 10.5 s at which the last petal can end. The system
    // may be freed by then, so the hub's children are counted and the petals pointer is not used
    // again.
    advance(15.0);  // 4 s of emission, petals living up to 6.5 s
    int left = 0;
    for (engine::Node* child : hub->getChildren())
        if (engine::as<engine::ParticleSystem>(child)) ++left;
    EXPECT_EQ(left, 0) << "removed once finished";
}

TEST_F(MarqueeBarTest, ScreenOfTheNoticesAndEffects) {
    scene->addChild(engine::LayerColor::create({46, 52, 64, 255}), -1);
    bar->addText("The tower of the west opens at noon: gather your heroes.");
    bar->startShow();
    // Three of the text's ten seconds, so it is caught while crossing the bar.
    advance(3.0);

    RareLevelBackground* burst = RareLevelBackground::create();
    burst->setPosition(320, 480);
    burst->setRareLevel(5);
    scene->addChild(burst);
    Notice* notice = Notice::create();
    notice->setxas3(40);
    notice->setyas3(700);
    scene->addChild(notice);
    notice->showNoticeEffect(true);
    MainDialog* hub = MainDialog::create();
    scene->addChild(hub);
    ParticleSystemManager::showFullScreenFlower(0);
    // Keeps the petals within their four seconds of emission, so the picture shows them falling
    // with the burst, the notice and the text.
    advance(1.5);

    widget_test::WidgetSceneTest::saveScreen("notices_and_effects");
}

}  // namespace
