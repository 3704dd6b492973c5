/*
 * Drives the town scene on the main screen through two players. One is set to level 4 before the
 * game starts and sees lock pictures and a level text; the other is left as startGame() gives it
 * and finds a building open. Both tests fetch the scene from its SHOUYE slot once the game is
 * running.
 */
#include "shell/MainScreenFixture.h"
#include "shell/ShouYeScene.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

using main_screen_testing::Counter;
using main_screen_testing::MainScreenTest;

class ShouYeSceneTest : public MainScreenTest {};

TEST_F(ShouYeSceneTest, ALevelFourPlayerSeesTheLockedNameplatesAndTheLevelToast) {
    setLevel(4);
    startGame();
    auto* town = dynamic_cast<ShouYeScene*>(scenes()->getSlot(MainScene::SHOUYE));
    ASSERT_NE(town, nullptr);
    // Table order: PvE, courtship, secret manuals, trials, towers, duel, arena.
    const char* plates[] = {"shouye_zhanchang.png",  "shouye_jieyuan_lock.png", "shouye_bingshu_lock.png",
                            "shouye_lilian.png",     "shouye_jinji_lock.png",   "shouye_qiecuo.png",
                            "shouye_leitai_lock.png"};
    for (std::size_t i = 0; i < ShouYeScene::kBuildings.size(); ++i) {
        SCOPED_TRACE(ShouYeScene::kBuildings[i].key);
        // At level 4 four of the seven plates show their _lock picture.
        EXPECT_EQ(town->getNameplateImage(i), plates[i]);
        WQButton* building = town->getBuilding(i);
        WQImage* plate = town->getNameplate(i);
        ASSERT_NE(building, nullptr);
        ASSERT_NE(plate, nullptr);
        const ShouYeScene::Building& b = ShouYeScene::kBuildings[i];
        // Three quarters up the building, less dy: a height of 200 with dy 10 gives b.y + 140.
        EXPECT_FLOAT_EQ(plate->getyas3(), b.y + 0.75f * building->getheight() - b.dy);
        // Centred over the building and shifted by dx: widths 200 and 80 give b.x + 60 + dx. The
        // arena plate sits a fixed 10 from b.x.
        const float x =
            i == ShouYeScene::kArena ? b.x + 10 : b.x + (building->getwidth() - plate->getwidth()) / 2 + b.dx;
        EXPECT_FLOAT_EQ(plate->getxas3(), x);
    }

    Counter clicks;
    clicks.observe(ShouYeScene::CLICK_MIJI);
    // Building 2 is still locked, so the tap must post nothing, open no screen and leave no mask
    // behind.
    engine::SceneDriver::tapNode(town->getBuilding(2));
    EXPECT_EQ(clicks.count, 0);
    EXPECT_TRUE(showsText("5" + text("tqd_78")));
    EXPECT_EQ(scenes()->getSlot(MainScene::MIJI), nullptr);
    EXPECT_FALSE(masked());
}

TEST_F(ShouYeSceneTest, AnUnlockedBuildingPostsItsClickAndTheTutorialFlagIsUsedOnce) {
    startGame();
    EXPECT_FALSE(Global::First_login);
    auto* town = dynamic_cast<ShouYeScene*>(scenes()->getSlot(MainScene::SHOUYE));
    ASSERT_NE(town, nullptr);
    Counter clicks;
    clicks.observe(ShouYeScene::CLICK_BIWU);
    engine::SceneDriver::tapNode(town->getBuilding(5));
    EXPECT_EQ(clicks.count, 1);
}

}  // namespace
