#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountLoginFixture.h"
#include "core/ErrorStringUtil.h"
#include "core/LocalCacheDefine.h"
#include "core/SoundPlayer.h"
#include "core/events/LoginEvent.h"
#include "data/SysServerInfo.h"
#include "data/UserLoginData.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "engine/platform/Md5.h"
#include "net/CNetWorkManager.h"
#include "net/ReplyReader.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/PlatformRetCode.h"
#include "shell/ServerListUI.h"
#include "standin/ReplyArray.h"
#include "support/RecordingHostBridge.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using login_testing::AccountLoginTest;

/// Counts "getPlatformUserInfo", the login screen's hand-over to the game-server login.
class HandOverCounter : public engine::Object {
public:
    // Registration lasts exactly as long as the object, so a counter on a test's stack counts just
    // the hand-overs posted after its declaration. It therefore has to be declared before the
    // touch that enters the server.
    HandOverCounter() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&HandOverCounter::on),
                                                               LoginEvent::GET_PLATFORM_USERINFO);
    }
    // Without this the centre would go on listing an observer whose stack frame is gone, and a
    // later test's hand-over could call into it.
    ~HandOverCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void on(engine::Object* /*nothing*/) { ++count; }
    int count = 0;
};

// Looked up anew on each call instead of being kept, because the channel test destroys and
// rebuilds the network between its cases.
CPlatformServerManager* account() { return Global::getNetworkManager()->getPlatformManager(); }

// Takes the server list button as the mark of the signed-in state. The tests find it null before
// the login reply, after the account button is tapped and after the screen has left the stage.
bool signedIn(const ServerLoginWnd* screen) { return screen->getServerListButton() != nullptr; }

// Expectations go through the text table by id, so a change of wording does not break them, while
// a wrong choice of text does.
std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

/// The parameter texts of every request of `command` the account server received.
std::vector<std::string> paramsOf(standin::StandinServers& servers, const std::string& command) {
    std::vector<std::string> found;
    // Requests of every client connection are searched, so a login repeated on a second connection
    // counts too. Tests rely on this when they expect two logins after a reconnect.
    for (const auto& [client, request] : servers.account().loopback().requests())
        if (request.command == command) found.push_back(request.paramsJson);
    return found;
}

