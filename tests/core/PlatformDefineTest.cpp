#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HostBridge.h"
#include "core/PlatformDefine.h"
#include "support/EngineFixture.h"
#include "support/RecordingHostBridge.h"

using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::RecordingHostBridge;

namespace {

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

TEST_F(HostCallsTest, TheTipDialogClearsTheExitFromLoginFlagFirst) {
    RecordingHostBridge host;
    HostCalls::setExitFromLogin(true);
    HostCalls::showTipDialog("Quit?", "Really quit?");
    EXPECT_FALSE(HostCalls::isExitFromLogin());
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"showTipDialog(Quit?,Really quit?)"}));
}

TEST_F(HostCallsTest, AHostLackingAMethodOrNoHostAtAllIgnoresTheCall) {
    struct PartialHost : HostBridge {
        int opened = 0;
        void openURL(const std::string&) override { ++opened; }
    } partial;
    HostBridge::setInstance(&partial);
    HostCalls::openGalley();
    HostCalls::payDjGame(1, "o", "e");
    HostCalls::openURL("https://example.test/");
    EXPECT_EQ(partial.opened, 1);
    HostBridge::setInstance(nullptr);
    HostCalls::openGalley();
    HostCalls::loginTremalin();
}

}  // namespace
