#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ExitLayer.h"
#include "core/GameShutdown.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/MaskLayer.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/events/LoginEvent.h"
#include "data/SysServerInfo.h"
#include "data/UserData.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Md5.h"
#include "engine/platform/SceneDriver.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widget/EditBox.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/MTNotificationQueue.h"
#include "rewards_shop/HuodongNotifyUI.h"
#include "shell/AccountFormWnd.h"
#include "shell/MainLogin.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/ServerLoginWnd.h"
#include "standin/StandinServers.h"
#include "support/RecordingHostBridge.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"
#include "support/Wait.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"

namespace shell_testing {

/// Keeps the replies and notices it is handed (releasing the objects handed to it).
class Recorder : public engine::Object {
public:
    ~Recorder() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        for (engine::Object* reply : replies) reply->release();
    }
    void onReply(engine::Object* reply) {
        if (!reply) return;
        reply->retain();
        replies.push_back(reply);
    }
    void onNotice(engine::Object*) { ++notices; }
    void observe(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Recorder::onNotice), name);
    }
    std::vector<engine::Object*> replies;
    int notices = 0;
};

/// The root scene with its login layer against the three stand-in servers on loopback, on
/// the manual clock; the shipped text table, art and configuration.
class ShellTest : public testing_support::SceneTest {
protected:
    static constexpr int kServerId = 1;  // "Misty Peak", open

    void SetUp() override {
        MTNotificationQueue::sharedInstance();  // process-wide, outside the leak count
        TextManager::getInstance()->initConfig("language/language.xml");
        SysDataConfig::resetTables();  // the registry exists before the leak baseline
        engine::drainAutoreleasePool();
        SceneTest::SetUp();
        MTNotificationQueue::sharedInstance()->postNotifications();  // leftovers of earlier tests
        resetGlobals();
        freshDevice();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");

        standin::StandinServers::Options options;
        options.ports = standin::StandinConfig{0, 0, 0};
        options.maxRunTime = std::chrono::seconds(120);
        servers = std::make_unique<standin::StandinServers>(options);
        ASSERT_TRUE(servers->start());
        Global::initconfig();
        Global::PLATFORM_SERVER_HOST = "127.0.0.1";
        Global::PLATFORM_SERVER_PORT = servers->account().port();
        Global::initNetwork();
        recorder = new Recorder();
    }

    void TearDown() override {
        engine::safeRelease(recorder);
        GameShutdown::run();
        servers->stop();
        SysDataConfig::resetTables();  // a login reply fills the server-sent reward rows
        SceneTest::TearDown();
        engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
        resetGlobals();
        text_test::unloadTextTable();
    }

    /// Settings and key of this test's own, as on a newly installed device: nothing is
    /// remembered, so the login screen waits at its form.
    void freshDevice() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_oldWritable = files->getWritablePath();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("gamelogin-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised tests
        const std::string folder = m_oldWritable + name + "/";
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        files->setWritablePath(folder);
        engine::UserDefault::destroyInstance();
        engine::SecureStore::destroyInstance();
    }

    static void resetGlobals() {
        Global::PLATFORM_ID = "appstore";
        Global::First_login = true;
        Global::platform_logined_flag = false;
        Global::relogin_flag = false;
        SoundPlayer::music = true;
        SoundPlayer::yinxiao = true;
        engine::Director::getInstance()->resetEnded();
    }

