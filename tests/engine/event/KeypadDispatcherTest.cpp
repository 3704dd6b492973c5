/*
 * Checks which layers get the back key. A layer gets it while it is on stage with its keys turned
 * on, and layers that claim the key alone shut out the others. Presses go through the scene
 * driver, and each layer counts its own calls. The layers are changed between presses, and once
 * during one, to show that the set of receivers follows.
 */
#include <gtest/gtest.h>

#include "engine/event/KeypadDispatcher.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Counts back presses. It can also turn another layer's keys off while the press is being handed
// out, or claim the key for itself.
class BackLayer : public Layer {
public:
    static BackLayer* create() {
        auto* layer = new BackLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override {
        ++backs;
        if (other) other->setKeypadEnabled(false);
    }
    [[nodiscard]] bool takesBackKeyAlone() const override { return alone; }
    int backs = 0;
    Layer* other = nullptr;
    bool alone = false;
};

class KeypadDispatcherTest : public SceneTest {};

TEST_F(KeypadDispatcherTest, TheBackKeyReachesLayersWithKeysOnWhileOnStage) {
    Scene* scene = runScene();
    BackLayer* layer = BackLayer::create();
    layer->setKeypadEnabled(true);
    SceneDriver::pressBack();
    EXPECT_EQ(layer->backs, 0) << "not on stage yet";
    scene->addChild(layer);
    SceneDriver::pressBack();
    EXPECT_EQ(layer->backs, 1);
    layer->setKeypadEnabled(false);
    SceneDriver::pressBack();
    EXPECT_EQ(layer->backs, 1);
    layer->setKeypadEnabled(true);
    // Leaving the stage takes the layer off the dispatcher even though its keys are still turned
    // on.
    layer->removeFromParent();
    EXPECT_EQ(KeypadDispatcher::getInstance()->delegateCount(), 0u);
}

TEST_F(KeypadDispatcherTest, ALayerTurnedOffDuringTheDispatchIsNotCalled) {
    Scene* scene = runScene();
    BackLayer* first = BackLayer::create();
    BackLayer* second = BackLayer::create();
    // The first layer is called first and turns the second one off, so the second must be skipped
    // although it was registered when the press began.
    first->other = second;
    first->setKeypadEnabled(true);
    second->setKeypadEnabled(true);
    scene->addChild(first);
    scene->addChild(second);
    SceneDriver::pressBack();
    EXPECT_EQ(first->backs, 1);
    EXPECT_EQ(second->backs, 0);
}

TEST_F(KeypadDispatcherTest, APopupThatTakesTheBackKeyAloneGetsItAndTheLatestWins) {
    Scene* scene = runScene();
    BackLayer* exit = BackLayer::create();
    BackLayer* popup = BackLayer::create();
    BackLayer* top = BackLayer::create();
    // Two layers claim the key, and the one added last gets it. As each is removed the key falls
    // to the one before, and finally to the plain layer.
    popup->alone = top->alone = true;
    for (BackLayer* layer : {exit, popup, top}) {
        layer->setKeypadEnabled(true);
        scene->addChild(layer);
    }
    SceneDriver::pressBack();
    EXPECT_EQ(top->backs, 1);
    EXPECT_EQ(popup->backs, 0);
    EXPECT_EQ(exit->backs, 0);
    top->removeFromParent();
    SceneDriver::pressBack();
    EXPECT_EQ(popup->backs, 1);
    popup->removeFromParent();
    SceneDriver::pressBack();
    EXPECT_EQ(exit->backs, 1) << "with no popup every layer gets it again";
}

}  // namespace
