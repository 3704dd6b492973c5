/*
 * Puts steppers, tab, sort and notify buttons and text fields on a test scene, drives them with
 * simulated touches and IME input, and checks what they show and report. The tests move time by
 * advancing the director, which lets them count the steps of a held button. Steppers and text
 * fields report through the shared notification centre, where watcher objects subscribe and keep
 * the values in order. The text field tests build on the fixture of the other controls and also
 * clear the keyboard state, which is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/WQEvent.h"
#include "core/events/NumberSteperEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "ui/CursorTextField.h"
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
    // The subscription ends with the object; otherwise the centre would go on calling a freed
    // watcher when a later stepper reports.
    ~ValueWatcher() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, NumberSteper::VALUE_CHANGED);
    }
    // The value is the first item of the event's data array. An event of another type, or one
    // without an integer there, is recorded as -999, a value no stepper in these tests can have,
    // so it fails the comparison. The release gives back the reference that comes with each event.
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
        // The watcher unsubscribes in its destructor, so it has to go while the base fixture's
        // set-up is still in place.
        engine::safeRelease(watcher);
        WidgetSceneTest::TearDown();
    }
    /// A stepper on stage at as3 (100, 300).
    NumberSteper* stepper(int value = 1, int minimum = 1, int maximum = 99, int step = 1) {
        NumberSteper* s = NumberSteper::create(value, minimum, maximum, step);
        s->setxas3(100);
        s->setyas3(300);
        scene->addChild(s);
        // Drops what was reported while the stepper was being built, so a test sees only the
        // values it causes. The watcher subscribes by event name, not by sender: with two steppers
        // on stage it hears both.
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
    // The label sits 5 inside the box on either side: the box spans 75 to 155, the label 80 to
    // 150.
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
        // Cleared for each case, so the comparison below also proves that one setValue makes
        // exactly one report.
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
    // The 99 is what the last case of the table left behind.
    EXPECT_EQ(watcher->values, std::vector<int>{99});
}

TEST_F(InputControlsTest, StepperArgumentsSetTheStartBoundsAndStep) {
    struct Case {
        int value, minimum, maximum, step;
        int start, afterPlus, afterMinus;
    };
    // In the third case 5 comes down to the maximum 3, where plus is disabled and its tap changes
    // nothing, and minus then gives 2. In the fourth the maximum 0 is raised to the minimum 1, so
    // neither button can move the value. In the second a tap moves by the step: 20, 40 and back to
    // 20.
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
        // Every stepper is placed at the same spot, so the old one has to go or it would lie under
        // the next and could take part in its taps.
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
    // The press has made 2; repeats at 0.15, 0.30, 0.45, 0.60, 0.75 and 0.90 s add six more, which
    // gives 8.
    advance(1.0);
    EXPECT_EQ(s->getValue(), 8) << "and one every 0.15 s";
    EXPECT_EQ(watcher->values, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));

    // From 8 to 99 there are 91 repeats of 0.15 s, about 13.7 s, so 20 s is more than enough and
    // the rest shows that counting has ended.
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
    // The press brings 99 down to 98 and the repeats go on from there. The exact value is kept,
    // not assumed, because the checks below only need it to stay the same.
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
        // The press makes 51 and the repeats at 0.15 and 0.30 s make 53. The next would come at
        // 0.45 s, after the finger has moved away, so the limit of 54 below leaves room for one
        // step more.
        advance(0.4);
        SceneDriver::moveTouch(id, outside);
        if (c.release) SceneDriver::endTouch(id, outside);
        advance(0.2);  // the next repeat sees the finger gone
        const int stopped = s->getValue();
        EXPECT_FALSE(s->isRepeating());
        advance(3.0);
        EXPECT_EQ(s->getValue(), stopped) << "no counting after the finger left";
        EXPECT_LE(stopped, 54);
        // In the held case the touch is still down; it is ended here so that the next stepper
        // starts with no finger on the screen.
        if (!c.release) SceneDriver::endTouch(id, outside);
        s->removeFromParent();
    }
}

TEST_F(InputControlsTest, AStepperTakenOffScreenStopsRepeating) {
    NumberSteper* s = stepper(10);
    // Keeps the stepper alive between leaving the scene and being added again, as the scene's
    // reference ends with removeFromParent.
    s->retain();
    const int id = SceneDriver::beginTouch(SceneDriver::centreOf(s->getPlusButton()));
    s->removeFromParent();
    EXPECT_FALSE(s->isRepeating());
    scene->addChild(s);
    advance(1.0);
    // The start of 10 plus the one step of the press. The finger has been down all along, yet
    // returning to the scene doesn't take up the counting again.
    EXPECT_EQ(s->getValue(), 11);
    SceneDriver::endTouch(id, SceneDriver::fromTopLeft(0, 0));
    s->release();
}

// --- tabs ---

const std::vector<std::string> kFrames = {"ctltest_tab_0", "ctltest_tab_1"};
const std::vector<std::string> kTitles = {"ctltest_title_0", "ctltest_title_1"};

// Tells which frame a tab shows by the size of its picture: 150 x 56 for ctltest_tab_0 and 150 x
// 62 for ctltest_tab_1. A background that is missing or not a Scale9Sprite gives an empty size,
// which fails the comparison. The Normal state is enough, since setselected exchanges that
// background too.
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
    // The title is centred again in the taller frame: 62 / 2 = 31, where 56 / 2 gave 28.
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
            // The tabs are 150 wide and 160 apart, so they start at 20, 180 and 340 with gaps of
            // 10 and a tap on one can't hit its neighbour.
            tab->setxas3(20.0f + 160.0f * static_cast<float>(i));
            tab->setyas3(100);
            tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&TabBar::onTab),
                                                     engine::ControlEvent::kTouchUpInside);
            addChild(tab);
            tabs.push_back(tab);
        }
        tabs[0]->setselected(true);
    }
    // Sets each tab by comparing it with the sender, so exactly one ends up selected whatever was
    // on before. A tap on the tab already selected leaves it on.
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
    // The 1 comes twice to cover a tap on the tab that is already selected.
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
    // The mode alone picks the arrow: both rows with mode 1 show ctltest_arrow_1, selected or not,
    // and mode 2 shows it as well.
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
        // Only x is compared, because selecting changes the height of the frame, 56 to 62, but not
        // its width of 150.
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
    // Engine points count from the bottom, so 96 - 20 is 20 below the top edge of the 96 high
    // button.
    EXPECT_EQ(badge->getPosition(), (Point{20, 96 - 20})) << "top-left corner";
    WQLabel* count = button->getBadge().getLabel();
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(count->getPosition(), badge->getPosition());
    EXPECT_EQ(count->getColor(), (Color3B{255, 255, 0}));
    EXPECT_FALSE(count->isOutlined());
    EXPECT_EQ(count->getRenderedFontSize(), 14);
    // Taken with the badge on, so it includes the picture and its count label. A second showNotify
    // has to write into the same label and leave this number alone, and hideNotify takes both
    // away, which is the - 2 below.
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
    // The badge lies above the tab's title, which is raised to 1 when selected, and the count lies
    // above the badge.
    EXPECT_EQ(tab->getBadge().getBadge()->getZOrder(), 3);
    EXPECT_EQ(tab->getBadge().getLabel()->getZOrder(), 4);
    tab->hideNotify();
    EXPECT_EQ(tab->getBadge().getLabel(), nullptr);

    // The image name is taken as it is: without ".png" there is no such frame.
    LogCapture logs;
    NotifyButton* bare = NotifyButton::create("ctltest_toolbar", "x");
    // A missing picture doesn't stop the button from being made: it comes back with size 0 x 0,
    // and the log names the picture.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(logs.contains("ctltest_toolbar"));
}

// --- text fields ---

/// Records the values of "TEXTFIELD_KEYBOARD_EVENT" and releases what it is handed.
class KeyboardWatcher : public engine::Object {
public:
    KeyboardWatcher() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&KeyboardWatcher::onKeyboard),
                                                               CursorTextField::TEXTFIELD_KEYBOARD_EVENT);
    }
    ~KeyboardWatcher() override {
        engine::NotificationCenter::getInstance()->removeObserver(this, CursorTextField::TEXTFIELD_KEYBOARD_EVENT);
    }
    // Here the notification's object is the integer itself, not an event with a data array: 1 for
    // opened, 0 for closed. The watcher records -1 for anything else.
    void onKeyboard(engine::Object* object) {
        const auto* value = engine::as<engine::Integer>(object);
        values.push_back(value ? value->getValue() : -1);
        if (object) object->release();
    }
    std::vector<int> values;
};

class TextFieldTest : public InputControlsTest {
protected:
    void TearDown() override {
        // Detaches the field while it and the watcher still exist, since closing a keyboard is
        // itself reported.
        engine::IMEDispatcher::getInstance()->reset();
        engine::safeRelease(keyboard);
        InputControlsTest::TearDown();
        // A plain pointer that outlives the test. It is cleared last, after everything that could
        // still set it, so that the next test doesn't start with a freed field in it.
        Global::curAttachedIME = nullptr;
    }
    /// A field on stage, centred at (320, y) in engine points.
    CursorTextField* field(float y = 600, const std::string& placeholder = "Name") {
        // The measuring label in the wide text test uses this same font and size 22; the two have
        // to change together.
        CursorTextField* f = CursorTextField::textFieldWithPlaceHolder(placeholder, TextFieldManager::DEFAULT_FONT, 22);
        f->setPosition(320, y);
        scene->addChild(f);
        return f;
    }
    // Called only by the test that looks at the reports; in the others keyboard stays null, which
    // the safeRelease in TearDown has to accept.
    void watchKeyboard() { keyboard = new KeyboardWatcher(); }
    static void type(const std::string& text) { engine::IMEDispatcher::getInstance()->dispatchInsertText(text); }
    static void backspace(int times = 1) {
        for (int i = 0; i < times; ++i) engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    }
    static std::string repeat(const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    }

    KeyboardWatcher* keyboard = nullptr;
};

TEST_F(TextFieldTest, TheCharacterLimitHoldsForEveryKindOfInput) {
    const std::string han = "\xe4\xb8\xad";        // a three-byte character
    const std::string smile = "\xf0\x9f\x98\x80";  // a four-byte character
    const std::string stray = "\x80";              // a byte that starts no character
    struct Case {
        const char* name;
        std::string before;  // already in the field
        std::string piece;   // then typed or pasted at once
        std::string after;
    };
    // The limit is 38 characters, not bytes. In the mixed case 35 letters leave room for three, so
    // the three-byte one, the four-byte one and b go in and the last is cut. A paste is taken up
    // to its first newline: "cd\nef" adds cd, and a piece that begins with a newline adds nothing.
    const Case cases[] = {
        {"full field refuses one more", repeat("a", 38), "b", repeat("a", 38)},
        {"a paste is cut to what fits", repeat("a", 37), "bcdef", repeat("a", 37) + "b"},
        {"one paste longer than the limit", "", repeat("xy", 30), repeat("xy", 19)},
        {"three-byte characters count once", repeat(han, 37), han + han, repeat(han, 38)},
        {"four-byte characters count once", repeat(smile, 36), repeat(smile, 5), repeat(smile, 38)},
        {"stray bytes count once each", "", repeat(stray, 100), repeat(stray, 38)},
        {"mixed widths", repeat("a", 35), han + smile + "b" + han, repeat("a", 35) + han + smile + "b"},
        {"a newline piece is refused", "ab", "\ncd", "ab"},
        {"a line ends at its newline", "ab", "cd\nef", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorTextField* f = field();
        f->openIME();
        // Appends to the text, here still empty, and needs no keyboard. Typing does: the
        // dispatcher hands text to the attached field, which is why openIME comes first.
        f->setInpuntText(c.before);
        type(c.piece);
        EXPECT_EQ(f->getInputText(), c.after);
        EXPECT_LE(CursorTextField::characterCount(f->getInputText()), 38);
        EXPECT_TRUE(f->isKeyboardOpen()) << "the keyboard stays open";
        f->removeFromParent();
    }
    // setInpuntText follows the same rules.
    CursorTextField* f = field();
    f->setInpuntText(repeat("a", 37));
    f->setInpuntText("bcd");
    EXPECT_EQ(f->getInputText(), repeat("a", 37) + "b");
    // With 38 characters in the field a limit of 40 leaves room for two, so of "cde" only cd is
    // added and the text ends in bcd.
    f->setInputMaxLength(40);
    f->setInpuntText("cde");
    EXPECT_EQ(f->getInputText(), repeat("a", 37) + "bcd");
}

TEST_F(TextFieldTest, BackspaceRemovesOneCharacterEvenAfterAPaste) {
    CursorTextField* f = field();
    // Makes room for the 1500 characters typed further down; the usual limit would stop at 38.
    f->setInputMaxLength(2000);
    f->openIME();
    type("h\xc3\xa9llo \xe4\xb8\xad\xf0\x9f\x98\x80");  // one pasted piece of mixed widths
    backspace();
    EXPECT_EQ(f->getInputText(), "h\xc3\xa9llo \xe4\xb8\xad");
    // Five characters go: the three-byte one, the space, o and the two l. In bytes that is seven,
    // so deleting byte by byte would stop too early.
    backspace(5);
    EXPECT_EQ(f->getInputText(), "h\xc3\xa9");
    backspace();
    EXPECT_EQ(f->getInputText(), "h");
    // One character is left, so two of these meet an empty field and must do nothing.
    backspace(3);
    EXPECT_EQ(f->getInputText(), "");

    // Far more pieces than any fixed record would hold, typed and removed again.
    for (int i = 0; i < 1500; ++i) type(i % 2 ? "a" : "\xe4\xb8\xad");
    EXPECT_EQ(CursorTextField::characterCount(f->getInputText()), 1500);
    // Even rounds type the three-byte character and odd ones a, so the one left of the 1500 is the
    // very first, a wide one.
    backspace(1499);
    EXPECT_EQ(f->getInputText(), "\xe4\xb8\xad");
    EXPECT_EQ(f->getShownText(), "\xe4\xb8\xad");
    EXPECT_EQ(f->getHiddenPieces(), 0);
}

TEST_F(TextFieldTest, TheEndOfAWideTextStaysInView) {
    CursorTextField* f = field();
    f->openIME();
    std::vector<std::size_t> hidden;
    for (int i = 0; i < 38; ++i) {
        type("W");
        // Whatever shows is a tail of the text that fits, with the cursor at its end.
        const std::string& text = f->getInputText();
        const std::string& shown = f->getShownText();
        ASSERT_EQ(text.substr(text.size() - shown.size()), shown);
        // Compares a count of pieces with a count of bytes, which works because each W is a single
        // byte.
        EXPECT_EQ(static_cast<std::size_t>(f->getHiddenPieces()), text.size() - shown.size());
        // Measures the shown text on its own, with the field's font and size, so the width and the
        // cursor are checked against something other than the field's own sums.
        engine::Label* measure = engine::Label::create(shown, TextFieldManager::DEFAULT_FONT, 22);
        EXPECT_LE(measure->getTextSize().width, 400);
        EXPECT_NEAR(f->getCursor()->getPositionX(), measure->getTextSize().width, 0.5);
        hidden.push_back(static_cast<std::size_t>(f->getHiddenPieces()));
    }
    EXPECT_EQ(hidden.front(), 0u);
    EXPECT_GT(hidden.back(), 0u) << "38 W are wider than 400 points";
    // Deleting back shows the hidden beginning again.
    while (f->getHiddenPieces() > 0) backspace();
    EXPECT_EQ(f->getShownText(), f->getInputText());
    // More than the 38 typed, so the field is empty for certain.
    backspace(40);
    EXPECT_EQ(f->getCursor()->getPositionX(), 0) << "an empty field has its cursor at 0";

    // A narrower field shows less of the same text.
    f->setInpuntText(repeat("W", 20));
    const int wide = f->getHiddenPieces();
    // The shown part is worked out again at once, without waiting for the next key.
    f->setInputWidth(100);
    EXPECT_GT(f->getHiddenPieces(), wide);
}

TEST_F(TextFieldTest, ClearingShowsThePlaceholderAgain) {
    CursorTextField* f = field(600, "Your name");
    // The qualified call reads the string of the Label base, which is what is drawn. The
    // placeholder appears there only; getInputText stays empty while it shows.
    EXPECT_EQ(f->engine::Label::getString(), "Your name");
    f->setInpuntText("Li");
    EXPECT_EQ(f->engine::Label::getString(), "Li");
    f->clearInputText();
    EXPECT_EQ(f->getInputText(), "");
    EXPECT_EQ(f->engine::Label::getString(), "Your name");
    f->setInpuntText("Wu");
    EXPECT_EQ(f->getInputText(), "Wu");
}

TEST_F(TextFieldTest, TapsMoveTheKeyboardAndEachChangeIsReportedOnce) {
    watchKeyboard();
    CursorTextField* first = field(700);
    CursorTextField* second = field(500);
    EXPECT_FALSE(first->getCursor()->isVisible());

    SceneDriver::tap({320, 700});
    // Both fields are on stage when the tap comes, but only a real change is reported: a field
    // that was closed already sends no 0.
    EXPECT_EQ(keyboard->values, std::vector<int>{1}) << "the other field had nothing to close";
    EXPECT_TRUE(first->isKeyboardOpen());
    EXPECT_TRUE(first->getCursor()->isVisible());
    EXPECT_EQ(Global::curAttachedIME, first);

    type("ab");
    EXPECT_EQ(first->getInputText(), "ab");
    EXPECT_EQ(second->getInputText(), "");

    SceneDriver::tap({320, 500});
    EXPECT_EQ(keyboard->values, (std::vector<int>{1, 0, 1})) << "closed, then opened: the last word is open";
    EXPECT_FALSE(first->isKeyboardOpen());
    EXPECT_FALSE(first->getCursor()->isVisible());
    EXPECT_TRUE(second->isKeyboardOpen());
    EXPECT_EQ(Global::curAttachedIME, second);

    // Starts inside the first field and moves 60 points up. Neither field reacts, so the keyboard
    // stays with the second.
    SceneDriver::drag({320, 700}, {320, 760});
    EXPECT_TRUE(second->isKeyboardOpen()) << "a drag is no tap";

    SceneDriver::tap({320, 100});
    EXPECT_EQ(keyboard->values, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(Global::curAttachedIME, nullptr);
    EXPECT_EQ(engine::IMEDispatcher::getInstance()->getAttached(), nullptr);

    // Leaving the stage gives the keyboard back.
    SceneDriver::tap({320, 700});
    // The field has just been opened, which adds the 1; leaving the scene adds the 0 and clears
    // the global pointer, so it can't go on naming a removed field.
    first->removeFromParent();
    EXPECT_EQ(keyboard->values, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(Global::curAttachedIME, nullptr);
}

TEST_F(TextFieldTest, TheTapAreaIsTheInputWidthAroundTheAnchor) {
    // With an empty placeholder the label has no text to take its height from, which brings out
    // the least height of 20. The area is then x 120 to 520 and y 590 to 610, and the points below
    // lie one or so to either side of those edges.
    CursorTextField* f = field(600, "");
    struct Case {
        float x, y;
        bool inside;
    };
    // 400 wide around x 320; no text yet: 20 high around y 600.
    const Case cases[] = {{320, 600, true},  {121, 600, true},  {519, 609, true},
                          {119, 600, false}, {521, 600, false}, {320, 611, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        engine::Touch touch(1, {c.x, c.y});
        EXPECT_EQ(f->isInTextField(&touch), c.inside);
    }
}

TEST_F(TextFieldTest, UnicodeConversionNeverOverrunsItsBuffer) {
    struct Case {
        std::string text;
        int capacity;
        int result;
        std::vector<std::uint16_t> units;
    };
    // Room is judged by bytes before anything is converted: "abcdef" has 6 for a capacity of 5 and
    // gives -1, while the first case has 6 bytes for 8 and makes 3 units. A character beyond 16
    // bits, a stray byte and a cut-off character each become one 0xFFFD.
    const Case cases[] = {
        {"a\xc3\xa9\xe4\xb8\xad", 8, 3, {0x61, 0xE9, 0x4E2D}},
        {"\xf0\x9f\x98\x80!", 8, 2, {0xFFFD, 0x21}},  // beyond 16 bits
        {"\x80\xe4\xb8", 8, 2, {0xFFFD, 0xFFFD}},     // a stray byte, a cut-off character
        {"abcdef", 5, -1, {}},                        // more bytes than room
        {"abcde", 5, 5, {0x61, 0x62, 0x63, 0x64, 0x65}},
        {"", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two units more than the function is told about, all set to a pattern, so a write past
        // the capacity shows.
        std::vector<std::uint16_t> buffer(static_cast<std::size_t>(c.capacity) + 2, 0xBEEF);
        const int n =
            CursorTextField::Utf82Unicode(buffer.data(), c.capacity, c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_EQ(n, c.result);
        for (std::size_t i = 0; i < c.units.size(); ++i) EXPECT_EQ(buffer[i], c.units[i]) << i;
        // On -1 nothing counts as written, so the whole buffer must still hold the pattern.
        const std::size_t written = n > 0 ? static_cast<std::size_t>(n) : 0;
        for (std::size_t i = written; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xBEEF) << "untouched " << i;
    }
}

// Lays the controls out in different states for a saved picture and has no expectations of its
// own. Controls placed with the as3 setters count y from the top; the strips and text fields use
// engine points from the bottom of the 960 high screen, hence the 960 - y below.
TEST_F(TextFieldTest, ScreenOfInputControls) {
    scene->addChild(engine::LayerColor::create({46, 52, 64, 255}));

    NumberSteper* s = stepper(12);
    s->setxas3(20);
    s->setyas3(30);
    // At its maximum, so the picture also shows a stepper with plus disabled.
    NumberSteper* top = stepper(99);
    top->setxas3(340);
    top->setyas3(30);

    TabBar* bar = TabBar::create();
    bar->setyas3(30);
    scene->addChild(bar);
    SceneDriver::tapNode(bar->tabs[1]);

    SortButton* sort = SortButton::create();
    sort->initView(kFrames, {"ctltest_arrow_0", "ctltest_arrow_1"}, "", kTitles);
    sort->setsortmode(1);
    sort->setxas3(20);
    sort->setyas3(260);
    scene->addChild(sort);
    SortButton* sortSelected = SortButton::create();
    sortSelected->initView(kFrames, {"ctltest_arrow_0", "ctltest_arrow_1"}, "", kTitles);
    // The mode is left at 0 here, so this button shows the other arrow as well as the selected
    // frame.
    sortSelected->setselected(true);
    sortSelected->setxas3(190);
    sortSelected->setyas3(260);
    scene->addChild(sortSelected);

    NotifyButton* mail = NotifyButton::create("ctltest_toolbar.png", "Mail");
    mail->setxas3(20);
    mail->setyas3(360);
    mail->showNotify(3);
    scene->addChild(mail);
    NotifyTabButton* quests = NotifyTabButton::create();
    quests->initView(kFrames, "Quests", {});
    quests->setxas3(190);
    quests->setyas3(380);
    quests->showNotify(12);
    scene->addChild(quests);

    scene->addChild(engine::LayerColor::create({20, 24, 32, 255}, 440, 40));
    // The strip spans y 420 to 460 and the field is centred at 440, in its middle. It is 440 wide
    // from x 100, which leaves 20 on either side of the field's 400. It is added before the field
    // so that it lies behind the text.
    scene->getChildren().back()->setPosition(100, 960 - 540);
    CursorTextField* name = field(960 - 520);
    // Longer than the limit on purpose: of its 52 characters 38 are kept, so the text ends in
    // "Ming sec". If that is wider than the field, its end is what shows, with the cursor behind
    // it.
    name->setInpuntText("Zhang Wuji, the leader of the Ming sect of the south");
    name->openIME();
    scene->addChild(engine::LayerColor::create({20, 24, 32, 255}, 440, 40));
    scene->getChildren().back()->setPosition(100, 960 - 620);
    field(960 - 600, "Type a message");

    widget_test::WidgetSceneTest::saveScreen("input_controls");
}

}  // namespace