/// No line of the run holds any of `secrets`.
void expectNothingLogged(const std::vector<std::string>& lines, const std::vector<std::string>& secrets) {
    // A secret must not be empty: find("") matches at position 0, so each line would fail. The
    // offending line is printed with the failure.
    for (const std::string& line : lines)
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(AccountLoginTest, ARememberedAccountIsLoggedInAtOnceAndEntersItsLastServer) {
    // Stores the credentials before the screen opens, so that it finds an account to log in with
    // by itself.
    remember("wanderer", "jianghu");
    HandOverCounter handOver;
    ServerLoginWnd* screen = openScreen();
    bool formShown = false;
    // The form is sampled on every pass of the pump, not just at the end, so a form that flashes
    // up and disappears before the sign-in is caught as well.
    ASSERT_TRUE(pumpUntil([&] {
        formShown = formShown || screen->getLoginForm();
        return signedIn(screen);
    }));
    EXPECT_FALSE(formShown) << "a remembered account needs no form";
    EXPECT_TRUE(floated().empty());

    // The digest went out, never the password.
    const std::vector<std::string> logins = paramsOf(*servers, "PLT.LOGIN_PLAT");
    ASSERT_EQ(logins.size(), 1u);
    // The whole parameter text is compared, so order and types are fixed: name, password digest,
    // channel, and a flag that is false for an own account. The channel login test expects true in
    // the last place.
    EXPECT_EQ(logins[0], "[\"wanderer\",\"" + engine::Md5::hexDigest("jianghu") + "\",\"appstore\",false]");

    // Its last server is chosen.
    EXPECT_EQ(screen->getServerId(), 1);
    // The closing parenthesis is not part of the table text, so the expectation adds it after the
    // server's name.
    EXPECT_EQ(screen->getServerLabel()->getString(), text("tqd_300") + "Misty Peak)");
    EXPECT_TRUE(screen->getEnterImage()->isVisible());
    EXPECT_TRUE(screen->isEnterOn());
    EXPECT_EQ(Global::CUR_SERVER_ID, 1);
    EXPECT_EQ(Global::SERVER_HOST, "127.0.0.1");
    EXPECT_EQ(Global::SERVER_PORT, servers->gameData().port());
    EXPECT_EQ(Global::CHAT_SERVER_PORT, servers->chat().port());
    EXPECT_EQ(Global::BBSURL, "http://127.0.0.1/bbs");
    EXPECT_EQ(Global::PortraiteUploadURL, "http://127.0.0.1/portrait");
    EXPECT_TRUE(Global::platform_logined_flag);
    // Moves the director's clock past the logo's delay. The extra 0.1 keeps the check away from
    // the exact moment the logo is due.
    engine::Director::getInstance()->advance(ServerLoginWnd::kLogoDelay + 0.1);
    EXPECT_NE(engine::SceneDriver::findByType<engine::Armature>(screen), nullptr) << "the logo";
    screenshot("login_signed_in");

    // Touch to enter: the game-data connection, then the player's id on that server.
    engine::SceneDriver::tapTopLeft(320, 500);
    // Read straight after the tap, before any pumping: entering is switched off at once, so a
    // second touch cannot start a second entry while the first is under way.
    EXPECT_FALSE(screen->isEnterOn());
    EXPECT_TRUE(masked());
    ASSERT_TRUE(pumpUntil([&] { return handOver.count > 0; }));
    EXPECT_EQ(handOver.count, 1);
    ASSERT_NE(GlobalData::user, nullptr);
    EXPECT_EQ(GlobalData::user->getUserId(), 20001);
    EXPECT_TRUE(Global::getNetworkManager()->getDataManager()->isServerConnected());
    EXPECT_FALSE(account()->isServerConnected()) << "the account connection is done with";
    EXPECT_TRUE(masked()) << "the mask stays up for the game-server login";
    // Despite its name, this command asks for the player's id. Its one parameter is the id of the
    // chosen server, here 1, and its reply supplies the user id checked above.
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGOUT_PLAT"), std::vector<std::string>{"[1]"});

    // Comes last because it ends the log, so the lines cover the sign-in as well as the entry.
    // Both the password and its digest are searched for, since the digest alone is enough to form
    // a login request.
    expectNothingLogged(stopAndReadLog(), {"jianghu", engine::Md5::hexDigest("jianghu")});
}

TEST_F(AccountLoginTest, SigningInRemembersTheAccountButNeverThePasswordAsTyped) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    typeInto(screen->getLoginForm()->getFirstBox(), "wanderer");
    typeInto(screen->getLoginForm()->getSecondBox(), "jianghu");
    // One star for each typed character: "jianghu" has seven letters, so seven stars.
    EXPECT_EQ(screen->getLoginForm()->getSecondBox()->getDisplayedText(), "*******");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_EQ(screen->getLoginForm(), nullptr);

    // The settings of one account share this name as a prefix. A single value sits under the cache
    // name, a dot and the key, which is how the raw reads below are built.
    const std::string cache = Global::createCacheName("wanderer");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(Cookie::getLastLoginName(), cache);
    EXPECT_EQ(Cookie::getCachedUserName(cache), "wanderer");
    // Reads the raw store past Cookie, to see the form in which the password is really kept.
    const std::string stored = store->getStringForKey(cache + "." + LocalCacheDefine::CACHED_PASSWD);
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("jianghu"), std::string::npos);
    EXPECT_NE(stored, engine::Md5::hexDigest("jianghu"));
    // Cookie has to give back the password as it was typed, so the stored form must be reversible.
    // That is why a plain digest in the store would be wrong too.
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "jianghu");
    // 0 marks an ordinary account; the guest test expects 1 here. Both sound switches start as on
    // for an account that signs in for the first time.
    EXPECT_EQ(Cookie::getTiyanState(cache), 0);
    EXPECT_EQ(Cookie::getMusicState(cache), 1);
    EXPECT_EQ(Cookie::getYinxiaoState(cache), 1);
    EXPECT_EQ(store->getIntegerForKey(cache + "." + LocalCacheDefine::IS_AUTO_LOGIN), 1);
    EXPECT_EQ(store->getIntegerForKey(cache + "." + LocalCacheDefine::IS_CACHE_PASSWD), 1);

    // No label anywhere shows the password.
    EXPECT_EQ(engine::SceneDriver::findLabel(engine::SceneDriver::root(), "jianghu"), nullptr);
    expectNothingLogged(stopAndReadLog(), {"jianghu", engine::Md5::hexDigest("jianghu")});
}

TEST_F(AccountLoginTest, AWrongPasswordShowsItsTextAndKeepsTheForm) {
    // The account is known to the server, but the remembered password does not fit, so the
    // automatic login itself is what gets refused.
    remember("wanderer", "not-the-password");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_303")});
    // The form is back, filled with the remembered account, and nothing logs in by itself.
    ASSERT_NE(screen->getLoginForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "wanderer");
    // The flag makes the screen show the form instead of sending the remembered account again.
    // Without it the same refused login would repeat itself.
    EXPECT_TRUE(Global::relogin_flag);
    EXPECT_FALSE(signedIn(screen));
    EXPECT_FALSE(masked());
    // Gives an unwanted second login time to reach the server. The count below must still be 1
    // after the wait.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGIN_PLAT").size(), 1u);
    screenshot("login_wrong_password");

    // The right password from the same form signs in.
    screen->getLoginForm()->getSecondBox()->setText("");
    typeInto(screen->getLoginForm()->getSecondBox(), "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    expectNothingLogged(stopAndReadLog(), {"not-the-password", "jianghu"});
}

TEST_F(AccountLoginTest, AGuestLoginKeepsTheGuestNameAsItsPassword) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    EXPECT_NE(screen->getLoginForm()->getButton(AccountFormWnd::BTN_FAST), nullptr);
    screenshot("login_form_empty");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_FAST));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));

    // The guest name is not known beforehand, so it is read from the screen and then serves as the
    // expected value for the login data, the cached name and the cached password.
    const std::string guest = screen->getAccountName();
    ASSERT_FALSE(guest.empty());
    EXPECT_EQ(GlobalData::userLoginData->getAccount()->getAccountName(), guest);
    const std::string cache = Global::createCacheName(guest);
    EXPECT_EQ(Cookie::getLastLoginName(), cache);
    EXPECT_EQ(Cookie::getCachedUserName(cache), guest);
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), guest);
    // 1 marks a guest account, where an account signed in through the form gets 0.
    EXPECT_EQ(Cookie::getTiyanState(cache), 1);
    // A guest without a last server gets the newest one.
    EXPECT_EQ(screen->getServerId(), 3);
}

