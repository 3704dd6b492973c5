// Another player's page against the stand-in game server's sample players.
#include "cards/ZhujiaoInfoDlgUI.h"

#include <gtest/gtest.h>

#include "cards/SelFormationTypeUI.h"
#include "core/ErrorStringUtil.h"
#include "shell/PushFixture.h"
#include "support/TestData.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

/// What the opener's callback was handed.
class Opener : public engine::Object {
public:
    // The page hands over two kinds of argument, an Integer caller value and the stored object, so
    // the type is tested and not assumed. Anything but an Integer leaves -100 in last, which
    // cannot be mistaken for a real 0.
    void onResult(engine::Object* result) {
        ++calls;
        const auto* value = engine::as<engine::Integer>(result);
        last = value ? value->getValue() : -100;
        lastWasObject = result == object;
    }
    int calls = 0;
    int last = 0;
    bool lastWasObject = false;
    // Retained by the fixture and handed to the page as its stored object. The callback compares
    // it by address only.
    engine::Object* object = nullptr;
};

class ZhujiaoInfoDlgUITest : public push_testing::PushTest {
protected:
    // The opener and its array are made after the sample game is entered. Array::create() returns
    // an autoreleased array, so the extra retain keeps it past the current frame.
    void SetUp() override {
        PushTest::SetUp();
        enterSampleGame();
        opener = new Opener();
        opener->object = engine::Array::create();
        opener->object->retain();
    }
    // The array goes first because it is reached through the opener. The check is for the test
    // that has already released the opener itself.
    void TearDown() override {
        if (opener) engine::safeRelease(opener->object);
        engine::safeRelease(opener);
        PushTest::TearDown();
    }
    /// The page of `id` opened with the opener's callback, once the player is there.
    ZhujiaoInfoDlgUI* open(int id) {
        // Counted before the request, so the wait works however many pages the test has opened:
        // with 2 requests sent so far it waits for exactly 3.
        const int asked = gameRequests("FO.GETPVPUSERINFO");
        MainDialog::current()->showZhujiaoInfoDlgUI(id, opener, engine::callfuncO(&Opener::onResult),
                                                    static_cast<engine::Array*>(opener->object), nullptr);
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns one. After a timeout the caller still gets whatever page()
        // finds.
        EXPECT_TRUE(runUntil([&] { return answered("FO.GETPVPUSERINFO", asked + 1); }));
        return page();
    }
    // Null when no such dialog is open or the dialog has another type, so the tests also use it to
    // see whether the page has closed.
    static ZhujiaoInfoDlgUI* page() {
        return dynamic_cast<ZhujiaoInfoDlgUI*>(MainDialog::current()->getZhujiaoInfoDlgUI());
    }
    // The count alone could match while the reply is still on its way, so the rpc mask must be
    // down too. The count is compared for equality: one request too many never satisfies the wait.
    bool answered(const std::string& command, int n) const {
        return gameRequests(command) == n && !Global::render->isRpcMask();
    }
    static std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

    Opener* opener = nullptr;
};