    /// A new root scene, running, with its start layers.
    Render* startRoot() {
        Render* root = Render::create();
        engine::Director::getInstance()->runWithScene(root);
        ensureStartLayers();
        return root;
    }
    /// The login layer and the dialog hub where the root scene does not build them itself: in
    /// their slots' places (z and touch priority), as its start layers would be.
    void ensureStartLayers() {
        Render* root = Global::render;
        if (!root) return;
        if (!root->getMainLogin() && !m_ownLogin.get()) {
            MainLogin* layer = MainLogin::create();
            layer->setTouchPriority(Render::LOGIN_PRIORITY);
            root->addChild(layer, Render::LOGIN_Z);
            m_ownLogin.reset(layer);
        }
        if (!root->getMainDialog() && !MainDialog::current()) {
            MainDialog* hub = MainDialog::create();
            hub->setTouchPriority(MainDialog::kTouchPriority);
            root->addChild(hub, Render::DIALOG_Z);
        }
    }
    MainLogin* mainLogin() const {
        if (Global::render)
            if (auto* layer = engine::as<MainLogin>(Global::render->getMainLogin())) return layer;
        return m_ownLogin.get();
    }
    static CNetWorkManager* network() { return Global::getNetworkManager(); }
    static std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }
    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }
    /// A floating message on screen whose text is exactly `message`.
    static bool floated(const std::string& message) {
        return !message.empty() && engine::SceneDriver::findLabel(engine::SceneDriver::root(), message, true);
    }
    static bool masked() { return Global::render && Global::render->getMaskLayer()->isMasked(); }

    /// Runs frames until `done` holds or 5 s of real time pass (answers come over loopback).
    static bool runUntil(const std::function<bool()>& done) {
        return testing_support::waitUntil(done, [] { frames(1); });
    }

    /// Requests the game-data server has answered with `command`.
    int gameRequests(const std::string& command) const { return count(servers->gameData().loopback(), command); }
    int chatRequests(const std::string& command) const { return count(servers->chat().loopback(), command); }
    static int count(const standin::LoopbackServer& server, const std::string& command) {
        int n = 0;
        for (const auto& [client, request] : server.requests()) n += request.command == command ? 1 : 0;
        return n;
    }

    /// Sends a command on a connection and runs frames until its reply is there.
    engine::Array* call(CSocketManager* connection, const std::string& command, engine::Array* params) {
        const std::size_t before = recorder->replies.size();
        connection->sendCmd(command, params, recorder, engine::callfuncO(&Recorder::onReply));
        if (!runUntil([&] { return recorder->replies.size() > before; })) return nullptr;
        return engine::as<engine::Array>(recorder->replies.back());
    }
    static engine::Array* params(std::initializer_list<engine::Object*> objects) {
        return engine::Array::createWith(objects);
    }

    /// The account step as the login screen does it: signs in on the account server, chooses
    /// server 1, raises the loading mask, connects the game-data connection, asks for the
    /// player id and posts "getPlatformUserInfo". False when a step fails.
    bool enterGame(const std::string& name, const std::string& password, bool channelLogin = false) {
        CPlatformServerManager* account = network()->getPlatformManager();
        account->initHandlers();
        account->connect(Global::PLATFORM_SERVER_HOST, Global::PLATFORM_SERVER_PORT);
        if (!runUntil([&] { return account->isServerConnected(); })) return false;
        engine::Array* login =
            call(account, PlatformRespHandlerNames::LOGIN_PLATFORM,
                 params({engine::String::create(name), engine::String::create(engine::Md5::hexDigest(password)),
                         engine::String::create(Global::PLATFORM_ID), engine::Bool::create(channelLogin)}));
        if (!login || engine::as<engine::Integer>(login->objectAt(0))->getValue() != 0) return false;
        engine::Array* rest = engine::Array::createCopy(login);
        rest->removeAt(0);
        GlobalData::setUserLoginData(rest);
        Global::platform_logined_flag = true;
        const SysServerInfo* row = GlobalData::userLoginData->getServerInfoById(kServerId);
        if (!row) return false;
        Global::CUR_SERVER_ID = row->getId();
        Global::SERVER_HOST = row->getHost();
        Global::SERVER_PORT = row->getPort();
        Global::CHAT_SERVER_HOST = row->getHost();
        Global::CHAT_SERVER_PORT = row->getChatPort();

        Global::render->addScreenMask(true, false);
        CDataServerManager* data = network()->getDataManager();
        data->initHandlers();
        data->connect(Global::SERVER_HOST, Global::SERVER_PORT);
        if (!runUntil([&] { return data->isServerConnected(); })) return false;
        engine::Array* player =
            call(account, PlatformRespHandlerNames::LOGOUT_PLATFORM, params({engine::Integer::create(kServerId)}));
        if (!player || engine::as<engine::Integer>(player->objectAt(0))->getValue() != 0) return false;
        if (!GlobalData::user) GlobalData::user = new UserData();
        GlobalData::user->setUserId(engine::as<engine::Integer>(player->objectAt(1))->getValue());
        engine::NotificationCenter::getInstance()->postNotification(LoginEvent::GET_PLATFORM_USERINFO);
        account->disconnectServer();
        return true;
    }

    /// Signs in with the login screen's form as a person does: both boxes typed, the login
    /// button tapped; true once a server is chosen and entering is on.
    static bool signInWithTheForm(ServerLoginWnd* screen, const std::string& name, const std::string& password) {
        PlatformLoginWnd* form = screen ? screen->getLoginForm() : nullptr;
        if (!form) return false;
        for (auto [box, typed] : {std::pair{form->getFirstBox(), name}, std::pair{form->getSecondBox(), password}}) {
            engine::SceneDriver::tapNode(box);
            engine::IMEDispatcher::getInstance()->dispatchInsertText(typed);
            box->closeKeyboard();
        }
        engine::SceneDriver::tapNode(form->getButton(AccountFormWnd::BTN_LOGIN));
        return runUntil([screen] { return screen->isEnterOn(); });
    }

    /// True once the game layers are up (the back-key layer then moves above them).
    static bool inGame() {
        return Global::render && Global::render->getExitLayer() &&
               Global::render->getExitLayer()->getZOrder() == Render::EXIT_Z_GAME;
    }

    /// Closes the event announcement that opens after a login without a tutorial, as a player
    /// does: a tap on its close button once no server call masks the screen. False when none
    /// opened or it stays.
    static bool closeAnnouncement() {
        if (!runUntil([] {
                return MainDialog::current() && MainDialog::current()->getHuodongNotifyUI() &&
                       !(Global::render && Global::render->isRpcMask());
            }))
            return false;
        engine::SceneDriver::tapNode(MainDialog::current()->getHuodongNotifyUI()->getCloseButton());
        return runUntil([] { return !MainDialog::current() || !MainDialog::current()->getHuodongNotifyUI(); });
    }

    testing_support::LogCapture log;  // before the servers: it outlives their threads
    testing_support::RecordingHostBridge host;
    std::unique_ptr<standin::StandinServers> servers;
    Recorder* recorder = nullptr;

private:
    engine::WeakRef<MainLogin> m_ownLogin;
    std::string m_oldWritable;
};

}  // namespace shell_testing
