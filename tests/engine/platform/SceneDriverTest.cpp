/*
 * Drives a small test screen through SceneDriver's direct calls and through DriverScript's text
 * commands, and checks the effect in the screen's status label. A script is parsed first, which
 * rejects a malformed line with its number, and run then alternates one script update with one
 * Director frame. Script taps and tapTopLeft count y from the top while nodes count it from the
 * bottom, so on the 640 x 960 design one is 960 minus the other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/KeypadDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/DriverScript.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/widget/ControlButton.h"
#include "engine/widget/EditBox.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneTest;

namespace {

// A screen with a button at top-left (100, 100) that counts presses in a label, and a back
// key that writes into another label.
class Screen : public Layer {
public:
    static Screen* create() {
        auto* s = new Screen();
        s->init();
        s->build();
        s->autorelease();
        return s;
    }
    void keyBackClicked() override { m_status->setString("back pressed"); }
    void pressed(Object*, ControlEvents) { m_status->setString("Pressed " + std::to_string(++m_count)); }
    // Set by build and owned by the node tree, so it is good only while the label stays on this
    // screen.
    Label* m_status = nullptr;

private:
    void build() {
        setKeypadEnabled(true);
        LayerColor* bg = LayerColor::create({10, 10, 10, 255});
        bg->setName("bg");
        addChild(bg, -1);
        m_status = Label::create("Ready", "Arial", 24);
        m_status->setName("status");
        m_status->setPosition(320, 480);
        addChild(m_status);
        // Never shown, to tell searches that skip hidden nodes from those that return them.
        Label* hidden = Label::create("Secret", "Arial", 24);
        hidden->setVisible(false);
        addChild(hidden);
        ControlButton* button = ControlButton::create(Label::create("Go", "Arial", 24), nullptr);
        button->setPreferredSize({80, 40});
        button->setName("go");
        // 960 - 860 = 100, which puts the button at top-left (100, 100).
        button->setPosition(100, 860);
        button->addTargetWithActionForControlEvents(this, controlSelector(&Screen::pressed),
                                                    ControlEvent::kTouchUpInside);
        addChild(button);
    }
    int m_count = 0;
};

class SceneDriverTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Scene* scene = runScene();
        screen = Screen::create();
        scene->addChild(screen);
    }
    // Runs the script frame by frame; returns the frames it took.
    int run(DriverScript& script, int limit = 2000) {
        // The update that ends the script is not counted, since no frame follows it. The limit
        // stops a script that never ends; run then returns with the script unfinished, so its
        // return alone does not prove success.
        int frames = 0;
        while (script.update() && frames < limit) {
            Director::getInstance()->stepFrames(1);
            ++frames;
        }
        return frames;
    }
    Screen* screen = nullptr;
};

TEST_F(SceneDriverTest, FindsNodesAndDumpsTheTree) {
    Node* root = SceneDriver::root();
    EXPECT_EQ(SceneDriver::findByName(root, "status"), screen->m_status);
    EXPECT_EQ(SceneDriver::findByType<ControlButton>(root)->getName(), "go");
    // Part of the text is enough here. The third argument asks for the whole text, and "Read" is
    // not all of "Ready".
    EXPECT_EQ(SceneDriver::findLabel(root, "Read"), screen->m_status);
    EXPECT_EQ(SceneDriver::findLabel(root, "Read", true), nullptr);
    EXPECT_EQ(SceneDriver::findLabel(root, "Secret"), nullptr) << "hidden labels are not on screen";
    // The status, the hidden label and the button's own title: unlike findLabel, findAll also
    // returns hidden nodes.
    EXPECT_EQ(SceneDriver::findAll(root, [](Node* n) { return as<Label>(n) != nullptr; }).size(), 3u);

    const std::string dump = SceneDriver::dumpTree(root);
    // Searching backwards from position 0 can match only at the start, so this tests the dump's
    // first line.
    EXPECT_EQ(dump.rfind("Scene pos=(0,0) size=(640,960)\n", 0), 0u) << dump;
    // The newline and four spaces pin the depth: the layer sits two levels below the scene, inside
    // the Screen.
    EXPECT_NE(dump.find("\n    LayerColor name=\"bg\" pos=(0,0) size=(640,960) z=-1\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Label name=\"status\" pos=(320,480)"), std::string::npos);
    EXPECT_NE(dump.find("text=\"Ready\""), std::string::npos);
    EXPECT_NE(dump.find("hidden text=\"Secret\""), std::string::npos);
    EXPECT_NE(dump.find("(anonymous namespace)::Screen"), std::string::npos) << "game classes show their own names";
}

TEST_F(SceneDriverTest, TapsAtTopLeftOrEngineCoordinates) {
    // This tap and the next hit the same point. The label is read with no frame stepped between,
    // so a tap must take effect before the call returns.
    SceneDriver::tapTopLeft(100, 100);
    EXPECT_EQ(screen->m_status->getString(), "Pressed 1");
    SceneDriver::tap({100, 860});
    EXPECT_EQ(screen->m_status->getString(), "Pressed 2");
    SceneDriver::tapNode(SceneDriver::findByName(SceneDriver::root(), "go"));
    EXPECT_EQ(screen->m_status->getString(), "Pressed 3");
    // The release is outside the button, so kTouchUpInside does not fire and the count stays at 3.
    SceneDriver::drag({100, 860}, {300, 300});
    EXPECT_EQ(screen->m_status->getString(), "Pressed 3") << "dragged off the button";
    SceneDriver::tapTopLeft(100, 200);
    EXPECT_EQ(screen->m_status->getString(), "Pressed 3") << "missed";
    SceneDriver::pressBack();
    EXPECT_EQ(screen->m_status->getString(), "back pressed");
}

TEST_F(SceneDriverTest, ScriptMistakesAreReportedWithTheirLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"tap 1", "line 1: tap takes X Y"},
        {"# comment\n\ntap a b", "line 3: tap takes X Y"},
        {"wait -1", "line 1: wait takes SECONDS"},
        {"waittext", "line 1: waittext takes TEXT [TIMEOUT]"},
        {"waittext \"open", "line 1: waittext takes TEXT [TIMEOUT]"},
        {"key front", "line 1: key takes back, return, tab, shift+tab or backspace"},
        {"type", "line 1: type takes TEXT"},
        {"tapnode", "line 1: tapnode takes NAME [TIMEOUT]"},
        {"jump 3", "line 1: unknown command jump"},
        {"screenshot", "line 1: screenshot takes FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        DriverScript script;
        EXPECT_FALSE(script.parse(c.script));
        EXPECT_EQ(script.getError(), c.error);
    }
}

TEST_F(SceneDriverTest, AScriptDrivesTheScreen) {
    const std::string shot = writablePath("script-shot.png");
    DriverScript script;
    // Each tap is followed by a wait for its own count, so a lost or doubled press stops the
    // script there. The button is reached by position, by node name and by its text.
    ASSERT_TRUE(
        script.parse("waitnode go\n"
                     "waittext Ready\n"
                     "tap 100 100\n"
                     "waittext \"Pressed 1\" 1\n"
                     "tap 100 100\n"
                     "waittext \"Pressed 2\"\n"
                     "tapnode go\n"
                     "waittext \"Pressed 3\"\n"
                     "taptext Go\n"
                     "waittext \"Pressed 4\"\n"
                     "key back\n"
                     "waittext back pressed\n"
                     "screenshot " +
                     shot + "\n"));
    run(script);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.hasFailed()) << script.getError();
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(SceneDriverTest, AScriptDragTakesTwoPointsAndIsNoTap) {
    DriverScript bad;
    EXPECT_FALSE(bad.parse("drag 1 2 3\n"));
    EXPECT_NE(bad.getError().find("drag takes X1 Y1 X2 Y2"), std::string::npos);
    DriverScript script;
    // Starting on the button and ending far from it presses nothing.
    ASSERT_TRUE(script.parse("waitnode go\ndrag 100 100 400 600\nwait 0.1\ntap 100 100\nwaittext \"Pressed 1\" 1\n"));
    // Had the drag pressed the button, the later tap would make the label "Pressed 2" and the wait
    // for "Pressed 1" would time out.
    run(script);
    EXPECT_TRUE(script.isFinished());
    EXPECT_FALSE(script.hasFailed()) << script.getError();
}

TEST_F(SceneDriverTest, AScriptTypesIntoTheInputBeingEditedAndStopsWhenNoneIs) {
    EditBox* box = EditBox::create({200, 40}, nullptr);
    box->setPosition(320, 200);  // top-left (320, 760)
    screen->addChild(box);
    DriverScript script;
    // The tap starts editing and both type commands add to the same box. Quotes keep the outer
    // spaces, so " wu xia " and "7" join as " wu xia 7"; return then ends editing.
    ASSERT_TRUE(script.parse("tap 320 760\ntype \" wu xia \"\ntype 7\nkey return\n"));
    run(script);
    EXPECT_FALSE(script.hasFailed()) << script.getError();
    EXPECT_EQ(box->getText(), " wu xia 7");
    EXPECT_FALSE(box->isEditing());

    LogCapture logs;
    DriverScript blind;
    // Return has ended editing, so the first command fails and the script stops with that error.
    ASSERT_TRUE(blind.parse("type lost\nscreenshot never.png"));
    run(blind);
    EXPECT_TRUE(blind.hasFailed());
    EXPECT_EQ(blind.getError(), "line 1: no input is being edited");
    EXPECT_EQ(box->getText(), " wu xia 7");
    // The dispatcher is a shared instance, so its state is cleared for the tests that follow.
    IMEDispatcher::getInstance()->reset();
}

TEST_F(SceneDriverTest, WaitlogUsesUpEachMatchingLine) {
    DriverScript script;
    ASSERT_TRUE(script.parse("waitlog ready 1\nwaitlog ready 1\n"));
    engine::log("game: ready");
    EXPECT_TRUE(script.update()) << "the first line is used up by the first wait";
    run(script);
    EXPECT_TRUE(script.hasFailed());
    EXPECT_EQ(script.getError(), "line 2: no log line with \"ready\" within 1 s");

    DriverScript twice;
    ASSERT_TRUE(twice.parse("waitlog ready 1\nwaitlog ready 1\n"));
    // Both lines are logged before the first update. The first wait must take just one of them, or
    // the second would time out.
    engine::log("game: ready");
    engine::log("game: ready again");
    run(twice);
    EXPECT_FALSE(twice.hasFailed()) << twice.getError();
}

TEST_F(SceneDriverTest, ScriptTimeRunsOnTheDirectorsClock) {
    DriverScript wait;
    ASSERT_TRUE(wait.parse("wait 1"));
    // 1 s in 30 frames means that each step advances the clock by 1/30 s, whatever the real time
    // spent.
    EXPECT_EQ(run(wait), 30);

    LogCapture logs;
    DriverScript missing;
    ASSERT_TRUE(missing.parse("wait 0.1\nwaittext Nowhere 0.5"));
    // 0.1 s is 3 frames and 0.5 s is 15. The exact sum shows that the timeout starts with its own
    // command and that moving between commands costs no frame.
    EXPECT_EQ(run(missing), 3 + 15);
    EXPECT_TRUE(missing.hasFailed());
    EXPECT_EQ(missing.getError(), "line 2: no text \"Nowhere\" within 0.5 s");
    EXPECT_TRUE(logs.contains("script: line 2"));
}

}  // namespace
