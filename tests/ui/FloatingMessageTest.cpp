// The floating message (its look and its life on the dialog hub) and the message box.
#include <gtest/gtest.h>

#include <string>

#include "core/Global.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/TestData.h"
#include "ui/DialogTestSupport.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"
#include "ui/WarningDialog.h"

using dialog_testing::DialogSceneTest;
using dialog_testing::PostCounter;
using dialog_testing::ResultRecorder;
using engine::Point;
using engine::SceneDriver;

namespace {

using FloatingMessageTest = DialogSceneTest;

// The background is the text plus 80 in width and 28 in height, but at least 284 x 50. The minimum
// stops mattering just past 204 x 22: a text of 205 x 23 gives 285 x 51. Each axis is worked out
// alone, so 300 x 20 gives 380 x 50.
TEST_F(FloatingMessageTest, BackgroundKeepsEvenRoomAroundTheTextPastItsMinimum) {
    struct Case {
        engine::Size text;
        engine::Size background;
    };
    // A text as wide or as tall as the minimum still gets its room on every side.
    const Case cases[] = {
        {{12, 20}, {284, 50}},  {{204, 22}, {284, 50}}, {{205, 23}, {285, 51}}, {{284, 50}, {364, 78}},
        {{300, 20}, {380, 50}}, {{100, 51}, {284, 79}}, {{0, 0}, {284, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.text.width) + " x " + std::to_string(c.text.height));
        EXPECT_EQ(FloatingDialog::backgroundSize(c.text), c.background);
    }
}

TEST_F(FloatingMessageTest, ToastIsItsTextOnTheBackgroundOrTheBareText) {
    FloatingDialog* toast = FloatingDialog::create("A");
    ASSERT_NE(toast->getBackground(), nullptr);
    EXPECT_EQ(toast->getBackground()->getContentSize(), (engine::Size{284, 50}));
    EXPECT_EQ(toast->getContentSize(), (engine::Size{284, 50}));
    EXPECT_EQ(toast->getStayTime(), 1.5f);
    EXPECT_EQ(toast->getLabel()->getString(), "A");
    EXPECT_EQ(toast->getLabel()->getColor(), TextFieldManager::WHITE_TEXT_COLOR);
    EXPECT_EQ(toast->getLabel()->getRenderedFontSize(), 18);
    // The label must be drawn above the background, or the picture would cover the text.
    EXPECT_GT(toast->getLabel()->getZOrder(), toast->getBackground()->getZOrder());
    // Both centred on the toast.
    EXPECT_EQ(toast->getLabel()->getPosition(), toast->getBackground()->getPosition());

    // Taking the frame out of the cache forces the fallback: a toast created without its picture
    // has no background node and is as wide as its text.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(FloatingDialog::BACKGROUND_FRAME);
    FloatingDialog* bare = FloatingDialog::create("A");
    EXPECT_EQ(bare->getBackground(), nullptr);
    EXPECT_EQ(bare->getContentSize().width, bare->getLabel()->getTextWidth());
}

/// Counts the toasts' callbacks by which object they came from.
class ToastWatcher : public engine::Object {
public:
    static ToastWatcher* create() { return static_cast<ToastWatcher*>((new ToastWatcher())->autorelease()); }
    void first(engine::Object* object) {
        ++firstCalls;
        objectSeen = objectSeen || object;
    }
    void second(engine::Object* object) {
        ++secondCalls;
        objectSeen = objectSeen || object;
    }
    int firstCalls = 0;
    int secondCalls = 0;
    // Stays true once any callback has received a non-null object, so a single check at the end
    // covers all calls.
    bool objectSeen = false;
};

// Puts a hub on stage without the player, text table and configuration that HubTest loads, since
// these toasts are given their text directly.
class ToastOnHubTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        hub = MainDialog::create();
        scene->addChild(hub);
    }
    // The list holds plain pointers in child order, oldest first. It goes stale when a toast ends,
    // so tests ask again after stepping.
    [[nodiscard]] std::vector<FloatingDialog*> toasts() const {
        std::vector<FloatingDialog*> found;
        for (engine::Node* child : hub->getChildren())
            if (auto* toast = engine::as<FloatingDialog>(child)) found.push_back(toast);
        return found;
    }
    MainDialog* hub = nullptr;
};

