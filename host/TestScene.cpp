// A small panel built from the game's widgets, shown by the host with --test-panel (tooling):
// a layer with a background, a picture, a button and labels; tapping the button or the
// picture changes the status label. The button's caption is part of its picture.
#include <string>

#include "core/DesignSize.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/GameEntry.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQLayer.h"
#include "ui/WQScale9Image.h"

namespace {

// The widgets are built only after their picture sheet has loaded. From then on the handlers do no
// more than rewrite the status label.
class TestPanel : public WQLayer {
public:
    static TestPanel* create() { return finishCreate(new TestPanel()); }

    void wqviewinit() override {
        setKeypadEnabled(true);
        // The widgets take their pictures from this sheet, so nothing is added here; onSheetLoaded
        // does it once the load reports back.
        ResLoader::create()->load("uitest", this, engine::callfuncO(&TestPanel::onSheetLoaded));
    }

    void keyBackClicked() override {
        engine::log("host: back key");
        // Ends the director, which makes the host's frame loop stop.
        engine::Director::getInstance()->end();
    }

private:
    void onSheetLoaded(engine::Object*) {
        // Order -1 keeps the background behind the other children, which use the default order.
        addChild(engine::LayerColor::create({38, 50, 72, 255}), -1);

        // The frame and the icon are left out when their picture cannot be made; the rest of the
        // panel still appears.
        if (WQScale9Image* frame = WQScale9Image::createScaleImage("uitest_panel", 560, 600)) {
            frame->setxas3(40);
            frame->setyas3(180);
            addChild(frame);
        }
        WQLabel* title = TextFieldManager::createEdgeYellowText(560, 70, "Widget test panel");
        title->setfontSize(40);
        title->setName("title");
        // Same left edge and width as the frame: 40 + 560 + 40 fills a 640 wide screen.
        title->setxas3(40);
        title->setyas3(200);
        addChild(title);

        if (WQImage* icon = WQImage::create("uitest_icon")) {
            icon->setName("icon");
            icon->setxas3(90);
            icon->setyas3(300);
            icon->addTargetWithActionForControlEvents(this, engine::callfuncO(&TestPanel::onIconTapped));
            addChild(icon);
            // One full turn every six seconds without end, so the panel has something moving
            // between frames.
            icon->runAction(engine::RepeatForever::create(engine::RotateBy::create(6.0f, 360.0f)));
        }

        // Kept in a member because both tap handlers write to it. It is set before this method
        // returns, so it exists by the time a tap can arrive.
        m_status = TextFieldManager::createCommonText(360, 90, "Tap the button", TextFieldManager::DEFAULT_FONT, 30,
                                                      TextFieldManager::WHITE_TEXT_COLOR);
        m_status->setName("status");
        m_status->sethAlign(engine::TextHAlignment::Left);
        m_status->setxas3(200);
        m_status->setyas3(300);
        addChild(m_status);

        WQButton* button = WQButton::create("uitest_button");
        // onButton compares this name, so the two must change together.
        button->setName("press");
        button->setxas3(240);
        button->setyas3(640);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&TestPanel::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
    }

    void onButton(engine::Object* sender, engine::ControlEvents) {
        auto* button = engine::as<WQButton>(sender);
        // A sender that is not a WQButton gives null and is ignored, as is a button with another
        // name.
        if (!button || button->getName() != "press") return;
        ++m_presses;
        m_status->setString("Pressed " + std::to_string(m_presses));
    }

    void onIconTapped(engine::Object*) { m_status->setString("Picture tapped"); }

    // Not owned through this pointer; the label lives as a child of the panel.
    WQLabel* m_status = nullptr;
    int m_presses = 0;
};

class TestApplication : public engine::Application {
public:
    // The resolution is set before the panel is created, and the scene runs only once it holds the
    // panel. Returning false makes the host give up the start.
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolution(design_size::kSize);
        // Thirty frames a second, so a count of 90 frames lasts three seconds.
        director->setAnimationInterval(1.0 / 30.0);
        engine::Scene* scene = engine::Scene::create();
        TestPanel* panel = TestPanel::create();
        if (!scene || !panel) return false;
        scene->addChild(panel);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::log("host: background"); }
    void applicationWillEnterForeground() override { engine::log("host: foreground"); }
};

}  // namespace

std::unique_ptr<engine::Application> createTestPanelApplication() { return std::make_unique<TestApplication>(); }