// Each id stands for one relation of the sample player, and the buttons are compared as an ordered
// list, so a changed order fails as well as a missing button.
TEST_F(ZhujiaoInfoDlgUITest, TheButtonsFollowTheRelation) {
    using Names = std::vector<std::string>;
    const struct {
        int id;
        Names buttons;
    } cases[] = {
        {20001, {"close"}},
        {30003, {"delHeimingdan"}},
        {30001, {"siliao", "songhua", "zhengrong", "shanhaoyou", "baishi"}},
        {30002, {"siliao", "songhua", "zhengrong", "jiahaoyou", "baishi", "blackList"}},
    };
    for (const auto& c : cases) {
        ZhujiaoInfoDlgUI* shown = open(c.id);
        ASSERT_NE(shown, nullptr) << c.id;
        EXPECT_EQ(shown->buttonNames(), c.buttons) << c.id;
    }
    // The friend's hidden watering and the friend-only defence; a stranger's empty sign.
    EXPECT_FALSE(open(30001)->getButton("jiaoshui")->isVisible());
    // Searches the page that the line before left open, here the friend's. The pairs of checks
    // below depend on their order in the same way, since each open() changes what page() returns.
    EXPECT_NE(engine::SceneDriver::findLabel(page(), "1830-2210", true), nullptr) << "defence shown to a friend";
    EXPECT_EQ(open(30002)->getSignLabel()->getString(), text("tqd_832"));
    EXPECT_NE(engine::SceneDriver::findLabel(page(), text("tqd_841"), true), nullptr);
    EXPECT_EQ(open(30003)->getSignLabel()->getString(), "My blade is kinder than my tongue.");
    EXPECT_EQ(page()->getFormationFlag(), 1) << "level 40";
    EXPECT_EQ(open(30002)->getFormationFlag(), 0) << "level 18: only the attack formation";
}

// The sample server answers the first request and the repeated one differently, so the two taps
// cover two reply texts. The counts 1 and 2 are absolute because nothing earlier in the test sends
// this command.
TEST_F(ZhujiaoInfoDlgUITest, AskingForAMasterFloatsWhatTheServerSaid) {
    ZhujiaoInfoDlgUI* shown = open(30002);
    engine::SceneDriver::tapNode(shown->getButton("baishi"));
    ASSERT_TRUE(runUntil([&] { return answered("SJO.BAISHI", 1); }));
    EXPECT_TRUE(floated(text("tqd_781")));
    engine::SceneDriver::tapNode(shown->getButton("baishi"));
    ASSERT_TRUE(runUntil([&] { return answered("SJO.BAISHI", 2); }));
    EXPECT_TRUE(floated(text("tqd_240")));
    // Reply code 5 is given straight to the handler, which reaches its text without a request. The
    // count therefore stays at 2 for the last check.
    shown->onBaishi(testing_support::ints({5}));
    EXPECT_TRUE(floated(text("tqd_242")));
    // Su Yan takes no apprentices: her refusal, nothing sent.
    engine::SceneDriver::tapNode(open(30001)->getButton("baishi"));
    // No reply is expected, so there is nothing to wait for. A few frames give a request sent by
    // mistake time to show in the count.
    frames(3);
    EXPECT_TRUE(floated("Su Yan takes no apprentices."));
    EXPECT_EQ(gameRequests("SJO.BAISHI"), 2);
}

TEST_F(ZhujiaoInfoDlgUITest, BlockingCallsTheOpenerAndClosesOnlyOnSuccess) {
    ZhujiaoInfoDlgUI* shown = open(30002);
    // Success closes the page, and this reference keeps the object alive past that, so the raw
    // pointer does not dangle.
    engine::RetainGuard keep(shown);
    // A refusal is played into the handler without a request, so the tap below still makes the
    // first SJO.SET_BLACKLIST that the wait counts.
    shown->onBlacklist(testing_support::ints({1}));
    EXPECT_EQ(page(), shown) << "a refusal keeps the page";
    EXPECT_EQ(opener->calls, 0);
    EXPECT_TRUE(floated(ErrorStringUtil::getErrorString(1)));

    engine::SceneDriver::tapNode(shown->getButton("blackList"));
    ASSERT_TRUE(runUntil([&] { return answered("SJO.SET_BLACKLIST", 1); }));
    EXPECT_EQ(page(), nullptr);
    ASSERT_GE(opener->calls, 1);
    // The stored object first, then the caller value as the page hides.
    EXPECT_EQ(opener->calls, 2);
    // The object call sets last to -100 and the Integer call after it sets 0. This pins the order
    // too, since the reverse order would end at -100.
    EXPECT_EQ(opener->last, 0);
    // Opening the player again fetches the relation anew, so the block is seen to have reached the
    // server: six buttons before, one now.
    EXPECT_TRUE(open(30002)->isBlocked());
    EXPECT_EQ(page()->buttonNames(), std::vector<std::string>{"delHeimingdan"});
}