TEST_F(AccountLoginTest, AChannelLoginUsesTheChannelAccountAndNeverLogsTheUserId) {
    // Must exist before the screen opens, because opening on a channel calls the host's login at
    // once.
    testing_support::RecordingHostBridge host;
    Global::PLATFORM_ID = "vaspel";
    ServerLoginWnd* screen = openScreen();
    EXPECT_EQ(host.count("loginVaspel"), 1);
    EXPECT_EQ(screen->getLoginForm(), nullptr);

    // Plays the host's part and reports a successful channel login with the user's id.
    HostExports::vaspelLoginSuc("778899");
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    // The account name is the channel's name, an underscore and the user id, so "778899" becomes
    // "vaspel_778899". The same string also serves as the password, which is why its digest
    // appears in the request below.
    EXPECT_EQ(screen->getAccountName(), "vaspel_778899");
    const std::vector<std::string> logins = paramsOf(*servers, "PLT.LOGIN_PLAT");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], "[\"vaspel_778899\",\"" + engine::Md5::hexDigest("vaspel_778899") + "\",\"vaspel\",true]");
    expectNothingLogged(stopAndReadLog(), {"778899"});
}

TEST_F(AccountLoginTest, TheHostReachesOnlyTheScreenOnStage) {
    testing_support::RecordingHostBridge host;
    Global::PLATFORM_ID = "vaspel";
    ServerLoginWnd* screen = openScreen();
    // From here on there is no screen on stage, so the two host answers that follow have nobody to
    // go to.
    screen->removeFromParentAndCleanup(true);
    HostExports::vaspelLoginSuc("1");
    HostExports::vaspelLoginFail();
    pumpFor(std::chrono::milliseconds(50));
    // The one call stems from opening the screen. The failure answer must not make a removed
    // screen ask the host for another login.
    EXPECT_EQ(host.count("loginVaspel"), 1);
    EXPECT_TRUE(servers->account().loopback().requests().empty());
    EXPECT_EQ(ServerLoginWnd::current(), nullptr);
}

TEST_F(AccountLoginTest, TheAccountButtonLogsOutOfTheChannelAndRestartsTheRoad) {
    struct Case {
        const char* channel;
        const char* logout;  // "" when none
        const char* login;   // the channel's login call, "" for the own road
    };
    // The channels differ in more than their names: "vaspel_91" uses the same calls as "vaspel",
    // "vaspel_360" logs in through the host but has no logout call, and "appstore" has neither and
    // stands for the own road.
    const Case cases[] = {
        {"vaspel", "logoutVaspel", "loginVaspel"},
        {"vaspel_91", "logoutVaspel", "loginVaspel"},
        {"vaspel_360", "", "loginVaspel"},
        {"tremalin4", "logoutTremalin", "loginTremalin"},
        {"wandoujia", "logoutWandoujia", "loginWandoujia"},
        {"91", "logoutDjGame", "loginDjGame"},
        {"appstore", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        testing_support::RecordingHostBridge host;
        freshDevice(c.channel);
        Global::PLATFORM_ID = c.channel;
        // The previous case left the flag set by tapping the account button, and each case has to
        // start from the normal road.
        Global::relogin_flag = false;
        ServerLoginWnd* screen = openScreen();
        // Hands the user id straight to the screen, so every channel signs in by the same step and
        // the table needs no separate success call for each host.
        screen->onPlatformUserLogined("5");
        ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
        // Drops the login call made when the screen opened, so the counts below belong to the tap
        // alone.
        host.clear();
        tap(screen->getAccountButton());
        // The first character decides: an empty string begins with the terminating zero and
        // expects 0 calls, any name expects 1. The checks on c.login work the same way.
        EXPECT_EQ(host.count("logout"), *c.logout ? 1 : 0);
        if (*c.logout) {
            EXPECT_EQ(host.count(c.logout), 1);
        }
        EXPECT_EQ(host.count("login"), *c.login ? 1 : 0);
        // Set for channels as well as for the own road, because the player asked to change the
        // account and the remembered one must not log straight back in.
        EXPECT_TRUE(Global::relogin_flag);
        EXPECT_FALSE(signedIn(screen));
        EXPECT_EQ(screen->getAccountButton(), nullptr);
        EXPECT_FALSE(screen->getEnterImage()->isVisible());
        EXPECT_FALSE(screen->isEnterOn());
        EXPECT_EQ(screen->getServerLabel()->getString(), "");
        // The own road shows the form now instead of logging in again.
        EXPECT_EQ(screen->getLoginForm() != nullptr, !*c.login);
        // The screen goes first and the network after it, so no screen is left that refers to the
        // old network. The next case starts with new connections.
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
        Global::destroyNetwork();
        Global::initNetwork();
    }
}

TEST_F(AccountLoginTest, AFailedAccountConnectionShowsItsTextAndTheForm) {
    remember("wanderer", "jianghu");
    servers->stop();
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("GetServerListError")});
    ASSERT_NE(screen->getLoginForm(), nullptr) << "no automatic retry: the form is shown";
    // The form offers the remembered name, so after a failed connection the player does not have
    // to type it again.
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "wanderer");
    EXPECT_FALSE(masked());
}

