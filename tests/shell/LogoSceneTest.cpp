/*
 * Checks the logo scene at start-up: what it shows, when its loading work begins and how it hands
 * over to the root scene. The work is held back for a short wait, and its end makes the director
 * replace the scene at the next frame. The tests therefore count frames exactly, as one frame more
 * or less changes the result.
 */
#include <gtest/gtest.h>

#include "core/BootFixture.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "shell/LogoScene.h"

namespace {

using LogoSceneTest = root_testing::BootTest;

TEST_F(LogoSceneTest, TheSceneHoldsOneLogoLayerShowingTheLogoCentred) {
    engine::Scene* scene = LogoScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* layer = engine::as<LogoScene>(scene->getChildren()[0]);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* logo = engine::as<engine::Sprite>(layer->getChildren()[0]);
    ASSERT_NE(logo, nullptr) << "ui/logo.png is shipped";
    EXPECT_EQ(logo->getZOrder(), 0);
    // Half of 640 by 960, the point at which the logo is centred.
    EXPECT_EQ(logo->getPosition(), (engine::Point{320, 480}));
}

TEST_F(LogoSceneTest, TheWorkWaitsATenthOfASecondSoThatTheLogoIsDrawnFirst) {
    engine::Director::getInstance()->runWithScene(LogoScene::scene());
    frames(2);
    // The version and the network manager are the marks of the work: empty and null before it has
    // run, both set by the third frame.
    EXPECT_TRUE(Global::g_version.empty());
    EXPECT_EQ(Global::getNetworkManager(), nullptr);
    frames(1);
    EXPECT_EQ(Global::g_version, "1.0.0");
    EXPECT_NE(Global::getNetworkManager(), nullptr);
}

TEST_F(LogoSceneTest, TheLoadEndIsHeardOnceAndTheRootSceneFollowsTheLoginSheets) {
    engine::Scene* scene = LogoScene::scene();
    engine::Director::getInstance()->runWithScene(scene);
    auto* layer = engine::as<LogoScene>(scene->getChildren()[0]);
    // Called directly instead of waiting for the delay, so the whole load, with its end, happens
    // inside this call.
    layer->initText(0);
    ASSERT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cardmask.png"), nullptr)
        << "the load end loaded the login sheets";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "replaced at the next frame";
    frames(1);
    auto* root = engine::as<Render>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(root, nullptr);

    // A later load end (a reload of the tables) does not start a second root scene.
    SysDataConfig::loadSysCardInfos();
    frames(1);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), root);
}

}  // namespace
