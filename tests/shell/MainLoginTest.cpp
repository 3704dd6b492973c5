#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cctype>

#include "ShellFixture.h"
#include "core/ErrorStringUtil.h"
#include "core/ExitLayer.h"
#include "core/HostExports.h"
#include "core/MaskLayer.h"
#include "core/events/StreamEvent.h"
#include "data/SettingType.h"
#include "data/UserBaseData.h"
#include "data/UserSettingData.h"
#include "engine/event/IMEDispatcher.h"
#include "net/CTimedRpcContainer.h"
#include "shell/AccountFormWnd.h"
#include "shell/BodySelectUI.h"
#include "shell/ManHuaUI.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/ServerLoginWnd.h"
#include "ui/MainDialog.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WarningDialog.h"

namespace {

using engine::SceneDriver;
using shell_testing::ShellTest;

using MainLoginTest = ShellTest;

constexpr const char* kWanderer = "wanderer";  // player 20001 "Lin Feng" on server 1
constexpr const char* kPassword = "jianghu";

// Posts the timer event directly, without running frames. Pending calls grow older while no reply
// is read from the wire, which is how the tests let a call run out although the server would
// answer it.
void tick(int n) {
    for (int i = 0; i < n; ++i) engine::NotificationCenter::getInstance()->postNotification(Render::GLOBAL_TIMER_EVENT);
}

// Looks for the frame loaded_<group>.png, so it tells from the cache itself whether the sheet is
// there and does not depend on what the login layer reports.
bool sheetLoaded(const std::string& group) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("loaded_" + group + ".png") != nullptr;
}

TEST_F(MainLoginTest, AnExistingCharacterLogsInLoadsTheSheetsAndGetsTheGameLayers) {
    // Known values to start from: the login has to clear the relogin flag and to set both sound
    // flags from the player's settings, which the end of the test compares.
    SoundPlayer::music = false;
    SoundPlayer::yinxiao = false;
    Global::relogin_flag = true;
    startRoot();
    MainLogin* layer = mainLogin();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getZOrder(), Render::LOGIN_Z);
    EXPECT_EQ(layer->getTouchPriority(), Render::LOGIN_PRIORITY);
    // None of the game's sheets may be in the cache yet, or the same loop after the login would
    // pass without a load.
    for (const char* group : MainLogin::TEXTURE_GROUPS) EXPECT_FALSE(sheetLoaded(group)) << group;

    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    ASSERT_TRUE(runUntil(inGame)) << SceneDriver::dumpTree(SceneDriver::root());

    // The game login carried [player id, account user id, account name].
    const auto requests = servers->gameData().loopback().requests();
    ASSERT_FALSE(requests.empty());
    // The login has to be the first request the game server gets.
    EXPECT_EQ(requests.front().second.command, SessionReq::LOGIN_SERVER);
    EXPECT_EQ(requests.front().second.paramsJson,
              "[20001," + std::to_string(GlobalData::userLoginData->getUserId()) + ",\"wanderer\"]");

    EXPECT_EQ(layer->getStage(), MainLogin::Stage::LoggedIn);
    // The direct road is taken by an account that already has a character, which is why ManHuaUI
    // and BodySelectUI are both null below.
    EXPECT_EQ(layer->getRoad(), MainLogin::ROAD_DIRECT);
    ASSERT_TRUE(GlobalData::user->isLoaded());
    EXPECT_EQ(GlobalData::user->getUserBaseData()->getName(), "Lin Feng");
    for (const char* group : MainLogin::TEXTURE_GROUPS) EXPECT_TRUE(sheetLoaded(group)) << group;
    // The index of the next group equals the number of groups, so it has moved past the last one
    // and nothing is left to load.
    EXPECT_EQ(layer->getNextGroup(), static_cast<int>(MainLogin::TEXTURE_GROUPS.size()));
    EXPECT_FALSE(masked());
    EXPECT_FALSE(Global::relogin_flag);
    EXPECT_EQ(layer->getManHuaUI(), nullptr);
    EXPECT_EQ(layer->getBodySelectUI(), nullptr);
    // Once the game is up, the account connection is closed.
    EXPECT_FALSE(network()->getPlatformManager()->isServerConnected());
    const UserSettingData* settings = GlobalData::user->getUserSettingData();
    EXPECT_EQ(SoundPlayer::music, settings->getValue(SettingType::YINYUE) != 0);
    EXPECT_EQ(SoundPlayer::yinxiao, settings->getValue(SettingType::YINXIAO) != 0);
}

