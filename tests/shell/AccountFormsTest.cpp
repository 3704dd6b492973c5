#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccountLoginFixture.h"
#include "core/events/LoginEvent.h"
#include "data/UserLoginData.h"
#include "data/UserServerInfo.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Md5.h"
#include "shell/PlatformBindWnd.h"
#include "shell/PlatformChangePwdWnd.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/PlatformRegWnd.h"

namespace {

using login_testing::AccountLoginTest;

// Takes the presence of the server list button as the sign of a finished sign-in, so waiting on it
// also covers the delivery of the server's replies.
bool signedIn(const ServerLoginWnd* screen) { return screen->getServerListButton() != nullptr; }

// Expected messages are looked up by id instead of being written out, so a change of wording in
// the language table does not break the tests.
std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

// Filters the account server's request log by command and keeps its order, so back() is the latest
// such request. The log covers the time since the servers started: a test with several cases has
// to count from where the last case ended.
std::vector<std::string> paramsOf(standin::StandinServers& servers, const std::string& command) {
    std::vector<std::string> found;
    for (const auto& [client, request] : servers.account().loopback().requests())
        if (request.command == command) found.push_back(request.paramsJson);
    return found;
}

// The server records a request before the client has handled the answer. Waiting for the count in
// the log alone would let a test go on too early; no pending request means that the answer has
// been dealt with too.
bool accountIdle() { return Global::getNetworkManager()->getPlatformManager()->pendingCount() == 0; }

// --- the login form ---

TEST_F(AccountLoginTest, TheLoginFormOffersTheDoorsOfTheRememberedAccount) {
    // The two button lists of a case together name the same four optional buttons, so each button
    // is checked as either present or missing. The login button belongs to every case and is
    // checked apart from them.
    struct Case {
        const char* remembered;  // "" for none
        int guest;
        std::vector<std::string> buttons;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"",
         0,
         {AccountFormWnd::BTN_REGISTER, AccountFormWnd::BTN_FAST},
         {AccountFormWnd::BTN_CHANGE_PASSWORD, AccountFormWnd::BTN_BIND}},
        {"wanderer",
         0,
         {AccountFormWnd::BTN_REGISTER, AccountFormWnd::BTN_CHANGE_PASSWORD},
         {AccountFormWnd::BTN_FAST, AccountFormWnd::BTN_BIND}},
        {"guest10003",
         1,
         {AccountFormWnd::BTN_BIND},
         {AccountFormWnd::BTN_REGISTER, AccountFormWnd::BTN_FAST, AccountFormWnd::BTN_CHANGE_PASSWORD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        // Each case starts from an empty settings folder, or the account of the case before would
        // still be remembered. This has to come before remember(), which writes into the new
        // store.
        freshDevice(c.remembered);
        if (*c.remembered) remember(c.remembered, "secret-word", c.guest);
        Global::relogin_flag = true;  // the form, not an automatic login
        ServerLoginWnd* screen = openScreen();
        // No pump is needed here: with the relogin flag set, the form is there as soon as the
        // screen has opened.
        PlatformLoginWnd* form = screen->getLoginForm();
        ASSERT_NE(form, nullptr);
        EXPECT_NE(form->getButton(AccountFormWnd::BTN_LOGIN), nullptr);
        for (const std::string& name : c.buttons) EXPECT_NE(form->getButton(name), nullptr) << name;
        for (const std::string& name : c.absent) EXPECT_EQ(form->getButton(name), nullptr) << name;
        EXPECT_EQ(form->getFirstBox()->getText(), c.remembered);
        EXPECT_EQ(form->getSecondBox()->getText(), *c.remembered ? "secret-word" : "");
        // The password box shows one star for each character, 11 for "secret-word", while
        // getText() still gives the real text. An empty box shows its prompt instead.
        EXPECT_EQ(form->getSecondBox()->getDisplayedText(),
                  *c.remembered ? "***********" : text("InputPasswordDefault"));
        if (c.guest) screenshot("login_form_guest");
        if (*c.remembered && !c.guest) screenshot("login_form_remembered");
        // Takes the screen down and lets the pending releases run, so the next case builds its
        // form from its own remembered account.
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
    // Opening the form sends nothing, even where a name and password are stored.
    EXPECT_TRUE(servers->account().loopback().requests().empty());
}

TEST_F(AccountLoginTest, TheLoginButtonWantsANameAndAPassword) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    PlatformLoginWnd* form = screen->getLoginForm();
    tap(form->getButton(AccountFormWnd::BTN_LOGIN));
    fill(form, "wanderer", "");
    tap(form->getButton(AccountFormWnd::BTN_LOGIN));
    // Nothing clears the messages between the two taps, so both are here, oldest first: the
    // missing name from the empty form, then the missing password once a name is typed.
    EXPECT_EQ(floated(), (std::vector<std::string>{text("tqd_286"), text("tqd_287")}));
    // A request sent by mistake needs time to reach the server's log. Without this wait the empty
    // list below would prove nothing.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(paramsOf(*servers, "PLT.LOGIN_PLAT").empty());
}

// --- registration ---

TEST_F(AccountLoginTest, ANewUserRegistersAndEntersTheGame) {
    // Counts the notifications that hand over the platform user. It registers before the screen
    // opens, so none is missed, and unregisters in its destructor because it lives on the stack
    // and must not be called after the test body ends.
    struct HandOver : engine::Object {
        HandOver() {
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&HandOver::on),
                                                                   LoginEvent::GET_PLATFORM_USERINFO);
        }
        ~HandOver() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
        void on(engine::Object*) { ++count; }
        int count = 0;
    } handOver;

    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_REGISTER));
    ASSERT_NE(screen->getRegForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm(), nullptr);
    fill(screen->getRegForm(), "traveller1", "long-road-9");
    screenshot("register_form");
    tap(screen->getRegForm()->getButton(AccountFormWnd::BTN_OK));
    // The name is the last login from the moment it is sent.
    EXPECT_EQ(Cookie::getLastLoginName(), Global::createCacheName("traveller1"));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_EQ(screen->getRegForm(), nullptr);
    // Exactly one request went out, and it carries the MD5 digest of the password. The password
    // change and the bind send theirs as typed.
    EXPECT_EQ(paramsOf(*servers, "PLT.REG_PLAT"),
              std::vector<std::string>{"[\"traveller1\",\"" + engine::Md5::hexDigest("long-road-9") +
                                       "\",\"appstore\",false]"});
    const std::string cache = Global::createCacheName("traveller1");
    EXPECT_EQ(Cookie::getCachedUserName(cache), "traveller1");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "long-road-9");
    // Cookie gives the password back as typed, but the raw settings value behind it must not
    // contain it in readable form.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(cache + ".cachedPasswd").find("long-road-9"),
              std::string::npos);
    EXPECT_EQ(screen->getServerId(), 3) << "a new account starts on the newest server";

    // The tap leaves the signed-in screen for the game. GlobalData::user is looked at after the
    // hand-over has been counted, not straight after the tap.
    engine::SceneDriver::tapTopLeft(320, 500);
    ASSERT_TRUE(pumpUntil([&] { return handOver.count > 0; }));
    ASSERT_NE(GlobalData::user, nullptr);
    EXPECT_GT(GlobalData::user->getUserId(), 0);

    // The digest is searched for as well as the password, because it is what the client sends to
    // sign in.
    for (const std::string& line : stopAndReadLog()) {
        EXPECT_EQ(line.find("long-road-9"), std::string::npos) << line;
        EXPECT_EQ(line.find(engine::Md5::hexDigest("long-road-9")), std::string::npos) << line;
    }
}

