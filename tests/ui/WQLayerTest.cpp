/*
 * Checks how WQLayer panels are built, placed, tagged and given touch priorities, and when a touch
 * on them counts as a tap. The fixture loads a sheet of test images and runs a scene; most tests
 * attach panels to it, and the tap tests send touches through SceneDriver in top-left coordinates.
 * Priorities pass from a container to its children when a child is added, when the container's own
 * priority changes and when the tree enters the stage, and lower numbers are served first. A panel
 * takes taps only with both a hit area and a registered callback.
 */
#include "ui/WQLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/TouchDispatcher.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/SceneFixture.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/UiTestSheet.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

using engine::Point;
using engine::SceneDriver;
using testing_support::SceneTest;

namespace {

/// Stands for the popup's dim mask: a 9-slice that keeps its container's priority.
class SamePriorityMask : public WQScale9Image, public engine::TouchPrioritized, public SharesParentTouchPriority {
public:
    // The result is autoreleased, so a caller must add it to a parent or retain it to keep it.
    static SamePriorityMask* create() {
        auto* mask = new SamePriorityMask();
        mask->init();
        mask->autorelease();
        return mask;
    }
    void setTouchPriority(int priority) override { m_priority = priority; }
    [[nodiscard]] int getTouchPriority() const override { return m_priority; }

private:
    // Starts at a number no container in these tests uses, so a priority that was never handed
    // down would stand out.
    int m_priority = 1000;
};

/// A panel that counts its taps.
class TapPanel : public WQLayer {
public:
    static TapPanel* create() { return finishCreate(new TapPanel()); }
    void onTap(engine::Object* sender) {
        ++taps;
        lastSender = sender;
    }
    int taps = 0;
    // Borrowed pointer, not retained; the tests only compare it with the panel.
    engine::Object* lastSender = nullptr;
};

/// Records the order in which construction steps run.
class BuiltPanel : public WQLayer {
public:
    // The value must be stored before finishCreate, which runs wqviewinit. The other way round the
    // view would be built with m_value still 0.
    static BuiltPanel* create(int value) {
        auto* panel = new BuiltPanel();
        panel->valueinit(value);
        return finishCreate(panel);
    }
    void valueinit(int value) {
        m_value = value;
        steps.push_back("valueinit");
    }
    // Records the value and the width as they are at this moment, which shows that both were set
    // before the view was built. The node added here must come out under automatic tag 0.
    void wqviewinit() override {
        steps.push_back("wqviewinit " + std::to_string(m_value) + " " + std::to_string(int(getwidth())));
        addChild(engine::Node::create());
    }
    std::vector<std::string> steps;

private:
    int m_value = 0;
};

class WQLayerTest : public SceneTest {
protected:
    // The sheet is loaded before a test body can ask for uitest_icon or uitest_button by name.
    void SetUp() override {
        SceneTest::SetUp();
        ui_testing::loadTestSheet();
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(WQLayerTest, CreationRunsValueinitThenTheViewAtDesignSize) {
    BuiltPanel* panel = BuiltPanel::create(7);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->steps, (std::vector<std::string>{"valueinit", "wqviewinit 7 640"}));
    EXPECT_EQ(panel->getContentSize(), (engine::Size{640, 960}));
    EXPECT_EQ(panel->getAnchorPoint(), (Point{0, 1}));
    EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
    // The anchor (0, 1) is the top-left corner, so as3 (0, 0) on a stage 960 high is engine
    // position (0, 960).
    EXPECT_EQ(panel->getPosition(), (Point{0, 960}));
    EXPECT_EQ(panel->getxas3(), 0);
    EXPECT_EQ(panel->getyas3(), 0);
    // The hit area starts empty although the content size is already 640 x 960, so a new panel
    // takes no taps until it is given one.
    EXPECT_EQ(panel->getRealSize(), (engine::Size{0, 0}));
    EXPECT_EQ(panel->getTouchPriority(), 0);
    EXPECT_NE(panel->getChildAt(0), nullptr);
}

TEST_F(WQLayerTest, As3CoordinatesNestFromTheTopLeftCorner) {
    WQLayer* parent = WQLayer::create();
    WQLayer* child = WQLayer::create();
    parent->setxas3(100);
    parent->setyas3(200);
    child->setxas3(10);
    child->setyas3(20);
    parent->addChild(child);
    scene->addChild(parent);
    // as3 y 200 becomes 960 - 200 = 760 on the engine's upward axis.
    EXPECT_EQ(parent->getPosition(), (Point{100, 760}));
    EXPECT_EQ(parent->getxas3(), 100);
    EXPECT_EQ(parent->getyas3(), 200);
    // The child's top-left corner lies 110 right and 220 down from the screen's.
    EXPECT_EQ(child->convertToWorldSpace({0, 960}), SceneDriver::fromTopLeft(110, 220));

    // Centred widgets and labels place their top-left corner (box for labels) the same way.
    WQImage* icon = WQImage::create("uitest_icon");  // 90 x 90
    ASSERT_NE(icon, nullptr);
    child->addChild(icon);
    icon->setxas3(30);
    icon->setyas3(40);
    // The anchor is the icon's centre, so half of its 90 is added on each axis: (75, 875).
    EXPECT_EQ(icon->getPosition(), (Point{30 + 45, 960 - 40 - 45}));
    // Three levels add up: 100 + 10 + 30 = 140 across and 200 + 20 + 40 = 260 down.
    EXPECT_EQ(icon->convertToWorldSpace({0, 90}), SceneDriver::fromTopLeft(140, 260));
    EXPECT_EQ(icon->getxas3(), 30);
    EXPECT_EQ(icon->getyas3(), 40);

    WQLabel* label = WQLabel::create(200, 40, "x", TextFieldManager::DEFAULT_FONT, 20);
    label->setxas3(20);
    label->setyas3(100);
    // The label has no parent here and is still placed against a height of 960: x = 20 + 100 and y
    // = 960 - 100 - 20.
    EXPECT_EQ(label->getPosition(), (Point{120, 840}));
    EXPECT_EQ(label->getxas3(), 20);
    EXPECT_EQ(label->getyas3(), 100);
}

TEST_F(WQLayerTest, AutomaticTagsSkipChildrenWithAnExplicitTag) {
    WQLayer* panel = WQLayer::create();
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    panel->addChild(a);
    // The explicit tag 100 leaves the automatic count alone, so the next untagged child gets 1,
    // not 2 or 101.
    panel->addChild(b, 0, 100);
    // A single extra argument is the z-order, not a tag; the child still receives an automatic
    // one.
    panel->addChild(c, 3);
    EXPECT_EQ(panel->getChildAt(0), a);
    EXPECT_EQ(panel->getChildAt(1), c);
    EXPECT_EQ(panel->getChildAt(100), b);
    EXPECT_EQ(c->getZOrder(), 3);
    EXPECT_EQ(panel->getChildAt(2), nullptr);
    // Asking for the size under an unused tag gives zero by zero rather than failing.
    EXPECT_EQ(panel->getChildSizeAt(2), (engine::Size{0, 0}));
    // A refused child (already attached elsewhere) does not use up a tag.
    WQLayer* other = WQLayer::create();
    other->addChild(a);
    engine::Node* d = engine::Node::create();
    panel->addChild(d);
    EXPECT_EQ(panel->getChildAt(2), d);
}

TEST_F(WQLayerTest, PrioritiesFlowDownOneLessPerLevel) {
    WQLayer* popup = WQLayer::create();
    WQButton* button = WQButton::create("uitest_button");
    SamePriorityMask* mask = SamePriorityMask::create();
    WQLabel* label = WQLabel::create(100, 30, "title", TextFieldManager::DEFAULT_FONT, 20);
    WQLayer* inner = WQLayer::create();
    WQImage* innerIcon = WQImage::create("uitest_icon");
    ASSERT_TRUE(button && innerIcon);
    // The icon joins inner before inner joins popup, so its expected -2 shows that adding a
    // subtree renews the priorities inside it too.
    inner->addChild(innerIcon);
    popup->addChild(button);
    popup->addChild(mask);
    popup->addChild(label);
    popup->addChild(inner);
    // Added at priority 0: one less for each level below.
    EXPECT_EQ(button->getTouchPriority(), -1);
    // A child marked SharesParentTouchPriority takes the container's number unchanged, not one
    // less, and its initial 1000 is replaced.
    EXPECT_EQ(mask->getTouchPriority(), 0);
    EXPECT_EQ(inner->getTouchPriority(), -1);
    EXPECT_EQ(innerIcon->getTouchPriority(), -2);

    // One call on the container renumbers the whole tree: -61 for direct children, -62 for the
    // icon one level further down, and -60 for the mask.
    popup->setTouchPriority(-60);
    EXPECT_EQ(popup->getTouchPriority(), -60);
    EXPECT_EQ(button->getTouchPriority(), -61);
    EXPECT_EQ(mask->getTouchPriority(), -60);
    EXPECT_EQ(inner->getTouchPriority(), -61);
    EXPECT_EQ(innerIcon->getTouchPriority(), -62);

    // Entering the stage hands the priority down again (a child changed behind its back).
    button->setTouchPriority(5);
    scene->addChild(popup);
    EXPECT_EQ(button->getTouchPriority(), -61);
}

TEST_F(WQLayerTest, ATapRegistrationMovesOnlyToASoonerPriority) {
    // madeAt is the priority when the callback is registered, given is the one set afterwards, and
    // registeredAt is what the dispatcher ends up holding, the lower of the two.
    struct Case {
        int madeAt;
        int given;
        int registeredAt;
    };
    const Case cases[] = {
        {0, -60, -60},    // made before its container handed its priority down
        {-64, -13, -64},  // made early on purpose (the card slots): stays served first
        {-20, -20, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("made at " + std::to_string(c.madeAt) + ", given " + std::to_string(c.given));
        TapPanel* panel = TapPanel::create();
        panel->SetRealSize({640, 960});
        panel->setTouchPriority(c.madeAt);
        panel->addTargetWithActionForControlEvents(panel, engine::callfuncO(&TapPanel::onTap));
        panel->setTouchPriority(c.given);
        scene->addChild(panel);
        // The panel reports the given number even where the dispatcher keeps a lower one: in the
        // second case these are -13 and -64.
        EXPECT_EQ(panel->getTouchPriority(), c.given);
        // No case expects 99, so it cannot be mistaken for a match.
        EXPECT_EQ(engine::TouchDispatcher::getInstance()->priorityOf(panel, 99), c.registeredAt);
        SceneDriver::tapTopLeft(10, 10);
        EXPECT_EQ(panel->taps, 1);
        EXPECT_EQ(panel->lastSender, panel);
        // A full-screen panel left in the scene would compete for the next case's tap.
        panel->removeFromParent();
    }
}

// A popup's dim mask swallows every touch at the popup's priority: a cell made on its own (at
// priority 0) and added once the popup is shown must still take its taps.
TEST_F(WQLayerTest, ACellAddedToAPopupAfterItsPriorityWasSetTakesTaps) {
    auto* popup = WQLayer::create();
    popup->setTouchPriority(-60);
    scene->addChild(popup);
    MaskImage::addScreenDim(popup, 960);
    auto* holder = WQLayer::create();
    popup->addChild(holder);
    TapPanel* cell = TapPanel::create();
    cell->SetRealSize({100, 100});
    // The callback is registered while the cell still has priority 0 and no parent, so the
    // registration itself has to move when the cell is added below.
    cell->addTargetWithActionForControlEvents(cell, engine::callfuncO(&TapPanel::onTap));
    cell->setxas3(200);
    cell->setyas3(300);
    holder->addChild(cell);
    // popup -60, holder -61, cell -62: the cell is now served before the mask, which sits at the
    // popup's own -60.
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->priorityOf(cell, 99), -62);
    // The cell covers x 200 to 300 and y 300 to 400 in as3 coordinates, so this point lies inside
    // it.
    SceneDriver::tapTopLeft(250, 350);
    EXPECT_EQ(cell->taps, 1);
    // A tap outside the cell goes to the mask alone.
    SceneDriver::tapTopLeft(50, 50);
    EXPECT_EQ(cell->taps, 1);
}

TEST_F(WQLayerTest, ATapBeginsAndEndsInsideWithinFivePoints) {
    struct Case {
        const char* what;
        Point start;               // as3, panel at (100, 200) with a 200 x 100 hit area
        std::vector<Point> moves;  // as3
        Point end;                 // as3
        bool tap;
    };
    // The limit applies to each axis on its own and includes 5: going 5 right and 5 down is about
    // 7.07 in a straight line and still a tap. It is measured from the start, so two steps of 3
    // fail as 6, while a detour is forgiven if the end is close again. Both ends must also lie in
    // the hit area, x 100 to 300 and y 200 to 300, which rules out an end at 302.
    const Case cases[] = {
        {"still", {150, 250}, {}, {150, 250}, true},
        {"5 right and 5 down", {150, 250}, {}, {155, 255}, true},
        {"5 left and 5 up", {150, 250}, {}, {145, 245}, true},
        {"5.5 to the side", {150, 250}, {}, {155.5f, 250}, false},
        {"a 6-point move", {150, 250}, {{153, 250}}, {156, 250}, false},
        {"wanders 50 and comes back", {150, 250}, {{200, 250}, {200, 290}}, {152, 252}, true},
        {"hit-area corner, edges included", {100, 200}, {}, {100, 200}, true},
        {"begins outside", {99, 250}, {}, {101, 250}, false},
        {"begins inside, ends outside within 5", {298, 250}, {}, {302, 250}, false},
    };
    TapPanel* panel = TapPanel::create();
    panel->setxas3(100);
    panel->setyas3(200);
    panel->SetRealSize({200, 100});
    panel->addTargetWithActionForControlEvents(panel, engine::callfuncO(&TapPanel::onTap));
    scene->addChild(panel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One panel serves all the cases, so its count is cleared before each touch.
        panel->taps = 0;
        const int id = SceneDriver::beginTouch(SceneDriver::fromTopLeft(c.start.x, c.start.y));
        for (const Point& move : c.moves) SceneDriver::moveTouch(id, SceneDriver::fromTopLeft(move.x, move.y));
        SceneDriver::endTouch(id, SceneDriver::fromTopLeft(c.end.x, c.end.y));
        EXPECT_EQ(panel->taps, c.tap ? 1 : 0);
    }
}

TEST_F(WQLayerTest, NoTapWhenHiddenOffStageOrWithoutAHitArea) {
    // Each arrange changes one thing in a set-up that otherwise works. The first case changes
    // nothing and proves that the tap does arrive, which gives the zeros of the others their
    // meaning.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*arrange)(WQLayer* grandparent, WQLayer* parent, TapPanel* panel);
    };
    const Case cases[] = {
        {"tapped normally", [](WQLayer*, WQLayer*, TapPanel*) {}},
        {"grandparent hidden", [](WQLayer* g, WQLayer*, TapPanel*) { g->setVisible(false); }},
        {"itself hidden", [](WQLayer*, WQLayer*, TapPanel* p) { p->setVisible(false); }},
        {"no hit area",
         [](WQLayer*, WQLayer*, TapPanel* p) {
             p->SetRealSize({0, 0});
         }},
        {"callback removed", [](WQLayer*, WQLayer*, TapPanel* p) { p->removeTargetWithActionForControlEvents(); }},
        // Its panel was taken off the screen but is kept by its owner.
        {"detached subtree", [](WQLayer* g, WQLayer*, TapPanel*) { g->removeFromParentAndCleanup(false); }},
        {"removed from its parent",
         [](WQLayer*, WQLayer* parent, TapPanel* p) {
             // The parent may hold the last reference, and removeChild would then destroy the
             // panel while its count is still to be read. The autorelease gives this extra
             // reference back later.
             p->retain();
             parent->removeChild(p);
             p->autorelease();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WQLayer* grandparent = WQLayer::create();
        WQLayer* parent = WQLayer::create();
        TapPanel* panel = TapPanel::create();
        panel->SetRealSize({640, 960});
        panel->addTargetWithActionForControlEvents(panel, engine::callfuncO(&TapPanel::onTap));
        parent->addChild(panel);
        grandparent->addChild(parent);
        scene->addChild(grandparent);
        // One case takes the grandparent out of the scene, which then no longer holds it; this
        // reference keeps the tree alive until the matching release below.
        grandparent->retain();
        c.arrange(grandparent, parent, panel);
        SceneDriver::tapTopLeft(320, 480);
        // The expected count hangs on the text of the first entry, so that text must match here if
        // it is changed.
        EXPECT_EQ(panel->taps, std::string(c.what) == "tapped normally" ? 1 : 0);
        // In the detached case there is no parent left, so this second removal has nothing to take
        // away.
        grandparent->removeFromParent();
        grandparent->release();
        endFrame();
    }
}

TEST_F(WQLayerTest, VisibilityAndAlpha) {
    WQLayer* outer = WQLayer::create();
    engine::Node* plain = engine::Node::create();
    WQLayer* inner = WQLayer::create();
    outer->addChild(plain);
    plain->addChild(inner);
    // Nothing here is attached to the scene, so being off stage does not by itself make
    // isVisible() false; the hidden ancestors below do.
    EXPECT_TRUE(inner->isVisible());
    plain->setVisible(false);  // an engine node in between counts too
    EXPECT_FALSE(inner->isVisible());
    // Shown again so that the next check depends on outer alone.
    plain->setVisible(true);
    outer->setVisible(false);
    EXPECT_FALSE(inner->isVisible());

    inner->setalpha(0.5f);
    // The product 127.5 is cut, not rounded up, while 1.0 below gives the full 255.
    EXPECT_EQ(inner->getOpacity(), 127);
    EXPECT_FLOAT_EQ(inner->getalpha(), 127.0f / 255.0f);
    inner->setalpha(1.0f);
    EXPECT_EQ(inner->getOpacity(), 255);

    // Each call adds to the current hit area, from (0, 0) to (10, 20) and then to (15, 25).
    inner->ExpandSize(10, 20);
    inner->ExpandSize(5, 5);
    EXPECT_EQ(inner->getRealSize(), (engine::Size{15, 25}));
    // getRect() still covers the full content size; growing the hit area does not change it.
    EXPECT_EQ(inner->getRect(), (engine::Rect{0, 0, 640, 960}));
}

}  // namespace
