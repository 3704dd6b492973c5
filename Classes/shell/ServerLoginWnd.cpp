/*
 * Takes a player from sign-in to a game server. An account name and password come from the
 * channel's host, a form or the cookies and go to the account server; its reply fills `GlobalData`
 * and picks a server row, and a touch then enters that server. Account requests pass through
 * `sendOrConnect`, which runs the action at once on an open connection and otherwise parks it in
 * `m_pendingAction` until the connected event. `m_requestOut` names what is awaited, while
 * `m_connecting` and `m_entering` tell the handlers which stage an event belongs to. Entering
 * connects the game server first and then asks the account server for the player id.
 */
#include "shell/ServerLoginWnd.h"

#include <iterator>

#include "core/Cookie.h"
#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/HostExports.h"
#include "core/PlatformDefine.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/events/LoginEvent.h"
#include "core/events/StreamEvent.h"
#include "data/SysServerInfo.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/Clock.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/Md5.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "shell/PlatformBindWnd.h"
#include "shell/PlatformChangePwdWnd.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/PlatformRegWnd.h"
#include "shell/PlatformRetCode.h"
#include "shell/ServerListUI.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using Plt = PlatformRespHandlerNames;

// The image, sheet and export are registered together in `wqviewinit`; `onExit` unregisters them
// by the export path alone.
const char* const kLogoExport = "animate/logonew.ExportJson";
const char* const kLogoImage = "animate/logonew0.png";
const char* const kLogoSheet = "animate/logonew0.plist";
const char* const kLogoArmature = "logonew";
const char* const kStaticLogo = "ui/staticlogo.png";
const char* const kLoginMusic = "sound/login.mp3";
constexpr engine::Color3B kGold{241, 228, 120};
constexpr const char* kAccountTimeoutText = "AccountServerTimeout";

// The links of the login reply's last element that the game keeps, from index 3 on.
std::string* const kLinks[] = {&Global::BBSURL, &Global::DownloadURL, &Global::WEIBOURL, &Global::HuodongPageURL,
                               &Global::PortraiteUploadURL};
constexpr std::size_t kFirstLink = 3;

// The host hooks are plain functions without an object, so they find the screen here. The
// reference is weak: it does not keep a removed screen alive.
engine::WeakRef<ServerLoginWnd> s_current;

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

engine::NotificationCenter* centre() { return engine::NotificationCenter::getInstance(); }

double directorNow() { return engine::Director::getInstance()->getClock()->now(); }

// Null while there is no network manager, so callers test the result before each use.
CPlatformServerManager* platform() {
    CNetWorkManager* network = Global::getNetworkManager();
    return network ? network->getPlatformManager() : nullptr;
}

CDataServerManager* dataServer() {
    CNetWorkManager* network = Global::getNetworkManager();
    return network ? network->getDataManager() : nullptr;
}

// The channels whose screens show the static logo instead of the animated one.
bool showsStaticLogo(const std::string& channel) {
    return PlatformDefine::isTremalin(channel) || channel == PlatformDefine::OP_VASPEL ||
           channel == PlatformDefine::OP_VASPEL_360 || channel == PlatformDefine::OP_VASPEL_91;
}

// `rfind` from position 0 can match only at the very start, which makes this a prefix test. The
// dot belongs to the prefix: a module whose name merely begins with the same letters does not
// match.
bool isAccountCommand(const std::string& command) { return command.rfind(std::string(Plt::MOD) + ".", 0) == 0; }

// A success reply's account data is usable: an account record with its id and name, and
// the server rows.
bool hasAccountData(const ReplyReader& reply) {
    // The record's element 0 must be an integer and element 1 a text that is not empty. Without
    // this check a success code alone would replace the stored login data with a reply that cannot
    // be used.
    const ReplyReader record = reply.recordAt(1);
    return record.hasInt(0) && !record.textAt(1).empty() && reply.hasArray(2);
}

// A refused player id: the server's own text after SERVER_STATE_ERROR, else the error text of
// the code, else the account refusal of that code.
std::string playerIdRefusal(const ReplyReader& reply) {
    // SUCCESS is kept out of the lookup too, because `onPlayerIdReply` also comes here for a
    // success without a player id, and an error text for the success code would mislead the
    // player.
    const int code = reply.code();
    if (code != PlatformRetCode::SERVER_STATE_ERROR && code != PlatformRetCode::SUCCESS) {
        std::string message = ErrorStringUtil::getErrorString(code);
        if (!message.empty()) return message;
    }
    return PlatformRetCode::refusalText(reply);
}

// A host call that comes while no screen is on stage does nothing here.
void userLoginedHook(const std::string& uid) {
    if (ServerLoginWnd* screen = s_current.get()) screen->onPlatformUserLogined(uid);
}

void showLoginWndHook() {
    if (ServerLoginWnd* screen = s_current.get()) screen->realShowLoginWnd();
}

// Takes the pointer by reference and sets it to null, so a second call does nothing and callers
// can use null as "not shown". A child that hangs under another parent by now is forgotten but not
// removed.
template <class T>
void removeChildOf(engine::Node* parent, T*& child) {
    if (!child) return;
    if (child->getParent() == parent) child->removeFromParentAndCleanup(true);
    child = nullptr;
}

}  // namespace

ServerLoginWnd* ServerLoginWnd::create() { return finishCreate(new ServerLoginWnd()); }

ServerLoginWnd* ServerLoginWnd::current() { return s_current.get(); }