// Frames that rows and popups of the game's screens draw must come with the sheets the game
// loads, not with the login screen's, which the game need not keep.
TEST_F(MainLoginTest, TheGameSheetsHoldTheFramesEveryGameScreenDraws) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The cache starts empty so that a frame can come from nowhere but the groups loaded next; one
    // left over from another sheet would hide a gap.
    cache->removeSpriteFrames();
    for (const char* group : MainLogin::TEXTURE_GROUPS)
        ASSERT_TRUE(cache->addSpriteFramesWithFile(ResLoader::pathForGroup(group))) << group;
    for (const char* frame : {"scale_bg_6.png"})
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame << " is on none of the game's sheets";
    // The cache is shared between tests, and others check that these sheets are not loaded before
    // a login.
    cache->removeSpriteFrames();
}

TEST_F(MainLoginTest, FromTheLoginFormThroughTouchToEnterIntoTheGame) {
    startRoot();
    ServerLoginWnd* screen = mainLogin()->getLoginScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getParent(), mainLogin());
    ASSERT_TRUE(runUntil([&] { return screen->getLoginForm() != nullptr; }));
    ASSERT_TRUE(signInWithTheForm(screen, kWanderer, kPassword));

    engine::Director::getInstance()->advance(ServerLoginWnd::kDoubleClickSeconds + 0.1);  // not a double click
    SceneDriver::tapTopLeft(320, 500);                                                    // touch to enter
    EXPECT_TRUE(masked());
    ASSERT_TRUE(runUntil(inGame)) << SceneDriver::dumpTree(SceneDriver::root());
    // One touch leads to one logout at the account server and one login at the game server, with
    // no repeats.
    EXPECT_EQ(count(servers->account().loopback(), PlatformRespHandlerNames::LOGOUT_PLATFORM), 1);
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 1);
    EXPECT_EQ(mainLogin()->getLoginScreen(), nullptr) << "the login screen goes once the game is up";
    EXPECT_EQ(ServerLoginWnd::current(), nullptr);
    EXPECT_EQ(GlobalData::user->getUserBaseData()->getName(), "Lin Feng");
    EXPECT_FALSE(masked());
    // Stopped before the search, so that lines logged while the servers shut down are covered too.
    servers->stop();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
        // The MD5 digest of the password must stay out of the log just as the password itself
        // must.
        EXPECT_EQ(line.find(engine::Md5::hexDigest(kPassword)), std::string::npos) << line;
    }
}

TEST_F(MainLoginTest, AfterAFailedGameLoginTheAccountStepStartsAgainAndASecondTouchEnters) {
    startRoot();
    ASSERT_TRUE(runUntil([&] { return mainLogin()->getLoginScreen()->getLoginForm() != nullptr; }));
    // A weak reference, because a failed login destroys this screen. expired() then tells the
    // fresh screen from the old one, where a raw pointer would dangle.
    engine::WeakRef<ServerLoginWnd> first(mainLogin()->getLoginScreen());
    ASSERT_TRUE(signInWithTheForm(first.get(), kWanderer, kPassword));
    // The notice shows that the account step is through. Waiting for it makes sure that the ticks
    // below run out the game login and not an earlier call.
    recorder->observe(LoginEvent::GET_PLATFORM_USERINFO);
    engine::Director::getInstance()->advance(ServerLoginWnd::kDoubleClickSeconds + 0.1);  // not a double click
    SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(runUntil([&] { return recorder->notices > 0; }));
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);  // the game login runs out before its reply
    EXPECT_TRUE(floated(text("tqd_282")));
    EXPECT_FALSE(masked());

    // A fresh login screen signs the remembered account in again and chooses its server.
    ASSERT_TRUE(runUntil([&] {
        ServerLoginWnd* screen = mainLogin()->getLoginScreen();
        // The old screen has to be gone before isEnterOn() counts, since it had been ready for a
        // touch itself and could end the wait too early.
        return first.expired() && screen && screen->isEnterOn();
    }));
    SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(runUntil(inGame)) << SceneDriver::dumpTree(SceneDriver::root());
    // One login that ran out and one that succeeded.
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 2);
}

