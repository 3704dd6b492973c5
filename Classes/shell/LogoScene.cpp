/*
 * Runs the start-up as a chain in which each step starts the next: a delayed call, two direct
 * steps, a notification that the tables are loaded and a callback for the sprite sheets. The later
 * steps are called on this layer, which stays on stage until the last one replaces the running
 * scene.
 */
#include "shell/LogoScene.h"

#include "core/Global.h"
#include "core/Render.h"
#include "core/TextManager.h"
#include "core/events/UiEvent.h"
#include "data/SettingType.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "managers/SysDataConfig.h"
#include "ui/ResLoader.h"

engine::Scene* LogoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    LogoScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create() {
    auto* layer = new LogoScene();
    if (!layer->init()) {
        // The reference from `new` is given up on both paths: at once on failure, through the
        // autorelease pool on success.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LogoScene::~LogoScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LogoScene::init() {
    if (!engine::Layer::init()) return false;
    // Without the image the screen stays blank, but the start-up still goes on.
    if (engine::Sprite* logo = engine::Sprite::create(LOGO_IMAGE)) {
        const engine::Size visible = engine::Director::getInstance()->getDesignSize();
        logo->setPosition(visible.width / 2.0f, visible.height / 2.0f);
        addChild(logo, 0);
    }
    scheduleOnce(&LogoScene::initConfig, START_DELAY);
    return true;
}

void LogoScene::initConfig(float /*dt*/) {
    Global::initconfig();
    Global::initNetwork();
    initText(0.0f);
}

void LogoScene::initText(float /*dt*/) {
    TextManager::getInstance()->initConfig(TEXT_TABLE);
    SettingType::init();
    // Registered before the load starts, so that the end event is caught even if it is posted
    // during that call.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&LogoScene::sysDataLoadEnd),
                                                           UiEvent::SYSDATA_LOAD_END);
    SysDataConfig::loadSysCardInfos();
}

void LogoScene::sysDataLoadEnd(engine::Object* /*object*/) {
    // One shot: a later post of the same event must not load the sheets again.
    engine::NotificationCenter::getInstance()->removeObserver(this, UiEvent::SYSDATA_LOAD_END);
    ResLoader::create()->load(LOGIN_SHEETS, this, engine::callfuncO(&LogoScene::loadLoginTextureOk));
}

void LogoScene::loadLoginTextureOk(engine::Object* /*object*/) {
    if (Render* root = Render::create()) engine::Director::getInstance()->replaceScene(root);
}
