/*
 * Checks the scene graph's base node: coordinate conversion, child order, parent links, stage
 * hooks, timers, inherited opacity and colour, scene replacement and touch registration. The tests
 * build small trees by hand, and those that need stage events add them to a running scene taken
 * from the fixture. StageRecorder nodes write their hook calls into the fixture's log vector,
 * which the tests compare as one ordered list. Where time matters, a test steps the director by a
 * set number of frames, so tick counts and the moment of a scene swap are exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

class NodeTest : public SceneTest {
protected:
    std::vector<std::string> log;  // outlives the scene, which leaves the stage in TearDown
};

// Transforms are computed in floating point, so a quarter turn need not give exact whole numbers;
// each axis may be off by 0.001.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x of " << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y of " << actual;
}

// Each row gives a node's settings, one point in its own space and the place where that point must
// land in the parent. The expected value comes from taking the point relative to the anchor
// (anchor times size), scaling and turning it, then adding the position. In "scale pivots on the
// anchor", (0, 0) is (-50, -25) from the anchor, doubles to (-100, -50), and from (100, 100) lands
// on (0, 50).
TEST_F(NodeTest, NodeToParentTransform) {
    struct Case {
        const char* what;
        Point position;
        Point anchor;
        bool ignoreAnchor;
        Size size;
        float scaleX, scaleY, rotation;
        Point local;
        Point expected;
    };
    // Ignoring the anchor changes only what the position places, not the pivot. In the last row
    // the pivot stays at (50, 25) in the parent, so doubling moves the corner to (50 - 100, 25 -
    // 50) = (-50, -25). In the half turn row the corner lies (-10, -10) from the centre, turns to
    // (10, 10), and from (50, 50) reaches (60, 60).
    const Case cases[] = {
        {"plain node", {10, 20}, {0, 0}, false, {100, 50}, 1, 1, 0, {0, 0}, {10, 20}},
        {"centre anchor places the centre", {100, 100}, {0.5f, 0.5f}, false, {100, 50}, 1, 1, 0, {50, 25}, {100, 100}},
        {"centre anchor: corner", {100, 100}, {0.5f, 0.5f}, false, {100, 50}, 1, 1, 0, {0, 0}, {50, 75}},
        {"ignored anchor places the corner", {100, 100}, {0.5f, 0.5f}, true, {100, 50}, 1, 1, 0, {0, 0}, {100, 100}},
        {"scale pivots on the anchor", {100, 100}, {0.5f, 0.5f}, false, {100, 50}, 2, 2, 0, {0, 0}, {0, 50}},
        {"scale x only", {0, 0}, {0, 0}, false, {10, 10}, 3, 1, 0, {10, 10}, {30, 10}},
        {"rotation is clockwise", {0, 0}, {0, 0}, false, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotation about the centre", {50, 50}, {0.5f, 0.5f}, false, {20, 20}, 1, 1, 180, {0, 0}, {60, 60}},
        {"ignored anchor still pivots on it", {0, 0}, {0.5f, 0.5f}, true, {100, 50}, 2, 2, 0, {0, 0}, {-50, -25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->ignoreAnchorPointForPosition(c.ignoreAnchor);
        n->setPosition(c.position);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->nodeToParentTransform().apply(c.local), c.expected);
        // The inverse must take the expected point back to the local one, so a row fails if the
        // two matrices disagree.
        expectNear(n->parentToNodeTransform().apply(c.expected), c.local);
    }
}

// Changes one property at a time and asks for the transform after each, so a setter that forgets
// to invalidate the cached matrix shows up at its own check.
TEST_F(NodeTest, TheCachedTransformFollowsEveryChange) {
    Node* n = Node::create();
    n->setContentSize({10, 10});
    const AffineTransform& t = n->nodeToParentTransform();
    // This first call matters: it makes the node compute its matrix before the changes begin, so
    // there is an old result that could wrongly be returned later.
    expectNear(t.apply({0, 0}), {0, 0});
    n->setPosition(5, 6);
    expectNear(n->nodeToParentTransform().apply({0, 0}), {5, 6});
    n->setAnchorPoint({1, 1});
    // With anchor (1, 1) the far corner (10, 10) is the anchor, so it must land exactly on the
    // position.
    expectNear(n->nodeToParentTransform().apply({10, 10}), {5, 6});
    n->setContentSize({20, 20});  // the anchor in points moves with the size
    expectNear(n->nodeToParentTransform().apply({20, 20}), {5, 6});
    n->setScale(2);
    // The anchor is now at (20, 20) and the scale is 2, so the corner lies 40 before the position
    // on both axes: 5 - 40 = -35 and 6 - 40 = -34.
    expectNear(n->nodeToParentTransform().apply({0, 0}), {-35, -34});
}

// Uses a scaled parent and a turned child, so a conversion that skips a level or applies the two
// in the wrong order gives a wrong point.
TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    child->setRotation(90);
    parent->addChild(child);
    scene->addChild(parent);

    // The child's anchor sits at parent (10, 20), i.e. world (120, 240).
    expectNear(child->convertToWorldSpaceAR({0, 0}), {120, 240});
    // (20, 10) is half of 40 x 20, the anchor measured from the corner. The plain conversion must
    // therefore agree with the anchor-relative one at (0, 0).
    expectNear(child->convertToWorldSpace({20, 10}), {120, 240});
    // Rotated clockwise a quarter turn and doubled: local +x goes to world -y.
    expectNear(child->convertToWorldSpaceAR({5, 0}), {120, 230});
    const Point points[] = {{0, 0}, {13, -7}, {40, 20}};
    // A round trip through world space must return the same point, also for one outside the node's
    // box such as (13, -7).
    for (const Point& p : points) expectNear(child->convertToNodeSpace(child->convertToWorldSpace(p)), p);
    expectNear(child->convertToNodeSpaceAR({120, 240}), {0, 0});
    // Its bounding box in the parent is turned: 20 wide, 40 high.
    const Rect box = child->getBoundingBox();
    // The box is in the parent's space, so the parent's scale of 2 must not show here; in world
    // units it would be 40 by 80.
    EXPECT_NEAR(box.width, 20, 1e-3);
    EXPECT_NEAR(box.height, 40, 1e-3);
}

// Children are kept sorted by z, lowest first, and equal z values keep the order of arrival. The
// names are single letters, so the whole order reads as one string.
TEST_F(NodeTest, ChildrenDrawInZOrderThenArrival) {
    Node* parent = Node::create();
    auto make = [&](const char* name, int z) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    };
    Node* a = make("a", 1);
    make("b", -1);
    make("c", 1);
    make("d", 0);
    auto order = [&] {
        std::string s;
        for (Node* n : parent->getChildren()) s += n->getName();
        return s;
    };
    EXPECT_EQ(order(), "bdac");
    // Reordering counts as a new arrival: a was added before b, yet it goes behind b once both
    // have z -1.
    parent->reorderChild(a, -1);
    EXPECT_EQ(order(), "badc");
    // Setting z on the child itself must also re-sort the parent's list.
    parent->getChildByName("c")->setZOrder(-5);
    EXPECT_EQ(order(), "cbad");
    EXPECT_EQ(parent->getChildByName("zz"), nullptr);
}

// A refused add must leave both sides as they were: no new parent, no extra child, and one log
// line for each of the three attempts.
TEST_F(NodeTest, TagsNamesAndRefusedAdds) {
    testing_support::LogCapture logs;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), child);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    Node* other = Node::create();
    other->addChild(child);   // already has a parent
    child->addChild(parent);  // its own ancestor
    parent->addChild(parent);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(logs.count("Node: refused"), 3);
    parent->removeChildByTag(7);
    EXPECT_EQ(child->getParent(), nullptr);
}

// A node that logs its stage hooks and counts its timer ticks. Each hook logs before calling the
// base class, which passes the event on to the children, so a parent's line comes before its
// children's.
class StageRecorder : public Node {
public:
    static StageRecorder* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new StageRecorder();
        n->m_log = log;
        n->setName(name);
        // The caller gets no reference of its own; a test that keeps the node off stage across
        // frames has to retain it.
        n->autorelease();
        return n;
    }
    void onEnter() override {
        m_log->push_back("enter " + getName());
        Node::onEnter();
        // Removal comes after the base call, so the node has fully entered when it leaves, while
        // its parent is still going through its children.
        if (removeSelfOnEnter) removeFromParent();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back("shown " + getName());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        m_log->push_back("exit " + getName());
        Node::onExit();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;
    bool removeSelfOnEnter = false;

private:
    // Borrowed, not owned: the vector must outlive the node, and create() must be given a real one
    // because the hooks use it unchecked.
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(NodeTest, StageHooksReachTheSubtree) {
    StageRecorder* parent = StageRecorder::create(&log, "p");
    parent->addChild(StageRecorder::create(&log, "c"));
    EXPECT_TRUE(log.empty()) << "nothing happens off stage";
    Scene* scene = runScene();
    scene->addChild(parent);
    // The whole subtree enters before the first node is told that the transition has finished.
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "shown p", "shown c"}));
    EXPECT_TRUE(parent->isRunning());
    log.clear();
    // Without cleanup the child stays attached to its parent, which is why the last check can
    // still reach it.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c"}));
    EXPECT_FALSE(parent->getChildren().front()->isRunning());
}

// The leaver removes itself in the middle of the holder's walk over its children. The sibling
// behind it must still be entered, not skipped because the list became shorter.
TEST_F(NodeTest, AChildRemovingItselfOnEnterIsSafe) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    StageRecorder* leaver = StageRecorder::create(&log, "leaver");
    leaver->removeSelfOnEnter = true;
    holder->addChild(leaver);
    holder->addChild(StageRecorder::create(&log, "stayer"));
    scene->addChild(holder);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren().front()->getName(), "stayer");
    EXPECT_TRUE(holder->getChildren().front()->isRunning());
}

TEST_F(NodeTest, TimersRunOnlyOnStageAndStopOnCleanup) {
    auto* director = Director::getInstance();
    Scene* scene = runScene();
    StageRecorder* n = StageRecorder::create(&log, "n");
    // The test's own reference keeps the node alive while it has no parent and frames go by; the
    // release at the end pairs with it.
    n->retain();
    // Scheduling off stage is allowed: the timer is remembered but stays paused until the node
    // enters.
    n->schedule(schedule(&StageRecorder::tick));
    director->stepFrames(3);
    EXPECT_EQ(n->ticks, 0) << "off stage";
    scene->addChild(n);
    director->stepFrames(3);
    EXPECT_EQ(n->ticks, 3);
    // Leaving without cleanup only pauses the timer, so the count goes on from 3 to 5 after the
    // node returns.
    n->removeFromParentAndCleanup(false);
    director->stepFrames(3);
    EXPECT_EQ(n->ticks, 3) << "paused off stage";
    scene->addChild(n);
    director->stepFrames(2);
    EXPECT_EQ(n->ticks, 5) << "resumed";
    n->removeFromParent();  // with cleanup
    EXPECT_FALSE(n->isScheduled(schedule(&StageRecorder::tick)));
    // Coming back on stage must not revive a timer that cleanup removed, so the count stays at 5.
    scene->addChild(n);
    director->stepFrames(2);
    EXPECT_EQ(n->ticks, 5);
    n->release();
}

// The displayed opacity is the node's own value times the parent's displayed value over 255. With
// 128 on both root and mid, the leaf shows 128 * 128 / 255 = 64.
TEST_F(NodeTest, OpacityCascadesUnlessANodeOptsOut) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    mid->setOpacity(128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    EXPECT_EQ(mid->getOpacity(), 128) << "own value unchanged";
    mid->setCascadeOpacityEnabled(false);
    // With its cascade off, mid passes on nothing, neither its own 128 nor the root's, so the leaf
    // is back at its full 255.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    mid->setCascadeOpacityEnabled(true);
    Node* late = Node::create();
    leaf->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 64) << "a new child takes the cascade at once";
    mid->removeChild(leaf);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255) << "a removed child shows its own opacity";
}

// Unlike opacity, colour is not passed on until the parent enables it. Each channel is then
// multiplied over 255: green 200 * 0 gives 0, and blue 255 * 128 / 255 gives 128.
TEST_F(NodeTest, ColourCascadesOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setColor({100, 200, 255});
    EXPECT_EQ(child->getDisplayedColor(), colors::kWhite);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 200, 255}));
    child->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{100, 0, 128}));
}

TEST_F(NodeTest, VisibilityInTreeAndLayerSize) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isVisibleInTree());
    a->setVisible(false);
    // The node's own flag is untouched by a hidden ancestor; only the check through the tree sees
    // it.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isVisibleInTree());
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), (Size{640, 960}));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
}

// The swap waits for the next frame, so code that runs inside the old scene can finish first. The
// old scene exits before the new one enters.
TEST_F(NodeTest, ReplaceSceneSwapsAtTheNextFrame) {
    Scene* first = runScene();
    first->addChild(StageRecorder::create(&log, "first"));
    Scene* second = Scene::create();
    second->addChild(StageRecorder::create(&log, "second"));
    // A weak reference does not keep the scene alive, so it can show that the director let go of
    // the old one.
    WeakRef<Scene> weakFirst(first);
    log.clear();
    Director::getInstance()->replaceScene(second);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), first) << "not under the caller's feet";
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "enter second", "shown second"}));
    EXPECT_TRUE(weakFirst.expired());
}

// Follows one registration through repeated, moved and removed states, checking the node's own
// record against the dispatcher's.
TEST_F(NodeTest, ANodeKeepsItsTouchRegistrationOnceAndLetsGoOfItWhenDestroyed) {
    auto* touches = TouchDispatcher::getInstance();
    Node* node = Node::create();
    node->retain();
    node->moveTouchRegistration(-5);  // not registered: nothing
    EXPECT_FALSE(touches->isTargetedReceiver(node));

    node->registerTouch(-10, true);
    node->registerTouch(-10, true);  // again: the same one registration
    EXPECT_TRUE(node->isTouchRegistered());
    EXPECT_EQ(touches->priorityOf(node, 99), -10);
    node->moveTouchRegistration(-20);
    EXPECT_EQ(touches->priorityOf(node, 99), -20);
    EXPECT_EQ(node->getRegisteredTouchPriority(), -20);
    node->registerTouch(-30, false);  // another priority or flag moves it
    EXPECT_EQ(touches->priorityOf(node, 99), -30);
    node->unregisterTouch();
    node->unregisterTouch();
    EXPECT_FALSE(node->isTouchRegistered());
    EXPECT_FALSE(touches->isTargetedReceiver(node));

    node->registerTouch(-1, true);
    node->release();  // destroyed while registered
    // The frame has to end before the touch is sent, so that the node is really gone by then and
    // not just waiting for its last release.
    endFrame();
    touches->touchBegan(1, {10, 10});  // nothing to deliver to, nothing breaks
    touches->touchEnded(1, {10, 10});
}

TEST_F(NodeTest, ALayerLeavingTheStageForgetsTheRegistrationTheDispatcherDropped) {
    Scene* scene = runScene();
    Layer* layer = Layer::create();
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    layer->registerTouch(-10, false);
    EXPECT_TRUE(layer->isTouchRegistered());
    layer->removeFromParent();  // the layer's exit removes every registration of the node
    // The registration is recorded twice, in the dispatcher and in the node, and both must be
    // cleared when the layer exits.
    EXPECT_FALSE(TouchDispatcher::getInstance()->isTargetedReceiver(layer));
    EXPECT_FALSE(layer->isTouchRegistered());
}

}  // namespace