// `onExit` removes observers as well, but `wqviewinit` adds one before the screen has entered the
// stage, so a screen that never enters still needs this. The two arrays are retained by
// `changePlatformPsd` and `bindCallback` and may still be held when no reply came.
ServerLoginWnd::~ServerLoginWnd() {
    centre()->removeAllObservers(this);
    engine::safeRelease(m_changePsdData);
    engine::safeRelease(m_bindData);
    m_password.clear();
}

void ServerLoginWnd::wqviewinit() {
    // Registered here because `showLogo`, which runs after a delay, creates the armature by name
    // and relies on these files.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kLogoImage, kLogoSheet, kLogoExport);

    if (WQImage* background = WQImage::createWithTexture("login_bg.png")) {
        background->setPosition(320.0f, 480.0f);
        addChild(background);
    }
    m_versionLabel =
        WQLabel::create(100.0f, 30.0f, Global::g_version, TextFieldManager::DEFAULT_FONT, 20, kGold, false, false);
    m_versionLabel->setxas3(0.0f);
    m_versionLabel->setyas3(0.0f);
    addChild(m_versionLabel);
    m_enterImage = WQImage::createWithTexture("login_img.png");
    if (m_enterImage) {
        m_enterImage->setPosition(320.0f, 160.0f);
        m_enterImage->setVisible(false);
        addChild(m_enterImage);
    }
    m_serverLabel =
        WQLabel::create(design_size::kWidth, 50.0f, "", TextFieldManager::DEFAULT_FONT, 20, kGold, false, false);
    m_serverLabel->setPosition(320.0f, 105.0f);
    addChild(m_serverLabel);

    // Read before the login road starts, so the restored settings below belong to the account that
    // was last signed in when the screen opened.
    const std::string last = Cookie::getLastLoginName();
    realShowLoginWnd();
    const std::string rememberedName = last.empty() ? "" : Cookie::getCachedUserName(last);
    if (!rememberedName.empty()) {
        // The sound switches are kept per account, and every state but 0 counts as on. They are
        // set before `playMusic` below; without a remembered account they keep their present
        // values.
        SoundPlayer::music = Cookie::getMusicState(last) != 0;
        SoundPlayer::yinxiao = Cookie::getYinxiaoState(last) != 0;
        // An automatic login started by `realShowLoginWnd` reads the same two cookies, so these
        // values agree with the ones it sends.
        m_accountName = rememberedName;
        m_password = Cookie::getCachedUserPassword(last);
    }

    SoundPlayer::playMusic(kLoginMusic);
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::serverSelectedHandler), LoginEvent::SERVER_SELECTED);
    scheduleOnce(&ServerLoginWnd::showLogo, kLogoDelay);
}

void ServerLoginWnd::onEnter() {
    WQLayer::onEnter();
    // Set before the hooks are installed, because a hook that finds no current screen drops its
    // call.
    s_current = this;
    // The installed set is read, changed in two places and put back, so hooks that belong to other
    // code stay as they are.
    HostExports::Hooks hooks = HostExports::installed();
    hooks.platformUserLogined = &userLoginedHook;
    hooks.showLoginWnd = &showLoginWndHook;
    HostExports::install(hooks);
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onRequestTimeout), CTimedRpcContainer::TIMEOUT);
}

void ServerLoginWnd::onExit() {
    // A newer screen may have entered before this one leaves. The reference and the hooks are then
    // the newer screen's and must not be cleared here.
    if (s_current.get() == this) {
        s_current.reset();
        HostExports::Hooks hooks = HostExports::installed();
        hooks.platformUserLogined = nullptr;
        hooks.showLoginWnd = nullptr;
        HostExports::install(hooks);
        HostExports::dropHeldLogin();
    }
    removeChildOf(this, m_staticLogo);
    removeChildOf(this, m_logo);
    hideSignedInControls();
    removeChildOf(this, m_serverList);
    hideAllWnd();
    hideAccountBindUI();
    // Takes off every observer of this screen at once, including the two account connection
    // observers, which no other handler removes.
    centre()->removeAllObservers(this);
    // Comes after the logo has left the screen above, since the armature was built from this data.
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(kLogoExport);
    WQLayer::onExit();
}

void ServerLoginWnd::showLogo(float /*dt*/) {
    if (showsStaticLogo(Global::PLATFORM_ID)) {
        m_staticLogo = WQImage::create(kStaticLogo);
        if (m_staticLogo) {
            m_staticLogo->setxas3(0.0f);
            m_staticLogo->setyas3(0.0f);
            addChild(m_staticLogo);
        }
        // The channels with a static logo never create the armature, so `m_logo` stays null for
        // them.
        return;
    }
    m_logo = engine::Armature::create(kLogoArmature);
    if (!m_logo) return;
    m_logo->setPosition(0.0f, design_size::kHeight);
    addChild(m_logo);
    m_logo->getAnimation()->play("logo");
}

// --- the login road ---

