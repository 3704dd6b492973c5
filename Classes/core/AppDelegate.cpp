/*
 * Prepares the game at launch and pauses or resumes the background music as the app leaves and
 * returns. Launch installs the card-cell maker, the hero-icon maker and the shop hooks first, then
 * configures the director, and only then makes and runs the logo scene, so the callbacks are in
 * place before any scene starts.
 */
#include "core/AppDelegate.h"

#include "cards/BaseCardSlot.h"
#include "cards/IconCardUI.h"
#include "core/SoundPlayer.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "rewards_shop/ShopLinks.h"
#include "shell/LogoScene.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "ui/HeroIconMaker.h"

ShopLinks::Hooks AppDelegate::shopLinks() {
    ShopLinks::Hooks hooks;
    // The hooks are installed before the first scene runs, so each one looks up the current screen
    // at the time of the call; with no such screen the call does nothing.
    hooks.goJieYuan = [](bool publish, bool divorce) {
        if (MainScene* scenes = MainScene::current()) scenes->goJieYuan(publish, divorce);
    };
    hooks.showMiJiUI = [](int tab, bool flag) {
        if (MainScene* scenes = MainScene::current()) scenes->showMiJiUI(tab, flag);
    };
    hooks.hideCardDetailInfoUI = [] {
        if (MainUI* hub = MainUI::current()) hub->hideCardDetailInfoUI();
    };
    return hooks;
}

bool AppDelegate::applicationDidFinishLaunching() {
    CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
    HeroIconMaker::setMaker([](UserCardData* cards, UserFormationUnit* unit, int cardKind, bool detail, int numberKind,
                               int frameStyle, int touchMode, float scale) -> WQLayer* {
        return IconCardUI::create(cards, unit, cardKind, detail, numberKind, frameStyle, touchMode, scale);
    });
    ShopLinks::install(shopLinks());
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
