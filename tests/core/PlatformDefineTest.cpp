/*
 * Checks both directions of the link between game and host. Calls out go through HostCalls to the
 * current HostBridge, mostly a recorder that keeps them as text, and answers come back through
 * HostExports to hooks that write to g_game. The exit-from-login flag ties the two together, as it
 * decides what cancelling the tip dialog does. The flag, the hooks, the platform id and the
 * director's ended state are global, so the fixtures reset what their tests change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/HostBridge.h"
#include "core/HostExports.h"
#include "core/PlatformDefine.h"
#include "engine/platform/Director.h"
#include "support/EngineFixture.h"
#include "support/RecordingHostBridge.h"
#include "support/TextTableFixture.h"

using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::RecordingHostBridge;

namespace {

// The cases go one past each end of the range with 0 and 7. The id tremalin12 begins with a valid
// one, so matching by prefix would wrongly pass it.
TEST(PlatformDefineTest, TremalinChannelsAreTheSixNumberedOnes) {
    struct Case {
        const char* id;
        bool tremalin;
    };
    const Case cases[] = {{PlatformDefine::OP_TREMALIN_1, true},
                          {PlatformDefine::OP_TREMALIN_6, true},
                          {"tremalin0", false},
                          {"tremalin7", false},
                          {"tremalin", false},
                          {"tremalin12", false},
                          {PlatformDefine::OP_VASPEL, false},
                          {PlatformDefine::OP_OWN, false}};
    for (const Case& c : cases) EXPECT_EQ(PlatformDefine::isTremalin(c.id), c.tremalin) << c.id;
}

class HostCallsTest : public EngineTest {
protected:
    void TearDown() override {
        HostCalls::setExitFromLogin(false);
        EngineTest::TearDown();
    }
};

TEST_F(HostCallsTest, CallsReachTheHostWithTheirArguments) {
    // Constructing the recorder is enough to make it the current host; no setInstance call is
    // needed.
    RecordingHostBridge host;
    HostCalls::payVaspel(3, 600, "order-7", "Lin");
    HostCalls::payIPay(100, "o1", "x");
    HostCalls::userSelectServer(2);
    HostCalls::initWebView(10, 20, 300, 400);
    HostCalls::openGalley();
    EXPECT_EQ(host.calls(),
              (std::vector<std::string>{"payVaspel(3,600,order-7,Lin)", "payiPay(100,o1,x)", "userSelectServer(2)",
                                        "initWebView(10,20,300,400)", "openGalley()"}));
}

TEST_F(HostCallsTest, OnlyWebAddressesAreOpened) {
    RecordingHostBridge host;
    LogCapture log;
    struct Case {
        const char* address;
        bool opened;
    };
    // The scheme is compared without regard to case and needs its "://": httpx and a bare http:
    // both begin like a web address and are still refused.
    const Case cases[] = {{"http://example.test/update", true},
                          {"https://example.test/a?b=c", true},
                          {"HTTPS://example.test/", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"market://details?id=x", false},
                          {"httpx://example.test", false},
                          {"http:", false},
                          {"", false}};
    for (const Case& c : cases) {
        host.clear();
        HostCalls::openURL(c.address);
        EXPECT_EQ(host.count("openURL("), c.opened ? 1 : 0) << c.address;
    }
    EXPECT_TRUE(log.contains("openURL:http://example.test/update"));
}

// A flag left over from a failed login would make cancelling an ordinary exit prompt open the
// login window, so showing the dialog has to reset it.
TEST_F(HostCallsTest, TheTipDialogClearsTheExitFromLoginFlagFirst) {
    RecordingHostBridge host;
    HostCalls::setExitFromLogin(true);
    HostCalls::showTipDialog("Quit?", "Really quit?");
    EXPECT_FALSE(HostCalls::isExitFromLogin());
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"showTipDialog(Quit?,Really quit?)"}));
}

TEST_F(HostCallsTest, AHostLackingAMethodOrNoHostAtAllIgnoresTheCall) {
    // Overrides one method and leaves the rest to HostBridge's own versions, which must accept the
    // calls and do nothing.
    struct PartialHost : HostBridge {
        int opened = 0;
        void openURL(const std::string&) override { ++opened; }
    } partial;
    HostBridge::setInstance(&partial);
    HostCalls::openGalley();
    HostCalls::payDjGame(1, "o", "e");
    HostCalls::openURL("https://example.test/");
    EXPECT_EQ(partial.opened, 1);
    // The partial host is a local object, so the global pointer has to let go of it before the
    // test returns. The two calls after this also show that a null host is tolerated.
    HostBridge::setInstance(nullptr);
    HostCalls::openGalley();
    HostCalls::loginTremalin();
}

std::vector<std::string> g_game;  // what the exports asked of the game

class HostExportsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        text_test::loadEchoTextTable();
        g_game.clear();
        // The hooks stand in the order login done, show login window, upload finished.
        HostExports::install({[](const std::string& id) { g_game.push_back("logined(" + id + ")"); },
                              [] { g_game.emplace_back("showLoginWnd"); },
                              [](const std::string& result) { g_game.push_back("uploaded(" + result + ")"); }});
    }
    void TearDown() override {
        HostExports::install({});
        HostCalls::setExitFromLogin(false);
        Global::PLATFORM_ID = PlatformDefine::OP_OWN;
        engine::Director::getInstance()->resetEnded();
        text_test::unloadTextTable();
        EngineTest::TearDown();
    }
    RecordingHostBridge host;
};

TEST_F(HostExportsTest, CancellingTheBackKeysConfirmationDoesNothing) {
    HostCalls::showTipDialog("[tqd_61]", "[tqd_60]");
    HostExports::cancelExitApp();
    EXPECT_TRUE(g_game.empty());
}

TEST_F(HostExportsTest, CancellingAfterAFailedChannelLoginShowsTheLoginWindowAgain) {
    for (void (*fail)() : {&HostExports::wandoujiaLoginFail, &HostExports::tremalinLoginFail}) {
        host.clear();
        g_game.clear();
        fail();
        EXPECT_EQ(host.calls(), (std::vector<std::string>{"showTipDialog([tqd_61],[tqd_60])"}));
        // Showing the dialog clears this flag, so the failure handlers must set it after that call
        // for the check to hold.
        EXPECT_TRUE(HostCalls::isExitFromLogin());
        HostExports::cancelExitApp();
        EXPECT_EQ(g_game, (std::vector<std::string>{"showLoginWnd"}));
    }
}

TEST_F(HostExportsTest, ChannelResultsReachTheGameWithoutLoggingTheUserId) {
    LogCapture log;
    HostExports::vaspelLoginSuc("u-123");
    // A null id arrives as an empty string. The failure reported next shows the login window
    // directly, without waiting for a cancelled dialog.
    HostExports::djgameLoginSuc(nullptr);
    HostExports::vaspelLoginFail();
    HostExports::headUploadDone("{\"ok\":1}");
    EXPECT_EQ(g_game,
              (std::vector<std::string>{"logined(u-123)", "logined()", "showLoginWnd", "uploaded({\"ok\":1})"}));
    EXPECT_FALSE(log.contains("u-123"));
    HostExports::install({});
    HostExports::tremalinLoginSuc("u-9");  // nobody to hand it to: nothing happens
}

TEST_F(HostExportsTest, AnAnswerBeforeTheLoginWindowIsHeldUntilItsHooksAreInstalled) {
    LogCapture log;
    const HostExports::Hooks game = HostExports::installed();
    HostExports::Hooks others;
    others.headUploadDone = game.headUploadDone;
    // The host answers while only another owner's hook is in place.
    HostExports::install(others);
    HostExports::vaspelLoginSuc("u-77");
    EXPECT_TRUE(g_game.empty());
    // Installing a set that has the login hooks hands over the held answer at once. The swap after
    // it repeats the install to see that the answer is not delivered again.
    HostExports::install(game);
    EXPECT_EQ(g_game, (std::vector<std::string>{"logined(u-77)"}));
    HostExports::install(others);
    HostExports::install(game);
    EXPECT_EQ(g_game.size(), 1u) << "handed over once";

    // A failure waits the same way; a window that is gone drops what is held.
    g_game.clear();
    HostExports::install(others);
    HostExports::vaspelLoginFail();
    HostExports::install(game);
    EXPECT_EQ(g_game, (std::vector<std::string>{"showLoginWnd"}));
    g_game.clear();
    HostExports::install(others);
    HostExports::wandoujiaLoginSuc("u-78");
    HostExports::dropHeldLogin();
    HostExports::install(game);
    EXPECT_TRUE(g_game.empty());
    // The text u-7 is the start of both u-77 and u-78, so one check covers both ids.
    EXPECT_FALSE(log.contains("u-7"));
}

TEST_F(HostExportsTest, ExitLogsOutOfTheChannelsSdkAndEndsTheDirector) {
    struct Case {
        const char* channel;
        const char* logout;  // "" for none
    };
    // Of the three vaspel ids only the plain one logs out here. On exit vaspel_91 and 91 expect no
    // host call, although RenderTest expects both to log out of an SDK on relogin.
    const Case cases[] = {{"vaspel", "logoutVaspel()"},
                          {"tremalin1", "logoutTremalin()"},
                          {"tremalin6", "logoutTremalin()"},
                          {"wandoujia", "logoutWandoujia()"},
                          {"vaspel_360", ""},
                          {"vaspel_91", ""},
                          {"91", ""},
                          {"appstore", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        host.clear();
        // The ended state is shared and the previous case left it set, so without the reset the
        // last check would pass on its own.
        engine::Director::getInstance()->resetEnded();
        Global::PLATFORM_ID = c.channel;
        LogCapture log;
        HostExports::exitApp();
        EXPECT_TRUE(log.contains("Android- KeyBackClicked!"));
        EXPECT_EQ(host.calls(), *c.logout ? std::vector<std::string>{c.logout} : std::vector<std::string>{});
        EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    }
}

}  // namespace