TEST_F(AccountLoginTest, ATimedOutAutomaticLoginEndsWithTheMaskDownAndTheForm) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    // The login is out; the time-out comes before its reply is read.
    ASSERT_TRUE(pumpUntil([] { return account()->pendingCount() > 0; }));
    EXPECT_TRUE(masked());
    EXPECT_EQ(screen->getLoginForm(), nullptr);
    // Runs the time-out down in ticks instead of waiting for it in real time.
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_FALSE(masked());
    EXPECT_EQ(floated(), std::vector<std::string>{text("AccountServerTimeout")});
    ASSERT_NE(screen->getLoginForm(), nullptr);
    // The late reply finds no caller.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(signedIn(screen));
}

TEST_F(AccountLoginTest, EnteringFailuresNeverLeaveTheMaskUp) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));

    // The game server does not answer the connection.
    servers->gameData().stop();
    engine::SceneDriver::tapTopLeft(320, 500);
    EXPECT_TRUE(masked());
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_81")});
    EXPECT_FALSE(masked());
    EXPECT_FALSE(screen->isEnterOn()) << "the player picks a server again";
    ASSERT_NE(screen->getServerListButton(), nullptr);

    // The player id request times out.
    clearFloated();
    ASSERT_TRUE(servers->gameData().start());
    // The failed connection switched entering off, so a server has to be chosen again before a
    // touch can count.
    screen->setLoginServer(GlobalData::userLoginData->getServerInfoById(1));
    Global::SERVER_PORT = servers->gameData().port();
    engine::SceneDriver::tapTopLeft(320, 500);
    // A pending request on the account side means the step after the game-data connection has been
    // reached: the player id is asked of the account server.
    ASSERT_TRUE(pumpUntil([] { return account()->pendingCount() > 0; }));
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_FALSE(masked());
    EXPECT_EQ(floated(), std::vector<std::string>{text("AccountServerTimeout")});
    // Here the choice survives, unlike after the failed connection above, where the player has to
    // choose a server again.
    EXPECT_TRUE(screen->isEnterOn()) << "the chosen server may be touched again";
}

TEST_F(AccountLoginTest, TheServerListChoosesTheServerWithoutEnteringIt) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    tap(screen->getServerListButton());
    ASSERT_NE(screen->getServerList(), nullptr);
    screenshot("server_list");

    // The newest servers' entries stand outside any scroll list: tap Jade River's picture.
    engine::Node* newest = static_cast<ServerListUI*>(screen->getServerList())->getNewestBox();
    ASSERT_NE(newest, nullptr);
    // Searches by server id instead of by position, so the test does not depend on the order in
    // which the entries are laid out.
    engine::Node* entry = engine::SceneDriver::find(newest, [](engine::Node* node) {
        auto* item = engine::as<ServerItem>(node);
        return item && item->getServerId() == 3;
    });
    ASSERT_NE(entry, nullptr);
    // The tap goes to the picture inside the entry, as that is the part the player touches.
    tap(engine::SceneDriver::findByType<WQImage>(entry));
    EXPECT_EQ(screen->getServerList(), nullptr);
    EXPECT_EQ(screen->getServerId(), 3);
    EXPECT_EQ(screen->getServerLabel()->getString(), text("tqd_300") + "Jade River)");
    // The tap that chose the server does not also enter it.
    EXPECT_TRUE(screen->isEnterOn());
    EXPECT_FALSE(masked());
    // An entry started by the same tap would connect a little later, not at once, so the
    // connection is checked after a short wait.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_FALSE(Global::getNetworkManager()->getDataManager()->isServerConnected());

    // Back without choosing keeps the choice.
    tap(screen->getServerListButton());
    tap(static_cast<ServerListUI*>(screen->getServerList())->getBackButton());
    EXPECT_EQ(screen->getServerList(), nullptr);
    EXPECT_EQ(screen->getServerId(), 3);
    EXPECT_TRUE(screen->isEnterOn());
}