TEST_F(AccountLoginTest, RegistrationChecksItsBoxesInOrder) {
    struct Case {
        const char* name;
        const char* password;
        const char* refusal;  // "" when the registration goes out
    };
    // The cases follow the order of the checks: name missing, password missing, name too short,
    // name made of digits alone. With both boxes empty the name is reported, so it is checked
    // first. Length counts bytes: "abcde" with 5 and one 3-byte character are refused, two such
    // characters make 6 and pass. "123456" is long enough but all digits; one letter, as in
    // "12345a", is enough to pass.
    const Case cases[] = {
        {"", "", "tqd_286"},
        {"", "pw1234", "tqd_286"},
        {"abcdef", "", "tqd_287"},
        {"abcde", "pw1234", "tqd_294"},         // 5 bytes
        {"\xe6\xb1\x9f", "pw1234", "tqd_294"},  // one 3-byte character
        {"123456", "pw1234", "tqd_295"},
        {"12345a", "pw1234", ""},
        {"abcdef", "pw1234", ""},
        {"\xe6\xb1\x9f\xe6\xb9\x96", "pw1234", ""},  // two 3-byte characters: 6 bytes
    };
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password);
        clearFloated();
        // Cleared for each case, so that a name found afterwards was put there by this case, and a
        // refused form can be shown to have left it alone.
        Cookie::setLastLoginName("");
        screen->showOwnRegWnd();
        fill(screen->getRegForm(), c.name, c.password);
        tap(screen->getRegForm()->getButton(AccountFormWnd::BTN_OK));
        if (*c.refusal) {
            EXPECT_EQ(floated(), std::vector<std::string>{text(c.refusal)});
            EXPECT_EQ(Cookie::getLastLoginName(), "");
        } else {
            // Looked at before any pump, so this speaks for the form's own checks and not for the
            // server's answer.
            EXPECT_TRUE(floated().empty());
            EXPECT_EQ(Cookie::getLastLoginName(), Global::createCacheName(c.name));
            ++sent;
            // One screen and one log serve every case, so the expected count grows with each
            // accepted name: 1 after "12345a", 2 after "abcdef", 3 after the last. Waiting for the
            // idle state as well keeps a late answer from landing in the next case.
            ASSERT_TRUE(pumpUntil([&] {
                return paramsOf(*servers, "PLT.REG_PLAT").size() == static_cast<std::size_t>(sent) && accountIdle();
            }));
        }
    }
    // The last request is the one with the two-character name, whose UTF-8 bytes go out as they
    // are, without escapes.
    EXPECT_EQ(paramsOf(*servers, "PLT.REG_PLAT").back(),
              "[\"\xe6\xb1\x9f\xe6\xb9\x96\",\"" + engine::Md5::hexDigest("pw1234") + "\",\"appstore\",false]");
}