// What the game server answers to the first login, and the text the player is shown.
struct Refusal {
    // Also becomes the end of the test's name, so it may hold letters, digits and underscores but
    // no spaces.
    const char* name;
    std::string reply;
    int textCode;  // ErrorStringUtil code of the expected text
};

class RefusedLoginTest : public ShellTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLoginTest, TheMaskGoesAndATextFloatsAndNothingIsApplied) {
    const Refusal& refusal = GetParam();
    // Set before the root starts, so the first login already meets this reply. The handler keeps
    // its own copy of the text.
    servers->gameData().setCommand(SessionReq::LOGIN_SERVER,
                                   [reply = refusal.reply](const standin::CommandServer::Call&) { return reply; });
    startRoot();
    engine::WeakRef<ServerLoginWnd> screen(mainLogin()->getLoginScreen());
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    // Looked up by textCode, not by the code in the reply: the row for "[9]" expects the text of
    // code 1, as 9 has none of its own.
    const std::string expected = ErrorStringUtil::getErrorString(refusal.textCode);
    // With an empty text, the wait below would no longer show that the player is told something.
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(runUntil([&] { return floated(expected); })) << SceneDriver::dumpTree(SceneDriver::root());

    EXPECT_FALSE(masked());
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::Waiting);
    EXPECT_FALSE(GlobalData::user->isLoaded());
    EXPECT_EQ(mainLogin()->getManHuaUI(), nullptr);
    // A reply taken by mistake would use these frames to go on into the game, and an automatic
    // second login would show in the request count.
    frames(30);
    EXPECT_FALSE(inGame());
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 1);
    EXPECT_TRUE(screen.expired()) << "the account step starts again on a fresh login screen";
    EXPECT_NE(mainLogin()->getLoginScreen(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replies, RefusedLoginTest,
                         ::testing::Values(Refusal{"CodeWithItsOwnText", "[13]", 13}, Refusal{"FailedCode", "[1]", 1},
                                           // A code without a text of its own still says that the login failed.
                                           Refusal{"CodeWithoutText", "[9]", 1},
                                           // Success without the player's data must not lead to character creation.
                                           Refusal{"SuccessWithoutData", "[0]", 1},
                                           Refusal{"SuccessWithWrongData", "[0,\"x\"]", 1}, Refusal{"NoCode", "[]", 1},
                                           Refusal{"NotAnArray", "\"oops\"", 1}),
                         [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(MainLoginTest, AFirstLoginThatTimesOutLowersTheMaskAndSaysSo) {
    startRoot();
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    // The mask is up while the game login is pending. Checking it here gives the later check that
    // it is down its meaning.
    ASSERT_TRUE(masked());
    // Twenty ticks before the reply is read: the call runs out.
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_TRUE(floated(text("tqd_282")));
    EXPECT_FALSE(masked());
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::Waiting);
    // The time-out also drops the game connection, so the reply that the server still sends has no
    // way in during the 60 frames that follow.
    EXPECT_FALSE(network()->getDataManager()->isServerConnected());
    frames(60);
    EXPECT_FALSE(inGame()) << "the late reply is not taken";
    EXPECT_FALSE(GlobalData::user->isLoaded());
}

TEST_F(MainLoginTest, AConnectionLostBeforeTheLoginReplyLowersTheMaskAndSaysSo) {
    standin::LoopbackServer& wire = servers->gameData().loopback();
    // The handler runs when the login arrives and closes that client before it returns. The code 0
    // then has no connection to travel on, so the client sees a lost connection and no answer.
    servers->gameData().setCommand(SessionReq::LOGIN_SERVER, [&wire](const standin::CommandServer::Call& call) {
        wire.closeClient(call.client);
        return standin::CommandServer::codeOnly(0);
    });
    startRoot();
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    // A lost connection has its own text, tqd_280, while a call that ran out shows tqd_282.
    ASSERT_TRUE(runUntil([&] { return floated(text("tqd_280")); }));
    EXPECT_FALSE(masked());
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::Waiting);
    EXPECT_FALSE(inGame());
}

TEST_F(MainLoginTest, ALostGameConnectionReconnectsAfterTwentyOneTicksLogsInAgainAndReopensChat) {
    // Registered before the root starts, so that the first chat connection is counted too. That
    // count is the base for recognising the second one.
    recorder->observe(StreamEvent::CHATSERVER_CONNECTED);
    startRoot();
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    ASSERT_TRUE(runUntil(inGame));
    // The chat bar opens chat with the game layers.
    ASSERT_TRUE(runUntil([&] { return recorder->notices > 0; }));
    const int chatLogins = recorder->notices;
    // The local value is changed without the server knowing. If the server holds C, the player has
    // C + 12345 until the new login, and reading C again proves that the state was filled from the
    // server's reply.
    const int coins = GlobalData::user->getValue(1);
    GlobalData::user->setValue(1, coins + 12345);
    standin::LoopbackServer& wire = servers->gameData().loopback();
    // Connections so far; the reconnect must add exactly one to this number.
    const int accepted = wire.acceptedCount();

    wire.closeClient(wire.lastClient());
    ASSERT_TRUE(runUntil([&] { return floated(text("tqd_280")); }));
    EXPECT_FALSE(network()->getDataManager()->isServerConnected());
    EXPECT_FALSE(masked());

    // Twenty ticks pass without a new connection; the twenty-first brings it.
    engine::Director::getInstance()->advance(19.5);
    EXPECT_EQ(wire.acceptedCount(), accepted);
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 1);
    // Chat comes last in the chain of reconnect, game login and chat login, so its notice means
    // that the counts below are final.
    ASSERT_TRUE(runUntil([&] { return recorder->notices > chatLogins; }));
    EXPECT_EQ(wire.acceptedCount(), accepted + 1);
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 2);
    EXPECT_EQ(chatRequests("CT.LOGIN"), 2);
    EXPECT_TRUE(network()->getChatManager()->isServerConnected());
    EXPECT_EQ(GlobalData::user->getValue(1), coins) << "the player state is refilled";
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::LoggedIn);
    EXPECT_FALSE(masked());
}

