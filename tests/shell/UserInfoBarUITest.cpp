/*
 * Tests the user information bar of the home screen: stamina and its countdown, the resource
 * figures, the row of hero icons and the notices sent by taps. The fixture installs a maker for
 * the hero icons and loads their sprite sheets before home() starts the game and returns the bar.
 * Player data is changed through GlobalData, and the bar is then expected to follow through a
 * frame or a dispatched event. Each call of home() builds the screen again, so a bar fetched
 * earlier must not be used after it.
 */
#include <string>

#include "MainScreenFixture.h"
#include "cards/FormationUI.h"
#include "cards/IconCardUI.h"
#include "core/ArrayFactory.h"
#include "data/GameConfigManager.h"
#include "data/UserBaseData.h"
#include "data/UserResData.h"
#include "data/UserTiliData.h"
#include "engine/platform/SceneDriver.h"
#include "shell/UserInfoBarUI.h"
#include "ui/HeroIconMaker.h"
#include "ui/ImageSlot.h"
#include "ui/WQLabel.h"

namespace {

using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

// Has the signature HeroIconMaker expects and hands every argument on unchanged, so the bar gets
// real IconCardUI icons.
WQLayer* makeIcon(UserCardData* cards, UserFormationUnit* unit, int kind, bool detail, int numbers, int frame,
                  int touch, float scale) {
    return IconCardUI::create(cards, unit, kind, detail, numbers, frame, touch, scale);
}

/// The home screen of the sample player with the card icons installed, as the start-up does.
class UserInfoBarUITest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        // Must come before home(), because the bar asks the maker for its hero icons while it is
        // being built.
        HeroIconMaker::setMaker(&makeIcon);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/card.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/heroicon.plist");
    }
    void TearDown() override {
        // The maker is global; taking it out keeps later tests from using this one.
        HeroIconMaker::setMaker(nullptr);
        MainScreenTest::TearDown();
    }
    UserInfoBarUI* home() {
        startGame();
        root->initShouye();
        frames(1);
        return dynamic_cast<UserInfoBarUI*>(hub()->getPanel(MainUI::USER_INFO_BAR));
    }
    static engine::Array* ints(std::initializer_list<int> values) { return testing_support_ints(values); }
};

TEST_F(UserInfoBarUITest, StaminaShowsItsValueAndTheCountdownToTheNextPoint) {
    // 35 and 60 become the text "35/60"; the last value is the seconds left, and 125 is 2 minutes
    // and 5 seconds, shown as "02:05".
    GlobalData::user->getUserTiliData()->loadFromServerData(ints({35, 60, 300, 125}));
    UserInfoBarUI* bar = home();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getTiliText()->getString(), "35/60");
    EXPECT_EQ(bar->getTiliTime()->getString(), "02:05");
    // One second passes and one frame runs, with no new server data, so the bar itself must count
    // down.
    engine::Director::getInstance()->advance(1.0);
    frames(1);
    EXPECT_EQ(bar->getTiliTime()->getString(), "02:04");
    EXPECT_EQ(bar->getNameLabel()->getString(), GlobalData::user->getUserBaseData()->getName());
}

TEST_F(UserInfoBarUITest, AResourceChangeRefreshesCoinsAndIngotsOnly) {
    UserInfoBarUI* bar = home();
    ASSERT_NE(bar, nullptr);
    const std::string stamina = bar->getTiliText()->getString();
    const std::string vip = bar->getVipLevel()->getString();
    UserResData* res = GlobalData::user->getUserResData();
    res->setResValue(1, 123456);  // coins
    res->setResValue(2, 789);     // ingots
    // Stamina changes in the data too, but "resChanged" must not redraw it. Without this change
    // the check for the old text could not tell a full refresh from a partial one.
    GlobalData::user->getUserTiliData()->loadFromServerData(ints({1, 60, 300, 125}));
    WQEvent::dispatchEvent(WQEvent::create("resChanged", engine::Array::create()));
    EXPECT_EQ(bar->getTongqian()->getString(), "123456");
    EXPECT_EQ(bar->getYuanbao()->getString(), "789");
    EXPECT_EQ(bar->getTiliText()->getString(), stamina);
    EXPECT_EQ(bar->getVipLevel()->getString(), vip);
}

TEST_F(UserInfoBarUITest, TheNextFormationStepsPlacesShowLockedAfterTheHeroes) {
    // A level whose formation step has 5 grids and whose next step has 6.
    int level = 0;
    // Searches the game's own tables rather than fixing a level, and stops at the first match. Row
    // 0 is the current formation step and row 1 the next, with the number of grids at index 1 of
    // each.
    for (int l = 1; l <= 450 && level == 0; ++l) {
        setLevel(l);
        engine::Array* grids = GameConfigManager::getUserFormationGridMaxCount();
        const int now = ArrayFactory::getInt(engine::as<engine::Array>(grids->objectAt(0)), 1);
        const int next = ArrayFactory::getInt(engine::as<engine::Array>(grids->objectAt(1)), 1);
        if (now == 5 && next == 6) level = l;
    }
    ASSERT_GT(level, 0) << "no level with 5 grids now and 6 next";
    setLevel(level);
    UserInfoBarUI* bar = home();
    ASSERT_NE(bar, nullptr);
    // The next step has 6 grids against 5 now, so exactly one locked place is shown.
    EXPECT_EQ(bar->getLockedCount(), 1);
    const engine::Array* icons = bar->getHeroIcons();
    ASSERT_GE(icons->count(), 1u);
    // Locked places come after the heroes, so the last icon must be the locked one.
    const auto* last = engine::as<IconCardUI>(icons->lastObject());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getPictureName(), IconCardUI::lockedPicture(3));
    EXPECT_FLOAT_EQ(last->getScale(), 0.76f);
}

TEST_F(UserInfoBarUITest, ThePortraitAsksForTheHeroPanelAndAHeroIconForTheFormationOnce) {
    UserInfoBarUI* bar = home();
    ASSERT_NE(bar, nullptr);
    // Made with new and therefore owned by the test, which gives up its reference with release()
    // at the end.
    auto* heads = new Counter();
    heads->observe(UserInfoBarUI::CLICK_USER_HEAD);
    auto* toolBar = new Counter();
    toolBar->observe(ToolBarUI::MAIN_TOOLBAR_CLICKED);
    auto* portrait = engine::SceneDriver::findByType<ImageSlot>(bar);
    ASSERT_NE(portrait, nullptr);
    // The slot's corner is at 18, 68 and the tap goes 45 further in each direction, to 63, 113,
    // inside the picture.
    engine::SceneDriver::tapTopLeft(18 + 45, 68 + 45);  // the slot hangs from its top-left corner
    EXPECT_EQ(heads->count, 1);
    // The hero panel took the place of the bar: home again, a new bar.
    ASSERT_NE(home(), nullptr);
    // The hub and the bar both route the icon's notice; the formation screen opens once.
    WQEvent::dispatchEvent(WQEvent::create(HeroIconMaker::DISPATCH_FORMATIONLISTUI, engine::Array::create()));
    // Zero is accepted too, because the hub may open the screen without the tool bar's notice. The
    // checks after it prove that the screen did open.
    EXPECT_LE(toolBar->count, 1);
    ASSERT_NE(hub()->getPanel(MainUI::FORMATION), nullptr);
    // Searches the whole tree from the root, so a second formation screen would be found wherever
    // it was added.
    EXPECT_EQ(engine::SceneDriver::findAll(root, [](engine::Node* n) { return engine::as<FormationUI>(n) != nullptr; })
                  .size(),
              1u);
    heads->release();
    toolBar->release();
}

}  // namespace