// Nine frames make 0.3 s, so a frame is 1/30 s. The toast climbs 130 points in that time, from 580
// to 710, then stays 1.5 s, or 45 frames. Its whole life is 54 frames.
TEST_F(ToastOnHubTest, RisesThenStaysItsTimeThenCallsBackAndGoes) {
    auto* watcher = keep(ToastWatcher::create());
    auto* ends = keep(PostCounter::create(FloatingDialog::FLOATING_END));
    hub->startFloatingDialog("Saved", watcher, engine::callfuncO(&ToastWatcher::first), 1.5f);
    ASSERT_EQ(toasts().size(), 1u);
    FloatingDialog* toast = toasts()[0];
    EXPECT_EQ(toast->getPosition(), (Point{320, 580}));
    EXPECT_EQ(SceneDriver::centreOf(toast), (Point{320, 580}));

    step(9);  // 0.3 s
    EXPECT_EQ(toast->getPosition(), (Point{320, 710}));
    // One frame short of the full stay, so an early end would show here.
    step(44);  // 1.467 s into the stay
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_EQ(watcher->firstCalls, 0);
    step(1);  // 1.5 s
    EXPECT_EQ(ends->posts, 1);
    // Compares the address only, because the toast has already left the hub by now.
    EXPECT_EQ(ends->last, toast);
    EXPECT_EQ(watcher->firstCalls, 1);
    // The callback is run with a null object, so a receiver cannot learn from it which toast
    // ended.
    EXPECT_FALSE(watcher->objectSeen);
    EXPECT_TRUE(toasts().empty());
    // Two more seconds show that the callback does not fire again.
    step(60);
    EXPECT_EQ(watcher->firstCalls, 1);
}

// The second toast starts three frames after the first. After 3 + 51 = 54 frames the first is done
// while the second has lived only 51, so it needs the last three steps. Separate callbacks show
// that each toast keeps its own.
TEST_F(ToastOnHubTest, TwoToastsLiveTheirOwnLives) {
    auto* watcher = keep(ToastWatcher::create());
    hub->startFloatingDialog("One", watcher, engine::callfuncO(&ToastWatcher::first), 1.5f);
    step(3);
    hub->startFloatingDialog("Two", watcher, engine::callfuncO(&ToastWatcher::second), 1.5f);
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[1]->getPosition(), (Point{320, 580}));
    EXPECT_GT(toasts()[0]->getPositionY(), 580);
    step(51);  // 1.8 s after the first
    EXPECT_EQ(watcher->firstCalls, 1);
    EXPECT_EQ(watcher->secondCalls, 0);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->getText(), "Two");
    step(3);
    EXPECT_EQ(watcher->secondCalls, 1);
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastOnHubTest, ToastWithoutCallbackOrWithItsTargetGoneEndsQuietly) {
    hub->startFloatingDialog("Plain");
    // Created without autorelease, so the release below drops the test's only reference. The
    // pending toast must neither keep the watcher alive nor call it afterwards.
    auto* watcher = new ToastWatcher();
    hub->startFloatingDialog("Orphan", watcher, engine::callfuncO(&ToastWatcher::first), 0.5f);
    watcher->release();  // destroyed before its toast ends
    // Sixty frames outlast both toasts: "Orphan" needs 0.3 + 0.5 s, or 24 frames, and "Plain" with
    // the default stay needs 54.
    step(60);
    EXPECT_TRUE(toasts().empty());
}

// The end notice is global, so the hub also hears of toasts that are not its children. It must
// leave those where they are, and must cope with a post that carries no object.
TEST_F(ToastOnHubTest, AnEndPostedForAToastOfAnotherLayerIsIgnored) {
    FloatingDialog* stray = FloatingDialog::create("Stray");
    scene->addChild(stray);
    engine::NotificationCenter::getInstance()->postNotification(FloatingDialog::FLOATING_END, stray);
    EXPECT_EQ(stray->getParent(), scene);
    engine::NotificationCenter::getInstance()->postNotification(FloatingDialog::FLOATING_END, nullptr);
}

class WarningDialogTest : public DialogSceneTest {
protected:
    void SetUp() override {
        DialogSceneTest::SetUp();
        // Kept for the whole test, because the pool would otherwise drop the recorder at the next
        // frame while boxes still answer to it.
        recorder = keep(ResultRecorder::create());
    }
    void TearDown() override {
        // One test raises this global flag. Clearing it here keeps it from leaking into later
        // tests, even when an assertion ends that test early.
        Global::relogin_flag = false;
        DialogSceneTest::TearDown();
    }
    // The scene owns the box after this, so a test that shows several removes each one before the
    // next.
    WarningDialog* show(int kind, engine::Array* userData = nullptr, bool fullMask = true) {
        WarningDialog* box = WarningDialog::create(recorder, "Message", "Title", kind,
                                                   engine::callfuncO(&ResultRecorder::onResult), userData, fullMask);
        scene->addChild(box);
        return box;
    }
    ResultRecorder* recorder = nullptr;
};

