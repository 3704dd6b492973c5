/*
 * Builds, rebuilds and tears down the root scene, which keeps a slot pointer for each of its
 * layers. init() starts the message queue and observers and calls initControls() for the login
 * stage; initGameUI() later adds the game's layers; reLogin() disposes of them all and schedules
 * initControls() again. A slot is filled only when null and nulled when its layer goes, which is
 * what lets these steps repeat. Other code reaches the scene through functions installed in
 * RootServices, which look up Global::render on every call.
 */
#include "core/Render.h"

#include "core/ArrayFactory.h"
#include "core/ExitLayer.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/HostExports.h"
#include "core/MaskLayer.h"
#include "core/PlatformDefine.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/WarningWnd.h"
#include "core/events/StreamEvent.h"
#include "data/UserData.h"
#include "data/UserQuestBean.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Scheduler.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"
#include "net/CNetWorkManager.h"
#include "net/MTNotificationQueue.h"
#include "pve/JiangHuScene.h"
#include "pve/JianghuBackBarUI.h"
#include "pve/JianghuStateBarUI.h"
#include "pve/LianwuBackBarUI.h"
#include "pve/LianwuchangUI.h"
#include "rewards_shop/HomeNotices.h"
#include "rewards_shop/JieYuanBaoUI.h"
#include "rewards_shop/LilianUI.h"
#include "shell/MainChat.h"
#include "shell/MainLogin.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "shell/PanelPlaceholder.h"
#include "shell/ToolBarUI.h"
#include "ui/FullScreenUI.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/WQLayer.h"

namespace {

// Names of events this scene observes; each must equal the text its sender posts.
constexpr const char* kChatClose = "chatClose";
constexpr const char* kShowHuodongList = "showHuodongList";

// The armature exports the root scene's layers share: the loading ring and the level-up burst.
struct ArmatureExport {
    // The fields are listed in another order than addArmatureFileInfo() takes them: init() passes
    // image, plist, then exportJson.
    const char* exportJson;
    const char* image;
    const char* plist;
};
constexpr ArmatureExport kExports[] = {
    {"animate/UI.ExportJson", "animate/UI0.png", "animate/UI0.plist"},
    {"animate/shengji.ExportJson", "animate/shengji0.png", "animate/shengji0.plist"},
};

// What the layers below the root scene reach through RootServices.
void seamAddMask(bool withRing, bool forServerCall) {
    // The scene is looked up at call time, so a hook used while no root scene exists does nothing.
    if (Global::render) Global::render->addScreenMask(withRing, forServerCall);
}
void seamRemoveMask(bool onlyServerCallMask) {
    if (Global::render) Global::render->removeScreenMask(onlyServerCallMask);
}
void seamFloatingMsg(const std::string& text) {
    if (Global::render) Global::render->floatingMsg(text);
}
void seamLockJianghuScene(bool lock) {
    if (Global::render) Global::render->lockJianghuScene(lock);
}
void seamInitGameUI() {
    if (Global::render) Global::render->initGameUI();
}
void seamReLogin() {
    // No event is behind this call, so null is passed and reLogin() has nothing to release.
    if (Global::render) Global::render->reLogin(nullptr);
}
MainDialog* seamDialogHub() { return Global::render ? Global::render->getMainDialog() : nullptr; }
MainGuide* seamTutorial() {
    // Gives null when there is no scene, when the slot is empty, or when it holds another type, so
    // callers must test the result.
    return Global::render ? dynamic_cast<MainGuide*>(Global::render->getMainGuide()) : nullptr;
}

// The event handlers hideChatUI(), onVerionError(), showHuodongListHandler() and reLogin() end
// with this, so whoever sends them an object hands over one reference with it. onUpdateConfirm()
// does not release its argument.
void releaseIfGiven(engine::Object* object) {
    if (object) object->release();
}

void showHomeScreen() {
    if (Global::render) Global::render->initShouye();
}

// One place builds the selector, so that schedule and unschedule name the same function.
engine::SelSchedule queueDrain() { return engine::schedule(&MTNotificationQueue::postNotifications); }

}  // namespace

