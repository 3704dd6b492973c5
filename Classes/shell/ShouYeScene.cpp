/*
 * Runs the home screen: it starts the music, loads the picture sheets and, once they are in, lays
 * out a row of the building table as a button with a name plate. The table's key ties everything
 * together, serving as button name, unlock lookup and tap lookup. A tap finds its table row by
 * that key and posts the row's notification if the level check passes. Leaving the screen stops
 * the music.
 */
#include "shell/ShouYeScene.h"

#include "core/Global.h"
#include "core/SoundPlayer.h"
#include "core/WQEvent.h"
#include "data/GameConfigManager.h"
#include "engine/base/Log.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

// clang-format off
const std::array<ShouYeScene::Building, 7> ShouYeScene::kBuildings{{
    {"jianghu.png",    388, 251, "jianghu",    "shouye_zhanchang.png", "",                        68, 100, CLICK_JIANGHU},
    {"qiangqin.png",   452, 499, "qiangqin",   "shouye_jieyuan.png",   "shouye_jieyuan_lock.png", 54, 125, CLICK_QIANGQIN},
    {"miji.png",       270, 560, "miji",       "shouye_bingshu.png",   "shouye_bingshu_lock.png", 62, 131, CLICK_MIJI},
    {"lilian.png",      78, 266, "lilian",     "shouye_lilian.png",    "shouye_lilian_lock.png", -65,  80, CLICK_LILIAN},
    {"chuangguan.png", 120, 559, "chuangguan", "shouye_jinji.png",     "shouye_jinji_lock.png",   40, 134, CLICK_CHUANGGUAN},
    {"biwu.png",       247, 268, "biwu",       "shouye_qiecuo.png",    "shouye_qiecuo_lock.png", -75,  75, CLICK_BIWU},
    {"jingji.png",       8, 401, "jingji",     "shouye_leitai.png",    "shouye_leitai_lock.png",   0, 100, CLICK_JINGJI},
}};
// clang-format on

ShouYeScene* ShouYeScene::create() { return finishCreate(new ShouYeScene()); }

ShouYeScene::~ShouYeScene() = default;

void ShouYeScene::wqviewinit() {
    // The music starts before the sheets are in.
    SoundPlayer::playMusic(MUSIC);
    ResLoader::create()->load("shouye", this, engine::callfuncO(&ShouYeScene::completeHandler));
}

void ShouYeScene::completeHandler(engine::Object* /*path*/) {
    // The flag keeps a repeated completion call from adding a second set of buttons and plates.
    if (!m_built) initcontrols();
}

void ShouYeScene::initcontrols() {
    m_built = true;
    if (Global::First_login) {
        if (MainGuide* guide = MainGuide::current())
            guide->initGuide();
        else
            engine::log("ShouYeScene: no tutorial layer; the first-login tutorial is skipped");
        // Cleared even when no tutorial layer was found, so a skipped tutorial isn't tried again
        // on the next build.
        Global::First_login = false;
    }
    if (WQImage* background = WQImage::create(BACKGROUND)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    // Read once for the whole layout: the plates show the locks as of now, while tapBuilding
    // checks the level afresh on each tap.
    const int level = GameConfigManager::playerLevel();
    for (std::size_t i = 0; i < kBuildings.size(); ++i) {
        const Building& b = kBuildings[i];
        WQButton* button = WQButton::create(b.image);
        button->setName(b.key);
        button->setxas3(b.x);
        button->setyas3(b.y);
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShouYeScene::touchBuilding),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button);
        m_buttons[i] = button;

        // A building counts as locked here only if it has a locked plate; "jianghu" has none and
        // keeps its normal one at any level. This picks the picture only, and the button stays
        // tappable.
        const bool locked = level < GameConfigManager::buildingUnlockData(b.key) && b.lockedPlate[0] != '\0';
        m_plateNames[i] = locked ? b.lockedPlate : b.plate;
        WQImage* plate = WQImage::create(m_plateNames[i]);
        // The button is already added and stored, so a building without a plate picture still
        // works.
        if (!plate) continue;
        const float plateY = b.y + 0.75f * button->getheight() - b.dy;
        // Centres the plate on the button, then shifts it by dx. For "jianghu" at x 388, a button
        // 200 wide and a plate 100 wide give 388 + 50 + 68 = 506. The arena's plate ignores widths
        // and dx and sits 10 right of the button's x.
        const float plateX = i == kArena ? b.x + 10.0f : b.x + (button->getwidth() - plate->getwidth()) / 2.0f + b.dx;
        plate->setxas3(plateX);
        plate->setyas3(plateY);
        addChild(plate);
        m_plates[i] = plate;
    }
}

void ShouYeScene::touchBuilding(engine::Object* sender, engine::ControlEvents /*event*/) {
    if (auto* button = dynamic_cast<WQButton*>(sender)) tapBuilding(button->getName());
}

void ShouYeScene::tapBuilding(const std::string& key) {
    for (const Building& b : kBuildings) {
        if (key != b.key) continue;
        if (GameConfigManager::checkLevelUnlock(key)) WQEvent::dispatchEvent(WQEvent::create(b.notification));
        // Keys are unique, so the search ends at the match even when the level check refused; an
        // unknown key falls out of the loop with no effect.
        return;
    }
}

void ShouYeScene::onExit() {
    SoundPlayer::stopMusic();
    WQLayer::onExit();
}
