/*
 * Runs the root scene, Render, and checks its layer stack, input mask, warning window, timers,
 * update prompt and relogin from outside. Tests call the root directly, post notifications or tap
 * nodes through SceneDriver, then read the result from its getters, from a Probe or from the
 * recorded host calls. Some effects come later, so tests run frames or advance the director's
 * clock before looking. Two tests use a loopback server, and there the connection has to be up
 * before the command or the relogin. Platform id, version and download address are globals, set
 * before the step that reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RootFixture.h"
#include "core/ExitLayer.h"
#include "core/HostExports.h"
#include "core/MaskLayer.h"
#include "core/RootServices.h"
#include "core/WarningWnd.h"
#include "core/events/StreamEvent.h"
#include "engine/base/Value.h"
#include "engine/event/KeypadDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/fx/Armature.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Sprite.h"
#include "net/CNetWorkManager.h"
#include "standin/LoopbackServer.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using engine::SceneDriver;
using root_testing::RootTest;

/// Counts the button taps and warning-window answers it receives.
class Probe : public engine::Object {
public:
    void onTap(engine::Object*, engine::ControlEvents) { ++taps; }
    // An answer that is not a Bool, null included, is recorded as "?", so an unexpected call still
    // shows up in the list.
    void onAnswer(engine::Object* result) {
        auto* answer = engine::as<engine::Bool>(result);
        answers.push_back(answer ? (answer->getValue() ? "ok" : "cancel") : "?");
    }
    void onNotice(engine::Object*) { ++notices; }
    int taps = 0;
    int notices = 0;
    std::vector<std::string> answers;
};

using RenderTest = RootTest;

TEST_F(RenderTest, StartLayersFormTheStackAndTheSceneBecomesTheRoot) {
    Render* root = startRoot();
    EXPECT_EQ(Global::render, root);

    engine::Sprite* background = root->getBackgroundSprite();
    ASSERT_NE(background, nullptr) << "ui/scene_background.png is shipped";
    EXPECT_EQ(background->getParent(), root);
    EXPECT_EQ(background->getZOrder(), 0);
    EXPECT_EQ(background->getPosition(), (engine::Point{320, 480}));

    MaskLayer* mask = root->getMaskLayer();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getZOrder(), Render::MASK_Z);
    EXPECT_EQ(mask->getTouchPriority(), -70);
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(mask->isMasked());
    EXPECT_EQ(mask->getxas3(), 0.0f);
    EXPECT_EQ(mask->getyas3(), 0.0f);

    ExitLayer* exit = root->getExitLayer();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getZOrder(), 0);
    // The back key reaches the exit layer through the keypad dispatcher, so being a child of the
    // root is not enough.
    EXPECT_TRUE(engine::KeypadDispatcher::getInstance()->isDelegate(exit));

    MainDialog* dialogs = root->getMainDialog();
    ASSERT_NE(dialogs, nullptr);
    EXPECT_EQ(dialogs->getZOrder(), Render::DIALOG_Z);
    EXPECT_EQ(dialogs->getTouchPriority(), -60);
    EXPECT_EQ(dialogs->getyas3(), 0.0f);

    EXPECT_EQ(root->getWarningWnd(), nullptr) << "made on the first warning only";
    EXPECT_EQ(root->getMainChat(), nullptr);
    EXPECT_EQ(root->getMainScene(), nullptr);
    EXPECT_EQ(root->getMainUI(), nullptr);
}

TEST_F(RenderTest, TheLayersBelowReachTheRootSceneThroughTheirSeamsUntilItIsGone) {
    const auto chatTexts = [](int code) { return "chat " + std::to_string(code); };
    // Installed before the root is created, so the test can tell whether create adds its own
    // services beside this one or overwrites the set.
    RootServices::install({.chatErrorText = chatTexts});
    Render* root = Render::create();
    // Nothing puts this root on stage, so the test's own reference keeps it alive until the
    // release below.
    root->retain();
    EXPECT_EQ(RootServices::dialogHub(), root->getMainDialog());
    EXPECT_EQ(RootServices::chatErrorText(3), "chat 3");  // the root keeps what others installed
    RootServices::addScreenMask(true, true);
    EXPECT_TRUE(root->getMaskLayer()->isMasked());
    EXPECT_TRUE(root->isRpcMask());
    RootServices::removeScreenMask(true);
    EXPECT_FALSE(root->getMaskLayer()->isMasked());
    ASSERT_NE(RootServices::installed().floatingMsg, nullptr);
    ASSERT_NE(RootServices::installed().lockJianghuScene, nullptr);

    root->release();
    // The root is expected to be gone once the frame has ended. It must take its own services with
    // it but leave chatErrorText, which it did not install.
    endFrame();
    EXPECT_EQ(Global::render, nullptr);
    EXPECT_EQ(RootServices::installed().floatingMsg, nullptr);
    EXPECT_EQ(RootServices::dialogHub(), nullptr);
    EXPECT_EQ(RootServices::chatErrorText(3), "chat 3");
    RootServices::addScreenMask(true, true);  // goes nowhere, safely
    RootServices::reLogin();
    // The services are global and still hold the test's chat function, so they are emptied here.
    RootServices::install({});
}

TEST_F(RenderTest, FloatingMessagesGoThroughTheDialogHubForOneAndAHalfSeconds) {
    Render* root = startRoot();
    root->floatingMsg("first");
    RootServices::floatingMsg("second");
    std::vector<std::string> shown;
    // The hub may have other children, so the cast picks out the messages. Their order among the
    // children is taken as the order of posting.
    for (engine::Node* child : root->getMainDialog()->getChildren())
        if (auto* toast = engine::as<FloatingDialog>(child)) {
            shown.push_back(toast->getText());
            EXPECT_FLOAT_EQ(toast->getStayTime(), 1.5f);
        }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second"}));

    // This takes the dialog hub away, so both routes to a floating message must cope with having
    // no place to put it.
    root->disposeControls();
    root->floatingMsg("no hub: nothing, safely");
    RootServices::floatingMsg("nor through the seam");
}

TEST_F(RenderTest, TheTickComesEverySecondOnStageAndTheQueueDrainsEveryFrame) {
    Probe probe;
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(&probe, engine::callfuncO(&Probe::onNotice), Render::GLOBAL_TIMER_EVENT);
    Probe queued;
    centre->addObserver(&queued, engine::callfuncO(&Probe::onNotice), "RenderTest.queued");

    // Posted with no root on stage, this stays queued and is delivered in the first frame after
    // startRoot, not lost.
    MTNotificationQueue::sharedInstance()->postNotification("RenderTest.queued", nullptr);
    frames(3);
    EXPECT_EQ(queued.notices, 0) << "nobody drains the queue before the root scene";

    startRoot();
    frames(1);
    EXPECT_EQ(queued.notices, 1);
    MTNotificationQueue::sharedInstance()->postNotification("RenderTest.queued", nullptr);
    frames(1);
    EXPECT_EQ(queued.notices, 2);

    EXPECT_EQ(probe.notices, 0);
    // The clock stands just short of the first tick after this step. The next one brings it to 3.0
    // seconds plus the frames already run, so three ticks have come, one for each full second.
    engine::Director::getInstance()->advance(0.9);
    EXPECT_EQ(probe.notices, 0);
    engine::Director::getInstance()->advance(2.1);
    EXPECT_EQ(probe.notices, 3);

    engine::Director::getInstance()->clearScenes();
    engine::Director::getInstance()->advance(2.0);
    MTNotificationQueue::sharedInstance()->postNotification("RenderTest.queued", nullptr);
    frames(2);
    EXPECT_EQ(probe.notices, 3) << "off stage the tick stops";
    EXPECT_EQ(queued.notices, 2) << "and so does the drain";
    // Emptied by hand so that the message posted off stage does not wait in the shared queue for a
    // later test.
    MTNotificationQueue::sharedInstance()->postNotifications();
    // The probes live on the stack, so the centre must forget them before the test returns.
    centre->removeAllObservers(&probe);
    centre->removeAllObservers(&queued);
}

TEST_F(RenderTest, AScreensMaskSurvivesRepliesAndACallUnderItDoesNotTakeItOver) {
    // One call that raises or lowers the mask. The flags mean different things for the two
    // operations, and Remove ignores the second.
    struct Step {
        enum { Add, Remove } op;
        bool first;   // add: withRing / remove: onlyServerCallMask
        bool second;  // add: forServerCall
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool masked;
        bool rpcMask;
    };
    // Whoever raises the mask first owns it. In the fourth case the screen raises it, the call
    // finds it already up and leaves isRpcMask false, and the reply then lowers nothing because it
    // may lower just a call's own mask. The fifth case is the reverse: the call came first, so
    // isRpcMask stays true.
    const Case cases[] = {
        {"a call's mask goes with its reply", {{Step::Add, true, true}, {Step::Remove, true, false}}, false, false},
        {"a screen's mask survives a reply", {{Step::Add, false, false}, {Step::Remove, true, false}}, true, false},
        {"a screen's mask goes when the screen lowers it",
         {{Step::Add, false, false}, {Step::Remove, true, false}, {Step::Remove, false, false}},
         false,
         false},
        {"a call under a screen's mask does not take it over",
         {{Step::Add, false, false}, {Step::Add, true, true}, {Step::Remove, true, false}},
         true,
         false},
        {"a screen's mask over a call's stays the call's",
         {{Step::Add, true, true}, {Step::Add, false, false}},
         true,
         true},
        {"lowering what is not raised changes nothing", {{Step::Remove, false, false}}, false, false},
    };
    Render* root = startRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passing false lowers a mask of either kind, so the state of the last case does not leak
        // into this one.
        root->removeScreenMask(false);
        for (const Step& s : c.steps) {
            if (s.op == Step::Add)
                root->addScreenMask(s.first, s.second);
            else
                root->removeScreenMask(s.first);
        }
        EXPECT_EQ(root->getMaskLayer()->isMasked(), c.masked);
        EXPECT_EQ(root->getMaskLayer()->isVisible(), c.masked);
        EXPECT_EQ(root->isRpcMask(), c.rpcMask);
    }
}

TEST_F(RenderTest, TheMaskBlocksAButtonBeneathItButNotTheWarningWindow) {
    Render* root = startRoot();
    Probe probe;
    // A control at the text inputs' priority, the deepest a layer below the mask hands out.
    WQButton* button = WQButton::create(WarningWnd::CANCEL_IMAGE);
    button->setTouchPriority(-70);
    button->setxas3(100);
    button->setyas3(100);
    button->addTargetWithActionForControlEvents(&probe, engine::controlSelector(&Probe::onTap),
                                                engine::ControlEvent::kTouchUpInside);
    root->addChild(button, Render::LOGIN_Z);
    frames(1);

    // A first tap with no mask proves that the button can be reached, so the unchanged count later
    // is due to the mask.
    SceneDriver::tapNode(button);
    EXPECT_EQ(probe.taps, 1);

    root->addScreenMask(true, true);
    frames(1);
    SceneDriver::tapNode(button);
    EXPECT_EQ(probe.taps, 1) << "a tap while a call is pending reaches nothing below the mask";

    root->showWarningWnd("prompt", &probe, engine::callfuncO(&Probe::onAnswer));
    frames(1);
    SceneDriver::tapNode(root->getWarningWnd()->getOkButton());
    EXPECT_EQ(probe.answers, (std::vector<std::string>{"ok"})) << "the warning window lies above the mask";
    root->closeWarningWnd();

    root->removeScreenMask(true);
    frames(1);
    SceneDriver::tapNode(button);
    EXPECT_EQ(probe.taps, 2);
    // The button still points to the local probe as its target, so it leaves the root before the
    // probe goes out of scope.
    button->removeFromParent();
}

TEST_F(RenderTest, AVersionMismatchOverLoopbackRaisesTheUpdatePromptWhoseOkOpensTheAddress) {
    standin::LoopbackServer server;
    ASSERT_TRUE(server.start());
    Global::g_version = "1.0.0";
    Global::initNetwork();
    Render* root = startRoot();
    CSocketManager* data = Global::getNetworkManager()->getDataManager();
    data->connect("127.0.0.1", server.port());
    ASSERT_TRUE(runUntil([&] { return data->isServerConnected(); }));

    Probe caller;
    // The cast types the null argument list as an Array pointer. The call raises the mask with its
    // ring by itself, before a reply exists, as the next two checks show.
    data->sendCmd("SS.LOGIN_SERVER", static_cast<engine::Array*>(nullptr), &caller,
                  engine::callfuncO(&Probe::onAnswer));
    EXPECT_TRUE(root->getMaskLayer()->isMasked());
    EXPECT_TRUE(root->getMaskLayer()->isRingPlaying());
    // The server must have seen the request before the test can answer it, since the reply goes to
    // the client that asked last.
    ASSERT_TRUE(server.waitForRequests(1, std::chrono::seconds(5)));
    // The first entry, 9.9.9, differs from the 1.0.0 set above, and that turns an ordinary reply
    // into the update prompt. The second entry is the address that OK opens.
    server.sendText(server.lastClient(), R"(["9.9.9", "https://dl.example.test/game.apk", "SS.LOGIN_SERVER", [0]])");
    ASSERT_TRUE(runUntil([&] { return root->getWarningWnd() != nullptr; }));

    EXPECT_FALSE(root->getMaskLayer()->isMasked()) << "the call's mask goes with the mismatch";
    WarningWnd* prompt = root->getWarningWnd();
    EXPECT_EQ(prompt->getZOrder(), Render::WARNING_Z);
    EXPECT_EQ(prompt->getTouchPriority(), -128);
    EXPECT_EQ(prompt->getLabel()->getString(), text("tqd_84"));
    EXPECT_TRUE(caller.answers.empty()) << "the pending call ends without its callback";

    frames(1);
    SceneDriver::tapNode(prompt->getOkButton());
    EXPECT_EQ(root->getWarningWnd(), nullptr);
    EXPECT_EQ(host.calls(), (std::vector<std::string>{"openURL(https://dl.example.test/game.apk)"}));
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    data->destroy();
    server.stop();
}

TEST_F(RenderTest, TheUpdatePromptOpensOnlyAWebAddressAndOtherwiseQuits) {
    struct Case {
        const char* address;
        bool ok;
        const char* opened;  // "" when nothing is opened and the game quits
    };
    // OK opens an http or https address in either letter case. For the other addresses, and for
    // Cancel even with a good address, nothing is opened and the game quits.
    const Case cases[] = {
        {"http://dl.example.test/a.apk", true, "http://dl.example.test/a.apk"},
        {"HTTPS://dl.example.test/a.apk", true, "HTTPS://dl.example.test/a.apk"},
        {"", true, ""},
        {"file:///etc/passwd", true, ""},
        {"javascript:alert(1)", true, ""},
        {"intent://scan/#Intent;end", true, ""},
        {"http://dl.example.test/a.apk", false, ""},
    };
    Render* root = startRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address) + (c.ok ? " OK" : " Cancel"));
        host.clear();
        engine::Director::getInstance()->resetEnded();
        Global::DownloadURL = c.address;
        // Posting the notification by hand skips the network, so DownloadURL has to be set before
        // this line.
        engine::NotificationCenter::getInstance()->postNotification(StreamEvent::VERSION_NOT_SAME);
        ASSERT_NE(root->getWarningWnd(), nullptr);
        frames(1);
        WarningWnd* prompt = root->getWarningWnd();
        SceneDriver::tapNode(c.ok ? prompt->getOkButton() : prompt->getCancelButton());
        EXPECT_EQ(root->getWarningWnd(), nullptr);
        if (*c.opened) {
            EXPECT_EQ(host.calls(), (std::vector<std::string>{std::string("openURL(") + c.opened + ")"}));
            EXPECT_FALSE(engine::Director::getInstance()->isEnded());
        } else {
            EXPECT_EQ(host.count("openURL"), 0);
            EXPECT_TRUE(engine::Director::getInstance()->isEnded()) << "the game quits";
        }
    }
}

TEST_F(RenderTest, TheBackKeyAsksTheHostToConfirmTheExit) {
    startRoot();
    testing_support::LogCapture log;
    SceneDriver::pressBack();
    EXPECT_TRUE(log.contains("Android- KeyBackClicked!"));
    ASSERT_EQ(host.calls(), (std::vector<std::string>{"showTipDialog(" + text("tqd_61") + "," + text("tqd_60") + ")"}));
    // If the text table gave empty strings, the comparison above would still match; this rules
    // that out for the first text.
    EXPECT_FALSE(text("tqd_61").empty());

    HostExports::cancelExitApp();
    EXPECT_FALSE(engine::Director::getInstance()->isEnded()) << "a cancelled exit changes nothing";
    HostExports::exitApp();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(RenderTest, RootSceneSetsUpTheVaspelSdkOnItsChannelsOnly) {
    // The id vaspel_9 is the start of vaspel_91 and is refused, so the channel is matched whole.
    const std::pair<const char*, int> cases[] = {
        {"vaspel", 1}, {"vaspel_360", 1}, {"vaspel_91", 1}, {"appstore", 0}, {"tremalin1", 0}, {"vaspel_9", 0},
    };
    for (const auto& [channel, calls] : cases) {
        SCOPED_TRACE(channel);
        host.clear();
        Global::PLATFORM_ID = channel;
        // Creating the root is enough to set up the SDK; it is not put on stage here. The platform
        // id must be in place by then.
        Render* root = Render::create();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(host.count("initVaspel"), calls);
        endFrame();
    }
}

TEST_F(RenderTest, ReloginLogsOutOfTheChannelsSdk) {
    // The list differs from the one for exitApp: here vaspel_91 and 91 do log out, each from a
    // different SDK, while vaspel_360 has no logout in either place.
    const std::pair<const char*, const char*> cases[] = {
        {"vaspel", "logoutVaspel()"},
        {"vaspel_91", "logoutVaspel()"},
        {"vaspel_360", nullptr},
        {"tremalin1", "logoutTremalin()"},
        {"tremalin6", "logoutTremalin()"},
        {"tremalin7", nullptr},
        {"wandoujia", "logoutWandoujia()"},
        {"91", "logoutDjGame()"},
        {"UC", nullptr},
        {"appstore", nullptr},
    };
    Render* root = startRoot();
    for (const auto& [channel, logout] : cases) {
        SCOPED_TRACE(channel);
        Global::PLATFORM_ID = channel;
        host.clear();
        root->reLogin(nullptr);
        if (logout)
            EXPECT_EQ(host.calls(), (std::vector<std::string>{logout}));
        else
            EXPECT_TRUE(host.calls().empty());
        // Relogin rebuilds the layers after 0.2 seconds, so 0.3 lets one rebuild finish before the
        // next case starts another.
        engine::Director::getInstance()->advance(0.3);
    }
}

TEST_F(RenderTest, ReloginDropsThePlayerAndTheLayersAndRebuildsTheStartLayersAFifthOfASecondLater) {
    standin::LoopbackServer server;
    ASSERT_TRUE(server.start());
    Global::initNetwork();
    Render* root = startRoot();
    CSocketManager* data = Global::getNetworkManager()->getDataManager();
    data->connect("127.0.0.1", server.port());
    ASSERT_TRUE(runUntil([&] { return data->isServerConnected(); }));
    root->showWarningWnd("left over", nullptr, nullptr);
    root->addScreenMask(true, false);
    // The test hands this object over: relogin has to clear the pointer, and nothing here deletes
    // it.
    GlobalData::user = new UserData();
    Global::First_login = false;
    Global::platform_logined_flag = true;

    // As the forced-logout push posts it: every observer is handed its own reference.
    engine::Object* payload = engine::Array::create();
    engine::NotificationCenter::getInstance()->postHandingReferences(StreamEvent::USER_RELOGIN, payload);

    // The first half of the relogin happens inside the post. The player, the connection and the
    // layers go at once, and the getters must turn null because the layers they pointed to are
    // gone.
    EXPECT_EQ(GlobalData::user, nullptr);
    EXPECT_FALSE(Global::platform_logined_flag);
    EXPECT_TRUE(Global::relogin_flag);
    EXPECT_TRUE(Global::First_login);
    EXPECT_FALSE(data->isServerConnected());
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(root->getMaskLayer(), nullptr);
    EXPECT_EQ(root->getExitLayer(), nullptr);
    EXPECT_EQ(root->getBackgroundSprite(), nullptr);
    EXPECT_EQ(root->getMainDialog(), nullptr);
    EXPECT_EQ(root->getWarningWnd(), nullptr) << "no slot outlives its layer";
    root->addScreenMask(true, true);  // between the two: nothing to raise, nothing breaks

    // The rebuild is due at 0.2 seconds: 0.15 is still too early, and 0.15 + 0.1 = 0.25 is past
    // it.
    engine::Director::getInstance()->advance(0.15);
    EXPECT_TRUE(root->getChildren().empty());
    engine::Director::getInstance()->advance(0.1);
    ASSERT_NE(root->getMaskLayer(), nullptr);
    EXPECT_FALSE(root->getMaskLayer()->isMasked());
    EXPECT_NE(root->getExitLayer(), nullptr);
    EXPECT_NE(root->getBackgroundSprite(), nullptr);
    EXPECT_NE(root->getMainDialog(), nullptr);
    EXPECT_EQ(Global::render, root);
    engine::Director::getInstance()->advance(1.0);
    EXPECT_NE(root->getMainLogin(), nullptr);
    // Background, mask, back-key layer, dialog hub and login make five. A second rebuild within
    // the extra second would raise the count.
    EXPECT_EQ(root->getChildrenCount(), 5u) << "built once";
    data->destroy();
    server.stop();
}

TEST_F(RenderTest, TheGameUiLiftsTheDialogHubTheMaskAndTheBackKeyLayerAboveTheGameLayers) {
    Render* root = startRoot();
    root->initGameUI();
    EXPECT_EQ(root->getMainDialog()->getZOrder(), Render::DIALOG_Z);
    EXPECT_EQ(root->getMaskLayer()->getZOrder(), Render::MASK_Z);
    // The back-key layer starts at z 0 with the start layers and must move to EXIT_Z_GAME here,
    // ending last in the child list once the game layers are in.
    EXPECT_EQ(root->getExitLayer()->getZOrder(), Render::EXIT_Z_GAME);
    EXPECT_EQ(root->getChildren().back(), root->getExitLayer());
}

}  // namespace