Render* Render::create() {
    auto* scene = new Render();
    if (!scene->init()) {
        // The object still has the reference from new, which is given up here on failure and left
        // to autorelease on success.
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Render::~Render() {
    // Takes the scene out of the centre so that no event is sent to it once it is gone.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Scheduler::getInstance()->unschedule(MTNotificationQueue::sharedInstance(), queueDrain());
    // A newer scene may already have taken over Global::render. Only the current one clears the
    // pointer and the hooks; otherwise the late end of an old scene would cut off its successor.
    if (Global::render == this) {
        Global::render = nullptr;
        removeSeams();
    }
}

bool Render::init() {
    if (!engine::Scene::init()) return false;
    // The target is the shared queue and not this scene, so the scene's own cleanup does not cover
    // it: onExit() and the destructor unschedule it explicitly.
    engine::Scheduler::getInstance()->schedule(MTNotificationQueue::sharedInstance(), queueDrain(), QUEUE_INTERVAL,
                                               engine::Scheduler::kRepeatForever, 0.0f, false);
    for (const ArmatureExport& e : kExports)
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(e.image, e.plist, e.exportJson);
    // Set before the hooks are installed and the layers built, so that code run by either already
    // finds the scene.
    Global::render = this;
    const std::string& channel = Global::PLATFORM_ID;
    if (channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_360 ||
        channel == PlatformDefine::OP_VASPEL_91)
        HostCalls::initVaspel();
    installSeams();

    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&Render::onVerionError), StreamEvent::VERSION_NOT_SAME);
    centre->addObserver(this, engine::callfuncO(&Render::hideChatUI), kChatClose);
    centre->addObserver(this, engine::callfuncO(&Render::reLogin), StreamEvent::USER_RELOGIN);
    centre->addObserver(this, engine::callfuncO(&Render::showHuodongListHandler), kShowHuodongList);

    // Called directly here, so the time argument is a dummy; it exists because reLogin() passes
    // the same function to scheduleOnce().
    initControls(0.0f);
    return true;
}

void Render::installSeams() {
    RootServices::Hooks hooks = RootServices::installed();  // keeps the chat texts' function
    hooks.addScreenMask = &seamAddMask;
    hooks.removeScreenMask = &seamRemoveMask;
    hooks.floatingMsg = &seamFloatingMsg;
    hooks.lockJianghuScene = &seamLockJianghuScene;
    hooks.initGameUI = &seamInitGameUI;
    hooks.reLogin = &seamReLogin;
    hooks.dialogHub = &seamDialogHub;
    hooks.tutorial = &seamTutorial;
    RootServices::install(hooks);
}

void Render::removeSeams() {
    // Starts from an empty set, unlike installSeams(), and carries over just the chat text
    // function, which this scene did not install.
    RootServices::Hooks hooks;
    hooks.chatErrorText = RootServices::installed().chatErrorText;
    RootServices::install(hooks);
}

void Render::onEnter() {
    engine::Scene::onEnter();
    schedule(&Render::onTimer, TIMER_INTERVAL);
}

void Render::onExit() {
    unschedule(&Render::onTimer);
    engine::Scheduler::getInstance()->unschedule(MTNotificationQueue::sharedInstance(), queueDrain());
    engine::Scene::onExit();
}

// Passes the scene's own timer on as an event, so observers need no timer of their own. It runs
// from onEnter() until onExit().
void Render::onTimer(float /*dt*/) { engine::NotificationCenter::getInstance()->postNotification(GLOBAL_TIMER_EVENT); }

void Render::initControls(float /*dt*/) {
    // Each slot is tested by itself, so a repeated call fills only what is missing. A background
    // that failed to load stays null and is tried again next time.
    if (!m_backgroundSprite) {
        m_backgroundSprite = engine::Sprite::create(BACKGROUND_IMAGE);
        if (m_backgroundSprite) {
            const engine::Size design = engine::Director::getInstance()->getDesignSize();
            // Half the design size each way: a design of 640 by 960 gives (320, 480).
            m_backgroundSprite->setPosition(design.width / 2.0f, design.height / 2.0f);
            addChild(m_backgroundSprite, 0);
        }
    }
    if (!m_mainDialog) {
        m_mainDialog = MainDialog::create();
        m_mainDialog->setTouchPriority(DIALOG_PRIORITY);
        m_mainDialog->setxas3(0.0f);
        m_mainDialog->setyas3(0.0f);
        addChild(m_mainDialog, DIALOG_Z);
    }
    if (!m_mainLogin) {
        m_mainLogin = MainLogin::create();
        m_mainLogin->setTouchPriority(LOGIN_PRIORITY);
        m_mainLogin->setxas3(0.0f);
        m_mainLogin->setyas3(0.0f);
        addChild(m_mainLogin, LOGIN_Z);
    }
    if (!m_maskLayer) {
        m_maskLayer = MaskLayer::create();
        m_maskLayer->setxas3(0.0f);
        m_maskLayer->setyas3(0.0f);
        addChild(m_maskLayer, MASK_Z);
    }
    if (!m_exitLayer) {
        m_exitLayer = ExitLayer::create();
        // Added without an explicit order; initGameUI() gives it EXIT_Z_GAME once the game's
        // layers are there.
        addChild(m_exitLayer);
    }
}

