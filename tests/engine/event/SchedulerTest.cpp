/*
 * Checks when scheduled callbacks fire as the director is stepped at 30 frames a second: their
 * average rate, repeats and delays, pausing, and removal from inside a callback. A last test
 * covers how a fixed design size is fitted into a screen of another shape.
 */
#include <gtest/gtest.h>

#include "engine/event/Scheduler.h"
#include "engine/platform/Director.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Counts its calls, and on a chosen call can unschedule itself or give up its last reference. A 0
// turns either of these off.
class Ticker : public Object {
public:
    void tick(float) {
        ++ticks;
        if (stopAt && ticks == stopAt) Scheduler::getInstance()->unschedule(this, schedule(&Ticker::tick));
        // Stays last, since the object may be destroyed here and no member may be touched
        // afterwards.
        if (dieAt && ticks == dieAt) release();
    }
    int ticks = 0;
    int stopAt = 0;
    int dieAt = 0;
};

class SchedulerTest : public EngineTest {
protected:
    Director* director = Director::getInstance();
    Scheduler* scheduler = Scheduler::getInstance();
};

TEST_F(SchedulerTest, AverageRateIsExactAtThirtyFramesPerSecond) {
    auto* t = new Ticker();
    scheduler->schedule(t, schedule(&Ticker::tick), 0.1f);
    // 1500 frames are 50 s, which holds 500 intervals of 0.1 s. Being late by a little on each
    // interval would lose calls over this length.
    director->stepFrames(1500);  // 50 s
    EXPECT_EQ(t->ticks, 500);
    t->release();
}

TEST_F(SchedulerTest, FiringPatterns) {
    struct Case {
        const char* what;
        float interval;
        unsigned int repeat;
        float delay;
        int frames;
        int expected;
    };
    // The repeat value counts the calls after the first, so 2 gives three calls and 0 gives one. A
    // delay of 0.5 s is due on frame 15, so 14 frames give none. An interval of 0.01 s is shorter
    // than a frame, yet 30 frames give 30 calls.
    const Case cases[] = {
        {"interval 0 fires every frame", 0.0f, Scheduler::kRepeatForever, 0.0f, 10, 10},
        {"one second at 30 fps", 1.0f, Scheduler::kRepeatForever, 0.0f, 90, 3},
        {"a slower interval than the frame never fires twice a frame", 0.01f, Scheduler::kRepeatForever, 0.0f, 30, 30},
        {"one-shot after a delay", 0.0f, 0, 0.5f, 60, 1},
        {"one-shot not yet due", 0.0f, 0, 0.5f, 14, 0},
        {"repeat 2 fires three times", 0.1f, 2, 0.0f, 300, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* t = new Ticker();
        scheduler->schedule(t, schedule(&Ticker::tick), c.interval, c.repeat, c.delay);
        director->stepFrames(c.frames);
        EXPECT_EQ(t->ticks, c.expected);
        scheduler->unscheduleAll(t);
        t->release();
    }
}

TEST_F(SchedulerTest, UnschedulingOrDyingInsideTheCallbackIsSafe) {
    auto* stopper = new Ticker();
    stopper->stopAt = 3;
    auto* dier = new Ticker();
    dier->dieAt = 2;
    WeakRef<Ticker> weakDier(dier);
    scheduler->schedule(stopper, schedule(&Ticker::tick));
    scheduler->schedule(dier, schedule(&Ticker::tick));
    director->stepFrames(10);
    EXPECT_EQ(stopper->ticks, 3);
    EXPECT_TRUE(weakDier.expired());
    // Both timers are gone: one was unscheduled, and the other went with its target.
    EXPECT_EQ(scheduler->timerCount(), 0u);
    stopper->release();
}

TEST_F(SchedulerTest, PausedTargetsDoNotAdvance) {
    auto* t = new Ticker();
    scheduler->schedule(t, schedule(&Ticker::tick), 0.1f);
    scheduler->pauseTarget(t);
    director->stepFrames(30);
    EXPECT_EQ(t->ticks, 0);
    scheduler->resumeTarget(t);
    director->stepFrames(30);
    // Only the second 30 frames count. The time spent paused is not made up, or there would be 20
    // calls.
    EXPECT_EQ(t->ticks, 10);
    t->release();
}

// The scale is the smaller of the two side ratios, and the space left over is split evenly. For
// 1280 by 960 the ratios are 2 and 1, so the picture is 640 wide with (1280 - 640) / 2 = 320 on
// each side. For 320 by 960 the scale is 0.5, the height 480 and the bars 240.
TEST(ShowAll, LetterBoxesTheDesign) {
    ViewportMapping wide = computeShowAll({640, 960}, {1280, 960});
    EXPECT_FLOAT_EQ(wide.scale, 1.0f);
    EXPECT_FLOAT_EQ(wide.viewport.x, 320.0f);
    ViewportMapping tall = computeShowAll({640, 960}, {320, 960});
    EXPECT_FLOAT_EQ(tall.scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.viewport.y, 240.0f);
}

}  // namespace
