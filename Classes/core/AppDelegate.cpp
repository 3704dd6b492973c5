#include "core/AppDelegate.h"

#include "cards/BaseCardSlot.h"
#include "core/SoundPlayer.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "shell/LogoScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
    CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
    auto* director = engine::Director::getInstance();
    director->setDesignResolution({DESIGN_WIDTH, DESIGN_HEIGHT});
    director->setAnimationInterval(FRAME_INTERVAL);
    engine::Scene* first = LogoScene::scene();
    if (!first) return false;
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { SoundPlayer::pauseBackgroundMusic(); }

void AppDelegate::applicationWillEnterForeground() { SoundPlayer::resumeBackgroundMusic(); }