void Render::initGameUI() {
    // The mini-game host is a plain layer until the mini-games come. The tutorial layer comes
    // first: the main UI asks it whether a tutorial runs as it is built.
    if (!m_mainGuide) {
        m_mainGuide = MainGuide::create();
        m_mainGuide->setTouchPriority(GUIDE_PRIORITY);
        m_mainGuide->setxas3(0.0f);
        m_mainGuide->setyas3(0.0f);
        addChild(m_mainGuide, GUIDE_Z);
    }
    if (!m_mainUI) {
        m_mainUI = MainUI::create();
        m_mainUI->setTouchPriority(UI_PRIORITY);
        m_mainUI->setxas3(0.0f);
        m_mainUI->setyas3(0.0f);
    }
    if (!m_mainLiteApp) {
        m_mainLiteApp = MainLiteApp::create();
        m_mainLiteApp->setTouchPriority(LITEAPP_PRIORITY);
        addChild(m_mainLiteApp, LITEAPP_Z);
    }
    if (!m_mainScene) {
        m_mainScene = MainScene::create();
        m_mainScene->setTouchPriority(SCENE_PRIORITY);
        m_mainScene->setxas3(0.0f);
        m_mainScene->setyas3(0.0f);
        addChild(m_mainScene, SCENE_Z);
    }
    // Created earlier but attached only after the other game layers. The parent test keeps a
    // repeated initGameUI() from adding it twice.
    if (!m_mainUI->getParent()) addChild(m_mainUI, UI_Z);
    // showHomeScreen() goes through Global::render, so no scene pointer is stored here;
    // disposeControls() takes the function back.
    FullScreenUI::setHomeScreen(&showHomeScreen);
    // These three come from initControls(), possibly long before, so their order is set again now
    // that the game's layers are their siblings.
    if (m_mainDialog) m_mainDialog->setZOrder(DIALOG_Z);
    if (m_maskLayer) m_maskLayer->setZOrder(MASK_Z);
    if (m_exitLayer) m_exitLayer->setZOrder(EXIT_Z_GAME);
    if (GlobalData::user)
        if (const UserQuestBean* quests = GlobalData::user->getUserQuestBean()) quests->checkMainQuest();
    if (CNetWorkManager* network = Global::getNetworkManager()) network->getDataManager()->initHandlersStep2();
    engine::log("Render: game layers ready");
}

void Render::floatingMsg(const std::string& text) {
    if (m_mainDialog) m_mainDialog->startFloatingDialog(text);
}

void Render::addScreenMask(bool withRing, bool forServerCall) {
    if (!m_maskLayer) return;
    // The kind of mask is recorded only as it goes up. If a plain mask is up and a server call
    // asks for one too, the mask stays plain, and removeScreenMask(true) leaves it in place.
    if (!m_maskLayer->isMasked()) m_rpcMask = forServerCall;
    m_maskLayer->showMask(withRing);
}

void Render::removeScreenMask(bool onlyServerCallMask) {
    // A caller that ends a server call passes true and cannot take down a plain mask; false takes
    // down either kind.
    if (!m_rpcMask && onlyServerCallMask) return;
    if (m_maskLayer) m_maskLayer->hideMask();
    m_rpcMask = false;
}

void Render::hideChatUI(engine::Object* object) {
    dropLayer(m_mainChat, false);
    releaseIfGiven(object);
}