void ServerLoginWnd::realShowLoginWnd() {
    // Channels with a sign-in of their own are handed to the host and open no form here; the user
    // id comes back through `onPlatformUserLogined`. The comparison order does not matter, as each
    // branch names its own channels.
    const std::string& channel = Global::PLATFORM_ID;
    if (channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_360 ||
        channel == PlatformDefine::OP_VASPEL_91) {
        HostCalls::loginVaspel();
    } else if (PlatformDefine::isTremalin(channel)) {
        HostCalls::loginTremalin();
    } else if (channel == PlatformDefine::OP_WANDOUJIA) {
        HostCalls::loginWandoujia();
    } else if (channel == PlatformDefine::OP_91) {
        HostCalls::loginDjGame();
    } else if (channel == PlatformDefine::OP_UC) {
        // This channel starts nothing from here: the forms are taken away and no host call is
        // made.
        hideAllWnd();
    } else {
        showOwnLoginWnd();
    }
}

void ServerLoginWnd::onPlatformUserLogined(const std::string& uid) {
    // The channel's user id is an account secret: the line names the event only.
    engine::log("onPlatformUserLogined");
    // The channel and user id together serve as both name and password: channel "abc" with user
    // "42" signs in as "abc_42" twice. The true flag travels with the request and marks the name
    // as one the player did not type.
    const std::string account = Global::PLATFORM_ID + "_" + uid;
    loginPlatform(account, account, true);
}

// Ends in one of three ways: a form filled for the last account when `relogin_flag` is set, an
// automatic login when both name and password are cached, or an empty form.
void ServerLoginWnd::showOwnLoginWnd() {
    hideAllWnd();
    const std::string last = Cookie::getLastLoginName();
    std::string formCache;
    // The flag is what breaks a loop: after a refusal or a sign-out the cookies still hold the
    // account, and without the flag it would be signed in again at once.
    if (Global::relogin_flag) {
        formCache = last;
    } else if (!last.empty()) {
        const std::string name = Cookie::getCachedUserName(last);
        const std::string password = Cookie::getCachedUserPassword(last);
        if (!name.empty() && !password.empty()) return loginPlatform(name, password, false);
    }
    m_loginForm = PlatformLoginWnd::create(this);
    m_loginForm->setyas3(0.0f);
    addChild(m_loginForm);
    m_loginForm->initView(formCache);
}

// Only the time is kept; `onTouchesBegan` compares it with the next touch to recognise a double
// click.
void ServerLoginWnd::loginTapped() { m_loginTappedAt = directorNow(); }

void ServerLoginWnd::loginPlatform(const std::string& name, const std::string& password, bool sdkLogin) {
    // Stored in fields, not passed on, because `runAction` may read them only later, when the
    // connection is up.
    m_accountName = name;
    m_password = password;
    m_sdkLogin = sdkLogin;
    sendOrConnect(DO_LOGIN);
}

// No name is set here: the guest's name comes back in the account record of the reply.
void ServerLoginWnd::tiyanPlatform() { sendOrConnect(DO_TIYAN); }

void ServerLoginWnd::regPlatform(const std::string& name, const std::string& password) {
    m_accountName = name;
    m_password = password;
    sendOrConnect(DO_REGISTER);
}

void ServerLoginWnd::changePlatformPsd(engine::Array* change) {
    // A false first element means the form was left without a change, so the player goes back to
    // the login form.
    if (!ReplyReader(change, "password form answer").flagAt(0)) return showOwnLoginWnd();
    // Held until `onChangePsdReply` releases it, since `runAction` reads elements 1 and 2 only
    // once the connection is open.
    engine::assignRetained(m_changePsdData, change);
    sendOrConnect(DO_CHANGE_PASSWORD);
}

// --- forms ---

void ServerLoginWnd::showBindWnd() {
    // The bind form belongs to the `MainDialog`, so `hideAllWnd` never touches it; without a
    // current dialog the forms here are hidden and nothing is shown in their place.
    hideAllWnd();
    if (MainDialog* hub = MainDialog::current())
        hub->showAccountBindUI(this, engine::callfuncO(&ServerLoginWnd::bindCallback));
}

void ServerLoginWnd::bindCallback(engine::Object* answer) {
    const ReplyReader reply(answer, "bind form answer");
    const ReplyReader account = reply.recordAt(1);
    // Both a false flag and an answer without an account record count as cancelled.
    if (!reply.flagAt(0) || !account.valid()) {
        hideAccountBindUI();
        return showOwnLoginWnd();
    }
    engine::safeRelease(m_bindData);
    const std::string guestName = Cookie::getCachedUserName(Cookie::getLastLoginName());
    // These are the request's parameters in the order sent: the cached name of the last account,
    // the form's two texts and the channel.
    m_bindData = engine::Array::createWith(
        {engine::String::create(guestName), engine::String::create(account.textAt(0)),
         engine::String::create(account.textAt(1)), engine::String::create(Global::PLATFORM_ID)});
    // The request may wait for a connection, so the array must outlive this call. `onBindReply`
    // releases it only on success; after a refusal it stays until the next answer from the form or
    // the destructor.
    m_bindData->retain();
    sendOrConnect(DO_BIND);
}

void ServerLoginWnd::showOwnRegWnd() {
    // A refused registration calls this again while the form is still up. The same form is then
    // shown, not a new empty one.
    if (m_regForm) {
        m_regForm->setVisible(true);
        return;
    }
    hideAllWnd();
    m_regForm = PlatformRegWnd::create(this);
    m_regForm->setyas3(0.0f);
    addChild(m_regForm);
}

void ServerLoginWnd::showChangePsdRegWnd() {
    hideAllWnd();
    m_changePwdForm = PlatformChangePwdWnd::create(this);
    m_changePwdForm->setyas3(0.0f);
    addChild(m_changePwdForm);
}

