/*
 * Runs the game login from the account step to the start of the game. `m_stage` decides which
 * replies and notices count: a player id sends the login, the reply leads to loading at once or to
 * comic and character creation first, and `startLoad` works through the sheet groups until
 * `finishLoad` starts the game layers. A failure of the first login goes through `failFirstLogin`,
 * which puts the stage back and rebuilds the login screen a frame later. Once logged in, the layer
 * listens for lost connections and repeats the login on each new one without touching the screens.
 */
#include "shell/MainLogin.h"

#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/PlatformDefine.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/events/LoginEvent.h"
#include "core/events/StreamEvent.h"
#include "data/SettingType.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "data/UserSettingData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CTimedRpcContainer.h"
#include "net/ChatReq.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "shell/BodySelectUI.h"
#include "shell/ManHuaUI.h"
#include "shell/ServerLoginWnd.h"
#include "ui/ResLoader.h"

namespace {

constexpr const char* kTimeoutText = "tqd_282";
constexpr const char* kConnectFailText = "tqd_280";
// A refusal whose code has no text of its own still says that the login failed.
constexpr int kGenericFailure = 1;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Game-data commands are those of every module but the account and chat servers'.
bool isGameDataCommand(const std::string& command) {
    // The module is the part before the first dot, so "SS.LOGIN_SERVER" gives "SS" and counts as
    // game data. A command without a dot is compared whole, because `find` then returns `npos` and
    // `substr` takes the full string.
    const std::string module = command.substr(0, command.find('.'));
    return module != PlatformRespHandlerNames::MOD && module != ChatRespHandlerNames::MOD;
}

void floatText(const std::string& message) { RootServices::floatingMsg(message); }

void removeMask() { RootServices::removeScreenMask(); }

// Three channel ids count as one family here; a match leads `onLoginServer` to report the chosen
// server to the host.
bool isVaspel(const std::string& channel) {
    return channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_360 ||
           channel == PlatformDefine::OP_VASPEL_91;
}

}  // namespace

// A code with no text falls back to the text of code 1. If that one is empty too, the result is
// empty.
std::string MainLogin::refusalText(int code) {
    std::string message = ErrorStringUtil::getErrorString(code);
    return message.empty() ? ErrorStringUtil::getErrorString(kGenericFailure) : message;
}

MainLogin* MainLogin::create() { return finishCreate(new MainLogin()); }

// The observers go first so that no notice can reach a layer being destroyed. The loader is the
// one member retained here, in `startLoad`, so it is the one released.
MainLogin::~MainLogin() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_loader);
}

void MainLogin::wqviewinit() { initLoginView(); }

void MainLogin::initLoginView() {
    m_loginScreen = ServerLoginWnd::create();
    m_loginScreen->setxas3(0.0f);
    m_loginScreen->setyas3(0.0f);
    addChild(m_loginScreen, 0);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainLogin::onGetPlatformUserInfo),
                                                           LoginEvent::GET_PLATFORM_USERINFO);
}

// Both the first login and the re-login go through here and differ only in the callback. Nothing
// is sent on a false return, so the callback will not come and the caller has to deal with the
// failure itself.
bool MainLogin::sendLoginServer(engine::SelCallFuncO selector) {
    CNetWorkManager* network = Global::getNetworkManager();
    const UserLoginData* login = GlobalData::userLoginData;
    const UserServerInfo* account = login ? login->getAccount() : nullptr;
    // A non-null account implies a non-null `login`, which is why `login` is used below without a
    // test of its own.
    if (!network || !GlobalData::user || !account) {
        engine::log("MainLogin: no player or account record; the game login is not sent");
        return false;
    }
    if (!network->getDataManager()->isServerConnected()) {
        engine::log("MainLogin: the game-data connection is closed; the game login is not sent");
        return false;
    }
    auto* params = engine::Array::create();
    // The parameters are positional: the id from the player state, the id from the login record,
    // then the account name. Changing their order changes the request.
    params->add(engine::Integer::create(GlobalData::user->getUserId()));
    params->add(engine::Integer::create(login->getUserId()));
    params->add(engine::String::create(account->getAccountName()));
    network->getDataManager()->sendCmd(SessionReq::LOGIN_SERVER, params, this, selector);
    return true;
}

