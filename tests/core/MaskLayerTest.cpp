/*
 * Drives a MaskLayer on a running scene and checks when it shows, when its ring exists and plays,
 * and whether a tap gets past it. The fixture puts the mask on the scene hidden, and the tests
 * switch it with showMask and hideMask. Catchers placed beside it count the taps they receive, so
 * a count that stays put means something ahead of them took the touch.
 */
#include <gtest/gtest.h>

#include "RootFixture.h"
#include "core/MaskLayer.h"
#include "engine/event/Touch.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"

namespace {

using engine::SceneDriver;

/// A swallowing receiver that claims every touch at a given priority.
class Catcher : public engine::Node {
public:
    bool onTouchBegan(engine::Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

class MaskLayerTest : public root_testing::RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        // The ring is the armature named UI, so its data has to be registered before a test calls
        // showMask(true).
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animate/UI0.png", "animate/UI0.plist",
                                                                        "animate/UI.ExportJson");
        scene = runScene();
        mask = MaskLayer::create();
        scene->addChild(mask, 7);
    }
    /// A catcher registered at `priority` (before the mask registers, like a text input).
    Catcher* catcherAt(int priority) {
        auto* catcher = new Catcher();
        catcher->autorelease();
        scene->addChild(catcher);
        engine::TouchDispatcher::getInstance()->addTargetedReceiver(catcher, priority, true);
        return catcher;
    }
    engine::Scene* scene = nullptr;
    MaskLayer* mask = nullptr;
};

TEST_F(MaskLayerTest, ShowsTheRingOnlyWhenAskedAndStopsItWhenHidden) {
    EXPECT_EQ(mask->getTouchPriority(), MaskLayer::TOUCH_PRIORITY);
    EXPECT_FALSE(mask->isVisible());

    mask->showMask(false);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->getRing(), nullptr) << "no ring is made for a plain mask";
    mask->hideMask();

    mask->showMask(true);
    engine::Armature* ring = mask->getRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getArmatureName(), "UI");
    EXPECT_EQ(ring->getPosition(), (engine::Point{320, 480}));
    EXPECT_TRUE(ring->isVisible());
    EXPECT_TRUE(ring->getAnimation()->isPlaying());
    EXPECT_EQ(ring->getAnimation()->getCurrentMovementID(), MaskLayer::RING_MOVEMENT);
    mask->showMask(true);  // already masked: nothing new
    EXPECT_EQ(mask->getRing(), ring);

    // The ring pointer is read again after this call, so hiding has to stop and hide the ring but
    // not free it.
    mask->hideMask();
    EXPECT_FALSE(mask->isMasked());
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(ring->isVisible());
    EXPECT_FALSE(ring->getAnimation()->isPlaying());
    EXPECT_FALSE(mask->isRingPlaying());
}

TEST_F(MaskLayerTest, BlocksEveryReceiverBelowTheWarningWindowWhileShown) {
    Catcher* textInput = catcherAt(-70);
    Catcher* deepChild = catcherAt(-126);
    Catcher* warning = catcherAt(-128);

    mask->showMask(false);
    SceneDriver::tap({100, 100});
    EXPECT_EQ(textInput->touches, 0);
    EXPECT_EQ(deepChild->touches, 0);
    EXPECT_EQ(warning->touches, 1) << "the warning window is served first";

    // This catcher swallows every tap and is served first, so while registered it would keep the
    // second tap from deepChild even with the mask down.
    engine::TouchDispatcher::getInstance()->removeReceiver(warning);
    mask->hideMask();
    SceneDriver::tap({100, 100});
    EXPECT_EQ(deepChild->touches, 1);
}

TEST_F(MaskLayerTest, AMaskTakenOffTheStageBlocksNothingUntilItReturns) {
    Catcher* below = catcherAt(-70);
    mask->showMask(true);
    // The scene may hold the last reference, so the test takes its own before the removal and
    // gives it back once the scene has the mask again.
    mask->retain();
    mask->removeFromParent();
    SceneDriver::tap({100, 100});
    EXPECT_EQ(below->touches, 1);

    scene->addChild(mask, 7);
    mask->release();
    // No showMask call comes between the two taps, so the count staying at 1 shows that the masked
    // state outlives leaving the stage.
    SceneDriver::tap({100, 100});
    EXPECT_EQ(below->touches, 1) << "still masked once back on stage";
}

}  // namespace