TEST_F(AccountLoginTest, AServerThatRefusesEntryOnlyShowsItsMessage) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    // Makes sure server 2 is in the list before it is chosen by id. Otherwise a missing server
    // could look like a refused one.
    engine::WeakRef<SysServerInfo> ironGate = GlobalData::userLoginData->getServerInfoById(2);
    ASSERT_NE(ironGate.get(), nullptr);
    // Posts the same selection event that the screen listens to, with the server's id as the one
    // element of its array, so the list need not be opened.
    engine::NotificationCenter::getInstance()->postHandingReferences(
        LoginEvent::SERVER_SELECTED,
        LoginEvent::create(LoginEvent::SERVER_SELECTED, engine::Array::createWith({engine::Integer::create(2)})));
    EXPECT_EQ(screen->getServerId(), 2);
    engine::SceneDriver::tapTopLeft(320, 500);
    // Checked right after the tap without any pumping, so the message must come from data the
    // screen already holds and not from a reply.
    EXPECT_EQ(floated(), std::vector<std::string>{"Iron Gate is full. Please choose another server."});
    EXPECT_FALSE(masked());
    EXPECT_TRUE(screen->isEnterOn());
    EXPECT_FALSE(Global::getNetworkManager()->getDataManager()->isServerConnected());
}

TEST_F(AccountLoginTest, ARefusedPlayerIdShowsItsTextAndSignsInAgain) {
    servers->account().setCommand("PLT.LOGOUT_PLAT",
                                  [](const standin::CommandServer::Call&) { return std::string("[3]"); });
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    engine::SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{ErrorStringUtil::getErrorString(3)});
    // Entering becomes possible again just when the repeated login has succeeded, so this waits
    // for the second sign-in without counting requests.
    ASSERT_TRUE(pumpUntil([&] { return screen->isEnterOn(); }));
    EXPECT_FALSE(masked());
    // One login from opening the screen and one after the refusal.
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGIN_PLAT").size(), 2u);
}