// Registered anew for each first-login attempt and removed by `failFirstLogin`. After a successful
// login both observers stay, since the reconnect handling depends on them.
void MainLogin::observeSession() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&MainLogin::onDataServerConnectFailed),
                        StreamEvent::DATASERVER_CONNECT_FAIL);
    centre->addObserver(this, engine::callfuncO(&MainLogin::onCmdTimeout), CTimedRpcContainer::TIMEOUT);
}

void MainLogin::onGetPlatformUserInfo(engine::Object* /*object*/) {
    // One game login at a time; the account step posts again only after a failure.
    if (m_stage != Stage::Waiting) return;
    // The stage changes before the request goes out. If sending fails, `failFirstLogin` sets it
    // back to `Waiting`; setting it afterwards would leave the layer stuck in `LoggingIn` and deaf
    // to the next player id.
    m_stage = Stage::LoggingIn;
    observeSession();
    if (!sendLoginServer(engine::callfuncO(&MainLogin::onLoginServer))) failFirstLogin(text(kConnectFailText), true);
}

void MainLogin::onLoginServer(engine::Object* reply) {
    // A reply that comes in after a time-out or a lost connection finds the stage back at
    // `Waiting` and is dropped.
    if (m_stage != Stage::LoggingIn) return;
    const ReplyReader data(reply, SessionReq::LOGIN_SERVER);
    if (!data.hasInt(0)) {
        engine::log("MainLogin: a game login reply without a result code");
        failFirstLogin(refusalText(kGenericFailure), false);
        return;
    }
    const int code = data.code();
    // Only 0 and 6 pass. A reply with code 3, for example, floats the text of code 3 and restarts
    // the account step, while the game-data connection stays open for the next try.
    if (code != LOGIN_OK && code != LOGIN_NO_CHARACTER) {
        failFirstLogin(refusalText(code), false);
        return;
    }
    engine::Array* loginData = code == LOGIN_OK ? data.arrayAt(1) : nullptr;
    // A success without the player's data would send an existing player to character creation.
    if (code == LOGIN_OK && !loginData) {
        engine::log("MainLogin: a game login reply without the player's data; nothing applied");
        failFirstLogin(refusalText(kGenericFailure), false);
        return;
    }

    CNetWorkManager* network = Global::getNetworkManager();
    if (!GlobalData::user || !network) {
        engine::log("MainLogin: the player state is gone; the game login is dropped");
        failFirstLogin(refusalText(kGenericFailure), false);
        return;
    }

    // The checks that can refuse the reply are all above this line, so a failed login leaves the
    // account session and the player state as they were.
    if (isVaspel(Global::PLATFORM_ID)) HostCalls::userSelectServer(Global::CUR_SERVER_ID);
    network->getPlatformManager()->doLogout();
    network->startCheck();

    if (code == LOGIN_OK)
        GlobalData::user->fromArray(loginData);
    else
        engine::log("need create user, but check guide first->");

    m_stage = Stage::LoggedIn;
    Global::relogin_flag = false;
    // Registered only now, because the first login is sent by the account step. From here on a new
    // game-data connection means a reconnect and triggers the re-login.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainLogin::onDataServerConnected),
                                                           StreamEvent::DATASERVER_CONNECTED);

    // The road follows whether the player state is loaded, not the result code. On the direct road
    // the login screen stays up behind the mask until `finishLoad`; on the creation road it goes
    // at once to make room for the comic.
    if (GlobalData::user->isLoaded()) {
        m_road = ROAD_DIRECT;
        startLoad();
        return;
    }
    engine::NotificationCenter::getInstance()->removeObserver(this, LoginEvent::GET_PLATFORM_USERINFO);
    removeLoginScreen();
    m_road = ROAD_CREATE;
    m_comic = ManHuaUI::create(this, engine::callfuncO(&MainLogin::clickManhua));
    if (m_comic) {
        m_comic->setxas3(0.0f);
        m_comic->setyas3(0.0f);
        addChild(m_comic);
    } else {
        initBodySelUI();
    }
}

