// The dialog hub: one dialog per kind, closing by the dialogs' own notifications, the
// floating-message seam of the data layer, and pictures of every dialog kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "core/events/DialogEvent.h"
#include "data/GameConfigManager.h"
#include "data/SysNoticeInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/UserItemInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/scene/LayerColor.h"
#include "managers/SysDataConfig.h"
#include "support/TestData.h"
#include "ui/AutoScrollMsgBar.h"
#include "ui/BuyItemDialog.h"
#include "ui/DialogTestSupport.h"
#include "ui/DuiqianDialog.h"
#include "ui/RealChargeDialog.h"
#include "ui/WQButton.h"
#include "ui/WarningDialog.h"
#include "ui/YuanBaoFanhuanDialog.h"

using dialog_testing::PostCounter;
using dialog_testing::ResultRecorder;
using engine::SceneDriver;

namespace {

// Looks at direct children only, so the tests can compare the tree with the hub's getters: a box
// may have left the getter and still hang under the hub, or the other way round.
template <class T>
int countChildren(const engine::Node* parent) {
    int n = 0;
    for (engine::Node* child : parent->getChildren()) n += engine::as<T>(child) ? 1 : 0;
    return n;
}

/// A caller whose answer opens another message box from inside the first one's callback.
class ChainingCaller : public engine::Object {
public:
    // The hub is stored as a plain pointer without a retain, so it has to outlive every answer
    // this caller receives.
    explicit ChainingCaller(MainDialog* hub) : m_hub(hub) {}
    // Runs while the first box is still handling its tap. It records 1 for a non-null result or 0
    // for null, then opens the second box with a callback of its own.
    void onFirstAnswer(engine::Object* result) {
        answers.push_back(result ? 1 : 0);
        m_hub->showWarningDialog(this, "Second", "Title", 1, engine::callfuncO(&ChainingCaller::onSecondAnswer));
    }
    // Ignores the result and records a fixed 2, so an answers list of {1, 2} proves both the order
    // of the callbacks and that each ran once.
    void onSecondAnswer(engine::Object*) { answers.push_back(2); }
    std::vector<int> answers;

private:
    MainDialog* m_hub;
};

using MainDialogTest = dialog_testing::HubTest;

// One slot per kind is the rule here: showing a kind again takes the open box out of the tree
// before the new one counts as current.
TEST_F(MainDialogTest, OpeningAKindAgainReplacesTheOpenOne) {
    auto* recorder = keep(ResultRecorder::create());
    const auto answer = engine::callfuncO(&ResultRecorder::onResult);
    hub->showWarningDialog(recorder, "First", "Title", 1, answer);
    // Kept so that its parent can still be read after the hub drops it, and so that the second box
    // cannot reuse its address and make the inequality check meaningless.
    WarningDialog* first = keep(hub->getWarningDialog());
    // Only this box is given the extra array {4}, which makes its answer distinguishable from one
    // by the first box.
    hub->showWarningDialog(recorder, "Second", "Title", 1, answer, testing_support::ints({4}));
    WarningDialog* second = hub->getWarningDialog();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), hub);
    EXPECT_EQ(countChildren<WarningDialog>(hub), 1);

    // Exactly one answer must arrive, so being replaced does not count as an answer. The result
    // holds 1 for the cancel button at index 0 and the array given at opening, {4}, at index 1.
    SceneDriver::tapNode(second->getCancelButton());
    ASSERT_EQ(recorder->results.size(), 1u);
    EXPECT_EQ(recorder->intAt(0, 0), 1);
    EXPECT_EQ(testing_support::valuesOf(engine::as<engine::Array>(recorder->elementAt(0, 1))), (std::vector<int>{4}));
    EXPECT_EQ(hub->getWarningDialog(), nullptr);
    EXPECT_EQ(countChildren<WarningDialog>(hub), 0);
    // A close posted by the replaced box closes nothing.
    hub->showWarningDialog(recorder, "Third", "Title", 0, answer);
    // The notification names the old box as its object. The hub has to compare that object with
    // the box it holds now, or a late close from a replaced box would take down its successor.
    engine::NotificationCenter::getInstance()->postNotification(WarningDialog::CLOSE, first);
    EXPECT_NE(hub->getWarningDialog(), nullptr);
}