void Render::showWarningWnd(const std::string& text, engine::Object* target, engine::SelCallFuncO selector) {
    // The window is reused while open: a second warning replaces both text and callback, so the
    // first caller gets no answer.
    if (!m_warningWnd) {
        m_warningWnd = WarningWnd::create();
        m_warningWnd->setTouchPriority(WarningWnd::TOUCH_PRIORITY);
        m_warningWnd->setxas3(0.0f);
        m_warningWnd->setyas3(0.0f);
        addChild(m_warningWnd, WARNING_Z);
    }
    m_warningWnd->setText(text);
    m_warningWnd->setCallback(target, selector);
}

void Render::closeWarningWnd() { dropLayer(m_warningWnd, false); }

void Render::onVerionError(engine::Object* object) {
    showWarningWnd(TextManager::getInstance()->getTextByTid(UPDATE_TID), this,
                   engine::callfuncO(&Render::onUpdateConfirm));
    releaseIfGiven(object);
}

void Render::onUpdateConfirm(engine::Object* result) {
    closeWarningWnd();
    const auto* answer = engine::as<engine::Bool>(result);
    // A result that is not a Bool counts as a refusal.
    const bool ok = answer && answer->getValue();
    // Only a web address is handed to the browser; any other download address counts as none.
    if (ok && HostCalls::isWebAddress(Global::DownloadURL)) {
        HostCalls::openURL(Global::DownloadURL);
        return;
    }
    if (ok && !Global::DownloadURL.empty()) engine::log("Render: the download address is no web address; quitting");
    // Reached after a refusal and when the address is empty or not a web address; a hand-over to
    // the browser has already returned.
    HostExports::exitApp();
}

void Render::lockJianghuScene(bool lock) {
    // The training ground's back bar is locked here as it joins the game.
    if (MainUI* hub = dynamic_cast<MainUI*>(m_mainUI))
        if (ToolBarUI* bar = hub->getToolBar()) lock ? bar->disableAll() : bar->enableAll();
    auto* scenes = dynamic_cast<MainScene*>(m_mainScene);
    if (auto* fight = scenes ? dynamic_cast<JiangHuScene*>(scenes->getSlot(MainScene::JIANGHU)) : nullptr) {
        // The bars take an enabled flag, hence !lock, while the quest notice below takes `lock` as
        // it is.
        if (JianghuBackBarUI* back = fight->getBackBar()) back->setBtnEnable(!lock);
        if (JianghuStateBarUI* state = fight->getStateBar()) state->setBtnFightEvent(!lock);
    }
    if (auto* trials = scenes ? dynamic_cast<LilianUI*>(scenes->getSlot(MainScene::LILIAN)) : nullptr)
        if (auto* training = dynamic_cast<LianwuchangUI*>(trials->getPage()))
            if (LianwuBackBarUI* back = training->getBackBar()) back->setBtnEnable(!lock);
    if (m_mainDialog)
        if (QuestFinishedNotifyUI* notice = m_mainDialog->getQuestNotify()) notice->setTouchLocked(lock);
}

void Render::initShouye() {
    // Holds a reference to the scene for the whole call, as the cleaning below may drop others
    // while this method still uses its members.
    engine::RetainGuard guard(this);
    auto* scenes = dynamic_cast<MainScene*>(m_mainScene);
    auto* hub = dynamic_cast<MainUI*>(m_mainUI);
    // Tested before anything is closed, so a call ahead of initGameUI() leaves the screen as it
    // was.
    if (!scenes || !hub) return;
    if (m_mainDialog) m_mainDialog->cleanAllDialog();
    scenes->cleanAllScene(nullptr);
    // Must come before the two bars are shown, since it clears what the main UI holds.
    hub->cleanAllUI();
    hub->showUserInfoBar();
    hub->showHToolBar();
    scenes->showShouyeScene();
    if (ToolBarUI* bar = hub->getToolBar()) bar->changeSelectedBtn(1);
    if (GlobalData::user)
        if (const UserQuestBean* quests = GlobalData::user->getUserQuestBean()) quests->checkMainQuest();
}

void Render::showChatUI(int channel, bool flag, const std::string& text, WQLayer* backLayer) {
    if (!m_mainUI) return;
    if (!m_mainChat) {
        // A new chat gets the arguments here and once more through updateChatView(); a reused one
        // gets them only there, which is how it switches channel.
        m_mainChat = MainChat::create(channel, flag, text);
        if (!m_mainChat) return;
        m_mainChat->setTouchPriority(CHAT_PRIORITY);
        m_mainChat->setxas3(0.0f);
        m_mainChat->setyas3(0.0f);
        addChild(m_mainChat, CHAT_Z);
    }
    // The slot is filled only by MainChat::create() above, which is what makes the unchecked cast
    // hold.
    auto* chat = static_cast<MainChat*>(m_mainChat);
    chat->setBackUI(backLayer, false);
    chat->setVisible(true);
    chat->updateChatView(channel, flag, text);
}

