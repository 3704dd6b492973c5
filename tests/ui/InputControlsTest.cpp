#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQEvent.h"
#include "core/events/NumberSteperEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/NotifyButton.h"
#include "ui/NotifyTabButton.h"
#include "ui/NumberSteper.h"
#include "ui/SortButton.h"
#include "ui/TabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQLayer.h"
#include "ui/WQScale9Image.h"
#include "ui/WidgetSceneFixture.h"

using engine::Color3B;
using engine::Point;
using engine::SceneDriver;
using engine::Size;
using testing_support::LogCapture;

namespace {

/// Records the values of "valueChanged" and releases each event it is handed.
class ValueWatcher : public engine::Object {
public:
    ValueWatcher() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ValueWatcher::onValue),
                                                               NumberSteper::VALUE_CHANGED);
    }
    ~ValueWatcher() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, NumberSteper::VALUE_CHANGED);
    }
    void onValue(engine::Object* object) {
        auto* event = engine::as<NumberSteperEvent>(object);
        const auto* value =
            event && event->getData() ? engine::as<engine::Integer>(event->getData()->objectAt(0)) : nullptr;
        values.push_back(value ? value->getValue() : -999);
        if (object) object->release();
    }
    std::vector<int> values;
};

class InputControlsTest : public widget_test::WidgetSceneTest {
protected:
    void SetUp() override {
        WidgetSceneTest::SetUp();
        watcher = new ValueWatcher();
    }
    void TearDown() override {
        engine::safeRelease(watcher);
        WidgetSceneTest::TearDown();
    }
    /// A stepper on stage at as3 (100, 300).
    NumberSteper* stepper(int value = 1, int minimum = 1, int maximum = 99, int step = 1) {
        NumberSteper* s = NumberSteper::create(value, minimum, maximum, step);
        s->setxas3(100);
        s->setyas3(300);
        scene->addChild(s);
        watcher->values.clear();
        return s;
    }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    ValueWatcher* watcher = nullptr;
};

TEST_F(InputControlsTest, StepperLayout) {
    NumberSteper* s = stepper();
    // Added in the order plus, box, label, minus.
    EXPECT_EQ(s->getChildAt(0), s->getPlusButton());
    EXPECT_NE(engine::as<WQScale9Image>(s->getChildAt(1)), nullptr);
    EXPECT_EQ(s->getChildAt(2), s->getValueLabel());
    EXPECT_EQ(s->getChildAt(3), s->getMinusButton());

    EXPECT_FLOAT_EQ(s->getMinusButton()->getxas3(), 0);
    EXPECT_FLOAT_EQ(s->getPlusButton()->getxas3(), 167);
    auto* box = engine::as<WQScale9Image>(s->getChildAt(1));
    EXPECT_EQ(box->getContentSize(), (Size{80, 50}));
    EXPECT_FLOAT_EQ(box->getxas3(), 75);
    EXPECT_FLOAT_EQ(box->getyas3(), 5);
    WQLabel* label = s->getValueLabel();
    EXPECT_FLOAT_EQ(label->getxas3(), 80);
    EXPECT_FLOAT_EQ(label->getyas3(), 5);
    EXPECT_EQ(label->getBoxWidth(), 70);
    EXPECT_EQ(label->getColor(), TextFieldManager::YELLOW_TEXT_COLOR);
    EXPECT_TRUE(label->isOutlined());
    EXPECT_EQ(label->getString(), "1");
    EXPECT_FALSE(s->getMinusButton()->getEnable()) << "at the minimum";
    EXPECT_TRUE(s->getPlusButton()->getEnable());
}

TEST_F(InputControlsTest, StepperValuesStayWithinTheBounds) {
    struct Case {
        int value;
        int shown;
        bool minus, plus;
    };
    // setValue out of range is clamped and the clamped value is reported.
    const Case cases[] = {{150, 99, true, false}, {-3, 1, false, true}, {50, 50, true, true}, {99, 99, true, false}};
    NumberSteper* s = stepper();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        watcher->values.clear();
        s->setValue(c.value);
        EXPECT_EQ(s->getValue(), c.shown);
        EXPECT_EQ(s->getValueLabel()->getString(), std::to_string(c.shown));
        EXPECT_EQ(watcher->values, std::vector<int>{c.shown});
        EXPECT_EQ(s->getMinusButton()->getEnable(), c.minus);
        EXPECT_EQ(s->getPlusButton()->getEnable(), c.plus);
    }
    // checkValue reports even when nothing changed.
    watcher->values.clear();
    s->checkValue();
    EXPECT_EQ(watcher->values, std::vector<int>{99});
}