void ServerLoginWnd::hideOwnLoginWnd() { removeChildOf(this, m_loginForm); }

void ServerLoginWnd::hideOwnRegWnd() { removeChildOf(this, m_regForm); }

void ServerLoginWnd::hideChangePsdWnd() { removeChildOf(this, m_changePwdForm); }

void ServerLoginWnd::hideAccountBindUI() {
    if (MainDialog* hub = MainDialog::current()) hub->hideAccountBindUI();
}

PlatformBindWnd* ServerLoginWnd::getBindForm() {
    MainDialog* hub = MainDialog::current();
    return hub ? hub->getAccountBindUI() : nullptr;
}

void ServerLoginWnd::hideAllWnd() {
    hideOwnLoginWnd();
    hideOwnRegWnd();
    hideChangePsdWnd();
}

// --- servers ---

void ServerLoginWnd::setLoginServer(SysServerInfo* row) {
    // A null row means "no particular choice": an id that is not found and an account without a
    // last server both end up with the latest server.
    if (!row && GlobalData::userLoginData) row = GlobalData::userLoginData->getLatestServerInfo();
    if (!row) {
        // The account has no game server to enter: nothing is chosen and the player is told.
        m_chosenServer.reset();
        m_serverId = 0;
        if (m_serverLabel) m_serverLabel->setString("");
        if (m_enterImage) m_enterImage->setVisible(false);
        // The `Global` addresses below are not touched on this path and may still name an earlier
        // server, so touches must be off to keep `startEnter` from running.
        setTouchEnabled(false);
        RootServices::floatingMsg(text("GetServerListError"));
        return;
    }
    // The row is held weakly because a new sign-in replaces the login data that owns it. The id is
    // kept beside it so that `startEnter` can find the row again.
    m_chosenServer = row;
    m_serverId = row->getId();
    if (m_serverLabel) m_serverLabel->setString(text("tqd_300") + row->getName() + ")");
    // `startEnter` connects to these globals and not to the row, so choice and addresses have to
    // change together. Chat uses the same host with a port of its own.
    Global::CUR_SERVER_ID = m_serverId;
    Global::SERVER_HOST = row->getHost();
    Global::SERVER_PORT = row->getPort();
    Global::CHAT_SERVER_HOST = row->getHost();
    Global::CHAT_SERVER_PORT = row->getChatPort();
    Global::offlineservice = row->getOfflineServiceText();
    setTouchEnabled(true);
    if (m_enterImage) m_enterImage->setVisible(true);
}

void ServerLoginWnd::serverSelectedHandler(engine::Object* event) {
    auto* selected = engine::as<WQEvent>(event);
    // An event of another type or without an id gives -1, and a lookup that finds no row leads to
    // the latest server in `setLoginServer`.
    const int id = selected ? ReplyReader(selected->getData(), LoginEvent::SERVER_SELECTED).intAt(0, -1) : -1;
    // The handler gives up the event's reference here, so the id has to be read before this line.
    if (event) event->release();
    setLoginServer(GlobalData::userLoginData ? GlobalData::userLoginData->getServerInfoById(id) : nullptr);
}

WQButton* ServerLoginWnd::makeButton(const std::string& frame, float x, float y, const std::string& name) {
    WQButton* button = WQButton::create(frame);
    // Both buttons share one action, and `onButton` tells them apart by this name.
    button->setName(name);
    button->setxas3(x);
    button->setyas3(y);
    button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ServerLoginWnd::onButton),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(button);
    return button;
}

void ServerLoginWnd::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    auto* button = engine::as<WQButton>(sender);
    if (!button) return;
    if (button->getName() == BTN_SERVER_LIST) showServerList();
    if (button->getName() == BTN_ACCOUNT) onAccountButton();
}

void ServerLoginWnd::showServerList() {
    // Further taps while the list is up are ignored, which also keeps the close observer from
    // being added twice.
    if (m_serverList) return;
    m_serverList = ServerListUI::create();
    m_serverList->setxas3(0.0f);
    m_serverList->setyas3(0.0f);
    addChild(m_serverList);
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onServerListClose), ServerListUI::CLOSE);
}

void ServerLoginWnd::onServerListClose(engine::Object* event) {
    centre()->removeObserver(this, ServerListUI::CLOSE);
    removeChildOf(this, m_serverList);
    if (event) event->release();
}

void ServerLoginWnd::onAccountButton() {
    const std::string& channel = Global::PLATFORM_ID;
    if (channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_91) {
        HostCalls::logoutVaspel();
    } else if (PlatformDefine::isTremalin(channel)) {
        HostCalls::logoutTremalin();
    } else if (channel == PlatformDefine::OP_WANDOUJIA) {
        HostCalls::logoutWandoujia();
    } else if (channel == PlatformDefine::OP_91) {
        HostCalls::logoutDjGame();
    }
    // Must be set before `realShowLoginWnd` below: otherwise the cached name and password would
    // sign the player straight back in to the account just left.
    Global::relogin_flag = true;
    hideSignedInControls();
    if (m_enterImage) m_enterImage->setVisible(false);
    setTouchEnabled(false);
    if (m_serverLabel) m_serverLabel->setString("");
    realShowLoginWnd();
}

