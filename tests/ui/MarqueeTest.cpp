#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Sprite.h"
#include "ui/CommonInfoBus.h"
#include "ui/FloatUI.h"
#include "ui/RareLevelBackground.h"
#include "ui/WQButton.h"
#include "ui/WQLayer.h"
#include "ui/WeiboBaseUI.h"
#include "ui/WidgetSceneFixture.h"

using engine::Point;
using engine::SceneDriver;
using testing_support::LogCapture;

namespace {

class MarqueeTest : public widget_test::WidgetSceneTest {
protected:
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

    notice->removeFromParent();
    EXPECT_EQ(notice->getNoticeAnimation(), nullptr) << "leaving the stage stops it";
}

TEST_F(MarqueeTest, ANoticeShieldsWhatLiesBehindItsArea) {
    Behind* behind = Behind::create();
    scene->addChild(behind);
    Notice* notice = Notice::create();
    notice->setTouchPriority(0);
    scene->addChild(notice);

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
    ASSERT_EQ(parts.size(), 13u);
    EXPECT_TRUE(shows(parts[0], "itembg_3.png"));
    EXPECT_EQ(parts[0]->getPosition(), (Point{0, 0}));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        EXPECT_TRUE(shows(parts[i], "line_3.png")) << i;
        EXPECT_EQ(parts[i]->getAnchorPoint(), (Point{0.5f, 0})) << i;
        EXPECT_FLOAT_EQ(parts[i]->getRotation(), 30.0f * static_cast<float>(i - 1)) << i;
    }
    advance(3.0);
    EXPECT_NEAR(burst->getRotation(), 90, 0.5);

    // Another rarity replaces the burst and keeps the pace.
    burst->setRareLevel(5);
    ASSERT_EQ(burst->getChildren().size(), 13u);
    EXPECT_TRUE(shows(burst->getChildren()[0], "itembg_5.png"));
    const float before = burst->getRotation();
    advance(1.0);
    EXPECT_NEAR(burst->getRotation() - before, 30, 0.5);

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

TEST_F(MarqueeTest, TheSharingBaseOnlyWiresItsHooks) {
    SharePanel* panel = SharePanel::create();
    panel->initWeibo();
    EXPECT_EQ(panel->calls, std::vector<std::string>{"events"});
    panel->checkWeiboInfo();
    panel->writeWeibo("text", "picture.png");
    panel->onWeiboWriteOK(nullptr);
    EXPECT_EQ(panel->calls.size(), 1u);
    EXPECT_NE(CommonInfoBus::create(), nullptr);
}

}  // namespace