void Render::showHuodongListHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* scenes = dynamic_cast<MainScene*>(m_mainScene);
    auto* hub = dynamic_cast<MainUI*>(m_mainUI);
    const auto* huodong = dynamic_cast<WQEvent*>(event);
    // An event of another type, or none, leads to id 0.
    const int id = huodong ? ArrayFactory::getInt(huodong->getData(), 0) : 0;
    if (scenes && hub) {
        scenes->cleanAllScene(nullptr);
        hub->cleanAllUI();
        if (ToolBarUI* bar = hub->getToolBar()) bar->changeSelectedBtn(-1);
        scenes->showHuodongScene(id);
    }
    // Outside the test, so the sender's reference is given up even when the layers do not exist
    // yet.
    releaseIfGiven(event);
}

void Render::reLogin(engine::Object* object) {
    engine::RetainGuard guard(this);
    engine::safeRelease(GlobalData::user);
    Global::platform_logined_flag = false;
    Global::relogin_flag = true;
    Global::First_login = true;
    if (CNetWorkManager* network = Global::getNetworkManager()) {
        // Data and chat are logged out while the layers still stand; the layers go next and the
        // channel's SDK after them.
        network->getDataManager()->doLogout();
        network->getChatManager()->doLogout();
    }
    disposeControls();
    logoutChannel();
    // The login stage returns in a later scheduler step. disposeControls() has emptied the slots,
    // so initControls() then builds new layers; the game's layers wait for the next initGameUI().
    scheduleOnce(&Render::initControls, RELOGIN_DELAY);
    releaseIfGiven(object);
}

void Render::logoutChannel() {
    const std::string& channel = Global::PLATFORM_ID;
    // A channel that matches no branch needs no call here.
    if (channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_91)
        HostCalls::logoutVaspel();
    else if (PlatformDefine::isTremalin(channel))
        HostCalls::logoutTremalin();
    else if (channel == PlatformDefine::OP_WANDOUJIA)
        HostCalls::logoutWandoujia();
    else if (channel == PlatformDefine::OP_91)
        HostCalls::logoutDjGame();
}

// Takes the slot by reference and nulls it before the layer is removed, so code that runs during
// the removal finds an empty slot and not a layer on its way out. An empty slot is left alone,
// which lets disposeControls() run at any stage. With `childrenFirst` the children are cleaned up
// while their layer is still attached to the scene. It is a template because the slots have
// different pointer types.
template <class T>
void Render::dropLayer(T*& slot, bool childrenFirst) {
    T* layer = slot;
    slot = nullptr;
    if (!layer) return;
    if (childrenFirst) layer->removeAllChildrenWithCleanup(true);
    removeChild(layer, true);
}

void Render::disposeControls() {
    // Taken back first, so that closing a full-screen page during the teardown cannot call
    // initShouye() on half-removed layers.
    FullScreenUI::setHomeScreen(nullptr);
    // The contents of the UI and scene layers are cleaned while all layers still exist; the layers
    // themselves are dropped further down.
    if (auto* hub = dynamic_cast<MainUI*>(m_mainUI)) hub->cleanAllUI();
    if (auto* scenes = dynamic_cast<MainScene*>(m_mainScene)) scenes->cleanAllScene(nullptr);
    dropLayer(m_exitLayer, false);
    dropLayer(m_mainGuide, true);
    dropLayer(m_mainLogin, false);
    dropLayer(m_mainChat, false);
    // Has to precede the drop, which nulls the slot this call goes through.
    if (m_mainDialog) m_mainDialog->cleanAllDialog();
    dropLayer(m_mainDialog, false);
    dropLayer(m_maskLayer, true);
    dropLayer(m_mainUI, false);
    dropLayer(m_mainScene, false);
    dropLayer(m_mainLiteApp, true);
    dropLayer(m_backgroundSprite, false);
    // Whatever else hangs on the scene goes too, the warning window included: a slot must
    // never outlive its layer.
    m_warningWnd = nullptr;
    removeAllChildrenWithCleanup(true);
}