void ServerLoginWnd::hideSignedInControls() {
    // Goes through the addresses of the members, so `removeChildOf` sets the members themselves to
    // null. `platformLogined` relies on that, as it makes a button only where the pointer is null.
    for (WQButton** button : {&m_serverListButton, &m_accountButton}) {
        if (!*button) continue;
        (*button)->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ServerLoginWnd::onButton),
                                                          engine::ControlEvent::kTouchUpInside);
        removeChildOf(this, *button);
    }
}

// --- now or after connecting ---

void ServerLoginWnd::sendOrConnect(const std::string& action) {
    // Without a network manager the request is dropped and not queued: no field changes and no
    // mask goes up.
    CPlatformServerManager* account = platform();
    if (!account) {
        engine::log("ServerLoginWnd: no network manager; %s refused", action.c_str());
        return;
    }
    if (account->isServerConnected()) return runAction(action);
    connectRegServer(action);
}

void ServerLoginWnd::connectRegServer(const std::string& action) {
    CPlatformServerManager* account = platform();
    if (!account) return;
    // There is one slot only: a second request made while connecting replaces the first, and the
    // connected event runs the latest.
    m_pendingAction = action;
    // The reconnect after a lost game connection reopens only a connection with handlers.
    account->initHandlers();
    observePlatServer();
    // The mask goes up once. With `m_connecting` set an earlier call has already added it, and
    // with `m_entering` set `startEnter` has.
    if (!m_connecting && !m_entering) RootServices::addScreenMask();
    m_connecting = true;
    // While connecting, the action's name stands here; once sent, `sendAccountCmd` puts the
    // command's name in its place. That is why `accountStepFailed` tests for both. It is set
    // before `connect`, so an event raised during that call finds the state complete.
    setRequestOut(action);
    account->connect(Global::PLATFORM_SERVER_HOST, Global::PLATFORM_SERVER_PORT);
}

void ServerLoginWnd::observePlatServer() {
    // Both stay observed while the screen lives: a loss can come at any time.
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onPlatServerConnected),
                          StreamEvent::PLATSERVER_CONNECTED);
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onPlatServerConnectFail),
                          StreamEvent::PLATSERVER_CONNECT_FAIL);
}

void ServerLoginWnd::onPlatServerConnected(engine::Object* /*object*/) {
    // The observer lives as long as the screen, so a connection this screen did not ask for also
    // arrives here and must not run an old action.
    if (!m_connecting) return;
    m_connecting = false;
    // On the way into a server the mask stays up, because the login and player-id requests still
    // follow.
    if (!m_entering) RootServices::removeScreenMask();
    setRequestOut("");
    runAction(m_pendingAction);
}

void ServerLoginWnd::onPlatServerConnectFail(engine::Object* /*object*/) {
    if (m_connecting) {
        m_connecting = false;
        engine::log("ServerLoginWnd: the account server cannot be reached");
        // Read first, since `accountStepFailed` clears `m_entering`.
        const bool entering = m_entering;
        accountStepFailed(m_pendingAction, text("GetServerListError"));
        // Whatever was asked, the road starts again with the form.
        if (!entering && m_pendingAction != DO_LOGIN && m_pendingAction != DO_TIYAN) {
            Global::relogin_flag = true;
            realShowLoginWnd();
        }
        return;
    }
    // A loss while no request is out costs nothing: the next request connects again.
    if (m_requestOut.empty()) return engine::log("ServerLoginWnd: the account connection closed");
    engine::log("ServerLoginWnd: the account connection closed before its reply");
    accountStepFailed(m_requestOut, text("GetServerListError"));
}

// An empty text means that nothing is awaited. The login form is busy exactly as long as the text
// is not empty, so every reply handler clears it first or soon after reading the code.
void ServerLoginWnd::setRequestOut(const std::string& what) {
    m_requestOut = what;
    if (m_loginForm) m_loginForm->setBusy(!what.empty());
}

void ServerLoginWnd::accountStepFailed(const std::string& what, const std::string& message) {
    // Cleared before `disconnectServer` below: should closing raise the connection-failed event,
    // its handler finds nothing awaited and only writes a log line.
    setRequestOut("");
    m_connecting = false;
    RootServices::removeScreenMask();
    RootServices::floatingMsg(message);
    // A half-open connection would swallow the next request: the next one connects afresh.
    if (CPlatformServerManager* account = platform()) account->disconnectServer();
    const bool entering = m_entering;
    m_entering = false;
    // The player-id request counts as entering by its command name too, so it is recognised even
    // when `m_entering` is already cleared.
    if (entering || what == Plt::LOGOUT_PLATFORM) {
        // The account is still signed in here: touching again tries again.
        setTouchEnabled(m_chosenServer.get() != nullptr);
        return;
    }
    // The action name means the failure came while connecting, the command name that it came after
    // sending. Registration, password change and binding match neither this nor the guest test and
    // leave the forms untouched here.
    const bool login = what == DO_LOGIN || what == Plt::LOGIN_PLATFORM;
    if (login || what == DO_TIYAN || what == Plt::TIYAN_PLATFORM) {
        // Keeps `showOwnLoginWnd` from repeating the failed login from the cookies, which would
        // fail again without end while the server is away.
        Global::relogin_flag = true;
        hideSignedInControls();
        if (m_serverLabel) m_serverLabel->setString("");
        realShowLoginWnd();
        // Has to follow `realShowLoginWnd`, which creates the form that the name is put into.
        if (login) keepTypedName();
    }
}