TEST_F(AccountLoginTest, RegistrationRefusalsKeepTheRegisterForm) {
    struct Case {
        const char* name;
        const char* reply;  // scripted answer, "" for the stand-in's own
        std::string shown;
    };
    const Case cases[] = {
        {"wanderer", "", text("tqd_311")},
        {"newname77", "[18,\"Registration is closed today.\"]", "Registration is closed today."},
        {"newname78", "[18]", text("tqd_134")},  // every refusal says something
        {"newname79", "[6]", text("tqd_308")},
        {"newname80", "[4]", text("tqd_303")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.reply) {
            // The handler stays with the server after this turn of the loop, so it holds its own
            // copy of the reply.
            const std::string reply = c.reply;
            servers->account().setCommand("PLT.REG_PLAT",
                                          [reply](const standin::CommandServer::Call&) { return reply; });
        }
        clearFloated();
        ServerLoginWnd* screen = openScreen();
        ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
        tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_REGISTER));
        PlatformRegWnd* form = screen->getRegForm();
        fill(form, c.name, "jianghu");
        // The servers run on from case to case, so the wait below looks for one request more than
        // before the tap, not for a fixed number.
        const std::size_t before = paramsOf(*servers, "PLT.REG_PLAT").size();
        tap(form->getButton(AccountFormWnd::BTN_OK));
        ASSERT_TRUE(pumpUntil([&] { return paramsOf(*servers, "PLT.REG_PLAT").size() > before && accountIdle(); }));
        EXPECT_EQ(floated(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        EXPECT_EQ(screen->getRegForm(), form) << "the same form stays, with what was typed";
        EXPECT_EQ(form->getFirstBox()->getText(), c.name);
        EXPECT_FALSE(signedIn(screen));
        // The mask has to be down again after the refusal, or the form that stays could not be
        // used for another try.
        EXPECT_FALSE(masked());
        if (c.shown == text("tqd_311")) screenshot("register_name_taken");
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}

// --- password change ---

TEST_F(AccountLoginTest, APasswordChangeSendsBothPasswordsAsTypedAndRemembersTheNewOne) {
    // Stored before the screen opens: the change button is offered for a remembered account that
    // is not a guest.
    remember("wanderer", "jianghu");
    Global::relogin_flag = true;
    ServerLoginWnd* screen = openScreen();
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_CHANGE_PASSWORD));
    PlatformChangePwdWnd* form = screen->getChangePwdForm();
    ASSERT_NE(form, nullptr);
    // Both boxes hold passwords here, the old one and then the new one. In the login form the
    // first box is the name.
    EXPECT_EQ(form->getFirstBox()->getInputFlag(), engine::EditBoxInputFlag::Password);
    EXPECT_EQ(form->getSecondBox()->getInputFlag(), engine::EditBoxInputFlag::Password);

    tap(form->getButton(AccountFormWnd::BTN_OK));
    fill(form, "jianghu", "");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    // Both refusals are still on the hub: the old password missing, then the new one missing.
    EXPECT_EQ(floated(), (std::vector<std::string>{text("tqd_290"), text("tqd_291")}));
    fill(form, "jianghu", "new-road-7");
    screenshot("password_form");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    // A single request shows that the two refused taps sent nothing. The account name comes from
    // the remembered login, as the form has no box for it.
    EXPECT_EQ(paramsOf(*servers, "PLT.CHANGEPSD"),
              std::vector<std::string>{"[\"wanderer\",\"jianghu\",\"new-road-7\",\"appstore\"]"});
    const std::string cache = Global::createCacheName("wanderer");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "new-road-7");
    // The login form that returns is already filled with the new password, so the tap below signs
    // in without typing.
    EXPECT_EQ(screen->getLoginForm()->getSecondBox()->getText(), "new-road-7");

    // The new password signs in.
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    EXPECT_EQ(paramsOf(*servers, "PLT.LOGIN_PLAT").back(),
              "[\"wanderer\",\"" + engine::Md5::hexDigest("new-road-7") + "\",\"appstore\",false]");
    for (const std::string& line : stopAndReadLog()) {
        EXPECT_EQ(line.find("jianghu"), std::string::npos) << line;
        EXPECT_EQ(line.find("new-road-7"), std::string::npos) << line;
    }
}