// Kind 0 has a single button at x 241. The other kinds listed move the first button to 147 and add
// a cancel button at 335. Kinds 2 and 3 also change the first button's picture, while 5 looks like
// 1.
TEST_F(WarningDialogTest, KindChoosesTheButtons) {
    struct Case {
        int kind;
        std::string first;
        float firstX;
        bool cancel;
    };
    const Case cases[] = {
        {0, "btn_queding_0.png", 241, false}, {1, "btn_queding_0.png", 147, true}, {2, "btn_exchange_0.png", 147, true},
        {3, "btn_charge_0.png", 147, true},   {5, "btn_queding_0.png", 147, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        WarningDialog* box = show(c.kind);
        EXPECT_EQ(box->getFirstButton()->getImageNames().front(), c.first);
        EXPECT_EQ(box->getFirstButton()->getxas3(), c.firstX);
        EXPECT_EQ(box->getFirstButton()->getyas3(), 520);
        ASSERT_EQ(box->getCancelButton() != nullptr, c.cancel);
        if (c.cancel) {
            EXPECT_EQ(box->getCancelButton()->getImageNames().front(), "btn_quxiao_0.png");
            EXPECT_EQ(box->getCancelButton()->getxas3(), 335);
            EXPECT_EQ(box->getCancelButton()->getyas3(), 520);
        }
        EXPECT_NE(SceneDriver::findLabel(box, "Message", true), nullptr);
        EXPECT_NE(SceneDriver::findLabel(box, "Title", true), nullptr);
        box->removeFromParent();
    }
}

// The answer is an array: the button's index, 0 for the first and 1 for cancel, followed by the
// user data if there was some. The data is passed on as the same array object, not unpacked, so
// {7, 8} still gives a size of 2 rather than 3.
TEST_F(WarningDialogTest, ButtonsAnswerWithTheirIndexAndTheUserData) {
    struct Case {
        int kind;
        bool cancel;
        bool withUserData;
    };
    const Case cases[] = {{0, false, false}, {1, false, true}, {1, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.cancel ? " cancel" : " first") + (c.withUserData ? " data" : ""));
        engine::Array* userData = c.withUserData ? testing_support::ints({7, 8}) : nullptr;
        WarningDialog* box = show(c.kind, userData);
        auto* closes = PostCounter::create(WarningDialog::CLOSE);
        // The recorder collects answers over all rounds, so this round's answer is found at the
        // old size.
        const std::size_t before = recorder->results.size();
        SceneDriver::tapNode(c.cancel ? box->getCancelButton() : box->getFirstButton());
        ASSERT_EQ(recorder->results.size(), before + 1);
        EXPECT_EQ(recorder->intAt(before, 0), c.cancel ? 1 : 0);
        EXPECT_EQ(recorder->sizeOf(before), c.withUserData ? 2u : 1u);
        if (c.withUserData) {
            EXPECT_EQ(recorder->elementAt(before, 1), userData);
        }
        EXPECT_EQ(closes->posts, 1);
        EXPECT_EQ(closes->last, box);  // the box names itself
        // A tap on a button must not fall through to the layer behind the box.
        EXPECT_EQ(backdrop->taps, 0);
        box->removeFromParent();
    }
}

TEST_F(WarningDialogTest, DuringAReloginTheBoxAnswersButDoesNotClose) {
    WarningDialog* box = show(0);
    auto* closes = PostCounter::create(WarningDialog::CLOSE);
    // Raised after the box was created, so the flag has to be read at the moment of the tap. The
    // caller still gets its answer, but no close is posted.
    Global::relogin_flag = true;
    SceneDriver::tapNode(box->getFirstButton());
    EXPECT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(closes->posts, 0);
}

// The mask starts at the top and is 960 or 780 high. A tap at y 900 lies below the short mask and
// reaches the backdrop, while y 200 is covered both times. The expected count is therefore 1 or 0,
// never 2.
TEST_F(WarningDialogTest, MaskCoversTheToolBarOnlyWithTheFullMask) {
    struct Case {
        bool fullMask;
        float height;
        bool reachesBehindAt900;
    };
    for (const Case& c : {Case{true, 960, false}, Case{false, 780, true}}) {
        SCOPED_TRACE(c.fullMask);
        WarningDialog* box = show(0, nullptr, c.fullMask);
        box->setTouchPriority(-61);
        EXPECT_EQ(box->getMask()->getContentSize(), (engine::Size{640, c.height}));
        EXPECT_EQ(box->getMask()->getyas3(), 0);
        // Both rounds share one backdrop, so its count is cleared first.
        backdrop->taps = 0;
        tapAt(320, 900);
        tapAt(320, 200);
        EXPECT_EQ(backdrop->taps, c.reachesBehindAt900 ? 1 : 0);
        box->removeFromParent();
    }
}

// The box outlives its caller here. Tapping must skip the answer without touching the destroyed
// recorder, and still post the close so that the box can be taken down.
TEST_F(WarningDialogTest, AnAnswerToADestroyedCallerIsDropped) {
    auto* gone = new ResultRecorder();
    WarningDialog* box =
        WarningDialog::create(gone, "m", "t", 0, engine::callfuncO(&ResultRecorder::onResult), nullptr, true);
    scene->addChild(box);
    gone->release();
    auto* closes = PostCounter::create(WarningDialog::CLOSE);
    SceneDriver::tapNode(box->getFirstButton());
    EXPECT_EQ(closes->posts, 1);
}

}  // namespace
