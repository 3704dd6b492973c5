/*
 * Starts the game's root, fills the global state and checks that GameShutdown::run clears it,
 * leaves stored settings alone and can be called twice.
 */
#include <gtest/gtest.h>

#include "RootFixture.h"
#include "core/GameShutdown.h"
#include "core/RootServices.h"
#include "engine/platform/UserDefault.h"

namespace {

class GameShutdownTest : public root_testing::RootTest {};

TEST_F(GameShutdownTest, ARunningGameIsTakenDownWholeAndCanStartAgain) {
    // The second round proves that the first left nothing behind that stops a new start.
    for (int round = 0; round < 2; ++round) {
        Render* root = startRoot();
        frames(2);
        Global::initNetwork();
        // Not deleted by the test: the shutdown is expected to leave this pointer null.
        GlobalData::user = new UserData();
        engine::UserDefault::getInstance()->setIntegerForKey("shutdown-test", round);
        ASSERT_EQ(Global::render, root) << round;
        ASSERT_NE(RootServices::dialogHub(), nullptr) << round;

        GameShutdown::run();
        EXPECT_EQ(Global::render, nullptr) << round;
        EXPECT_EQ(Global::getNetworkManager(), nullptr) << round;
        EXPECT_EQ(GlobalData::user, nullptr) << round;
        EXPECT_EQ(RootServices::installed().floatingMsg, nullptr) << round;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr) << round;
        GameShutdown::run();  // again: nothing left, nothing breaks
    }
    // The rounds store 0 and then 1, so 1 is the last value written, read after the final
    // shutdown.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("shutdown-test", -1), 1) << "settings kept";
}

}  // namespace