TEST_F(MainLoginTest, ATimeOutWhilePlayingLowersEvenAScreenMaskAndASecondOneDoesNotRestartTheWait) {
    startRoot();
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    ASSERT_TRUE(runUntil(inGame));
    standin::LoopbackServer& wire = servers->gameData().loopback();
    const int accepted = wire.acceptedCount();

    // A page waiting for its first reply under its own mask.
    Global::render->addScreenMask(true, false);
    // An ordinary call made while playing. Its time-out must have the same effect as that of a
    // login: a text, no mask and a closed connection.
    network()->getDataManager()->sendCmd(PlayerOperaterReq::GET_DAILYACTION_INFO, engine::Array::create(), recorder,
                                         engine::callfuncO(&shell_testing::Recorder::onReply));
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_TRUE(floated(text("tqd_282")));
    EXPECT_FALSE(masked());
    EXPECT_FALSE(network()->getDataManager()->isServerConnected());

    // The second time-out comes 10 seconds into the wait, and 9 more make 19, still too early for
    // a new connection. A wait begun again at the second time-out would have 12 more ticks to go
    // at this point, not just 2.
    engine::Director::getInstance()->advance(10.0);
    auto* command = engine::String::create(PlayerOperaterReq::GET_DAILYACTION_INFO);
    command->retain();  // the observer's own reference, released by it
    engine::NotificationCenter::getInstance()->postNotification(CTimedRpcContainer::TIMEOUT, command);
    engine::Director::getInstance()->advance(9.0);
    EXPECT_EQ(wire.acceptedCount(), accepted) << "still waiting";
    // The second request is the login of the reconnect; the first was the one that brought the
    // player into the game.
    ASSERT_TRUE(runUntil([&] { return gameRequests(SessionReq::LOGIN_SERVER) == 2; }))
        << "the second time-out must not have restarted the wait";
    EXPECT_TRUE(runUntil([&] { return !masked() && network()->getChatManager()->isServerConnected(); }));
}