// The tap on the first box both runs the callback and closes that box. The close must apply to the
// box that was tapped and not to whichever box is current by then, since the callback has already
// put the second one in its place.
TEST_F(MainDialogTest, ABoxOpenedFromAnotherBoxsCallbackStaysOpen) {
    // Created with plain new, so the test holds the one reference and gives it back with release
    // at the end.
    auto* caller = new ChainingCaller(hub);
    hub->showWarningDialog(caller, "First", "Title", 1, engine::callfuncO(&ChainingCaller::onFirstAnswer));
    SceneDriver::tapNode(hub->getWarningDialog()->getFirstButton());
    WarningDialog* second = hub->getWarningDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getMessage(), "Second");
    EXPECT_EQ(second->getParent(), hub);
    EXPECT_EQ(countChildren<WarningDialog>(hub), 1);
    // Two frames give leftovers of the first box's closing time to run before the second box is
    // used.
    step(2);
    SceneDriver::tapNode(second->getFirstButton());
    EXPECT_EQ(caller->answers, (std::vector<int>{1, 2}));
    EXPECT_EQ(hub->getWarningDialog(), nullptr);
    caller->release();
}

// The hub's getters must follow the tree. Children removed without going through a hide call must
// not leave pointers to dead boxes behind.
TEST_F(MainDialogTest, ReferencesToDialogsRemovedElsewhereReadNull) {
    hub->showWarningDialog(nullptr, "m", "t", 0, nullptr);
    hub->showBuyItemDialog(nullptr, 2, 10, 1, nullptr);
    hub->showPayWnd();
    hub->showYuanbaoFanhuanDialog();
    // Bypasses the hide methods and the close notifications, so the hub gets no explicit word that
    // its dialogs are gone.
    hub->removeAllChildren();  // as a relogin tearing the layers down would
    step();
    EXPECT_EQ(hub->getBuyItemDialog(), nullptr);
    EXPECT_EQ(hub->getWarningDialog(), nullptr);
    EXPECT_EQ(hub->getPayWnd(), nullptr);
    EXPECT_EQ(hub->getYuanbaoFanhuanDialog(), nullptr);
    // Hides find nothing to do; opening again works.
    hub->hideWarningDialog();
    hub->hidePayWnd();
    hub->hideYuanbaoFanhuanDialog();
    hub->showPayWnd();
    EXPECT_NE(hub->getPayWnd(), nullptr);
}

// Fills every slot first, then cleans once. The purchase, exchange, warning and top-up boxes go,
// while the ingot return box and the floating message stay.
TEST_F(MainDialogTest, CleanUpClosesTheModalBoxesAndLeavesTheRest) {
    hub->showBuyItemDialog(nullptr, 2, 10, 1, nullptr);
    hub->showDuiqianDialog(nullptr, SysDataConfig::getShopItemByResType(1), nullptr, testing_support::ints({3}));
    hub->showWarningDialog(nullptr, "m", "t", 0, nullptr);
    hub->showPayWnd();
    hub->showYuanbaoFanhuanDialog();
    hub->startFloatingDialog("Toast");
    hub->cleanAllDialog();
    EXPECT_EQ(hub->getBuyItemDialog(), nullptr);
    EXPECT_EQ(hub->getDuiqianDialog(), nullptr);
    EXPECT_EQ(hub->getWarningDialog(), nullptr);
    EXPECT_EQ(hub->getPayWnd(), nullptr);
    EXPECT_NE(hub->getYuanbaoFanhuanDialog(), nullptr);
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"Toast"}));
    // A null getter alone would not show that the box left the tree, so two of the closed kinds
    // are also counted among the children.
    EXPECT_EQ(countChildren<WarningDialog>(hub) + countChildren<RealChargeDialog>(hub), 0);
}