void ServerLoginWnd::keepTypedName() {
    // Only the password goes: the player retypes one box, not two.
    m_password.clear();
    // A name from the channel's host was never typed, so it is not offered in the form. There is
    // no form at all on the channels that sign in through the host.
    if (m_loginForm && !m_sdkLogin) m_loginForm->keepTypedName(m_accountName);
}

void ServerLoginWnd::runAction(const std::string& action) {
    auto str = [](const std::string& value) { return engine::String::create(value); };
    // Login and registration send the same four parameters and differ only in the command and the
    // reply handler.
    if (action == DO_LOGIN || action == DO_REGISTER) {
        // The account server is given the digest, never the password itself.
        engine::Array* params = engine::Array::createWith({str(m_accountName), str(engine::Md5::hexDigest(m_password)),
                                                           str(Global::PLATFORM_ID), engine::Bool::create(m_sdkLogin)});
        if (action == DO_LOGIN)
            return sendAccountCmd(Plt::LOGIN_PLATFORM, params, engine::callfuncO(&ServerLoginWnd::onLoginReply));
        return sendAccountCmd(Plt::REG_PLATFORM, params, engine::callfuncO(&ServerLoginWnd::onRegReply));
    }
    if (action == DO_TIYAN) {
        return sendAccountCmd(Plt::TIYAN_PLATFORM, engine::Array::createWith({str(Global::PLATFORM_ID)}),
                              engine::callfuncO(&ServerLoginWnd::onTiyanReply));
    }
    // Without the kept form data nothing is sent and `m_requestOut` stays empty; the same holds
    // for binding below.
    if (action == DO_CHANGE_PASSWORD && m_changePsdData) {
        const ReplyReader change(m_changePsdData, "password form answer");
        engine::Array* params = engine::Array::createWith(
            {str(m_accountName), str(change.textAt(1)), str(change.textAt(2)), str(Global::PLATFORM_ID)});
        return sendAccountCmd(Plt::CHANGEPSD_PLATFORM, params, engine::callfuncO(&ServerLoginWnd::onChangePsdReply));
    }
    if (action == DO_BIND && m_bindData) {
        return sendAccountCmd(Plt::BIND_PLATFORM, m_bindData, engine::callfuncO(&ServerLoginWnd::onBindReply));
    }
}

void ServerLoginWnd::sendAccountCmd(const std::string& command, engine::Array* params, engine::SelCallFuncO selector) {
    CPlatformServerManager* account = platform();
    if (!account) return;
    // Set before sending, so that a lost connection or a timeout can tell which step failed. A
    // reply handler clears it again.
    setRequestOut(command);
    account->sendCmd(command, params, this, selector, kRequestTimeout);
}

// --- replies ---

void ServerLoginWnd::onLoginReply(engine::Object* data) {
    handleAccountReply(ReplyReader(data, Plt::LOGIN_PLATFORM), AccountReply::Login);
}

void ServerLoginWnd::onRegReply(engine::Object* data) {
    handleAccountReply(ReplyReader(data, Plt::REG_PLATFORM), AccountReply::Register);
}

void ServerLoginWnd::onTiyanReply(engine::Object* data) {
    handleAccountReply(ReplyReader(data, Plt::TIYAN_PLATFORM), AccountReply::Guest);
}

void ServerLoginWnd::handleAccountReply(const ReplyReader& reply, AccountReply kind) {
    setRequestOut("");
    const int code = reply.code();
    // A success code with unusable data is treated as a refusal: it skips the whole block below
    // and ends in the switch on `kind`.
    const bool usable = code == PlatformRetCode::SUCCESS && hasAccountData(reply);
    if (code == PlatformRetCode::SUCCESS && !usable)
        engine::log("ServerLoginWnd: a sign-in reply without usable account data; nothing kept");
    if (usable) {
        // Leaves out element 0, so the account record at index 1 of the reply becomes the first
        // element of what is stored.
        GlobalData::setUserLoginData(reply.elementsFrom(1));
        const ReplyReader links = reply.recordAt(4);
        // Counts from the fourth text on: `BBSURL` takes index 3 and `PortraiteUploadURL`, the
        // fifth entry, takes index 7.
        for (std::size_t i = 0; i < std::size(kLinks); ++i) *kLinks[i] = links.textAt(kFirstLink + i);
        // The guest request carried no name, so the fields still hold an older account. They must
        // be replaced before `platformLogined`, which writes them to the cookies.
        if (kind == AccountReply::Guest && GlobalData::userLoginData) {
            // A guest's password is its name.
            m_accountName = GlobalData::userLoginData->getAccount()->getAccountName();
            m_password = m_accountName;
            m_sdkLogin = false;
        }
        return platformLogined();
    }
    const std::string message = PlatformRetCode::refusalText(reply);
    if (m_entering) {
        // Signing in again on the way into a server: the player stays with the chosen server.
        m_entering = false;
        RootServices::removeScreenMask();
    }
    RootServices::floatingMsg(message);
    // A refused login starts over with the form, a refused registration keeps its form, and a
    // refused guest request leaves the screen as it was.
    switch (kind) {
        case AccountReply::Login:
            Global::relogin_flag = true;
            hideSignedInControls();
            if (m_enterImage) m_enterImage->setVisible(false);
            setTouchEnabled(false);
            if (m_serverLabel) m_serverLabel->setString("");
            realShowLoginWnd();
            keepTypedName();
            break;
        case AccountReply::Register:
            showOwnRegWnd();
            break;
        case AccountReply::Guest:
            break;
    }
}

