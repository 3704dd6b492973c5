#include "shell/GuanliUI.h"

#include "core/ArrayFactory.h"
#include "core/Cookie.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/events/StreamEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "data/UserServerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/CPlatformServerManager.h"
#include "net/CommandNames.h"
#include "net/MTNotificationQueue.h"
#include "net/ReplyReader.h"
#include "shell/PlatformRetCode.h"
#include "shell/SettingUI.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MainDialog.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kButtonX = 400;
constexpr float kButtonY = 76;
constexpr int kWarningOkCancel = 1;

UserServerInfo* account() { return GlobalData::userLoginData ? GlobalData::userLoginData->getAccount() : nullptr; }

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

auto* centre() { return engine::NotificationCenter::getInstance(); }

CNetWorkManager* network() { return Global::getNetworkManager(); }
}  // namespace

GuanliUI* GuanliUI::create() { return finishCreate(new GuanliUI()); }

GuanliUI::~GuanliUI() {
    centre()->removeAllObservers(this);
    engine::safeRelease(m_bindData);
    if (m_bindButton)
        m_bindButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&GuanliUI::onBindButton),
                                                             engine::ControlEvent::kTouchUpInside);
    if (m_switchButton)
        m_switchButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&GuanliUI::onSwitchButton),
                                                               engine::ControlEvent::kTouchUpInside);
    if (MainDialog* hub = RootServices::dialogHub()) hub->hideAccountBindUI();
}

void GuanliUI::wqviewinit() {
    if (CommonTitleBgUI* background = CommonTitleBgUI::create(640, 340, 0)) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
    }
    WQLabel* title = SettingUI::blockText(640, 60, text("tqd_744"));
    title->setxas3(0);
    title->setyas3(0);
    addChild(title);
    WQLabel* caption = SettingUI::blockText(200, 40, text("tqd_745"));
    caption->setxas3(30);
    caption->setyas3(90);
    addChild(caption);
    const UserServerInfo* record = account();
    // Narrower than the 300 asked for: a long name would run under the button at x 400.
    m_nameLabel = SettingUI::blockText(kButtonX - 190 - 5, 40, record ? record->getAccountName() : "");
    m_nameLabel->sethAlign(engine::TextHAlignment::Left);
    m_nameLabel->setxas3(190);
    m_nameLabel->setyas3(90);
    addChild(m_nameLabel);
    if (record && record->getGuest() != 0) {
        ResLoader::create()->load("login", nullptr, nullptr);
        addBindButton();
    } else {
        addSwitchButton();
    }
}

void GuanliUI::addBindButton() {
    m_bindButton = WQButton::create("btnbind_up.png", "btnbind_down.png");
    m_bindButton->setName("account_bind");
    m_bindButton->setxas3(kButtonX);
    m_bindButton->setyas3(kButtonY);
    m_bindButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&GuanliUI::onBindButton),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_bindButton);
}

void GuanliUI::addSwitchButton() {
    m_switchButton = WQButton::create("btn_qiehuanzhanghao_0.png");
    m_switchButton->setName("account_switch");
    m_switchButton->setxas3(kButtonX);
    m_switchButton->setyas3(kButtonY);
    m_switchButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&GuanliUI::onSwitchButton),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_switchButton);
}

// --- guest bind ---

void GuanliUI::onBindButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    MainDialog* hub = RootServices::dialogHub();
    if (!hub || !m_bindButton) return;
    m_bindButton->setEnable(false);
    hub->showAccountBindUI(this, engine::callfuncO(&GuanliUI::bindCallback));
}

void GuanliUI::bindCallback(engine::Object* result) {
    if (m_bindButton) m_bindButton->setEnable(true);
    const auto* answer = engine::as<engine::Array>(result);
    const auto* ok = answer ? engine::as<engine::Bool>(answer->objectAt(0)) : nullptr;
    const auto* typed = answer ? engine::as<engine::Array>(answer->objectAt(1)) : nullptr;
    if (!ok || !ok->getValue() || !typed || typed->count() < 2) {
        if (MainDialog* hub = RootServices::dialogHub()) hub->hideAccountBindUI();
        return;
    }
    const UserServerInfo* record = account();
    if (!record) {
        engine::log("GuanliUI: no account record; the bind is refused");
        return bindFailed("tqd_314");
    }
    engine::Array* data =
        engine::Array::createWith({engine::String::create(record->getAccountName()), typed->objectAt(0),
                                   typed->objectAt(1), engine::String::create(Global::PLATFORM_ID)});
    engine::assignRetained(m_bindData, data);
    CNetWorkManager* net = network();
    if (!net) return;
    CPlatformServerManager* platform = net->getPlatformManager();
    if (platform->isServerConnected()) return sendBind();
    platform->initHandlers();
    if (!m_waitingForConnection) {
        centre()->addObserver(this, engine::callfuncO(&GuanliUI::onPlatServerConnected),
                              StreamEvent::PLATSERVER_CONNECTED);
        centre()->addObserver(this, engine::callfuncO(&GuanliUI::onPlatServerConnectFail),
                              StreamEvent::PLATSERVER_CONNECT_FAIL);
        m_waitingForConnection = true;
    }
    platform->connect(Global::PLATFORM_SERVER_HOST, Global::PLATFORM_SERVER_PORT);
}