TEST_F(InputControlsTest, StepperArgumentsSetTheStartBoundsAndStep) {
    struct Case {
        int value, minimum, maximum, step;
        int start, afterPlus, afterMinus;
    };
    const Case cases[] = {
        {1, 1, 99, 1, 1, 2, 1}, {20, 20, 1000, 20, 20, 40, 20},  // the bag extension counts by 20
        {5, 1, 3, 1, 3, 3, 2},                                   // a start above the maximum is brought down
        {4, 1, 0, 1, 1, 1, 1},                                   // nothing affordable: maximum raised to the minimum
        {1, 1, 10, 0, 1, 2, 1},                                  // a step below 1 counts by 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        NumberSteper* s = stepper(c.value, c.minimum, c.maximum, c.step);
        EXPECT_EQ(s->getValue(), c.start);
        SceneDriver::tapNode(s->getPlusButton());
        EXPECT_EQ(s->getValue(), c.afterPlus);
        SceneDriver::tapNode(s->getMinusButton());
        EXPECT_EQ(s->getValue(), c.afterMinus);
        EXPECT_FALSE(s->isRepeating()) << "a tap releases inside";
        s->removeFromParent();
    }
    // init again on a built stepper resets the numbers, not the controls.
    NumberSteper* s = stepper(7, 1, 99, 1);
    WQButton* plus = s->getPlusButton();
    s->init(3, 1, 5, 1);
    EXPECT_EQ(s->getValue(), 3);
    EXPECT_EQ(s->getMaximum(), 5);
    EXPECT_EQ(s->getPlusButton(), plus);
    EXPECT_EQ(s->getChildren().size(), 4u);
}

