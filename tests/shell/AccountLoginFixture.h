#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Cookie.h"
#include "core/GameShutdown.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostExports.h"
#include "core/MaskLayer.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SceneDriver.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widget/EditBox.h"
#include "net/CNetWorkManager.h"
#include "net/MTNotificationQueue.h"
#include "shell/AccountFormWnd.h"
#include "shell/ServerLoginWnd.h"
#include "standin/StandinServers.h"
#include "support/SceneFixture.h"
#include "support/Wait.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"

namespace login_testing {

namespace fs = std::filesystem;

/// The login screen in the root scene, the stand-in servers on free loopback ports over the
/// sample world (changes stay in memory), a fresh device (settings and key) per test, the
/// text table and the "login" sheet, and a bounded pump of the cross-thread queue.
///
/// Time stands still unless a test moves it: the pump delivers what the servers sent without
/// running frames, so no one-second tick (and so no request time-out) comes by itself.
class AccountLoginTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        // Process-wide singletons, outside the leak count.
        MTNotificationQueue::sharedInstance();
        TextManager::getInstance()->initConfig("language/language.xml");
        engine::drainAutoreleasePool();
        SceneTest::SetUp();
        MTNotificationQueue::sharedInstance()->postNotifications();
        // The tests compare with the shipped texts: an empty table would prove nothing.
        ASSERT_FALSE(TextManager::getInstance()->getTextByTid("tqd_303").empty()) << "language/language.xml";

        freshDevice();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist"));

        Global::g_version = "1.0.0";
        Global::PLATFORM_ID = "appstore";
        Global::relogin_flag = false;
        Global::platform_logined_flag = false;

        startServers();
        Global::initNetwork();
    }

    void TearDown() override {
        GameShutdown::run();
        if (servers) servers->stop();
        SoundPlayer::music = true;
        SoundPlayer::yinxiao = true;
        SceneTest::TearDown();
        engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
    }

    /// Starts the servers (again) over the shipped world.
    void startServers() {
        if (servers) servers->stop();
        servers.reset();
        standin::StandinServers::Options options;
        options.ports = standin::StandinConfig{0, 0, 0};
        options.maxRunTime = std::chrono::seconds(60);
        servers = std::make_unique<standin::StandinServers>(options);
        ASSERT_TRUE(servers->start());
        Global::PLATFORM_SERVER_HOST = "127.0.0.1";
        Global::PLATFORM_SERVER_PORT = servers->account().port();
    }

    /// A settings store and key of this test's own, as on a newly installed device.
    void freshDevice(const std::string& suffix = "") {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (m_oldWritable.empty()) m_oldWritable = files->getWritablePath();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string folder =
            m_oldWritable + "login-" + info->test_suite_name() + "-" + info->name() + suffix + "/";
        std::error_code error;
        fs::remove_all(folder, error);
        files->setWritablePath(folder);
        engine::UserDefault::destroyInstance();
        engine::SecureStore::destroyInstance();
    }

    /// What an earlier session left on the device: a remembered account.
    static void remember(const std::string& name, const std::string& password, int guest = 0) {
        const std::string cache = Global::createCacheName(name);
        Cookie::setLastLoginName(cache);
        Cookie::setCachedUserName(cache, name);
        Cookie::setCachedUserPassword(cache, password);
        Cookie::setTiyanState(cache, guest);
    }

    /// A new root scene on the director and its login screen: the one its login layer shows,
    /// else a new one in the login layer's place.
    static ServerLoginWnd* openScreen() {
        Render* root = Render::create();
        engine::Director::getInstance()->runWithScene(root);
        if (ServerLoginWnd* shown = ServerLoginWnd::current()) return shown;
        ServerLoginWnd* screen = ServerLoginWnd::create();
        screen->setTouchPriority(Render::LOGIN_PRIORITY - 1);
        root->addChild(screen, Render::LOGIN_Z);
        return screen;
    }

    /// Delivers what the servers sent (the cross-thread queue, then the end of a frame's
    /// autoreleases) until `done` holds; false after 5 s.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return testing_support::waitUntil(
            done,
            [] {
                MTNotificationQueue::sharedInstance()->postNotifications();
                engine::drainAutoreleasePool();
            },
            timeout);
    }
    /// Runs frames for a while, to show that nothing more happens.
    static void pumpFor(std::chrono::milliseconds duration) {
        pumpUntil([] { return false; }, duration);
    }

    /// The root scene's one-second ticks, which time requests out.
    static void tick(int n) {
        for (int i = 0; i < n; ++i)
            engine::NotificationCenter::getInstance()->postNotification(RootServices::GLOBAL_TIMER_EVENT);
    }

    /// Taps a box and types `text` into it, as a person does (who then taps the form's
    /// button: Return in the last box would press it already).
    static void typeInto(engine::EditBox* box, const std::string& text) {
        ASSERT_NE(box, nullptr);
        engine::SceneDriver::tapNode(box);
        ASSERT_TRUE(box->isEditing());
        engine::IMEDispatcher::getInstance()->dispatchInsertText(text);
        box->closeKeyboard();
    }

    /// Empties both boxes of a form, then types into those given a text.
    static void fill(AccountFormWnd* form, const std::string& first, const std::string& second) {
        ASSERT_NE(form, nullptr);
        form->getFirstBox()->setText("");
        form->getSecondBox()->setText("");
        if (!first.empty()) typeInto(form->getFirstBox(), first);
        if (!second.empty()) typeInto(form->getSecondBox(), second);
    }

    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        engine::SceneDriver::tapNode(node);
    }

    /// The texts of the floating messages on the dialog hub, oldest first.
    static std::vector<std::string> floated() {
        std::vector<std::string> texts;
        MainDialog* hub = Global::render ? Global::render->getMainDialog() : nullptr;
        if (!hub) return texts;
        for (engine::Node* child : hub->getChildren())
            if (auto* toast = engine::as<FloatingDialog>(child)) texts.push_back(toast->getText());
        return texts;
    }
    /// Takes the floating messages off the hub.
    static void clearFloated() {
        MainDialog* hub = Global::render ? Global::render->getMainDialog() : nullptr;
        if (!hub) return;
        const std::vector<engine::Node*> children = hub->getChildren();
        for (engine::Node* child : children)
            if (engine::as<FloatingDialog>(child)) child->removeFromParentAndCleanup(true);
    }
    /// Whether the root scene's screen mask is up.
    static bool masked() {
        MaskLayer* mask = Global::render ? Global::render->getMaskLayer() : nullptr;
        return mask && mask->isMasked();
    }

    /// Saves the frame under the build tree's screens/ folder.
    static void screenshot(const std::string& name) {
        std::error_code error;
        const fs::path folder = fs::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
        fs::create_directories(folder, error);
        EXPECT_TRUE(engine::SceneDriver::saveScreenshot((folder / (name + ".png")).string()));
    }

    /// Every log line of the run so far, the servers' included (they are stopped first).
    const std::vector<std::string>& stopAndReadLog() {
        servers->stop();
        return log.lines();
    }

    testing_support::LogCapture log;  // before the servers: it outlives their threads
    std::unique_ptr<standin::StandinServers> servers;

private:
    std::string m_oldWritable;
};

}  // namespace login_testing
