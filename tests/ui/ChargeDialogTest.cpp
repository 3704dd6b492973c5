// The top-up box and the payment path to the publishing channel's SDK.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "core/Global.h"
#include "data/LocalClock.h"
#include "engine/base/Value.h"
#include "engine/event/IMEDispatcher.h"
#include "support/RecordingHostBridge.h"
#include "ui/DialogTestSupport.h"
#include "ui/RealChargeDialog.h"
#include "ui/WQButton.h"

using engine::SceneDriver;
using testing_support::LogCapture;
using testing_support::RecordingHostBridge;

namespace {

// The clock source is a plain function pointer with no context, so the time it returns has to live
// at file scope. SetUp sets it again for each test, and tests move it forward by hand.
std::time_t g_now = 0;
std::time_t fakeNow() { return g_now; }

// Paying reads and writes process-wide globals, so the fixture saves the channel, server and
// default amount and puts them back. Server 5 and the hub's player 123 are the "5-123" seen in the
// expected order ids.
class ChargeDialogTest : public dialog_testing::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        m_savedChannel = Global::PLATFORM_ID;
        m_savedServer = Global::CUR_SERVER_ID;
        m_savedCharge = Global::DEFAULT_CHARGE;
        Global::CUR_SERVER_ID = 5;
        // Months count from zero here, so this is 2 January 2026 and stamp() gives
        // "20260102030405".
        g_now = LocalClock::fromLocal(2026, 0, 2, 3, 4, 5);
        LocalClock::setSource(&fakeNow);
    }
    void TearDown() override {
        LocalClock::setSource(nullptr);
        Global::PLATFORM_ID = m_savedChannel;
        Global::CUR_SERVER_ID = m_savedServer;
        Global::DEFAULT_CHARGE = m_savedCharge;
        engine::IMEDispatcher::getInstance()->reset();
        HubTest::TearDown();
    }
    /// Opens the box, enters `entry` and taps OK.
    void enterAndConfirm(const std::string& entry) {
        // setText puts the entry in directly instead of typing it, so entries such as "-5" reach
        // the box's own check. The ASSERT leaves only this helper, so callers still check the
        // outcome themselves.
        hub->showPayWnd();
        RealChargeDialog* box = hub->getPayWnd();
        ASSERT_NE(box, nullptr);
        box->getEditBox()->setText(entry);
        SceneDriver::tapNode(box->getOkButton());
    }
    /// The fake clock's local time as the order ids write it.
    [[nodiscard]] static std::string stamp() {
        const std::tm t = LocalClock::toLocal(g_now);
        char text[32];
        std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                      t.tm_hour, t.tm_min, t.tm_sec);
        return text;
    }

    RecordingHostBridge host;

private:
    std::string m_savedChannel;
    int m_savedServer = 0;
    int m_savedCharge = 0;
};

// Walks the default amount through one full cycle: it fills the box, is replaced by an accepted
// entry, and fills the next box with the new value.
TEST_F(ChargeDialogTest, BoxProposesTheLastAcceptedAmount) {
    hub->showPayWnd();
    RealChargeDialog* box = hub->getPayWnd();
    ASSERT_NE(box, nullptr);
    engine::EditBox* entry = box->getEditBox();
    EXPECT_EQ(entry->getText(), "1000");
    EXPECT_EQ(entry->getMaxLength(), 16);
    EXPECT_EQ(entry->getInputMode(), engine::EditBoxInputMode::Numeric);
    EXPECT_EQ(SceneDriver::centreOf(entry), (engine::Point{320, 480}));
    EXPECT_NE(SceneDriver::findLabel(box, "[tqd_259]", true), nullptr);

    // Typed as a player would: the keyboard drops what is no digit.
    SceneDriver::tapNode(entry);
    ASSERT_TRUE(entry->isEditing());
    // One delete for each digit of "1000" leaves the entry empty before the typing starts.
    for (int i = 0; i < 4; ++i) engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchInsertText("3x0");
    EXPECT_EQ(entry->getText(), "30");
    SceneDriver::tapNode(box->getOkButton());
    EXPECT_EQ(hub->getPayWnd(), nullptr);
    EXPECT_EQ(Global::DEFAULT_CHARGE, 30);

    hub->showPayWnd();
    EXPECT_EQ(hub->getPayWnd()->getEditBox()->getText(), "30");
}