TEST_F(AccountLoginTest, ServerMessagesAndShortRepliesAreShownWithoutReadingPastTheEnd) {
    struct Case {
        const char* reply;
        std::string shown;  // "" for nothing
    };
    // Code 18 may carry its own text. Where that text is missing, or is a number as in "[18,7]",
    // the generic text tqd_134 is shown. An empty array or a reply that is no array has no code at
    // all and ends with the same generic text.
    const Case cases[] = {
        {"[18,\"The hall is closed for the night.\"]", "The hall is closed for the night."},
        {"[18]", text("tqd_134")},
        {"[18,7]", text("tqd_134")},
        {"[1]", text("tqd_301")},
        {"[4]", text("tqd_303")},
        {"[13]", text("AccountUnknownName")},
        {"[]", text("tqd_134")},
        {"\"not an array\"", text("tqd_134")},
        // A success without usable account data is malformed: nothing is kept.
        {"[0]", text("tqd_134")},
        {"[0,\"x\"]", text("tqd_134")},
        {"[0,null,null,null,null]", text("tqd_134")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::string reply = c.reply;
        // The text is captured by value, because the handler stays installed after this pass of
        // the loop and its local string are gone.
        servers->account().setCommand("PLT.LOGIN_PLAT", [reply](const standin::CommandServer::Call&) { return reply; });
        clearFloated();
        // A refused login sets the flag, and the next case would then show the form without
        // sending anything.
        Global::relogin_flag = false;
        remember("wanderer", "jianghu");
        ServerLoginWnd* screen = openScreen();
        // The form stands for the end of the automatic login here: it is absent while the request
        // is out and comes back when the reply is rejected.
        ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
        EXPECT_EQ(floated(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        EXPECT_FALSE(signedIn(screen));
        EXPECT_FALSE(masked());
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}

TEST_F(AccountLoginTest, AnAccountWithoutServersChoosesNone) {
    // A well-formed success whose server lists are all empty. The account data is usable, so the
    // player counts as signed in although there is nothing to enter.
    servers->account().setCommand("PLT.LOGIN_PLAT", [](const standin::CommandServer::Call&) {
        return std::string("[0,[10001,\"wanderer\",\"\",\"\",1,0],[],[],[]]");
    });
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("GetServerListError")});
    // 0 stands for no chosen server, so the touch further down has nothing to enter and must not
    // raise the mask.
    EXPECT_EQ(screen->getServerId(), 0);
    EXPECT_FALSE(screen->isEnterOn());
    EXPECT_FALSE(screen->getEnterImage()->isVisible());
    engine::SceneDriver::tapTopLeft(320, 500);
    EXPECT_FALSE(masked());
}

TEST_F(AccountLoginTest, TheLogoIsStaticForSomeChannelsAndAnimatedForTheOthers) {
    struct Case {
        const char* channel;
        bool staticLogo;
    };
    // The choice goes by the single channel and not by a shared name part: "tremalin6" has the
    // static logo and "tremalin7" the animated one.
    const Case cases[] = {{"appstore", false},  {"UC", false},       {"vaspel", true},
                          {"vaspel_360", true}, {"tremalin6", true}, {"tremalin7", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        Global::PLATFORM_ID = c.channel;
        ServerLoginWnd* screen = openScreen();
        EXPECT_EQ(engine::SceneDriver::findByType<engine::Armature>(screen), nullptr) << "not before 0.2 s";
        engine::Director::getInstance()->advance(ServerLoginWnd::kLogoDelay + 0.05);
        auto* armature = engine::SceneDriver::findByType<engine::Armature>(screen);
        EXPECT_EQ(armature != nullptr, !c.staticLogo);
        // The static logo carries no name to search for, so it is recognised by its place at 0,0
        // and its width of 360. Together with the check above, each channel must show exactly one
        // of the two logos.
        const bool hasStatic = engine::SceneDriver::find(screen, [](engine::Node* node) {
            auto* image = engine::as<WQImage>(node);
            return image && image->getxas3() == 0.0f && image->getyas3() == 0.0f && image->getwidth() == 360.0f;
        });
        EXPECT_EQ(hasStatic, c.staticLogo);
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}

TEST_F(AccountLoginTest, TheRememberedAccountsSoundSwitchesApplyAtOnce) {
    remember("wanderer", "jianghu");
    const std::string cache = Global::createCacheName("wanderer");
    // The two switches get different values, so a mix-up between music and yinxiao would show.
    Cookie::setMusicState(cache, 0);
    Cookie::setYinxiaoState(cache, 1);
    // Nothing is pumped afterwards: the switches have to apply while the screen opens, before any
    // reply from the account server.
    openScreen();
    EXPECT_FALSE(SoundPlayer::music);
    EXPECT_TRUE(SoundPlayer::yinxiao);
}

TEST_F(AccountLoginTest, LeavingTheStageTearsTheScreenDown) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    pumpFor(std::chrono::milliseconds(300));  // the logo comes after 0.2 s
    // Keeps the object alive after it leaves its parent, so the checks below can still read its
    // members.
    engine::RetainGuard keep(screen);
    screen->removeFromParentAndCleanup(true);
    EXPECT_EQ(screen->getServerListButton(), nullptr);
    EXPECT_EQ(screen->getAccountButton(), nullptr);
    // The logo's animation data is given up together with the screen. The wait above makes sure it
    // had been asked for before the removal.
    EXPECT_FALSE(engine::ArmatureDataManager::getInstance()->isExportLoaded("animate/logonew.ExportJson"));
    // A server chosen elsewhere no longer reaches it.
    engine::NotificationCenter::getInstance()->postHandingReferences(
        LoginEvent::SERVER_SELECTED,
        LoginEvent::create(LoginEvent::SERVER_SELECTED, engine::Array::createWith({engine::Integer::create(3)})));
    // Still the account's last server, chosen at sign-in. A screen that went on listening would
    // now say 3.
    EXPECT_EQ(screen->getServerId(), 1);
}

}  // namespace

// --- refusals, the typed name, the account connection ---

TEST_F(AccountLoginTest, EveryRefusalCodeFloatsItsTextAndAnUnknownOneTheGenericText) {
    // Pairs each refusal code with its text id. The last rows cover codes without an entry: below,
    // just above and far above the known range, they all give the generic text.
    const std::pair<int, const char*> expected[] = {
        {1, "tqd_301"},
        {2, "AccountSocketError"},
        {3, "AccountBadRequest"},
        {4, "tqd_303"},
        {5, "tqd_305"},
        {6, "tqd_308"},
        {7, "tqd_310"},
        {8, "tqd_309"},
        {9, "AccountNotSignedIn"},
        {10, "AccountSignedInElsewhere"},
        {11, "AccountCharacterFailed"},
        {12, "AccountRegistrationClosed"},
        {13, "AccountUnknownName"},
        {14, "tqd_311"},
        {15, "tqd_312"},
        {16, "tqd_313"},
        {17, "tqd_315"},
        {18, "tqd_134"},  // without its own text
        {19, "tqd_134"},
        {-1, "tqd_134"},
        {1000, "tqd_134"},
    };
    for (const auto& [code, id] : expected) {
        SCOPED_TRACE(code);
        const std::string shown = text(id);
        // Two missing texts would compare as equal, so the table entry itself is checked first.
        EXPECT_FALSE(shown.empty()) << id << " is in the text table";
        // The reply is built by hand and read directly, so the whole table runs without a screen
        // or a server.
        const ReplyReader reply(engine::Array::createWith({engine::Integer::create(code)}), "PLT.LOGIN_PLAT");
        EXPECT_EQ(PlatformRetCode::refusalText(reply), shown);
    }
    // With a string in second place, the server's own words win over the generic text that a bare
    // 18 gives.
    const ReplyReader own(engine::Array::createWith({engine::Integer::create(18), engine::String::create("Closed.")}),
                          "PLT.LOGIN_PLAT");
    EXPECT_EQ(PlatformRetCode::refusalText(own), "Closed.");
}

TEST_F(AccountLoginTest, ARefusedLoginKeepsTheTypedNameAndEmptiesOnlyThePassword) {
    remember("wanderer", "jianghu");
    Global::relogin_flag = true;  // the form, filled with the remembered account
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    struct Case {
        const char* name;
        const char* password;
        const char* textId;
    };
    // The cases run on one open screen, so the second also proves that the form left by a refusal
    // can be used again at once.
    const Case cases[] = {{"nobody77", "secret", "AccountUnknownName"}, {"wanderer", "wrong", "tqd_303"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearFloated();
        fill(screen->getLoginForm(), c.name, c.password);
        tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
        ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
        EXPECT_EQ(floated(), std::vector<std::string>{text(c.textId)});
        PlatformLoginWnd* form = screen->getLoginForm();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->getFirstBox()->getText(), c.name);
        EXPECT_EQ(form->getSecondBox()->getText(), "");
        EXPECT_TRUE(form->getButton(AccountFormWnd::BTN_LOGIN)->getEnable());
        EXPECT_FALSE(masked());
    }
    // The last login name still leads to the account remembered at the start, so neither refused
    // name has replaced it.
    EXPECT_EQ(Cookie::getCachedUserName(Cookie::getLastLoginName()), "wanderer") << "nothing new remembered";
}

TEST_F(AccountLoginTest, ASuccessWithoutUsableAccountDataKeepsNothing) {
    // The last reply does have an account array, but with one element it is too short to be used.
    // A success code alone must not count as a sign-in.
    for (const char* reply : {"[0]", "[0,\"x\"]", "[0,null,null,null,null]", "[0,[5],[]]"}) {
        SCOPED_TRACE(reply);
        const std::string answer = reply;
        servers->account().setCommand("PLT.LOGIN_PLAT",
                                      [answer](const standin::CommandServer::Call&) { return answer; });
        clearFloated();
        // Goes straight to the form, so the credentials come from typing and nothing is remembered
        // beforehand. That is what makes the empty last login name below meaningful.
        Global::relogin_flag = true;
        ServerLoginWnd* screen = openScreen();
        ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
        fill(screen->getLoginForm(), "wanderer", "jianghu");
        tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
        ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
        EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_134")});
        EXPECT_FALSE(signedIn(screen));
        EXPECT_FALSE(Global::platform_logined_flag);
        EXPECT_EQ(GlobalData::userLoginData, nullptr);
        EXPECT_EQ(Cookie::getLastLoginName(), "") << "the credentials are not remembered";
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}

TEST_F(AccountLoginTest, AStoppedAccountServerCostsOneFailedTapAndTheNextTapSignsIn) {
    servers->account().stop();
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    // Read before any pumping, while the connection attempt is still open. The disabled button
    // next to it keeps a second tap from starting another login.
    EXPECT_TRUE(masked()) << "the ring while connecting";
    EXPECT_FALSE(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN)->getEnable());
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("GetServerListError")});
    EXPECT_FALSE(masked());
    ASSERT_NE(screen->getLoginForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "wanderer");

    ASSERT_TRUE(servers->account().start());
    Global::PLATFORM_SERVER_PORT = servers->account().port();
    clearFloated();
    // Fills in both boxes again, so the second login does not depend on what the failed one left
    // in the form.
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_TRUE(floated().empty());
    EXPECT_FALSE(masked());
}