// The stage and the observers are reset before the connection is dropped, so a notice raised by
// the disconnect cannot report the same failure twice. The mask goes before the text floats.
void MainLogin::failFirstLogin(const std::string& message, bool dropConnection) {
    m_stage = Stage::Waiting;
    auto* centre = engine::NotificationCenter::getInstance();
    centre->removeObserver(this, StreamEvent::DATASERVER_CONNECT_FAIL);
    centre->removeObserver(this, CTimedRpcContainer::TIMEOUT);
    if (dropConnection)
        if (CNetWorkManager* network = Global::getNetworkManager()) network->getDataManager()->disconnectServer();
    removeMask();
    floatText(message);
    // Not now: the login screen may be the one that called us.
    scheduleOnce(&MainLogin::restartAccountStep, 0.0f);
}

void MainLogin::restartAccountStep(float /*dt*/) {
    // A frame has passed since the failure. If a new login has started meanwhile, or the screen is
    // already gone, the current state is left alone.
    if (m_stage != Stage::Waiting || !m_loginScreen) return;
    removeLoginScreen();
    initLoginView();
}

void MainLogin::clickManhua(engine::Object* /*object*/) {
    if (m_comic) {
        m_comic->removeFromParent();
        m_comic = nullptr;
    }
    initBodySelUI();
}

void MainLogin::initBodySelUI() {
    // A second call would add another screen and another "dataCreated" observer, so an existing
    // screen ends it here.
    if (m_bodySelect) return;
    m_bodySelect = BodySelectUI::create();
    m_bodySelect->setyas3(0.0f);
    addChild(m_bodySelect, 0);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainLogin::dataCreated),
                                                           StreamEvent::DATA_CREATED);
}

void MainLogin::dataCreated(engine::Object* /*object*/) { startLoad(); }

void MainLogin::startLoad() {
    // The sheets are loaded once in the life of the layer: `m_loading` stops a second start during
    // the chain, `m_gameStarted` one after it.
    if (m_loading || m_gameStarted) return;
    // Has to be set before the first `load`, since `onGroupLoaded` ignores completions while it is
    // false and the first one comes inside that call.
    m_loading = true;
    RootServices::addScreenMask();
    if (!m_loader) {
        m_loader = ResLoader::create();
        m_loader->retain();
    }
    m_nextGroup = 0;
    // Each completion comes inside its load call, so the whole chain runs from here.
    m_loader->load(TEXTURE_GROUPS[m_nextGroup++], this, engine::callfuncO(&MainLogin::onGroupLoaded));
}

void MainLogin::onGroupLoaded(engine::Object* /*path*/) {
    if (!m_loading) return;
    // The index is raised before `load` is entered, so a nested completion already sees the next
    // one. With seven groups, `startLoad` takes index 0, the completions take 1 to 6, and the
    // completion that finds 7 finishes.
    if (m_nextGroup < static_cast<int>(TEXTURE_GROUPS.size())) {
        m_loader->load(TEXTURE_GROUPS[m_nextGroup++], this, engine::callfuncO(&MainLogin::onGroupLoaded));
        return;
    }
    finishLoad();
}

void MainLogin::finishLoad() {
    m_loading = false;
    m_gameStarted = true;
    auto* centre = engine::NotificationCenter::getInstance();
    if (m_road == ROAD_DIRECT) {
        centre->removeObserver(this, LoginEvent::GET_PLATFORM_USERINFO);
        removeLoginScreen();
    } else if (m_road == ROAD_CREATE) {
        centre->removeObserver(this, StreamEvent::DATA_CREATED);
        removeBodySelUI();
    }
    SoundPlayer::stopMusic();
    // A setting other than 0 turns its sound on; without a settings record both flags keep their
    // values. They are set before `initGameUI`, so the game layers start with the player's choice.
    if (GlobalData::user)
        if (const UserSettingData* settings = GlobalData::user->getUserSettingData()) {
            SoundPlayer::music = settings->getValue(SettingType::YINYUE) != 0;
            SoundPlayer::yinxiao = settings->getValue(SettingType::YINXIAO) != 0;
        }
    removeMask();
    RootServices::initGameUI();
}