void ServerLoginWnd::rememberAccount(const std::string& cache, bool withSounds) {
    Cookie::setLastLoginName(cache);
    // A cached name means the account is already known here: only its password is refreshed and
    // its sound settings survive. A new account gets its name and password and, if asked for, both
    // sounds switched on.
    if (!Cookie::getCachedUserName(cache).empty()) {
        Cookie::setCachedUserPassword(cache, m_password);
    } else {
        Cookie::setCachedUserName(cache, m_accountName);
        Cookie::setCachedUserPassword(cache, m_password);
        if (withSounds) {
            Cookie::setMusicState(cache, 1);
            Cookie::setYinxiaoState(cache, 1);
        }
    }
}

void ServerLoginWnd::platformLogined() {
    Global::platform_logined_flag = true;
    const std::string cache = Global::createCacheName(m_accountName);
    UserServerInfo* account = GlobalData::userLoginData ? GlobalData::userLoginData->getAccount() : nullptr;
    rememberAccount(cache, true);
    // Written as 0, not a guest, when there is no account record.
    Cookie::setTiyanState(cache, account ? account->getGuest() : 0);
    Cookie::setAutoLogin(cache, true);
    Cookie::setPasswordCached(cache, true);

    // Signed in again on the way into the chosen server: go on into it.
    if (m_entering) return sendPlayerIdRequest();
    hideAllWnd();
    // Made only where missing, so signing in a second time does not stack another pair of buttons
    // on the first.
    if (!m_serverListButton) m_serverListButton = makeButton("label_serverlist.png", 435.0f, 880.0f, BTN_SERVER_LIST);
    if (!m_accountButton) m_accountButton = makeButton("btn_guanli.png", 10.0f, 880.0f, BTN_ACCOUNT);
    // The server the account last used is offered first; if it is no longer listed, the null
    // result lets `setLoginServer` take the latest.
    SysServerInfo* last = account ? GlobalData::userLoginData->getServerInfoById(account->getLastServer()) : nullptr;
    setLoginServer(last);
}

void ServerLoginWnd::onChangePsdReply(engine::Object* data) {
    const ReplyReader reply(data, Plt::CHANGEPSD_PLATFORM);
    const int code = reply.code();
    // Released whatever the outcome, so a refused change has to be entered again. The reply is
    // read from `data` and does not depend on it.
    engine::safeRelease(m_changePsdData);
    setRequestOut("");
    // The new name and password are taken from the reply and not from the form, so a success
    // without both texts is handled as a refusal.
    if (code != PlatformRetCode::SUCCESS || !reply.hasText(1) || !reply.hasText(2))
        return RootServices::floatingMsg(PlatformRetCode::refusalText(reply));
    m_accountName = reply.textAt(1);
    m_password = reply.textAt(2);
    const std::string cache = Global::createCacheName(m_accountName);
    rememberAccount(cache, true);
    Cookie::setPasswordCached(cache, true);
    Cookie::setAutoLogin(cache, true);
    // The cookies now hold the new password, so this signs in with it directly, or opens the form
    // for this account when `relogin_flag` is set.
    showOwnLoginWnd();
}

void ServerLoginWnd::onBindReply(engine::Object* data) {
    const ReplyReader reply(data, Plt::BIND_PLATFORM);
    const int code = reply.code();
    setRequestOut("");
    if (code != PlatformRetCode::SUCCESS || !reply.hasText(1) || !reply.hasText(2)) {
        // Two refusal codes have a text of their own; every other failure, including a success
        // without both texts, shows "tqd_314".
        const char* id = code == PlatformRetCode::BIND_NO_TIYAN    ? "tqd_315"
                         : code == PlatformRetCode::DUPLICATE_USER ? "tqd_316"
                                                                   : "tqd_314";
        return RootServices::floatingMsg(text(id));
    }
    m_accountName = reply.textAt(1);
    m_password = reply.textAt(2);
    const int guest = reply.intAt(3, 0);
    // The signed-in record is brought in line with the reply, so that code reading it does not see
    // the old guest name. A missing guest flag counts as 0.
    if (GlobalData::userLoginData) {
        UserServerInfo* account = GlobalData::userLoginData->getAccount();
        account->setAccountName(m_accountName);
        account->setPassword(m_password);
        account->setGuest(guest);
    }
    const std::string cache = Global::createCacheName(m_accountName);
    // False because binding continues an account already in use: no default sound states are
    // written under the new name.
    rememberAccount(cache, false);
    Cookie::setTiyanState(cache, guest);
    Cookie::setAutoLogin(cache, true);
    Cookie::setPasswordCached(cache, true);
    RootServices::floatingMsg(text("tqd_317"));
    engine::safeRelease(m_bindData);
    hideAccountBindUI();
    showOwnLoginWnd();
}

// --- entering the chosen server ---

void ServerLoginWnd::onTouchesBegan(const std::vector<engine::Touch*>& /*touches*/) {
    // A quick reply can put this screen up between the two clicks of a double click on Login.
    m_touchIsSecondClick = m_loginTappedAt >= 0 && directorNow() - m_loginTappedAt < kDoubleClickSeconds;
}

void ServerLoginWnd::onTouchesEnded(const std::vector<engine::Touch*>& /*touches*/) {
    const bool secondClick = m_touchIsSecondClick;
    // The mark holds for one touch only; the next touch is judged afresh by its own beginning.
    m_touchIsSecondClick = false;
    // `m_entering` is tested as well, so a touch that ends during an entry cannot start a second
    // one.
    if (!isTouchEnabled() || m_entering) return;
    if (secondClick) return engine::log("ServerLoginWnd: the second click of a double click does not enter");
    startEnter();
}