TEST_F(AccountLoginTest, TheAccountServerClosingAfterTheSignInStillLetsTheTouchEnter) {
    remember("wanderer", "jianghu");
    HandOverCounter handOver;
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    // The server side ends the connection while no request is out, so there is no caller to tell
    // about it.
    servers->account().loopback().closeClient(servers->account().loopback().lastClient());
    ASSERT_TRUE(pumpUntil([] { return !account()->isServerConnected(); })) << "the loss is noticed";
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(floated().empty()) << "a loss while nothing is asked costs nothing";

    engine::SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(pumpUntil([&] { return handOver.count > 0; }));
    ASSERT_NE(GlobalData::user, nullptr);
    EXPECT_EQ(GlobalData::user->getUserId(), 20001);
    // The touch finds the account connection gone, so the account has to sign in again before the
    // player id can be asked for. That makes two logins, but still just one player id request.
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGIN_PLAT").size(), 2u) << "signed in again on a new connection";
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGOUT_PLAT"), std::vector<std::string>{"[1]"});
    // The second sign-in must not replace the chosen server or make the player choose again.
    EXPECT_EQ(screen->getServerId(), 1);
}

TEST_F(AccountLoginTest, AConnectionClosedAfterARefusalIsOpenedAgainByTheNextLogin) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    fill(screen->getLoginForm(), "wanderer", "wrong");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    // The refusal has already been handled, so the closing concerns the idle connection and not a
    // login in progress.
    servers->account().loopback().closeClient(servers->account().loopback().lastClient());
    ASSERT_TRUE(pumpUntil([] { return !account()->isServerConnected(); }));

    clearFloated();
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_TRUE(floated().empty());
    // Two accepted connections in total: the one that was refused and closed, and the one opened
    // by the second login.
    EXPECT_TRUE(servers->account().loopback().waitForClients(2, std::chrono::seconds(5)));
}

