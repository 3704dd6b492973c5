/*
 * Exercises buttons built from pictures: their size and top-left placement, how a picture change
 * resizes them, what a missing or refused picture yields, and where a tap ends up. The tests share
 * a fixture that loads the test sheet and runs a scene before the body starts. For taps, synthetic
 * touches go through SceneDriver into a panel whose buttons share one handler; the panel appends
 * what it receives to a list, and comparing that list checks both the receiver and the order.
 */
#include "ui/WQButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"
#include "ui/UiTestSheet.h"
#include "ui/WQLayer.h"

using engine::Point;
using engine::SceneDriver;
using testing_support::LogCapture;
using testing_support::SceneTest;

namespace {

/// A panel with one tap handler shared by its buttons, routed by button name.
class RoutingPanel : public WQLayer {
public:
    static RoutingPanel* create() { return finishCreate(new RoutingPanel()); }
    // The name is read when the tap arrives, not when the button is added, so renaming a button
    // reroutes it. A sender that is no WQButton records a marker, which fails the comparison
    // instead of dereferencing null.
    void onButton(engine::Object* sender, engine::ControlEvents) {
        auto* button = engine::as<WQButton>(sender);
        routed.push_back(button ? button->getName() : "<not a button>");
    }
    /// Taps behind the buttons reach the panel only when no button swallowed them.
    void onPanelTap(engine::Object*) { routed.push_back("panel"); }
    // Registers the panel itself as the target of the new button, with x and y measured from the
    // top left. The returned pointer lets a test rename or disable the button later.
    WQButton* addButton(const std::string& picture, const std::string& name, float x, float y) {
        WQButton* button = WQButton::create(picture);
        button->setName(name);
        button->setxas3(x);
        button->setyas3(y);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&RoutingPanel::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        return button;
    }
    std::vector<std::string> routed;
};

class WQButtonTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ui_testing::loadTestSheet();
        scene = runScene();
    }
    engine::Scene* scene = nullptr;
};

TEST_F(WQButtonTest, AButtonIsItsPictureAtItsSizePlacedAtTheOrigin) {
    struct Case {
        std::vector<std::string> names;
        std::string shown;
        engine::Size size;
    };
    const Case cases[] = {
        {{"uitest_button"}, "uitest_button.png", {160, 60}},
        {{"uitest_button.png"}, "uitest_button.png", {160, 60}},
        {{"uitest_button_wide", "uitest_button"}, "uitest_button_wide.png", {240, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // One name goes through the overload taking separate strings, several through the one
        // taking a list.
        WQButton* button = c.names.size() == 1 ? WQButton::create(c.names[0], "", "") : WQButton::create(c.names);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getContentSize(), c.size);
        EXPECT_EQ(button->getxas3(), 0);
        EXPECT_EQ(button->getyas3(), 0);
        // The position is the centre, with y counted upwards in a design 960 high: a 160 x 60
        // button at as3 (0, 0) sits at (80, 930).
        EXPECT_EQ(button->getPosition(), (Point{c.size.width / 2, 960 - c.size.height / 2}));
        EXPECT_EQ(button->getName(), "");
        // The single-name form stores the completed name, so "uitest_button" reads back as
        // "uitest_button.png"; the list form keeps its names as given.
        EXPECT_EQ(button->getImageNames().front(), c.names.size() == 1 ? c.shown : c.names[0]);
        auto* background =
            engine::as<engine::Scale9Sprite>(button->getBackgroundForState(engine::ControlState::Normal));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getOriginalSize(), c.size);
    }
}

