#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/MaskLayer.h"
#include "core/Render.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "net/MTNotificationQueue.h"
#include "rewards_shop/HuodongNotifyUI.h"
#include "shell/ChatData.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "shell/ToolBarUI.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"

namespace main_screen_testing {

/// Counts the notifications of the names it observes, releasing the objects handed to it.
class Counter : public engine::Object {
public:
    ~Counter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void observe(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Counter::onNotice), name);
    }
    void onNotice(engine::Object* object) {
        ++count;
        if (auto* event = dynamic_cast<WQEvent*>(object)) {
            names.push_back(event->getName());
            if (event->getData()) data.push_back(event->getData()->count() > 0 ? -2 : -1);
            if (event->getData() && event->getData()->count() > 0)
                if (auto* n = engine::as<engine::Integer>(event->getData()->objectAt(0))) data.back() = n->getValue();
        } else if (auto* n = engine::as<engine::Integer>(object)) {
            data.push_back(n->getValue());
        }
        if (object) object->release();
    }
    int count = 0;
    std::vector<std::string> names;
    std::vector<int> data;
};

/// The root scene after a game-server login of the sample player (the sample world's login
/// reply), on the manual clock with the shipped text table and art; no servers.
class MainScreenTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        MTNotificationQueue::sharedInstance();  // process-wide, outside the leak count
        TextManager::getInstance()->initConfig("language/language.xml");
        SysDataConfig::resetTables();
        engine::drainAutoreleasePool();
        SceneTest::SetUp();
        MTNotificationQueue::sharedInstance()->postNotifications();
        resetGlobals();
        // What the logo scene and the login layer have loaded when the game layers are built.
        for (const char* group : {"login", "main", "shouye", "popui"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + group +
                                                                             ".plist");
        const std::filesystem::path repository =
            std::filesystem::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
            (repository / "standin/world/login_reply.json").string());
        GlobalData::user = new UserData();
        GlobalData::user->fromArray(CJSONUtil::ArrayFromJSONString(text));
        root = Render::create();
        engine::Director::getInstance()->runWithScene(root);
        frames(1);
    }
    void TearDown() override {
        MainScene::setPageMaker(nullptr);
        auto* director = engine::Director::getInstance();
        director->clearScenes();
        engine::drainAutoreleasePool();
        engine::safeRelease(GlobalData::user);
        engine::safeRelease(Global::chatdata);
        MTNotificationQueue::sharedInstance()->postNotifications();
        engine::drainAutoreleasePool();
        engine::ArmatureDataManager::destroyInstance();
        SysDataConfig::resetTables();
        engine::drainAutoreleasePool();
        SceneTest::TearDown();
        director->resetEnded();
        resetGlobals();
        text_test::unloadTextTable();
    }
    static void resetGlobals() {
        Global::PLATFORM_ID = "appstore";
        Global::BBSURL.clear();
        Global::First_login = true;
        SoundPlayer::music = true;
        engine::Director::getInstance()->resetEnded();
    }

    /// The game layers, as the login layer builds them.
    void startGame() {
        // The login layer has removed its screen by then.
        if (WQLayer* login = root->getMainLogin()) login->removeAllChildrenWithCleanup(true);
        root->initGameUI();
        frames(1);
        // The hub opens it when it is built (not when it is there already).
        if (root->getMainDialog() && root->getMainDialog()->getHuodongNotifyUI()) {
            ASSERT_TRUE(closeAnnouncement());
        }
    }
    /// Closes the event announcement that opens with the game layers when no tutorial runs, as
    /// a player does (a tap on its close button); false when none is open or it stays.
    bool closeAnnouncement() {
        MainDialog* dialogs = root->getMainDialog();
        HuodongNotifyUI* notice = dialogs ? dialogs->getHuodongNotifyUI() : nullptr;
        if (!notice) return false;
        engine::SceneDriver::tapNode(notice->getCloseButton());
        frames(1);
        return !dialogs->getHuodongNotifyUI();
    }
    void setLevel(int level) {
        GlobalData::user->getUserZhuJiaoData()->loadFromServerData(
            testing_support_ints({0, level, 0, 0, 0, 0, 0, 0, 100, 0}));
    }
    static engine::Array* testing_support_ints(std::initializer_list<int> values) {
        engine::Array* array = engine::Array::create();
        for (int v : values) array->add(engine::Integer::create(v));
        return array;
    }

    [[nodiscard]] static MainScene* scenes() { return MainScene::current(); }
    [[nodiscard]] static MainUI* hub() { return MainUI::current(); }
    [[nodiscard]] static ToolBarUI* toolBar() { return hub() ? hub()->getToolBar() : nullptr; }
    [[nodiscard]] bool masked() const { return root->getMaskLayer() && root->getMaskLayer()->isMasked(); }
    /// True when a label on screen shows exactly `text`.
    [[nodiscard]] bool showsText(const std::string& text) const {
        return engine::SceneDriver::findLabel(root, text, true) != nullptr;
    }
    static std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }
    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }
    /// Destroyed, or off stage.
    static bool gone(const engine::Node* node) { return !node || !node->isRunning(); }
    static bool shown(const engine::Node* node) {
        if (!node || !node->isRunning()) return false;
        for (const engine::Node* n = node; n; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }

    Render* root = nullptr;
};

}  // namespace main_screen_testing