TEST_F(AccountLoginTest, AConnectionClosedInTheMiddleOfAReplySaysSoAndTheNextLoginSignsIn) {
    standin::LoopbackServer* loopback = &servers->account().loopback();
    servers->account().setCommand("PLT.LOGIN_PLAT", [loopback](const standin::CommandServer::Call& call) {
        // The head of a frame promising 64 bytes, then the end of the connection.
        loopback->sendRaw(call.client, std::string("\x00\x00\x00\x40\x00\x00\x01\x00\x78", 9));
        loopback->closeClient(call.client);
        // The handler has to return some reply, but the connection is closed by then. The client
        // sees the broken frame and not this success.
        return std::string("[0]");
    });
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("GetServerListError")});
    EXPECT_FALSE(masked());
    // No request may be left as outstanding, or the screen would still be waiting for a reply that
    // can no longer come.
    EXPECT_TRUE(screen->getRequestOut().empty());
    ASSERT_NE(screen->getLoginForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "wanderer");

    startServers();  // the stand-in's own answer again
    clearFloated();
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
}

TEST_F(AccountLoginTest, TheReconnectAfterALostGameConnectionReopensTheAccountConnection) {
    remember("wanderer", "jianghu");
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_TRUE(account()->isReconnectEligible()) << "the login screen registered the account handlers";
    // The reconnect is judged by the growth of this number, so it does not matter how many
    // connections the sign-in took.
    const int before = servers->account().loopback().acceptedCount();
    // Calls the handler for a lost game connection directly, so no game-data connection has to be
    // opened and broken first. The account connection is dropped in the same call, as the next
    // check shows.
    Global::getNetworkManager()->onDataServerDisconnected(nullptr);
    EXPECT_FALSE(account()->isServerConnected());
    // One tick more than the wait, so the reconnect is certainly due.
    tick(CNetWorkManager::RECONNECT_WAIT_TICKS + 1);
    ASSERT_TRUE(pumpUntil([] { return account()->isServerConnected(); }));
    EXPECT_TRUE(servers->account().loopback().waitForClients(before + 1, std::chrono::seconds(5)));
}

TEST_F(AccountLoginTest, ADoubleClickOnLoginSendsOneLoginAndDoesNotEnter) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    fill(screen->getLoginForm(), "wanderer", "jianghu");
    WQButton* login = screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN);
    // Taken before the first tap, because the form and its button go away with the sign-in while
    // the second click still needs the position.
    const engine::Point at = engine::SceneDriver::centreOf(login);
    tap(login);
    EXPECT_FALSE(login->getEnable()) << "waiting for its reply";
    // The second click's press comes while the first login is out, its release after.
    const int second = engine::SceneDriver::beginTouch(at);
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_TRUE(screen->isEnterOn());
    engine::SceneDriver::endTouch(second, at);
    EXPECT_TRUE(screen->isEnterOn()) << "a touch begun before the screen appeared does not enter";
    EXPECT_FALSE(masked());
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGIN_PLAT").size(), 1u);
    EXPECT_TRUE(paramsOf(*servers, "PLT.LOGOUT_PLAT").empty());

    // A quick reply: the whole second click lands on the signed-in screen.
    engine::SceneDriver::tapTopLeft(320, 500);
    EXPECT_TRUE(screen->isEnterOn()) << "the second click of a double click does not enter";
    EXPECT_FALSE(masked());

    // Steps past the double-click time, after which the same tap in the same place is a wish to
    // enter.
    engine::Director::getInstance()->advance(ServerLoginWnd::kDoubleClickSeconds + 0.1);
    engine::SceneDriver::tapTopLeft(320, 500);
    EXPECT_FALSE(screen->isEnterOn()) << "a touch of its own enters";
}

TEST_F(AccountLoginTest, APlayerIdReplyWithoutAUsablePlayerIdSendsNoGameLogin) {
    remember("wanderer", "jianghu");
    // Declared outside the loop, so a hand-over in any case would keep the count above 0 for all
    // cases after it.
    HandOverCounter handOver;
    // Besides a missing, textual or null id, a plain 0 is refused too: it is a number, but no
    // usable player id.
    for (const char* reply : {"[0]", "[0,\"seven\"]", "[0,null]", "[0,0]"}) {
        SCOPED_TRACE(reply);
        const std::string answer = reply;
        servers->account().setCommand("PLT.LOGOUT_PLAT",
                                      [answer](const standin::CommandServer::Call&) { return answer; });
        clearFloated();
        Global::relogin_flag = false;
        ServerLoginWnd* screen = openScreen();
        ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
        engine::SceneDriver::tapTopLeft(320, 500);
        // The login road starts again: the remembered account signs in once more.
        ASSERT_TRUE(pumpUntil([&] { return !floated().empty() && !masked() && account()->pendingCount() == 0; }));
        EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_134")});
        EXPECT_EQ(handOver.count, 0) << "no game login follows";
        // Either no user object at all or one with id 0 is accepted, as both mean that no player
        // was taken from the reply.
        EXPECT_EQ(GlobalData::user ? GlobalData::user->getUserId() : 0, 0);
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}