TEST_F(AccountLoginTest, ARefusedPasswordChangeKeepsTheFormAndThePassword) {
    struct Case {
        const char* account;
        int guest;
        const char* oldPassword;
        std::string shown;
    };
    // A guest's login form has no change button, so guest10003 is remembered here with guest 0;
    // otherwise the form could not be reached.
    const Case cases[] = {
        {"wanderer", 0, "wrong-old", text("tqd_313")},
        {"guest10003", 0, "guest10003", text("tqd_312")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        freshDevice(c.account);
        // The stored password is the one typed as the old password, which lets the check at the
        // end show that a refusal leaves it in place.
        remember(c.account, c.oldPassword, c.guest);
        Global::relogin_flag = true;
        clearFloated();
        ServerLoginWnd* screen = openScreen();
        tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_CHANGE_PASSWORD));
        PlatformChangePwdWnd* form = screen->getChangePwdForm();
        fill(form, c.oldPassword, "new-road-7");
        tap(form->getButton(AccountFormWnd::BTN_OK));
        ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
        EXPECT_EQ(floated(), std::vector<std::string>{c.shown});
        EXPECT_EQ(screen->getChangePwdForm(), form);
        EXPECT_EQ(Cookie::getCachedUserPassword(Global::createCacheName(c.account)), c.oldPassword);
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
    }
}

TEST_F(AccountLoginTest, BackFromThePasswordFormReturnsToTheLoginForm) {
    remember("wanderer", "jianghu");
    Global::relogin_flag = true;
    ServerLoginWnd* screen = openScreen();
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_CHANGE_PASSWORD));
    ASSERT_NE(screen->getChangePwdForm(), nullptr);
    tap(screen->getChangePwdForm()->getButton(AccountFormWnd::BTN_BACK));
    // Back swaps the forms within the tap, with no server reply to wait for.
    EXPECT_EQ(screen->getChangePwdForm(), nullptr);
    ASSERT_NE(screen->getLoginForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "wanderer");
}

// --- guest binding ---

TEST_F(AccountLoginTest, AGuestBindsANameAndSignsInWithIt) {
    // The guest state of 1 is what makes the login form offer the bind button.
    remember("guest10003", "guest10003", 1);
    Global::relogin_flag = true;
    ServerLoginWnd* screen = openScreen();
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_BIND));
    PlatformBindWnd* form = screen->getBindForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(screen->getLoginForm(), nullptr);
    fill(form, "bound-name", "");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_287")});
    clearFloated();
    fill(form, "bound-name", "secret-99");
    screenshot("bind_form");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    ASSERT_TRUE(pumpUntil([&] { return screen->getBindForm() == nullptr; }));
    // The request names the guest first, then the new name and its password as typed. The refused
    // tap with the empty password has left no entry of its own.
    EXPECT_EQ(paramsOf(*servers, "PLT.BIND"),
              std::vector<std::string>{"[\"guest10003\",\"bound-name\",\"secret-99\",\"appstore\"]"});
    EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_317")});
    // The bind moves the device over to the new name: it becomes the last login, with its own
    // cached name and password and a guest state of 0, and the login form then opens with it.
    const std::string cache = Global::createCacheName("bound-name");
    EXPECT_EQ(Cookie::getLastLoginName(), cache);
    EXPECT_EQ(Cookie::getCachedUserName(cache), "bound-name");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "secret-99");
    EXPECT_EQ(Cookie::getTiyanState(cache), 0);

    ASSERT_NE(screen->getLoginForm(), nullptr);
    EXPECT_EQ(screen->getLoginForm()->getFirstBox()->getText(), "bound-name");
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_LOGIN));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    for (const std::string& line : stopAndReadLog()) EXPECT_EQ(line.find("secret-99"), std::string::npos) << line;
}

