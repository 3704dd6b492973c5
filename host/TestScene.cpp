// A small scene that exercises the engine from the host: a coloured layer, sprites from the
// generated "test" sheet, labels and a button that changes a label.
#include <string>

#include "GameEntry.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widget/ControlButton.h"

namespace {

const char* const kFont = "fonts/Kelurai.ttf";

class TestLayer : public engine::LayerColor {
public:
    static TestLayer* create() {
        auto* layer = new TestLayer();
        if (!layer->initWithColor({38, 50, 72, 255}, 640, 960)) {
            delete layer;
            return nullptr;
        }
        layer->build();
        layer->autorelease();
        return layer;
    }

    void keyBackClicked() override {
        engine::log("host: back key");
        engine::Director::getInstance()->end();
    }

private:
    void build() {
        using namespace engine;
        setKeypadEnabled(true);
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/test.plist");

        Label* title = Label::create("Engine test scene", kFont, 40);
        title->setName("title");
        title->setPosition(320, 890);
        title->enableOutline({20, 20, 20}, 2);
        addChild(title);

        if (Sprite* panel = Sprite::createWithSpriteFrameName("test_panel.png")) {
            panel->setName("panel");
            panel->setPosition(320, 640);
            addChild(panel);
        }
        if (Sprite* badge = Sprite::createWithSpriteFrameName("test_badge.png")) {
            badge->setName("badge");
            badge->setPosition(520, 760);
            badge->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
            addChild(badge, 1);
        }

        m_status =
            Label::create("Tap the button", kFont, 28, {400, 80}, TextHAlignment::Center, TextVAlignment::Center);
        m_status->setName("status");
        m_status->setPosition(320, 430);
        addChild(m_status);

        Scale9Sprite* background = Scale9Sprite::createWithSpriteFrameName("test_button.png");
        ControlButton* button = ControlButton::create(Label::create("Press me", kFont, 30), background);
        if (button) {
            button->setName("button");
            button->setPreferredSize({280, 84});
            button->setPosition(320, 300);
            button->addTargetWithActionForControlEvents(this, controlSelector(&TestLayer::onPressed),
                                                        ControlEvent::kTouchUpInside);
            addChild(button);
        }
    }

    void onPressed(engine::Object*, engine::ControlEvents) {
        ++m_presses;
        m_status->setString("Pressed " + std::to_string(m_presses));
    }

    engine::Label* m_status = nullptr;
    int m_presses = 0;
};

class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = engine::Director::getInstance();
        director->setDesignResolution({640, 960});
        director->setAnimationInterval(1.0 / 30.0);
        engine::Scene* scene = engine::Scene::create();
        TestLayer* layer = TestLayer::create();
        if (!scene || !layer) return false;
        scene->addChild(layer);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { engine::log("host: background"); }
    void applicationWillEnterForeground() override { engine::log("host: foreground"); }
};

}  // namespace

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<TestApplication>(); }
