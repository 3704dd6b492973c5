/*
 * Runs actions on nodes and steps the director frame by frame at 30 frames a second, checking both
 * the values reached and the frame on which they are reached. A table covers the end values of the
 * timed actions and easings. The other tests cover callbacks, pausing off stage, removal or
 * stopping from inside a running sequence, and refused input. Nodes have to be on the running
 * scene for their actions to advance, so most tests get theirs from a helper that adds them to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Gives each test a running scene. The base SetUp has to come first, as it prepares what runScene
// relies on.
class ActionTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene = runScene();
    }
    Node* onStage() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    Director* director = Director::getInstance();
    Scene* scene = nullptr;
};

// The node properties that the timed actions change, copied at one moment so that the state one
// frame early can be compared with the expected end.
struct Probe {
    Point position;
    float scaleX, scaleY, rotation;
    int opacity;
    Color3B color;
};

Probe probe(const Node* n) {
    return {n->getPosition(), n->getScaleX(), n->getScaleY(), n->getRotation(), n->getOpacity(), n->getColor()};
}

// Each case must still differ from its end state one frame early and match it exactly on the last
// frame. Frame counts are the duration times 30, so 0.3 s is 9 frames.
TEST_F(ActionTest, ActionsReachTheirEndValuesExactlyOnTime) {
    // The action is built by a function, so each is created only when its case runs. The prepare
    // step sets the node's starting state, and the end probe lists every property, so a change to
    // one the action should leave alone is caught as well.
    struct Case {
        const char* what;
        std::function<FiniteTimeAction*()> make;
        int frames;  // frames of 1/30 s until the end
        std::function<void(Node*)> prepare;
        Probe end;
    };
    auto none = [](Node*) {};
    // Relative actions add to or multiply the prepared state: ScaleBy 3 on a scale of 2 ends at 6.
    // RotateTo from 350 to 10 passes through 360 but must finish at 10, not 370, while RotateBy
    // keeps full turns and ends at -450.
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(1.0f, {300, -40});
         },
         30,
         none,
         {{300, -40}, 1, 1, 0, 255, colors::kWhite}},
        {"MoveBy",
         [] {
             // Starts from the prepared (5, 5), so it ends at (15, 25).
             return MoveBy::create(0.5f, {10, 20});
         },
         15,
         [](Node* n) { n->setPosition(5, 5); },
         {{15, 25}, 1, 1, 0, 255, colors::kWhite}},
        {"ScaleTo",
         [] { return ScaleTo::create(1.0f, 2.5f, 0.5f); },
         30,
         none,
         {{}, 2.5f, 0.5f, 0, 255, colors::kWhite}},
        {"ScaleBy",
         [] { return ScaleBy::create(1.0f, 3.0f); },
         30,
         [](Node* n) { n->setScale(2); },
         {{}, 6, 6, 0, 255, colors::kWhite}},
        {"RotateTo takes the short way and lands on the target",
         [] { return RotateTo::create(1.0f, 10); },
         30,
         [](Node* n) { n->setRotation(350); },
         {{}, 1, 1, 10, 255, colors::kWhite}},
        {"RotateBy", [] { return RotateBy::create(2.0f, -450); }, 60, none, {{}, 1, 1, -450, 255, colors::kWhite}},
        {"FadeTo", [] { return FadeTo::create(1.0f, 77); }, 30, none, {{}, 1, 1, 0, 77, colors::kWhite}},
        {"FadeOut", [] { return FadeOut::create(0.3f); }, 9, none, {{}, 1, 1, 0, 0, colors::kWhite}},
        {"FadeIn",
         [] { return FadeIn::create(0.3f); },
         9,
         [](Node* n) { n->setOpacity(0); },
         {{}, 1, 1, 0, 255, colors::kWhite}},
        {"TintTo", [] { return TintTo::create(1.0f, 10, 20, 30); }, 30, none, {{}, 1, 1, 0, 255, {10, 20, 30}}},
        {"Sequence adds up",
         [] {
             // Two halves of 0.5 s make 1 s, which is 30 frames, and each half moves along its own
             // axis.
             return Sequence::create({MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10})});
         },
         30,
         none,
         {{10, 10}, 1, 1, 0, 255, colors::kWhite}},
        {"Spawn lasts as long as its longest",
         [] {
             // The fade is over after 0.2 s, so one frame early the position is the part that
             // still differs from the end.
             return Spawn::create({MoveTo::create(1.0f, {8, 8}), FadeTo::create(0.2f, 0)});
         },
         30,
         none,
         {{8, 8}, 1, 1, 0, 0, colors::kWhite}},
        {"Repeat",
         [] {
             // Five rounds of 0.2 s fill 30 frames, and each round starts where the last one
             // stopped: 5 times 1 gives x = 5.
             return Repeat::create(MoveBy::create(0.2f, {1, 0}), 5);
         },
         30,
         none,
         {{5, 0}, 1, 1, 0, 255, colors::kWhite}},
        {"EaseBackOut overshoots but ends on the target",
         [] {
             // The curve passes beyond 100 on the way, so the exact end value has to be set on the
             // last frame.
             return EaseBackOut::create(MoveTo::create(1.0f, {100, 0}));
         },
         30,
         none,
         {{100, 0}, 1, 1, 0, 255, colors::kWhite}},
        {"EaseElasticOut",
         [] { return EaseElasticOut::create(ScaleTo::create(1.0f, 3.0f)); },
         30,
         none,
         {{}, 3, 3, 0, 255, colors::kWhite}},
        {"EaseBounceOut",
         [] {
             return EaseBounceOut::create(MoveTo::create(1.0f, {0, 50}));
         },
         30,
         none,
         {{0, 50}, 1, 1, 0, 255, colors::kWhite}},
        {"EaseSineOut",
         [] { return EaseSineOut::create(RotateBy::create(1.0f, 45)); },
         30,
         none,
         {{}, 1, 1, 45, 255, colors::kWhite}},
        {"EaseInOut",
         [] { return EaseInOut::create(FadeTo::create(1.0f, 10), 2.0f); },
         30,
         none,
         {{}, 1, 1, 0, 10, colors::kWhite}},
        {"EaseIn in a sequence with EaseOut",
         [] {
             // Each eased half must cover its full 7, or the halves would not add up to 14.
             return Sequence::create(
                 {EaseIn::create(MoveBy::create(0.5f, {7, 0}), 3), EaseOut::create(MoveBy::create(0.5f, {7, 0}), 3)});
         },
         30,
         none,
         {{14, 0}, 1, 1, 0, 255, colors::kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = onStage();
        // Must run before the action starts, since relative actions and fades take their starting
        // values from the node.
        c.prepare(n);
        n->runAction(c.make());
        director->stepFrames(c.frames - 1);
        const Probe before = probe(n);
        // One differing property is enough, because most actions change just one or two of them.
        const bool movedOn = before.position != c.end.position || before.scaleX != c.end.scaleX ||
                             before.scaleY != c.end.scaleY || before.rotation != c.end.rotation ||
                             before.opacity != c.end.opacity || before.color != c.end.color;
        EXPECT_TRUE(movedOn) << "already at the end one frame early";
        EXPECT_EQ(n->getNumberOfRunningActions(), 1);
        director->stepFrames(1);
        const Probe end = probe(n);
        // Compared exactly, without a tolerance: rounding gathered over the frames must not show
        // in the final values.
        EXPECT_EQ(end.position, c.end.position) << end.position;
        EXPECT_EQ(end.scaleX, c.end.scaleX);
        EXPECT_EQ(end.scaleY, c.end.scaleY);
        EXPECT_EQ(end.rotation, c.end.rotation);
        EXPECT_EQ(end.opacity, c.end.opacity);
        EXPECT_EQ(end.color, c.end.color);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0) << "done actions are dropped";
        n->removeFromParent();
    }
}

// A callback target that records its calls. It is made with new, so the test owns one reference
// and has to release it.
class Counter : public Object {
public:
    void hit() { ++hits; }
    // Stores the plain pointer without retaining the node, so it is good only for comparing while
    // the node lives.
    void hitNode(Node* node) { lastNode = node; }
    int hits = 0;
    Node* lastNode = nullptr;
};

TEST_F(ActionTest, ACallAfterADelayFiresOnTheFrameItIsDue) {
    auto* counter = new Counter();
    Node* n = onStage();
    n->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create(counter, callfunc(&Counter::hit))}));
    // The delay of 1 s is 30 frames. After 29 nothing may have fired, and the call comes on the
    // 30th itself, not on the frame after it.
    director->stepFrames(29);
    EXPECT_EQ(counter->hits, 0);
    director->stepFrames(1);
    EXPECT_EQ(counter->hits, 1);
    director->stepFrames(30);
    EXPECT_EQ(counter->hits, 1) << "once";
    counter->release();
}

TEST_F(ActionTest, CallbacksHoldTheirTargetWeakly) {
    auto* counter = new Counter();
    Node* n = onStage();
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(counter, callfunc(&Counter::hit)),
                                   CallFuncN::create(counter, callfuncN(&Counter::hitNode))}));
    counter->release();  // gone before the call
    // Ten frames are well past the 0.1 s delay. Both calls find their target gone and are passed
    // over, and the sequence still runs to its end and is dropped.
    director->stepFrames(10);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);

    auto* kept = new Counter();
    // Here the target is alive. The callback receives the node that runs the action, and with no
    // delay before it one frame is enough.
    n->runAction(CallFuncN::create(kept, callfuncN(&Counter::hitNode)));
    director->stepFrames(1);
    EXPECT_EQ(kept->lastNode, n);
    kept->release();
}

TEST_F(ActionTest, ActionsPauseOffStageAndResume) {
    Node* n = Node::create();
    // The node spends part of the test without a parent, so the test holds its own reference until
    // the end.
    n->retain();
    n->runAction(MoveBy::create(1.0f, {30, 0}));
    director->stepFrames(10);
    EXPECT_EQ(n->getPositionX(), 0) << "never on stage";
    scene->addChild(n);
    // 10 of the action's 30 frames cover a third of the 30 units. The ten frames spent before the
    // node was on stage do not count.
    director->stepFrames(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3);
    // Passing false keeps the actions on the node, so they wait and carry on from the same point
    // when it is added again.
    n->removeFromParentAndCleanup(false);
    director->stepFrames(10);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3) << "paused";
    scene->addChild(n);
    // The remaining 20 frames finish the move: 10 done before the pause and 20 now.
    director->stepFrames(20);
    EXPECT_EQ(n->getPositionX(), 30);
    n->runAction(MoveBy::create(1.0f, {30, 0}));
    n->removeFromParent();  // cleanup stops it
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    n->release();
}

TEST_F(ActionTest, RemoveSelfInASequenceDestroysTheNodeSafely) {
    auto* counter = new Counter();
    Node* n = onStage();
    // Tells whether the node is gone without keeping it alive; the plain pointer must not be used
    // after the removal.
    WeakRef<Node> weak(n);
    n->runAction(Sequence::create(
        {DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create(counter, callfunc(&Counter::hit))}));
    // The delay ends on frame 3, where the scene drops its reference and the node is destroyed
    // while its own sequence is being stepped. The manager must then hold no entry for it.
    director->stepFrames(5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(counter->hits, 0) << "removal with cleanup stopped the rest of the sequence";
    EXPECT_EQ(ActionManager::getInstance()->targetCount(), 0u);
    counter->release();
}

TEST_F(ActionTest, StoppingEverythingFromInsideACallIsSafe) {
    Node* n = onStage();
    int calls = 0;
    // The callback stops the sequence it is part of and the rotation beside it, while the actions
    // are being stepped. The move after it never starts, so the position stays at (0, 0).
    n->runAction(Sequence::create({CallFunc::create([&] {
                                       ++calls;
                                       n->stopAllActions();
                                   }),
                                   MoveTo::create(0.1f, {50, 50})}));
    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 10)));
    director->stepFrames(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(n->getPosition(), (Point{0, 0}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RepeatForeverKeepsAnExactAverageRate) {
    Node* n = onStage();
    n->runAction(RepeatForever::create(RotateBy::create(1.0f, 30)));
    // 90 frames are 3 s at 30 degrees a second. The 900 frames after that add 900 degrees, for 990
    // in all, so time lost at the turn of each round would build up and show.
    director->stepFrames(90);
    EXPECT_NEAR(n->getRotation(), 90, 1e-2);
    director->stepFrames(900);
    EXPECT_NEAR(n->getRotation(), 990, 0.1);
}

// Starts a move from a scheduled timer and then takes that timer off, so the move starts once.
class Starter : public Node {
public:
    void start(float) {
        runAction(MoveBy::create(0.1f, {3, 0}));
        unschedule(&Starter::start);
    }
};

TEST_F(ActionTest, AnActionStartedDuringAFrameFirstStepsOnTheNext) {
    auto* n = new Starter();
    n->autorelease();
    scene->addChild(n);
    n->runAction(DelayTime::create(10));  // the node's action timer already exists
    n->schedule(&Starter::start);
    // The move lasts 3 frames. Had it also stepped in the frame that started it, x would already
    // be 1 at the first check.
    director->stepFrames(1);  // the timer starts the move during this frame
    EXPECT_EQ(n->getPositionX(), 0);
    director->stepFrames(3);
    EXPECT_EQ(n->getPositionX(), 3);
}

TEST_F(ActionTest, TagsAndRefusals) {
    Node* n = onStage();
    Action* a = n->runAction(DelayTime::create(1));
    a->setTag(4);
    EXPECT_EQ(n->getActionByTag(4), a);
    Node* other = onStage();
    // An action belongs to one node at a time. The second node refuses it and the first one keeps
    // running it.
    other->runAction(a);  // already running
    EXPECT_EQ(other->getNumberOfRunningActions(), 0);
    n->stopActionByTag(4);
    EXPECT_EQ(n->getActionByTag(4), nullptr);
    // Repeat needs an action and gives null without one, while a sequence of nulls is still an
    // object, with nothing in it and a duration of 0.
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(Sequence::create({nullptr, nullptr})->getDuration(), 0.0f);
}

}  // namespace