TEST_F(AccountLoginTest, TheBindFormLivesOnTheDialogHubAndABindClearsTheGuestFlag) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_FAST));
    ASSERT_TRUE(pumpUntil([&] { return signedIn(screen); }));
    // The flag has to be 1 before the bind, or finding 0 at the end would prove nothing.
    ASSERT_EQ(GlobalData::userLoginData->getAccount()->getGuest(), 1);

    // Opened twice: the first form is closed, not left on screen out of reach.
    screen->showBindWnd();
    // Kept for comparing addresses; the form must not be used through this pointer once the second
    // showBindWnd() has closed it.
    PlatformBindWnd* first = screen->getBindForm();
    screen->showBindWnd();
    PlatformBindWnd* form = screen->getBindForm();
    ASSERT_NE(form, nullptr);
    EXPECT_NE(form, first);
    EXPECT_EQ(form->getParent(), MainDialog::current());
    EXPECT_EQ(engine::SceneDriver::findAll(MainDialog::current(),
                                           [](engine::Node* n) { return engine::as<PlatformBindWnd>(n) != nullptr; })
                  .size(),
              1u);

    fill(form, "named-at-last", "secret-77");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    ASSERT_TRUE(pumpUntil([&] { return screen->getBindForm() == nullptr; }));
    // Fetched after the bind, so the name and the flag are those the bind left behind.
    UserServerInfo* account = GlobalData::userLoginData->getAccount();
    EXPECT_EQ(account->getAccountName(), "named-at-last");
    EXPECT_EQ(account->getGuest(), 0);
}

TEST_F(AccountLoginTest, ARefusedBindKeepsTheBindForm) {
    remember("guest10003", "guest10003", 1);
    Global::relogin_flag = true;
    ServerLoginWnd* screen = openScreen();
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_BIND));
    PlatformBindWnd* form = screen->getBindForm();
    fill(form, "wanderer", "secret-99");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    ASSERT_TRUE(pumpUntil([&] { return !floated().empty(); }));
    EXPECT_EQ(floated(), std::vector<std::string>{text("tqd_316")});
    EXPECT_EQ(screen->getBindForm(), form);
    // Unlike a registration, which makes the name the last login as it is sent, a bind leaves the
    // guest in place until the server has agreed. After a refusal the guest can still sign in.
    EXPECT_EQ(Cookie::getLastLoginName(), Global::createCacheName("guest10003"));
}

TEST_F(AccountLoginTest, BackFromTheBindFormAnswersFalseAndReturnsToTheLoginRoad) {
    remember("guest10003", "guest10003", 1);
    Global::relogin_flag = true;
    ServerLoginWnd* screen = openScreen();
    tap(screen->getLoginForm()->getButton(AccountFormWnd::BTN_BIND));
    ASSERT_NE(screen->getBindForm(), nullptr);
    tap(screen->getBindForm()->getButton(AccountFormWnd::BTN_BACK));
    EXPECT_EQ(screen->getBindForm(), nullptr);
    ASSERT_NE(screen->getLoginForm(), nullptr);
    // The bind button shows that the account is still the guest, and a second try is possible.
    EXPECT_NE(screen->getLoginForm()->getButton(AccountFormWnd::BTN_BIND), nullptr);
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(paramsOf(*servers, "PLT.BIND").empty());
}

TEST_F(AccountLoginTest, ABindFormWithoutACallbackAnswersNobody) {
    runScene();
    // Created directly and not through the login screen, so nothing has given it a callback. Both
    // OK and Back have to cope with that.
    PlatformBindWnd* form = PlatformBindWnd::create();
    engine::SceneDriver::root()->addChild(form);
    // Both boxes are filled so that OK gets past the checks for a missing name or password, to the
    // point where a callback would be answered.
    fill(form, "bound-name", "secret-99");
    tap(form->getButton(AccountFormWnd::BTN_OK));
    tap(form->getButton(AccountFormWnd::BTN_BACK));
    EXPECT_TRUE(floated().empty());
}

}  // namespace