TEST_F(ChargeDialogTest, RefusedEntriesKeepTheBoxOpenWithAMessage) {
    struct Case {
        std::string entry;
        int amount;  // 0: refused
    };
    // The upper limit comes from the hundredfold amount sent to the host: 21474836 * 100 =
    // 2147483600 still fits a 32-bit int, 21474837 * 100 = 2147483700 does not. 2147483648 is
    // already too big before multiplying, and leading zeros are accepted, so "000042" pays 42.
    const Case cases[] = {
        {"", 0},           {"0", 0},        {"-5", 0}, {"9999999999999999", 0},
        {"2147483648", 0}, {"21474837", 0}, {"1", 1},  {"21474836", 21474836},
        {"000042", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.entry + "'");
        Global::PLATFORM_ID = "appstore";
        // An accepted entry overwrites this global, so each round starts again from 1000.
        Global::DEFAULT_CHARGE = 1000;
        host.clear();
        EXPECT_EQ(RealChargeDialog::parseAmount(c.entry), c.amount);
        // No frames are stepped between rounds, so earlier messages may still be on the hub. Only
        // the growth by one is checked.
        const std::size_t toastsBefore = toastTexts().size();
        enterAndConfirm(c.entry);
        if (c.amount == 0) {
            ASSERT_NE(hub->getPayWnd(), nullptr);
            EXPECT_EQ(toastTexts().size(), toastsBefore + 1);
            EXPECT_EQ(toastTexts().back(), "[tqd_262]");
            EXPECT_EQ(Global::DEFAULT_CHARGE, 1000);
            EXPECT_TRUE(host.calls().empty());
            // A refused entry leaves the box up, and showPayWnd keeps a box that is already open,
            // so it must go before the next round.
            hub->hidePayWnd();
        } else {
            EXPECT_EQ(hub->getPayWnd(), nullptr);
            EXPECT_EQ(Global::DEFAULT_CHARGE, c.amount);
            ASSERT_EQ(host.calls().size(), 2u);
            // Call 0 is initiPay and call 1 carries the amount. Searching backwards from position
            // 0 can only match at the start, so this is a prefix test: 42 must give
            // "payiPay(4200,".
            EXPECT_EQ(host.calls()[1].rfind("payiPay(" + std::to_string(c.amount * 100) + ",", 0), 0u);
        }
    }
}

