/*
 * Lets an account-server request run out on timer ticks alone and checks that only that call is
 * given up: the mask drops and a message floats up, while the game-data connection stays as it was
 * and the late answer reaches nobody.
 */
#include <gtest/gtest.h>

#include "PushFixture.h"
#include "net/CTimedRpcContainer.h"

namespace {

using push_testing::PushTest;
using MainLoginTimeoutTest = PushTest;

void tick(int n) {
    for (int i = 0; i < n; ++i) engine::NotificationCenter::getInstance()->postNotification(Render::GLOBAL_TIMER_EVENT);
}

TEST_F(MainLoginTimeoutTest, ATimedOutAccountRequestLeavesTheGameConnectionUp) {
    enterSampleGame();
    CPlatformServerManager* account = network()->getPlatformManager();
    account->connect(Global::PLATFORM_SERVER_HOST, Global::PLATFORM_SERVER_PORT);
    ASSERT_TRUE(runUntil([&] { return account->isServerConnected(); }));
    // Baselines for the last checks, which compare with these counts instead of zero, so whatever
    // entering the game added does not matter.
    const int accepted = servers->gameData().loopback().acceptedCount();
    const std::size_t answered = recorder->replies.size();

    // The ticks come before any frame reads the answer: the call times out.
    account->sendCmd(PlatformRespHandlerNames::CHANGEPSD_PLATFORM, engine::Array::create(), recorder,
                     engine::callfuncO(&shell_testing::Recorder::onReply));
    ASSERT_TRUE(masked());
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_FALSE(masked());
    EXPECT_TRUE(floated(text("tqd_282")));
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());

    // Frames run only from here on, so this is where the late answer can come in.
    engine::Director::getInstance()->advance(25.0);
    frames(3);
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());
    EXPECT_EQ(servers->gameData().loopback().acceptedCount(), accepted) << "no reconnect";
    EXPECT_EQ(network()->reconnectTicks(), 0);
    EXPECT_EQ(recorder->replies.size(), answered) << "the late answer finds its call gone";
}

}  // namespace
