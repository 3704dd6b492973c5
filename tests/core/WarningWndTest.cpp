/*
 * Drives a warning window through a running scene and checks its layout, its two answers and how
 * it holds back touches. The fixture adds the window to a fresh scene and steps one frame before
 * each test body, and taps then go through the scene driver. The recorder turns each callback into
 * a word, so a test compares the whole sequence of answers at once. The touch counter is put
 * beneath the window to show whether a tap got past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RootFixture.h"
#include "core/WarningWnd.h"
#include "engine/base/Value.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using engine::SceneDriver;

class Answers : public engine::Object {
public:
    void onAnswer(engine::Object* result) {
        auto* answer = engine::as<engine::Bool>(result);
        // A result that is not a Bool is stored as "?", so a wrong payload fails the comparison
        // instead of being lost.
        seen.push_back(answer ? (answer->getValue() ? "ok" : "cancel") : "?");
    }
    std::vector<std::string> seen;
};

class Catcher : public engine::Node {
public:
    // The count is above zero after the increment, so the touch is both counted and claimed.
    bool onTouchBegan(engine::Touch*) override { return ++touches > 0; }
    int touches = 0;
};

class WarningWndTest : public root_testing::RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        scene = runScene();
        wnd = WarningWnd::create();
        scene->addChild(wnd, 10);
        engine::Director::getInstance()->stepFrames(1);
    }
    engine::Scene* scene = nullptr;
    WarningWnd* wnd = nullptr;
};

TEST_F(WarningWndTest, HangsItsTextAndButtonsFromTheBacking) {
    auto* back = engine::as<WQImage>(wnd->getChildAt(1));
    ASSERT_NE(back, nullptr) << "warnwnd/warningback.png is shipped";
    EXPECT_EQ(back->getxas3(), 58.0f);
    EXPECT_EQ(back->getyas3(), 330.0f);
    // Positions are absolute: the backing at (58, 330) plus an offset of (100, 80) gives the
    // label's (158, 410).
    EXPECT_EQ(wnd->getLabel()->getxas3(), 158.0f);
    EXPECT_EQ(wnd->getLabel()->getyas3(), 410.0f);
    EXPECT_EQ(wnd->getOkButton()->getxas3(), 138.0f);
    EXPECT_EQ(wnd->getOkButton()->getyas3(), 510.0f);
    EXPECT_EQ(wnd->getCancelButton()->getxas3(), 331.0f);
    EXPECT_EQ(wnd->getCancelButton()->getyas3(), 510.0f);
    EXPECT_EQ(wnd->getOkButton()->getTouchPriority(), WarningWnd::TOUCH_PRIORITY - 1);
    wnd->setText("Update?");
    EXPECT_EQ(wnd->getLabel()->getString(), "Update?");
}

TEST_F(WarningWndTest, EachButtonAnswersWithItsOwnValueAndNothingWithoutACallback) {
    SceneDriver::tapNode(wnd->getOkButton());  // no callback stored: nothing, no crash
    Answers answers;
    wnd->setCallback(&answers, engine::callfuncO(&Answers::onAnswer));
    SceneDriver::tapNode(wnd->getOkButton());
    SceneDriver::tapNode(wnd->getCancelButton());
    EXPECT_EQ(answers.seen, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(WarningWndTest, BlocksWhatLiesBeneathAndLetsGoWhenItLeavesTheStage) {
    auto* below = new Catcher();
    // Gives up the creation reference, leaving the scene's reference to keep the node alive during
    // the test.
    below->autorelease();
    scene->addChild(below);
    engine::TouchDispatcher::getInstance()->addTargetedReceiver(below, -127, true);
    Answers answers;
    wnd->setCallback(&answers, engine::callfuncO(&Answers::onAnswer));

    SceneDriver::tapTopLeft(20, 20);
    EXPECT_EQ(below->touches, 0);

    // The extra reference keeps the window alive after its parent lets go, so the later taps test
    // a detached window, not a destroyed one.
    wnd->retain();
    wnd->removeFromParent();
    SceneDriver::tapTopLeft(20, 20);
    EXPECT_EQ(below->touches, 1);
    SceneDriver::tapTopLeft(138 + 20, 510 + 20);  // where OK was: nothing answers
    EXPECT_TRUE(answers.seen.empty());
    wnd->release();
}

}  // namespace