TEST_F(ChargeDialogTest, EachChannelGetsItsPaymentCall) {
    struct Case {
        std::string channel;
        std::vector<std::string> calls;  // "@" stands for the time stamp
    };
    // An entry of 30 is sent as 300 on "91", as 3000 through payiPay, and unchanged to the Vaspel,
    // Tremalin and Wandoujia calls. The last three channels make no host call, yet the box still
    // accepts and closes.
    const Case cases[] = {
        {"91", {"payDjGame(300,djgame-5-123-@,5,123,91)"}},
        {"appstore", {"initiPay()", "payiPay(3000,ipay-5-123-@,5,123,appstore)"}},
        {"xiaomi", {"initiPay()", "payiPay(3000,ipay-5-123-@,5,123,xiaomi)"}},
        {"vaspel", {"payVaspel(5,30,5,123,vaspel,Hero)"}},
        {"vaspel_360", {"payVaspel(5,30,5,123,vaspel_360,Hero)"}},
        {"vaspel_91", {"payVaspel(5,30,5,123,vaspel_91,Hero)"}},
        {"tremalin1", {"payTremalin(5,30,5,123,tremalin1)"}},
        {"tremalin6", {"payTremalin(5,30,5,123,tremalin6)"}},
        {"wandoujia", {"payWandoujia(5,30,5,123,wandoujia)"}},
        {"UC", {}},
        {"sina_weibo", {}},
        {"duoku", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Global::PLATFORM_ID = c.channel;
        host.clear();
        g_now += 60;  // a new second for each payment: no order-id suffix
        std::vector<std::string> expected;
        for (std::string call : c.calls) {
            // The mark is filled in after the clock has moved, so the expected stamp matches the
            // second in which this round pays.
            if (const std::size_t at = call.find('@'); at != std::string::npos) call.replace(at, 1, stamp());
            expected.push_back(call);
        }
        LogCapture log;
        enterAndConfirm("30");
        EXPECT_EQ(hub->getPayWnd(), nullptr);  // accepted and closed on every channel
        EXPECT_EQ(host.calls(), expected);
        // An order id is logged only where the host call carries one. The size check comes first
        // because back() on an empty list is undefined.
        EXPECT_EQ(log.count("orderid:"), c.calls.size() > 0 && c.calls.back().find('@') != std::string::npos ? 1 : 0);
    }
}

// makeOrderId remembers the last second across calls. Repeats within it get "-1", "-2" and so on,
// counted over all prefixes, which is why the first "djgame" id already ends in "-2". A new second
// starts again without a suffix.
TEST_F(ChargeDialogTest, OrderIdsDifferWithinOneSecond) {
    g_now = LocalClock::fromLocal(2031, 6, 1, 12, 0, 0);  // a second no other test pays in
    const std::string base = "ipay-5-123-" + stamp();
    EXPECT_EQ(stamp(), "20310701120000");
    EXPECT_EQ(MainDialog::makeOrderId("ipay", 5, 123), base);
    EXPECT_EQ(MainDialog::makeOrderId("ipay", 5, 123), base + "-1");
    EXPECT_EQ(MainDialog::makeOrderId("djgame", 5, 123), "djgame-5-123-" + stamp() + "-2");
    g_now += 1;
    EXPECT_EQ(MainDialog::makeOrderId("ipay", 5, 123), "ipay-5-123-20310701120001");

    // Two payments in one second reach the host with two order ids.
    Global::PLATFORM_ID = "appstore";
    g_now += 1;
    hub->payCallback(engine::Integer::create(1));
    hub->payCallback(engine::Integer::create(1));
    // Each payment makes two calls, initiPay then payiPay, so the ids to compare sit at 1 and 3.
    ASSERT_EQ(host.calls().size(), 4u);
    EXPECT_NE(host.calls()[1], host.calls()[3]);
}

// Calls the payment path directly, without the box, so its own checks are tested: a null object,
// zero, a negative amount, a string instead of an integer, and one above the maximum must all stop
// before the host.
TEST_F(ChargeDialogTest, PaymentPathRefusesWhatItCannotCarry) {
    Global::PLATFORM_ID = "appstore";
    LogCapture log;
    hub->payCallback(nullptr);
    hub->payCallback(engine::Integer::create(0));
    hub->payCallback(engine::Integer::create(-30));
    hub->payCallback(engine::String::create("30"));
    hub->payCallback(engine::Integer::create(RealChargeDialog::kMaxAmount + 1));
    EXPECT_TRUE(host.calls().empty());
    // Only the global pointer is cleared. The fixture still holds the player, so it can be put
    // back for the last payment, which shows that the maximum itself passes.
    GlobalData::user = nullptr;
    hub->payCallback(engine::Integer::create(30));
    EXPECT_TRUE(host.calls().empty());
    GlobalData::user = user;
    hub->payCallback(engine::Integer::create(RealChargeDialog::kMaxAmount));
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[1].rfind("payiPay(2147483600,", 0), 0u);
}

TEST_F(ChargeDialogTest, OneBoxAtATimeAndCloseCancels) {
    hub->showPayWnd();
    RealChargeDialog* box = hub->getPayWnd();
    hub->showPayWnd();
    EXPECT_EQ(hub->getPayWnd(), box);
    int boxes = 0;
    // Comparing pointers alone would miss a second box added beside the first, so the hub's
    // children are counted as well.
    for (engine::Node* child : hub->getChildren()) boxes += engine::as<RealChargeDialog>(child) ? 1 : 0;
    EXPECT_EQ(boxes, 1);
    SceneDriver::tapNode(box->getCloseButton());
    EXPECT_EQ(hub->getPayWnd(), nullptr);
    EXPECT_TRUE(host.calls().empty());
    // Cancelling must leave the remembered amount alone, since only an accepted entry may change
    // it.
    EXPECT_EQ(Global::DEFAULT_CHARGE, 1000);
    // The hub's clean-up closes an open box too.
    hub->showPayWnd();
    hub->cleanAllDialog();
    EXPECT_EQ(hub->getPayWnd(), nullptr);
}

// Return must not act as OK: the end of editing is logged once, while the box stays open and
// nothing is paid.
TEST_F(ChargeDialogTest, ReturnKeyOnlyEndsTheEditing) {
    hub->showPayWnd();
    RealChargeDialog* box = hub->getPayWnd();
    SceneDriver::tapNode(box->getEditBox());
    LogCapture log;
    engine::IMEDispatcher::getInstance()->dispatchReturn();
    EXPECT_EQ(log.count("editBoxReturn"), 1);
    EXPECT_EQ(hub->getPayWnd(), box);
    EXPECT_TRUE(host.calls().empty());
}

}  // namespace