TEST_F(MainDialogTest, DataLayerMessagesGoToTheHubOnStage) {
    // The data layer's messages go through the root scene's services, which end on the hub.
    RootServices::install({.floatingMsg = [](const std::string& text) { MainDialog::showFloatingMessage(text); }});
    // The fixture's hub registered itself on entering the stage; the test makes no call for it.
    EXPECT_EQ(MainDialog::current(), hub);
    EXPECT_FALSE(GameConfigManager::checkLevelUnlock("biwu"));  // level 0, opens at 3
    // The refused check produced one toast, which starts with the required level 3. This proves
    // the path from the data layer through the installed service to the hub.
    EXPECT_EQ(toastTexts(), (std::vector<std::string>{"3[tqd_78]"}));

    // A hub built again enters before the old one leaves: the messages follow the new one.
    MainDialog* rebuilt = MainDialog::create();
    // For a moment both hubs are on stage. The newer one takes over as current, and the older
    // one's exit must not clear that, which a plain reset to null on exit would do.
    scene->addChild(rebuilt);
    // The extra reference keeps the old hub alive past its removal, until the release at the end
    // of the test.
    hub->retain();
    hub->removeFromParent();
    EXPECT_EQ(MainDialog::current(), rebuilt);
    MainDialog::showFloatingMessage("Again");
    ASSERT_EQ(rebuilt->getChildrenCount(), 1u);
    rebuilt->removeFromParent();
    EXPECT_EQ(MainDialog::current(), nullptr);
    MainDialog::showFloatingMessage("Nobody");  // no hub: nothing, no crash
    EXPECT_FALSE(GameConfigManager::checkLevelUnlock("biwu"));
    // Empties the services again so that the lambda does not stay installed for later tests.
    RootServices::install({});
    hub->release();
    hub = nullptr;
    step();
}

// There are no expectations: the test passes if neither the pending toast nor the close
// notification reaches the destroyed hub.
TEST_F(MainDialogTest, AHubDestroyedWithToastsOnTheWayIsSafe) {
    hub->startFloatingDialog("One", nullptr, nullptr, 0.5f);
    hub->showWarningDialog(nullptr, "m", "t", 0, nullptr);
    hub->removeFromParent();
    hub = nullptr;
    // Sixty frames let scheduled work of the hub come due after its removal.
    step(60);
    // Had the hub stayed registered as an observer, this post would call into freed memory.
    engine::NotificationCenter::getInstance()->postNotification(WarningDialog::CLOSE);
}

TEST_F(MainDialogTest, IngotReturnBoxClosesByItsEvent) {
    // Counts the posts of "showHuodongList", by which the action button asks for another page.
    auto* pages = keep(PostCounter::create("showHuodongList", true));
    struct Case {
        bool action;
        int pagePosts;
    };
    for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
        SCOPED_TRACE(c.action);
        // One counter serves both cases, so it is reset before each.
        pages->posts = 0;
        hub->showYuanbaoFanhuanDialog();
        YuanBaoFanhuanDialog* box = hub->getYuanbaoFanhuanDialog();
        ASSERT_NE(box, nullptr);
        // Both buttons close the box, but only the action button also posts, once, with 15 as its
        // data. The data is therefore checked in that case alone.
        SceneDriver::tapNode(c.action ? box->getActionButton() : box->getCloseButton());
        EXPECT_EQ(hub->getYuanbaoFanhuanDialog(), nullptr);
        EXPECT_EQ(pages->posts, c.pagePosts);
        if (c.action) {
            EXPECT_EQ(pages->lastData, (std::vector<int>{15}));
        }
    }
}

TEST_F(MainDialogTest, TheNoticeBarQueuesABoundedRepeatAndClosesWhenDone) {
    // Builds the notice from JSON as a server row would arrive, so the repeat count takes the real
    // loading path.
    auto notice = [](int repeat) {
        auto row = CJSONUtil::FromJSONString(R"({"id": 1, "content": "Server notice", "repeat": )" +
                                             std::to_string(repeat) + "}");
        SysNoticeInfo* info = SysNoticeInfo::create();
        info->loadFromJson(*row);
        return info;
    };
    // A fresh bar with nothing to show starts, finds its queue empty and closes.
    hub->showNotifyBar(notice(0));
    EXPECT_EQ(hub->getNotifyBar(), nullptr);

    testing_support::LogCapture logs;
    hub->showNotifyBar(notice(2));
    // The pointer stays usable across the next call because a second notice joins the running
    // bar's queue, unlike the dialogs, which are replaced.
    AutoScrollMsgBar* bar = hub->getNotifyBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isShowing());
    EXPECT_EQ(bar->getQueuedCount(), 1u);  // one runs, one waits
    hub->showNotifyBar(notice(1000000));   // a server-sent count is bounded
    // The one text already waiting stays and the million repeats are cut to kMaxNoticeRepeat, so
    // the total is one more than the limit. The cut is also logged.
    EXPECT_EQ(bar->getQueuedCount(), 1u + MainDialog::kMaxNoticeRepeat);
    EXPECT_TRUE(logs.contains("repeat"));
    // Hiding closes the bar at once, although a text is running and others are queued.
    hub->hideNotifyBar();
    EXPECT_EQ(hub->getNotifyBar(), nullptr);
}