TEST_F(MainLoginTest, ChannelLoginsTellTheHostTheServerAndLogNoChannelUserId) {
    // A number long enough that a match in the log can hardly be anything but this id.
    const std::string uid = "7733915";
    Global::PLATFORM_ID = "vaspel";
    startRoot();
    // A channel account is named by channel and user id, here vaspel_7733915, so logging the
    // account name would give the id away as well.
    const std::string account = Global::PLATFORM_ID + "_" + uid;
    ASSERT_TRUE(enterGame(account, account, true));
    // A channel account is new on its first login: it goes on to character creation.
    ASSERT_TRUE(runUntil([this] { return mainLogin()->getStage() == MainLogin::Stage::LoggedIn; }));
    EXPECT_NE(mainLogin()->getManHuaUI(), nullptr);
    const std::vector<std::string>& calls = host.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "userSelectServer(1)"), calls.end());
    servers->stop();
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(uid), std::string::npos) << line;
}

TEST_F(MainLoginTest, ReLoginFromADialogButtonTearsEverythingDownAndALoginWorksAgain) {
    startRoot();
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    ASSERT_TRUE(runUntil(inGame));

    // The forced-logout box: its own button handler sends the player back to the login.
    struct Relogin : engine::Object {
        void onAnswer(engine::Object*) {
            // Runs inside the click of a box that the relogin itself takes down.
            if (Global::render) Global::render->reLogin(nullptr);
        }
    };
    auto* relogin = new Relogin();
    // Keeps the target of the callback alive through the teardown, whatever happens to the box.
    engine::RetainGuard keep(relogin);
    relogin->release();  // the guard holds the one reference
    // The hub, and the box and layer below, are expected to be destroyed. Weak references read
    // null afterwards and can be checked, unlike raw pointers.
    engine::WeakRef<MainDialog> hub(MainDialog::current());
    ASSERT_NE(hub.get(), nullptr);
    hub.get()->showWarningDialog(relogin, "bye", "", WarningDialog::kOkOnly, engine::callfuncO(&Relogin::onAnswer));
    engine::WeakRef<WarningDialog> box(hub.get()->getWarningDialog());
    engine::WeakRef<MainLogin> oldLayer(mainLogin());
    ASSERT_NE(box.get(), nullptr);
    SceneDriver::tapNode(box.get()->getFirstButton());
    // The player's data is gone as soon as the tap returns, while the box, the hub and the login
    // layer are checked one frame later.
    EXPECT_EQ(GlobalData::user, nullptr);
    frames(1);
    EXPECT_EQ(box.get(), nullptr) << "the box went down with the hub";
    EXPECT_EQ(hub.get(), nullptr);
    EXPECT_EQ(oldLayer.get(), nullptr);

    // The login layers are built again after RELOGIN_DELAY; the additional 0.1 seconds take the
    // clock past it.
    engine::Director::getInstance()->advance(Render::RELOGIN_DELAY + 0.1);
    ensureStartLayers();
    ASSERT_NE(mainLogin(), nullptr) << "built again";
    EXPECT_EQ(mainLogin()->getStage(), MainLogin::Stage::Waiting);
    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    EXPECT_TRUE(runUntil(inGame));
}

}  // namespace

// Every channel with its own login: the host's login call, the export that answers it, and
// whether the channel hears the chosen server.
struct ChannelRoad {
    const char* channel;
    const char* hostLogin;
    // The export through which the host reports a finished login; it takes the channel's user id
    // as text.
    void (*answer)(const char*);
    bool toldServer;
};

class ChannelLoginTest : public ShellTest, public ::testing::WithParamInterface<ChannelRoad> {};

