/*
 * Checks a bar-shaped progress timer in three ways: the rectangle it shows for given settings, its
 * tween over time, and the pixels it draws. All tests start from the same bar made by the fixture;
 * the tween and drawing tests also put it in a running scene.
 */
#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/SceneFixture.h"

using engine::Point;
using engine::ProgressTimer;
using engine::Rect;

namespace {

class ProgressTimerTest : public testing_support::SceneTest {
protected:
    /// A 200 x 20 plain red bar with its bottom-left corner at (100, 100).
    ProgressTimer* makeBar() {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setTextureRect({0, 0, 200, 20});
        sprite->setColor({255, 0, 0});
        ProgressTimer* bar = ProgressTimer::create(sprite);
        // With the anchor at the corner, design coordinates follow directly: the bar covers x 100
        // to 300 and y 100 to 120.
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        return bar;
    }
};

// On an axis with rate 1 the shown length is the full length times the percentage, and the
// midpoint shares out the rest: start = midpoint * (full - shown). From the right at 25 this gives
// 200 * 0.25 = 50 wide, starting at 1 * (200 - 50) = 150. An axis with rate 0 stays full, so its
// midpoint has no effect.
TEST_F(ProgressTimerTest, BarGeometryFollowsMidpointAndChangeRate) {
    struct Case {
        const char* name;
        Point midpoint;
        Point rate;
        float percentage;
        Rect shown;
    };
    const Case cases[] = {
        {"from the left", {0, 1}, {1, 0}, 40, {0, 0, 80, 20}},
        {"from the right", {1, 0}, {1, 0}, 25, {150, 0, 50, 20}},
        {"from the middle", {0.5f, 0}, {1, 0}, 50, {50, 0, 100, 20}},
        {"upward", {0, 0}, {0, 1}, 50, {0, 0, 200, 10}},
        {"both axes", {0, 0}, {1, 1}, 50, {0, 0, 100, 10}},
        {"empty", {0, 1}, {1, 0}, 0, {0, 0, 0, 20}},
        {"clamped above 100", {0, 1}, {1, 0}, 150, {0, 0, 200, 20}},
    };
    // One bar serves all rows, so every row sets all three values and nothing carries over from
    // the row before.
    ProgressTimer* bar = makeBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        EXPECT_EQ(bar->getShownRect(), c.shown);
    }
}

TEST_F(ProgressTimerTest, FromToTweenEndsExactlyOnItsTarget) {
    ProgressTimer* bar = makeBar();
    runScene()->addChild(bar);
    bar->setPercentage(10);
    bar->runAction(engine::ProgressFromTo::create(0.5f, bar->getPercentage(), 75));
    auto* director = engine::Director::getInstance();
    float last = bar->getPercentage();
    for (int frame = 0; frame < 14; ++frame) {
        director->stepFrames(1);
        EXPECT_GE(bar->getPercentage(), last);
        last = bar->getPercentage();
    }
    // After 14 of 15 frames the value is about 10 + 65 * 14 / 15 = 70.7, still short of the
    // target.
    EXPECT_LT(bar->getPercentage(), 75.0f);
    director->stepFrames(1);  // 15 frames of 1/30 s: the duration
    // The comparison is exact on purpose: the last step must land on the target itself, without a
    // rounding error left from the frames before.
    EXPECT_EQ(bar->getPercentage(), 75.0f);
    EXPECT_EQ(bar->getNumberOfRunningActions(), 0);
}

TEST_F(ProgressTimerTest, DrawsOnlyTheFilledPart) {
    ProgressTimer* bar = makeBar();
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    runScene()->addChild(bar);
    // At 50 percent the fill ends at x = 200, so 150 is inside it and 250 shows the black
    // background.
    EXPECT_TRUE(testing_support::near(pixelAtDesign({150, 110}), {255, 0, 0, 255}));
    EXPECT_TRUE(testing_support::near(pixelAtDesign({250, 110}), {0, 0, 0, 255}));
}

}  // namespace