/// Pictures of every dialog kind on sample data, with the shipped texts, for a person to
/// look at: build/screens/<name>.png (or $CARDRPG_SCREENS_DIR).
class DialogPicturesTest : public dialog_testing::HubTest {
protected:
    void loadTexts() override { dialog_testing::loadShippedTexts(); }
    void SetUp() override {
        HubTest::SetUp();
        // A stand-in for the screen under the dialogs, so that the dimming shows.
        engine::LayerColor* ground = engine::LayerColor::create({46, 94, 78, 255});
        scene->addChild(ground, -1);
        // The stripes start at y 60, 220, 380, 540, 700 and 860, each 60 high, so the last ends at
        // 920.
        for (int i = 0; i < 6; ++i) {
            engine::LayerColor* stripe = engine::LayerColor::create({214, 170, 90, 255}, 640, 60);
            stripe->setPosition(0, 60 + 160 * i);
            ground->addChild(stripe);
        }
    }
    // Runs a frame first so that a box opened just before is in the picture. The check covers only
    // the saving of the file; the look is left to the person viewing it.
    void snap(const std::string& name) {
        step();
        const std::string path = dialog_testing::screenshotPath(name);
        EXPECT_TRUE(SceneDriver::saveScreenshot(path)) << path;
    }
};

TEST_F(DialogPicturesTest, EveryDialogKindOnSampleData) {
    struct Box {
        const char* name;
        int kind;
    };
    // Each kind replaces the one before, so a single clean-up after the loop is enough.
    for (const Box& b : {Box{"message_box_ok", 0}, Box{"message_box_ok_cancel", 1}, Box{"message_box_exchange", 2},
                         Box{"message_box_top_up", 3}}) {
        hub->showWarningDialog(nullptr, "Your formation has been saved. The new order applies from the next fight.",
                               "Notice", b.kind, nullptr, nullptr, b.kind != 1);
        snap(b.name);
    }
    hub->cleanAllDialog();

    hub->startFloatingDialog("Not enough ingots");
    // Twelve frames bring the message into view before the picture is taken.
    step(12);
    snap("floating_message");
    // cleanAllDialog leaves floating messages alone, so the first one has to run out by itself
    // before the next is shown.
    step(60);
    hub->startFloatingDialog("The arena opens at level 20: win stages to level up");
    step(12);
    snap("floating_message_long");
    step(60);

    hub->showPayWnd();
    snap("top_up_box");
    hub->cleanAllDialog();

    user->setValue(2, 95);
    hub->showBuyItemDialog(nullptr, 2, 20, 3, nullptr);
    snap("purchase_box");
    hub->cleanAllDialog();

    SysShopItemInfo* coins = SysDataConfig::getShopItemByResType(1);
    // The item is dereferenced below, so a missing row has to end the test here.
    ASSERT_NE(coins, nullptr);
    user->getUserItemData()->putNewItemBuyInfo(UserItemInfo::createWith(coins->getId(), 2));
    hub->showDuiqianDialog(nullptr, coins, nullptr, testing_support::ints({coins->getId()}));
    snap("exchange_box");
    hub->cleanAllDialog();

    user->getUserYuanbaoReturn()->setInt(0, 0);
    hub->showYuanbaoFanhuanDialog();
    snap("ingot_return_none");
    user->getUserYuanbaoReturn()->setInt(0, 250);
    // Shown again without hiding the first box, so a new one is opened with the amount of 250.
    hub->showYuanbaoFanhuanDialog();
    snap("ingot_return_250");
    // cleanAllDialog would leave this box open, so it is hidden by its own call.
    hub->hideYuanbaoFanhuanDialog();
}

}  // namespace