TEST_F(InputControlsTest, HoldingPlusRepeatsEveryFifteenHundredthsUntilTheMaximum) {
    NumberSteper* s = stepper();
    const int id = SceneDriver::beginTouch(SceneDriver::centreOf(s->getPlusButton()));
    EXPECT_EQ(s->getValue(), 2) << "one step on the press";
    EXPECT_TRUE(s->isRepeating());
    advance(1.0);
    EXPECT_EQ(s->getValue(), 8) << "and one every 0.15 s";
    EXPECT_EQ(watcher->values, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

    advance(20.0);
    EXPECT_EQ(s->getValue(), 99);
    EXPECT_FALSE(s->isRepeating()) << "stops at the maximum";
    EXPECT_FALSE(s->getPlusButton()->getEnable());
    EXPECT_TRUE(s->getMinusButton()->getEnable());
    SceneDriver::endTouch(id, SceneDriver::centreOf(s->getPlusButton()));
    EXPECT_EQ(s->getValue(), 99);

    // Holding minus counts down the same way; a release inside stops it and reports once more.
    const int down = SceneDriver::beginTouch(SceneDriver::centreOf(s->getMinusButton()));
    advance(0.5);
    const int held = s->getValue();
    EXPECT_LT(held, 98);
    watcher->values.clear();
    SceneDriver::endTouch(down, SceneDriver::centreOf(s->getMinusButton()));
    EXPECT_FALSE(s->isRepeating());
    EXPECT_EQ(watcher->values, std::vector<int>{held});
    advance(1.0);
    EXPECT_EQ(s->getValue(), held);
}

TEST_F(InputControlsTest, CountingStopsWhenTheFingerLeavesTheButton) {
    struct Case {
        const char* name;
        bool release;  // end the touch outside, or keep holding outside
    };
    for (const Case& c : {Case{"released outside", true}, Case{"held outside", false}}) {
        SCOPED_TRACE(c.name);
        NumberSteper* s = stepper(50);
        const Point inside = SceneDriver::centreOf(s->getPlusButton());
        const Point outside = SceneDriver::fromTopLeft(20, 900);
        const int id = SceneDriver::beginTouch(inside);
        advance(0.4);
        SceneDriver::moveTouch(id, outside);
        if (c.release) SceneDriver::endTouch(id, outside);
        advance(0.2);  // the next repeat sees the finger gone
        const int stopped = s->getValue();
        EXPECT_FALSE(s->isRepeating());
        advance(3.0);
        EXPECT_EQ(s->getValue(), stopped) << "no counting after the finger left";
        EXPECT_LE(stopped, 54);
        if (!c.release) SceneDriver::endTouch(id, outside);
        s->removeFromParent();
    }
}

TEST_F(InputControlsTest, AStepperTakenOffScreenStopsRepeating) {
    NumberSteper* s = stepper(10);
    s->retain();
    const int id = SceneDriver::beginTouch(SceneDriver::centreOf(s->getPlusButton()));
    s->removeFromParent();
    EXPECT_FALSE(s->isRepeating());
    scene->addChild(s);
    advance(1.0);
    EXPECT_EQ(s->getValue(), 11);
    SceneDriver::endTouch(id, SceneDriver::fromTopLeft(0, 0));
    s->release();
}

// --- tabs ---

const std::vector<std::string> kFrames = {"ctltest_tab_0", "ctltest_tab_1"};
const std::vector<std::string> kTitles = {"ctltest_title_0", "ctltest_title_1"};

Size backgroundSize(WQButton* button) {
    auto* background = engine::as<engine::Scale9Sprite>(button->getBackgroundForState(engine::ControlState::Normal));
    return background ? background->getOriginalSize() : Size{};
}

TEST_F(InputControlsTest, TabTitlesAndTheirSelectedLook) {
    TabButton* text = TabButton::create();
    text->initView(kFrames, "Heroes", {});
    ASSERT_NE(text->getTitleTextLabel(), nullptr);
    EXPECT_EQ(text->getTitleImage(), nullptr);
    WQLabel* label = text->getTitleTextLabel();
    EXPECT_EQ(label->getString(), "Heroes");
    EXPECT_EQ(label->getRenderedFontSize(), 10);
    EXPECT_TRUE(label->isOutlined());
    EXPECT_EQ(label->getBoxWidth(), 150);
    EXPECT_EQ(label->getPosition(), (Point{75, 28})) << "centred";
    EXPECT_FALSE(text->getselected());
    EXPECT_EQ(label->getColor(), (Color3B{255, 255, 255}));
    EXPECT_EQ(backgroundSize(text), (Size{150, 56}));

    text->setselected(true);
    EXPECT_TRUE(text->getselected());
    EXPECT_EQ(backgroundSize(text), (Size{150, 62})) << "frame 1";
    EXPECT_EQ(label->getColor(), (Color3B{0, 0, 0}));
    EXPECT_EQ(label->getZOrder(), 1);
    EXPECT_EQ(label->getPosition(), (Point{75, 31}));
    text->setfontSize(20);
    EXPECT_EQ(label->getRenderedFontSize(), 18);

    // With both a title picture and a title text only the picture shows.
    TabButton* both = TabButton::create();
    both->initView(kFrames, "Heroes", kTitles);
    EXPECT_EQ(both->getTitleTextLabel(), nullptr);
    ASSERT_NE(both->getTitleImage(), nullptr);
    EXPECT_TRUE(shows(both->getTitleImage(), "ctltest_title_0.png"));
    both->setselected(true);
    EXPECT_TRUE(shows(both->getTitleImage(), "ctltest_title_1.png"));
    EXPECT_EQ(both->getTitleImage()->getZOrder(), 1);
    both->setselected(false);
    EXPECT_TRUE(shows(both->getTitleImage(), "ctltest_title_0.png"));

    // A single frame or title picture stays on for both states.
    TabButton* plain = TabButton::create();
    plain->initView({"ctltest_tab_0"}, "", {"ctltest_title_0"});
    plain->setselected(true);
    EXPECT_EQ(backgroundSize(plain), (Size{150, 56}));
    EXPECT_TRUE(shows(plain->getTitleImage(), "ctltest_title_0.png"));
}

/// A tab bar as panels build it: one shared handler selects the tapped tab only.
class TabBar : public WQLayer {
public:
    static TabBar* create() { return finishCreate(new TabBar()); }
    void wqviewinit() override {
        for (int i = 0; i < 3; ++i) {
            TabButton* tab = TabButton::create();
            tab->initView(kFrames, "Tab " + std::to_string(i), {});
            tab->setName("tab" + std::to_string(i));
            tab->setxas3(20.0f + 160.0f * static_cast<float>(i));
            tab->setyas3(100);
            tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&TabBar::onTab),
                                                     engine::ControlEvent::kTouchUpInside);
            addChild(tab);
            tabs.push_back(tab);
        }
        tabs[0]->setselected(true);
    }
    void onTab(engine::Object* sender, engine::ControlEvents) {
        for (TabButton* tab : tabs) tab->setselected(tab == sender);
    }
    std::vector<TabButton*> tabs;
};