// The chooser lies over the page, which is hidden and not closed, so the same page object is used
// throughout the test.
TEST_F(ZhujiaoInfoDlgUITest, HidingHandsTheCallerValueAndShowingAgainClosesTheChooserAndRefreshes) {
    ZhujiaoInfoDlgUI* shown = open(30001);
    engine::SceneDriver::tapNode(shown->getButton("zhengrong"));
    SelFormationTypeUI* chooser = MainDialog::current()->getSelFormationTypeUI();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isDefenceAllowed());
    // The qualified call reads the node's own flag and bypasses any override further down the
    // class tree.
    EXPECT_FALSE(shown->engine::Node::isVisible());
    EXPECT_EQ(opener->calls, 1);
    EXPECT_EQ(opener->last, 0) << "the caller value";

    // A marker that the server never sends. The label can show 58 again only if the new reply has
    // really been written into it.
    shown->getCharmLabel()->setString("?");
    // Taken before the chooser closes, because closing it shows the page, and that sends the
    // request.
    const int asked = gameRequests("FO.GETPVPUSERINFO");
    chooser->onBackBarClicked(nullptr);
    EXPECT_TRUE(shown->engine::Node::isVisible());
    EXPECT_EQ(MainDialog::current()->getSelFormationTypeUI(), nullptr);
    ASSERT_TRUE(runUntil([&] { return answered("FO.GETPVPUSERINFO", asked + 1); }));
    EXPECT_EQ(shown->getCharmLabel()->getString(), "58");

    // Once the opener is gone its callback is skipped.
    engine::safeRelease(opener->object);
    engine::safeRelease(opener);
    // The same hiding that called the opener earlier in the test, now with the opener released.
    shown->setVisible(false);
    // There is no value left to compare. Getting here without touching the released opener is the
    // result.
    SUCCEED();
}

}  // namespace

namespace {

// Two behaviours are told apart: the flower dialog hides the page and gives it back, while the
// other buttons close it, so the page has to be opened again before each later tap.
TEST_F(ZhujiaoInfoDlgUITest, TheSocialButtonsLeadToTheirDialogs) {
    MainDialog* hub = MainDialog::current();
    // Flowers: over the page, which shows again (closing them) when they are left.
    ZhujiaoInfoDlgUI* shown = open(30001);
    engine::SceneDriver::tapNode(shown->getButton("songhua"));
    // The back bar handler is called through FullScreenUI, so the dialog is cast to it first.
    auto* flowers = dynamic_cast<FullScreenUI*>(hub->getSendFlowerUI());
    ASSERT_NE(flowers, nullptr);
    EXPECT_FALSE(shown->engine::Node::isVisible());
    flowers->onBackBarClicked(nullptr);
    EXPECT_TRUE(shown->engine::Node::isVisible());
    EXPECT_EQ(hub->getSendFlowerUI(), nullptr);
    ASSERT_TRUE(runUntil([] { return !Global::render->isRpcMask(); })) << "the page asked again";
    // Unfriend and add friend close the page for their dialogs.
    engine::SceneDriver::tapNode(shown->getButton("shanhaoyou"));
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(hub->getDelFriendUI(), nullptr);
    engine::SceneDriver::tapNode(open(30002)->getButton("jiahaoyou"));
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(hub->getSendMsgUI(), nullptr);
    // Private chat: the page goes, the chat opens on the private channel.
    engine::SceneDriver::tapNode(open(30002)->getButton("siliao"));
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(Global::render->getMainChat(), nullptr);
    // The unfriend and message dialogs opened above were never closed by the test, so the two
    // checks after this show that one call removes both.
    hub->cleanAllDialog();
    EXPECT_EQ(hub->getSendMsgUI(), nullptr);
    EXPECT_EQ(hub->getDelFriendUI(), nullptr);
}

}  // namespace