TEST_F(WQButtonTest, PictureChangesResizeTheButton) {
    WQButton* button = WQButton::create(std::vector<std::string>{"uitest_button", "uitest_button_wide"});
    button->setCurrentFrame(1);
    EXPECT_EQ(button->getContentSize(), (engine::Size{240, 64}));
    button->setCurrentFrame(0);
    EXPECT_EQ(button->getContentSize(), (engine::Size{160, 60}));
    {
        LogCapture logs;
        // With two pictures the valid indexes are 0 and 1, so one past the end and one before the
        // start each log once.
        button->setCurrentFrame(2);
        button->setCurrentFrame(-1);
        EXPECT_EQ(logs.count("no image"), 2);
    }
    // The "down" picture replaces the normal one: there is no pressed look.
    button->setdownState("uitest_button_wide");
    EXPECT_EQ(button->getContentSize(), (engine::Size{240, 64}));
    button->setBgImg("uitest_icon.png");
    EXPECT_EQ(button->getContentSize(), (engine::Size{90, 90}));
    {
        LogCapture logs;
        // A picture that can't be found leaves the previous one in place, hence the unchanged 90 x
        // 90 below.
        button->setBgImg("uitest_missing.png");
    }
    EXPECT_EQ(button->getContentSize(), (engine::Size{90, 90}));
}

TEST_F(WQButtonTest, AMissingPictureGivesAnEmptyButtonNotANullOne) {
    LogCapture logs;
    WQButton* button = WQButton::create("uitest_missing");
    // Callers get an object of size 0 x 0 here, unlike WQImage::create, which returns null for a
    // missing name.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (engine::Size{0, 0}));
    EXPECT_TRUE(logs.contains("uitest_missing.png"));
    // A path that climbs out of the assets is refused like a missing picture.
    EXPECT_NE(WQButton::create("../secret/picture.png"), nullptr);
    EXPECT_TRUE(logs.contains("refused picture file ../secret/picture.png"));
}

TEST_F(WQButtonTest, OneHandlerRoutesTapsByNameAndButtonsSwallowThem) {
    RoutingPanel* panel = RoutingPanel::create();
    // The panel covers the whole design area, so a touch that no button takes still lands on it.
    panel->SetRealSize({640, 960});
    panel->addTargetWithActionForControlEvents(panel, engine::callfuncO(&RoutingPanel::onPanelTap));
    WQButton* ok = panel->addButton("uitest_button", "ok", 40, 100);           // as3 40..200 x 100..160
    WQButton* cancel = panel->addButton("uitest_button", "cancel", 300, 100);  // as3 300..460
    scene->addChild(panel);

    SceneDriver::tapTopLeft(120, 130);
    SceneDriver::tapTopLeft(380, 130);
    SceneDriver::tapTopLeft(250, 130);  // between them: the panel itself
    // Exactly three entries for three taps: had a button let its touch through, an extra "panel"
    // would follow its name.
    EXPECT_EQ(panel->routed, (std::vector<std::string>{"ok", "cancel", "panel"}));

    // A button whose action changed is renamed; the handler follows the name.
    panel->routed.clear();
    ok->setName("confirm");
    SceneDriver::tapTopLeft(120, 130);
    EXPECT_EQ(panel->routed, std::vector<std::string>{"confirm"});

    // Unlike a panel tap, a press that moves but stays on the button is a tap.
    panel->routed.clear();
    // The touch travels from (60, 110) to (190, 150), and each point stays within 40..200 x
    // 100..160.
    const int id = SceneDriver::beginTouch(SceneDriver::fromTopLeft(60, 110));
    SceneDriver::moveTouch(id, SceneDriver::fromTopLeft(150, 150));
    SceneDriver::endTouch(id, SceneDriver::fromTopLeft(190, 150));
    EXPECT_EQ(panel->routed, std::vector<std::string>{"confirm"});

    // Disabled or hidden up its chain: the button ignores the touch and the panel gets it.
    panel->routed.clear();
    cancel->setEnable(false);
    EXPECT_FALSE(cancel->getEnable());
    // The same point produced "cancel" above, so only the disabled state changes the result.
    SceneDriver::tapTopLeft(380, 130);
    EXPECT_EQ(panel->routed, std::vector<std::string>{"panel"});
}

TEST_F(WQButtonTest, AButtonHiddenByItsPanelIsNotVisible) {
    WQLayer* outer = WQLayer::create();
    WQLayer* inner = WQLayer::create();
    WQButton* button = WQButton::create("uitest_button");
    inner->addChild(button);
    outer->addChild(inner);
    EXPECT_TRUE(button->isVisible());
    // Only the outermost layer is hidden; the button's own flag is untouched, so isVisible must
    // take its ancestors into account.
    outer->setVisible(false);
    EXPECT_FALSE(button->isVisible());
}

}  // namespace
