#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "net/MTNotificationQueue.h"
#include "support/RecordingHostBridge.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"
#include "support/Wait.h"

namespace root_testing {

/// Scene tests of the root scene: the shipped text table and art, a recording host, and the
/// process-wide state the root scene touches put back between tests.
class RootTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        MTNotificationQueue::sharedInstance();  // process-wide, outside the leak count
        TextManager::getInstance()->initConfig("language/language.xml");
        engine::drainAutoreleasePool();
        SceneTest::SetUp();
        MTNotificationQueue::sharedInstance()->postNotifications();  // leftovers of earlier tests
        resetGlobals();
        // What the logo scene has loaded when the root scene starts.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
    }
    void TearDown() override {
        SceneTest::TearDown();  // the game's shutdown
        engine::Director::getInstance()->resetEnded();
        resetGlobals();
        text_test::unloadTextTable();
    }

    static void resetGlobals() {
        Global::PLATFORM_ID = "appstore";
        Global::DownloadURL.clear();
        Global::First_login = true;
        Global::platform_logined_flag = false;
        Global::relogin_flag = false;
        engine::Director::getInstance()->resetEnded();
    }

    /// A new root scene, running.
    static Render* startRoot() {
        Render* root = Render::create();
        engine::Director::getInstance()->runWithScene(root);
        return root;
    }
    static std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }
    static void frames(int n) { engine::Director::getInstance()->stepFrames(n); }

    /// Runs frames until `done` holds or 5 s of real time pass (for answers over loopback).
    static bool runUntil(const std::function<bool()>& done) {
        return testing_support::waitUntil(done, [] { frames(1); });
    }

    testing_support::RecordingHostBridge host;
};

}  // namespace root_testing
