/*
 * Feeds login-result codes to the client and checks the warning box that a forced logout opens,
 * then both answers to it. Codes go in either directly through `handle` or over the wire, and the
 * box is read back through the current dialog hub, so each test enters the sample game first.
 * Confirming drops the user, the hub and the data connection, and a delayed relogin follows;
 * cancelling leaves the running game as it was.
 */
#include <gtest/gtest.h>

#include "PushFixture.h"
#include "shell/SessionResp.h"
#include "ui/WarningDialog.h"

namespace {

using engine::SceneDriver;
using push_testing::PushTest;

class SessionRespTest : public PushTest {
protected:
    static WarningDialog* box() { return MainDialog::current() ? MainDialog::current()->getWarningDialog() : nullptr; }
    /// "SS.LOG_S_R" [46] over the wire, until its box is up.
    void loggedInElsewhere() {
        ASSERT_TRUE(pushOverWire(SessionResp::LOGIN_SERVER_RESULT, "[46]", [] { return box() != nullptr; }));
    }
    // Counts over the whole scene tree, because `mainLogin()` returns a single layer and would
    // hide a duplicate.
    static int loginLayers() {
        return static_cast<int>(
            SceneDriver::findAll(SceneDriver::root(), [](engine::Node* n) { return engine::as<MainLogin>(n); }).size());
    }
};

TEST_F(SessionRespTest, OnlyTheForcedLogoutCodesOpenTheBox) {
    enterSampleGame();
    struct Case {
        int code;
        const char* tid;  // null: nothing happens
    };
    const Case cases[] = {{0, nullptr}, {8, "tqd_74"}, {46, "tqd_75"}, {47, "tqd_76"}, {99, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A box left from the row before would spoil a null expectation: 47 opens one, and 99 must
        // then find none.
        MainDialog::current()->hideWarningDialog();
        handle(SessionResp::LOGIN_SERVER_RESULT, json("[" + std::to_string(c.code) + "]"));
        if (!c.tid) {
            EXPECT_EQ(box(), nullptr);
            continue;
        }
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->getMessage(), text(c.tid));
        // Two empty strings would also compare equal above, so the text must exist as well.
        EXPECT_FALSE(text(c.tid).empty());
        EXPECT_EQ(box()->getTitle(), "");
        EXPECT_NE(box()->getCancelButton(), nullptr) << "the player may stay";
    }
    MainDialog::current()->hideWarningDialog();
    // One array has no code at all, the other carries 46 as a string instead of a number.
    for (const char* malformed : {"[]", "[\"46\"]"}) {
        handle(SessionResp::LOGIN_SERVER_RESULT, json(malformed));
        EXPECT_EQ(box(), nullptr) << malformed;
    }
    handle(SessionResp::LOGIN_SERVER_RESULT, nullptr);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(inGame());
}

TEST_F(SessionRespTest, OkGoesBackToTheLoginScreenOnce) {
    enterSampleGame();
    loggedInElsewhere();
    // Weak references, since the tap leads to both objects being destroyed and the test still has
    // to ask about them.
    engine::WeakRef<WarningDialog> dialog(box());
    engine::WeakRef<MainDialog> hub(MainDialog::current());
    SceneDriver::tapNode(dialog.get()->getFirstButton());
    EXPECT_EQ(GlobalData::user, nullptr);
    frames(1);
    EXPECT_EQ(dialog.get(), nullptr) << "gone with the hub, after its answer";
    EXPECT_EQ(hub.get(), nullptr);
    EXPECT_FALSE(network()->getDataManager()->isServerConnected());

    // Just past the delay, so the relogin is due when the next frames run.
    engine::Director::getInstance()->advance(Render::RELOGIN_DELAY + 0.1);
    frames(2);
    ensureStartLayers();
    EXPECT_EQ(loginLayers(), 1);
    ASSERT_NE(mainLogin(), nullptr);
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::Waiting);
    // Leaves time for a second scheduled relogin to show itself as an extra layer.
    engine::Director::getInstance()->advance(2.0);
    EXPECT_EQ(loginLayers(), 1) << "one relogin, not two";
    EXPECT_EQ(box(), nullptr);
}

TEST_F(SessionRespTest, CancelKeepsTheGameAndItsConnection) {
    enterSampleGame();
    loggedInElsewhere();
    SceneDriver::tapNode(box()->getCancelButton());
    frames(2);
    EXPECT_EQ(box(), nullptr);
    EXPECT_TRUE(inGame());
    ASSERT_NE(GlobalData::user, nullptr);
    EXPECT_TRUE(GlobalData::user->isLoaded());
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::LoggedIn);
}

}  // namespace