void GuanliUI::stopWaitingForConnection() {
    m_waitingForConnection = false;
    centre()->removeObserver(this, StreamEvent::PLATSERVER_CONNECTED);
    centre()->removeObserver(this, StreamEvent::PLATSERVER_CONNECT_FAIL);
}

void GuanliUI::onPlatServerConnected(engine::Object* /*object*/) {
    stopWaitingForConnection();
    sendBind();
}

void GuanliUI::onPlatServerConnectFail(engine::Object* /*object*/) {
    // Said, and the form stays for another try.
    engine::log("GuanliUI: the account server cannot be reached");
    stopWaitingForConnection();
    bindFailed("AccountSocketError");
}

void GuanliUI::bindFailed(const std::string& textId) {
    if (m_bindButton) m_bindButton->setEnable(true);
    RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(textId));
}

void GuanliUI::sendBind() {
    CNetWorkManager* net = network();
    if (!net || !m_bindData) return;
    net->getPlatformManager()->sendCmd(PlatformRespHandlerNames::BIND_PLATFORM, m_bindData, this,
                                       engine::callfuncO(&GuanliUI::onPlatformBind));
}

void GuanliUI::onPlatformBind(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlatformRespHandlerNames::BIND_PLATFORM);
    const int code = reply.code();
    CNetWorkManager* net = network();
    if (code != PlatformRetCode::SUCCESS || !reply.hasText(1) || !reply.hasText(2)) {
        if (net) net->getPlatformManager()->disconnectServer();
        return bindFailed(code == PlatformRetCode::BIND_NO_TIYAN    ? "tqd_315"
                          : code == PlatformRetCode::DUPLICATE_USER ? "tqd_316"
                                                                    : "tqd_314");
    }
    const std::string name = reply.textAt(1);
    const std::string password = reply.textAt(2);
    const int guest = reply.intAt(3, 0);
    if (UserServerInfo* record = account()) {
        record->setAccountName(name);
        record->setPassword(password);
        record->setGuest(guest);
    }
    const std::string cache = Global::createCacheName(name);
    Cookie::setLastLoginName(cache);
    Cookie::setCachedUserName(cache, name);
    Cookie::setCachedUserPassword(cache, password);
    Cookie::setTiyanState(cache, guest);
    Cookie::setAutoLogin(cache, true);
    Cookie::setPasswordCached(cache, true);
    if (net) {
        if (m_bindData)
            net->getDataManager()->sendCmd(PlayerOperaterReq::CHANGE_USERNAME, m_bindData, this,
                                           engine::callfuncO(&GuanliUI::onDataServerBind));
        net->getPlatformManager()->disconnectServer();
    }
}

void GuanliUI::onDataServerBind(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, PlayerOperaterReq::CHANGE_USERNAME);
    // The answer is the profile record itself, with no code in front.
    const ReplyReader profile = reply.recordAt(0);
    if (!profile.valid() || !profile.hasInt(0) || !profile.hasText(1)) {
        engine::log("GuanliUI: the game server sent no profile for the bind");
        return bindFailed("tqd_314");
    }
    if (GlobalData::user)
        if (UserBaseData* base = GlobalData::user->getUserBaseData()) base->loadPacket(profile.array());
    RootServices::floatingMsg(text("tqd_317"));
    engine::safeRelease(m_bindData);
    if (MainDialog* hub = RootServices::dialogHub()) hub->hideAccountBindUI();
    if (const UserServerInfo* record = account()) m_nameLabel->setString(record->getAccountName());
    if (m_bindButton) {
        m_bindButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&GuanliUI::onBindButton),
                                                             engine::ControlEvent::kTouchUpInside);
        m_bindButton->removeFromParentAndCleanup(true);
        m_bindButton = nullptr;
    }
    if (!m_switchButton) addSwitchButton();
}

// --- switching the account ---

void GuanliUI::onSwitchButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (MainDialog* hub = RootServices::dialogHub())
        hub->showWarningDialog(this, text("QieHuanZhangHaoTiShi"), text("Qiehuanzhanghao"), kWarningOkCancel,
                               engine::callfuncO(&GuanliUI::onQiehuanZhanghao));
}

void GuanliUI::onQiehuanZhanghao(engine::Object* result) {
    const auto* answer = engine::as<engine::Array>(result);
    if (ArrayFactory::getInt(answer, 0) != 0) return;
    // This panel, the question and the button being tapped all go with the game layers: the
    // relogin waits for the next drain of the queue, when none of them is running.
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::USER_RELOGIN, nullptr);
}
