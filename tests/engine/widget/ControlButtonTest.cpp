/*
 * Sends synthetic touches to a button on a running scene and checks which control events reach its
 * listener and which touches carry on to a receiver behind it. SetUp wires the three together: a
 * press goes from SceneDriver through the TouchDispatcher to the button, which calls Listener,
 * while Floor counts the touches the button leaves alone. The listener's log and the floor's
 * counter build up across presses, so an expectation has to allow for earlier presses or clear
 * them first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/Touch.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/widget/ControlButton.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

class Listener : public Object {
public:
    // Anything other than touch-down is logged as "up-inside". That holds because the tests
    // subscribe this handler to those two events alone; a further event would need its own name
    // here.
    void onEvent(Object* sender, ControlEvents event) {
        events.push_back(event == ControlEvent::kTouchDown ? "down" : "up-inside");
        lastSender = sender;
        // Unsubscribes from inside the callback, so the button must cope with its handler list
        // changing while it is dispatching. The null action names no particular handler.
        if (removeOnFirst) {
            as<ControlButton>(sender)->removeTargetWithActionForControlEvents(
                this, nullptr, ControlEvent::kTouchUpInside | ControlEvent::kTouchDown);
        }
    }
    std::vector<std::string> events;
    Object* lastSender = nullptr;
    bool removeOnFirst = false;
};

// A receiver below the button that records whether a touch reached it.
class Floor : public Node {
public:
    bool onTouchBegan(Touch*) override {
        ++touched;
        // Claims the touch. Whether receivers further back still see it depends on the swallow
        // flag given at registration, not on this value.
        return true;
    }
    int touched = 0;
};

class ControlButtonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
        button =
            ControlButton::create(Label::create("OK", "Arial", 20), LayerColor::create({200, 40, 40, 255}, 100, 40));
        button->setPreferredSize({100, 40});
        button->setPosition(320, 480);  // covers x 270..370, y 460..500
        scene->addChild(button);
        // The fixture keeps the creation reference, since the button does not own its listeners.
        listener = new Listener();
        button->addTargetWithActionForControlEvents(listener, controlSelector(&Listener::onEvent),
                                                    ControlEvent::kTouchDown | ControlEvent::kTouchUpInside);
        floor = new Floor();
        // Hands over the creation reference, so the floor lives on as a child of the scene and
        // TearDown has nothing to release for it.
        floor->autorelease();
        scene->addChild(floor);
        TouchDispatcher::getInstance()->addTargetedReceiver(floor, 0, false);
    }
    void TearDown() override {
        // Null when a test has already released the listener itself.
        if (listener) listener->release();
        SceneTest::TearDown();
    }
    // A move is sent even when both points are equal, so a plain tap also passes through the
    // button's move handling.
    void press(const Point& from, const Point& to) {
        const int id = SceneDriver::beginTouch(from);
        SceneDriver::moveTouch(id, to);
        SceneDriver::endTouch(id, to);
    }
    Scene* scene = nullptr;
    ControlButton* button = nullptr;
    Listener* listener = nullptr;
    Floor* floor = nullptr;
};

TEST_F(ControlButtonTest, TouchesOnTheButton) {
    struct Case {
        const char* what;
        Point from, to;
        std::vector<std::string> events;
        int floorTouches;
    };
    // The second case runs from the lower left corner (270, 460) to the upper right one (370,
    // 500), so all four borders belong to the button. In the third, y 560 is 60 above the top
    // edge: the release reports nothing, yet the floor stays at 0 because the claim was made at
    // touch-down. In the last, x 200 is left of 270, and ending on the button does not make up for
    // it.
    const Case cases[] = {
        {"a tap", {320, 480}, {320, 480}, {"down", "up-inside"}, 0},
        {"edges count as inside", {270, 460}, {370, 500}, {"down", "up-inside"}, 0},
        {"dragged off before release", {320, 480}, {320, 560}, {"down"}, 0},
        {"began outside: not the button's", {200, 480}, {320, 480}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener->events.clear();
        floor->touched = 0;
        press(c.from, c.to);
        EXPECT_EQ(listener->events, c.events);
        EXPECT_EQ(floor->touched, c.floorTouches) << "the button swallows what it claims";
    }
    EXPECT_EQ(listener->lastSender, button);
}

TEST_F(ControlButtonTest, ADisabledButtonIgnoresTouchesAndIsGreyed) {
    button->setEnabled(false);
    press({320, 480}, {320, 480});
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(floor->touched, 1) << "an ignored touch goes on to later receivers";
    Node* background = button->getBackgroundForState(ControlState::Normal);
    // Half of each channel of the background's own 200, 40, 40. Enabling must bring the full
    // colour back, so the tint may not overwrite the node's own colour.
    EXPECT_EQ(background->getDisplayedColor(), (Color3B{100, 20, 20}));
    EXPECT_EQ(button->getTitleLabel()->getDisplayedColor(), ControlButton::kDisabledTint);
    button->setEnabled(true);
    EXPECT_EQ(background->getDisplayedColor(), (Color3B{200, 40, 40}));
}

TEST_F(ControlButtonTest, NoZoomWhilePressedAndPriorityDecidesOrder) {
    // The touch is held open here, because the highlight exists only between begin and end.
    const int id = SceneDriver::beginTouch({320, 480});
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getScale(), 1.0f);
    SceneDriver::endTouch(id, {320, 480});
    EXPECT_FALSE(button->isHighlighted());

    // A swallowing receiver ahead of the button takes the touch first.
    auto* cover = new Floor();
    cover->autorelease();
    scene->addChild(cover);
    // Lower numbers are asked first: -10 comes before the button until the button moves to -20
    // below.
    TouchDispatcher::getInstance()->addTargetedReceiver(cover, -10, true);
    listener->events.clear();
    press({320, 480}, {320, 480});
    EXPECT_TRUE(listener->events.empty());
    button->setTouchPriority(-20);
    press({320, 480}, {320, 480});
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down", "up-inside"}));
}

TEST_F(ControlButtonTest, HandlersAreWeakAndMayRemoveThemselves) {
    listener->removeOnFirst = true;
    press({320, 480}, {320, 480});
    EXPECT_EQ(listener->events, (std::vector<std::string>{"down"})) << "removed during touch-down";
    listener->release();
    // Cleared so that TearDown does not release it a second time.
    listener = nullptr;
    auto* gone = new Listener();
    button->addTargetWithActionForControlEvents(gone, controlSelector(&Listener::onEvent),
                                                ControlEvent::kTouchUpInside);
    // Drops the only reference while the button still has the handler registered.
    gone->release();
    press({320, 480}, {320, 480});  // must not call the destroyed listener
    SUCCEED();
}

TEST_F(ControlButtonTest, AButtonOffStageOrHiddenTakesNoTouch) {
    button->setVisible(false);
    press({320, 480}, {320, 480});
    EXPECT_TRUE(listener->events.empty());
    button->setVisible(true);
    // Removal drops the scene's reference; this one keeps the button alive until it is added
    // again.
    button->retain();
    button->removeFromParentAndCleanup(false);
    EXPECT_FALSE(TouchDispatcher::getInstance()->isTargetedReceiver(button));
    scene->addChild(button);
    EXPECT_TRUE(TouchDispatcher::getInstance()->isTargetedReceiver(button));
    button->release();
}

}  // namespace