TEST_P(ChannelLoginTest, TheChannelsUserSignsInCreatesACharacterAndReachesTheGameLayers) {
    const ChannelRoad& road = GetParam();
    Global::PLATFORM_ID = road.channel;
    // The host answers before the login screen is on stage: the answer waits for it.
    road.answer("5150");
    startRoot();
    // The host is asked to log in once, although its answer was there before the root started.
    EXPECT_EQ(host.count(road.hostLogin), 1);
    ServerLoginWnd* screen = mainLogin()->getLoginScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return screen->getServerListButton() != nullptr; }));
    // Channel, underscore and user id: vaspel_360 with 5150 gives vaspel_360_5150. The channel's
    // own underscore stays as it is.
    EXPECT_EQ(screen->getAccountName(), std::string(road.channel) + "_5150");
    EXPECT_EQ(screen->getLoginForm(), nullptr) << "a channel needs no form";

    frames(1);
    SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(runUntil([this] { return mainLogin()->getManHuaUI() != nullptr; })) << "a new channel account";
    SceneDriver::tapNode(mainLogin()->getManHuaUI()->getSkipImage());
    ASSERT_TRUE(runUntil([this] { return mainLogin()->getBodySelectUI() != nullptr; }));
    // The button is awaited separately, because the body screen can exist before its button does;
    // tapping at once could meet a null node.
    ASSERT_TRUE(runUntil([this] { return mainLogin()->getBodySelectUI()->getCreateButton() != nullptr; }));
    SceneDriver::tapNode(mainLogin()->getBodySelectUI()->getCreateButton());
    ASSERT_TRUE(runUntil(inGame)) << SceneDriver::dumpTree(SceneDriver::root());
    const std::string told = "userSelectServer(" + std::to_string(Global::CUR_SERVER_ID) + ")";
    EXPECT_EQ(host.count(told), road.toldServer ? 1 : 0);
    // Counted by the bare name as well, so that a call with a different server number would be
    // noticed. Channels that are not told must show 0 in both counts.
    EXPECT_EQ(host.count("userSelectServer"), road.toldServer ? 1 : 0);
    servers->stop();
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("5150"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ChannelLoginTest,
    ::testing::Values(ChannelRoad{"vaspel", "loginVaspel", &HostExports::vaspelLoginSuc, true},
                      ChannelRoad{"vaspel_360", "loginVaspel", &HostExports::vaspelLoginSuc, true},
                      ChannelRoad{"vaspel_91", "loginVaspel", &HostExports::vaspelLoginSuc, true},
                      ChannelRoad{"tremalin1", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"tremalin2", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"tremalin3", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"tremalin4", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"tremalin5", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"tremalin6", "loginTremalin", &HostExports::tremalinLoginSuc, false},
                      ChannelRoad{"wandoujia", "loginWandoujia", &HostExports::wandoujiaLoginSuc, false},
                      ChannelRoad{"91", "loginDjGame", &HostExports::djgameLoginSuc, false}),
    [](const ::testing::TestParamInfo<ChannelRoad>& info) {
        // Test names allow no punctuation but the underscore, so the name is reduced to letters
        // and digits: vaspel_91 becomes Channelvaspel91 and 91 becomes Channel91, which stay
        // distinct.
        std::string name;
        for (const char* c = info.param.channel; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return "Channel" + name;
    });

TEST_F(MainLoginTest, EveryGameLoginRefusalCodeFloatsAText) {
    // Mostly values outside the range 1 to 120 that is added next: a negative one, zero and large
    // ones. 6 lies in both and is simply checked twice.
    std::vector<int> codes{-1, 0, 6, 10003, 70000, 70001, 70002, 90001, 123456};
    for (int code = 1; code <= 120; ++code) codes.push_back(code);
    const std::string generic = text("tqd_134");
    // The fallback itself must not be empty, or a code without its own text would show the player
    // nothing.
    ASSERT_FALSE(generic.empty());
    for (int code : codes) {
        SCOPED_TRACE(code);
        const std::string own = ErrorStringUtil::getErrorString(code);
        EXPECT_EQ(MainLogin::refusalText(code), own.empty() ? generic : own);
    }
    // Two fixed points keep the loop honest. It takes its expectation from getErrorString, so it
    // would also pass if that gave an empty text for each code; here 13 must have its own text and
    // 9 must fall back.
    EXPECT_EQ(MainLogin::refusalText(13), text("tqd_141"));
    EXPECT_EQ(MainLogin::refusalText(9), generic) << "a code without a text of its own";
}