void MainLogin::removeLoginScreen() {
    if (!m_loginScreen) return;
    m_loginScreen->removeFromParent();
    m_loginScreen = nullptr;
}

void MainLogin::removeBodySelUI() {
    if (!m_bodySelect) return;
    m_bodySelect->removeFromParent();
    m_bodySelect = nullptr;
}

// Both connections are closed before the network manager's disconnect handler is called directly.
// Chat is not reopened here but in `onReloginServer`, after the game server has accepted the
// player again.
void MainLogin::startReconnect() {
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) return;
    network->getDataManager()->disconnectServer();
    network->getChatManager()->disconnectServer();
    network->onDataServerDisconnected(nullptr);
}

void MainLogin::onCmdTimeout(engine::Object* command) {
    engine::RetainGuard keep(this);
    // Only a silent game server is a reason to reconnect: a chat or account call that timed
    // out leaves the game-data connection as it is.
    auto* name = engine::as<engine::String>(command);
    // A notice without a readable command name counts as a game-data time-out.
    const bool gameData = !name || isGameDataCommand(name->getString());
    // While the first login is pending, a chat or account time-out changes nothing and the login
    // keeps waiting. In the `Waiting` stage no branch applies and the command is merely released.
    if (m_stage == Stage::LoggingIn && gameData) {
        failFirstLogin(text(kTimeoutText), true);
    } else if (m_stage == Stage::LoggedIn) {
        floatText(text(kTimeoutText));
        if (gameData) {
            startReconnect();
            RootServices::lockJianghuScene(false);
        }
        // A screen waiting under its own mask for the lost reply would wait for ever.
        removeMask();
    }
    if (command) command->release();
}

void MainLogin::onDataServerConnectFailed(engine::Object* /*object*/) {
    if (m_stage == Stage::LoggingIn) {
        failFirstLogin(text(kConnectFailText), true);
        return;
    }
    if (m_stage != Stage::LoggedIn) return;
    engine::log("MainLogin: the game-data connection failed; reconnecting");
    floatText(text(kConnectFailText));
    RootServices::lockJianghuScene(false);
    startReconnect();
    removeMask();
}

void MainLogin::onDataServerConnected(engine::Object* /*object*/) {
    if (m_stage != Stage::LoggedIn) return;
    if (!sendLoginServer(engine::callfuncO(&MainLogin::onReloginServer)))
        engine::log("MainLogin: the re-login after a reconnect could not be sent");
}

// Failures here are logged without a text or a change of stage. With code 6 the player state stays
// untouched, but chat is still reconnected, because `startReconnect` had closed it.
void MainLogin::onReloginServer(engine::Object* reply) {
    const ReplyReader data(reply, SessionReq::LOGIN_SERVER);
    const int code = data.code();
    if (code != LOGIN_OK && code != LOGIN_NO_CHARACTER) {
        engine::log("MainLogin: the re-login after a reconnect was refused (%d)", code);
        return;
    }
    if (code == LOGIN_OK) {
        engine::Array* loginData = data.arrayAt(1);
        if (!loginData || !GlobalData::user) {
            engine::log("MainLogin: a re-login reply without the player's data; nothing applied");
            return;
        }
        GlobalData::user->fromArray(loginData);
    } else {
        engine::log("need create user, but check guide first->");
    }
    if (CNetWorkManager* network = Global::getNetworkManager())
        network->getChatManager()->connect(Global::CHAT_SERVER_HOST, Global::CHAT_SERVER_PORT);
}