TEST_F(InputControlsTest, ATabBarKeepsOneTabSelected) {
    TabBar* bar = TabBar::create();
    scene->addChild(bar);
    const auto selected = [bar] {
        std::vector<bool> out;
        for (TabButton* tab : bar->tabs) out.push_back(tab->getselected());
        return out;
    };
    EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
    for (int pick : {2, 1, 1, 0}) {
        SCOPED_TRACE(pick);
        SceneDriver::tapNode(bar->tabs[static_cast<std::size_t>(pick)]);
        std::vector<bool> expected(3, false);
        expected[static_cast<std::size_t>(pick)] = true;
        EXPECT_EQ(selected(), expected);
        // The selected tab grows downward from its corner; the row stays aligned at the top.
        for (TabButton* tab : bar->tabs) EXPECT_FLOAT_EQ(tab->getyas3(), 100);
    }
}

TEST_F(InputControlsTest, SortButtonArrowFollowsTheModeNotTheSelection) {
    SortButton* sort = SortButton::create();
    sort->initView(kFrames, {"ctltest_arrow_0", "ctltest_arrow_1"}, "", kTitles);
    ASSERT_NE(sort->getArrow(), nullptr);
    EXPECT_EQ(sort->getArrow()->getZOrder(), 3);
    EXPECT_EQ(sort->getArrow()->getPosition(), (Point{150 - 5 - 10, 28})) << "5 inside the right edge";
    EXPECT_EQ(sort->getTitleImage()->getPosition(), (Point{75 - 20, 28})) << "title 20 to the left";
    EXPECT_EQ(sort->getsortmode(), 0);

    struct Case {
        int mode;
        bool selected;
        const char* arrow;
    };
    const Case cases[] = {{0, false, "ctltest_arrow_0.png"},
                          {1, false, "ctltest_arrow_1.png"},
                          {1, true, "ctltest_arrow_1.png"},
                          {0, true, "ctltest_arrow_0.png"},
                          {2, false, "ctltest_arrow_1.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.selected ? " selected" : ""));
        sort->setsortmode(c.mode);
        sort->setselected(c.selected);
        EXPECT_TRUE(shows(sort->getArrow(), c.arrow));
        EXPECT_EQ(sort->getArrow()->getPositionX(), 135) << "stays at the right edge";
        EXPECT_EQ(sort->getTitleImage()->getPositionX(), 55);
    }
}

TEST_F(InputControlsTest, CountBadgesSitAtTheirCorner) {
    NotifyButton* button = NotifyButton::create("ctltest_toolbar.png", "Mail");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (Size{110, 96}));
    EXPECT_EQ(button->getImageNames(), std::vector<std::string>{"ctltest_toolbar.png"});
    EXPECT_EQ(button->getTitleLabel()->getString(), "Mail");
    EXPECT_EQ(button->getTitleLabel()->getColor(), (Color3B{255, 247, 178}));
    EXPECT_EQ(button->getBadge().getBadge(), nullptr);

    button->showNotify(3);
    WQImage* badge = button->getBadge().getBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), (Point{20, 96 - 20})) << "top-left corner";
    WQLabel* count = button->getBadge().getLabel();
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(count->getPosition(), badge->getPosition());
    EXPECT_EQ(count->getColor(), (Color3B{255, 255, 0}));
    EXPECT_FALSE(count->isOutlined());
    EXPECT_EQ(count->getRenderedFontSize(), 14);
    const std::size_t children = button->getChildren().size();
    button->showNotify("12");
    EXPECT_EQ(button->getChildren().size(), children) << "one badge";
    EXPECT_EQ(count->getString(), "12");

    button->hideNotify();
    EXPECT_EQ(button->getBadge().getBadge(), nullptr);
    EXPECT_EQ(button->getChildren().size(), children - 2);
    button->hideNotify();  // nothing to hide
    button->showNotify("1");
    EXPECT_NE(button->getBadge().getBadge(), nullptr) << "made again";

    NotifyTabButton* tab = NotifyTabButton::create();
    tab->initView(kFrames, "Mail", {});
    tab->showNotify(5);
    ASSERT_NE(tab->getBadge().getBadge(), nullptr);
    EXPECT_EQ(tab->getBadge().getBadge()->getPosition(), (Point{150 - 20, 56 - 20})) << "top-right corner";
    EXPECT_EQ(tab->getBadge().getBadge()->getZOrder(), 3);
    EXPECT_EQ(tab->getBadge().getLabel()->getZOrder(), 4);
    tab->hideNotify();
    EXPECT_EQ(tab->getBadge().getLabel(), nullptr);

    // The image name is taken as it is: without ".png" there is no such frame.
    LogCapture logs;
    NotifyButton* bare = NotifyButton::create("ctltest_toolbar", "x");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(logs.contains("ctltest_toolbar"));
}

}  // namespace