void ServerLoginWnd::startEnter() {
    SysServerInfo* row = m_chosenServer.get();
    // Signing in again replaces the rows and empties the weak reference; the id then finds the
    // same server in the new data.
    if (!row && GlobalData::userLoginData) row = GlobalData::userLoginData->getServerInfoById(m_serverId);
    CDataServerManager* data = dataServer();
    if (!row || !data) return;
    // A server that cannot be entered only shows its message. Nothing has changed yet, so the
    // player can touch again or choose another.
    if (!row->canEnter()) return RootServices::floatingMsg(row->getMessage());
    setTouchEnabled(false);
    // Set before `connect`, so the handlers know that a mask is up and that a failure belongs to
    // entering, not to signing in.
    m_entering = true;
    RootServices::addScreenMask();
    data->initHandlers();
    // Observed before connecting, so an early result is not missed. Whichever of the two events
    // comes first takes both observers off again.
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onDataServerConnected),
                          StreamEvent::DATASERVER_CONNECTED);
    centre()->addObserver(this, engine::callfuncO(&ServerLoginWnd::onDataServerConnectFail),
                          StreamEvent::DATASERVER_CONNECT_FAIL);
    data->connect(Global::SERVER_HOST, Global::SERVER_PORT);
}

void ServerLoginWnd::stopObservingDataServer() {
    centre()->removeObserver(this, StreamEvent::DATASERVER_CONNECTED);
    centre()->removeObserver(this, StreamEvent::DATASERVER_CONNECT_FAIL);
}

void ServerLoginWnd::onDataServerConnected(engine::Object* /*object*/) {
    stopObservingDataServer();
    CPlatformServerManager* account = platform();
    // Entering needs a signed-in account and an account server to ask; without either the entry is
    // given up, with its mask and flag, before the login road starts.
    if (!Global::platform_logined_flag || !account) {
        RootServices::removeScreenMask();
        m_entering = false;
        return realShowLoginWnd();
    }
    if (account->isServerConnected()) return sendPlayerIdRequest();
    // The account server closed the connection since the sign-in, and its session with it:
    // sign in again on a new one, then ask for the player id.
    engine::log("ServerLoginWnd: the account connection is closed; signing in again before entering");
    // `m_entering` is still set, so no second mask is added, and after the login reply
    // `platformLogined` goes straight to `sendPlayerIdRequest` without touching forms or buttons.
    connectRegServer(DO_LOGIN);
}

void ServerLoginWnd::sendPlayerIdRequest() {
    // Despite the command's name, this is the request for the player id: it sends the chosen
    // server's id, and element 1 of the reply carries the answer.
    sendAccountCmd(Plt::LOGOUT_PLATFORM, engine::Array::createWith({engine::Integer::create(m_serverId)}),
                   engine::callfuncO(&ServerLoginWnd::onPlayerIdReply));
}

void ServerLoginWnd::onDataServerConnectFail(engine::Object* /*object*/) {
    stopObservingDataServer();
    RootServices::floatingMsg(text("tqd_81"));
    RootServices::removeScreenMask();
    m_entering = false;
}

void ServerLoginWnd::onPlayerIdReply(engine::Object* data) {
    const ReplyReader reply(data, Plt::LOGOUT_PLATFORM);
    const int code = reply.code();
    setRequestOut("");
    // A missing id reads as 0 and is refused along with 0 and negative values.
    if (code != PlatformRetCode::SUCCESS || reply.intAt(1, 0) <= 0) {
        // A success without a player id is no success: a game login for player 0 would follow.
        if (code == PlatformRetCode::SUCCESS) engine::log("ServerLoginWnd: a player-id reply without a player id");
        RootServices::floatingMsg(playerIdRefusal(reply));
        RootServices::removeScreenMask();
        m_entering = false;
        return realShowLoginWnd();
    }
    // An observer of the notification below may remove this screen; the guard keeps the object
    // alive until the method has finished.
    engine::RetainGuard keepAlive(this);
    if (!GlobalData::user) GlobalData::user = new UserData();
    // Stored before the notification goes out, so that its observers can already read the id. An
    // existing user object is reused. On this path `m_entering` and the mask stay set, so no touch
    // can start the entry again.
    GlobalData::user->setUserId(reply.intAt(1, 0));
    centre()->postNotification(LoginEvent::GET_PLATFORM_USERINFO);
    // `m_requestOut` is already empty here, so a connection-failed event caused by this close only
    // writes a log line.
    if (CPlatformServerManager* account = platform()) account->disconnectServer();
}

void ServerLoginWnd::onRequestTimeout(engine::Object* command) {
    auto* name = engine::as<engine::String>(command);
    // The text is copied before the release below, after which `command` may be gone.
    const std::string timedOut = name ? name->getString() : "";
    if (command) command->release();
    // The timeout event also reports commands that are not the account server's; those must not
    // end a sign-in in progress.
    if (!isAccountCommand(timedOut)) return;
    // The call is over and its mask gone; the screen must not stay as it was, with nothing
    // in front of the player (an automatic login) or behind its own mask (entering).
    accountStepFailed(timedOut, text(kAccountTimeoutText));
}
