#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "support/SceneFixture.h"
#include "support/TestData.h"
#include "support/TextTableFixture.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/WQLayer.h"

namespace dialog_testing {

/// Loads the sheets the frames and dialogs draw from.
inline void loadDialogSheets() {
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"texture/main.plist", "texture/login.plist", "texture/popui.plist", "texture/dlgtest.plist"})
        cache->addSpriteFramesWithFile(sheet);
}

/// A full-screen layer at priority 0 behind everything: counts the taps that reach it.
class Backdrop : public WQLayer {
public:
    static Backdrop* create() {
        auto* layer = finishCreate(new Backdrop());
        layer->SetRealSize({640, 960});
        layer->addTargetWithActionForControlEvents(layer, engine::callfuncO(&Backdrop::onTap));
        return layer;
    }
    void onTap(engine::Object*) { ++taps; }
    int taps = 0;
};

/// Keeps every result array a dialog hands its caller (retained until the recorder goes).
class ResultRecorder : public engine::Object {
public:
    static ResultRecorder* create() { return static_cast<ResultRecorder*>((new ResultRecorder())->autorelease()); }
    ~ResultRecorder() override {
        for (engine::Object* r : results) r->release();
    }
    void onResult(engine::Object* result) {
        if (result) result->retain();
        results.push_back(result);
    }
    /// The element `i` of result `n` as an int (-1 when it is not a boxed int).
    [[nodiscard]] int intAt(std::size_t n, std::size_t i) const {
        auto* array = engine::as<engine::Array>(results.at(n));
        auto* value = array ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
        return value ? value->getValue() : -1;
    }
    [[nodiscard]] engine::Object* elementAt(std::size_t n, std::size_t i) const {
        auto* array = engine::as<engine::Array>(results.at(n));
        return array ? array->objectAt(i) : nullptr;
    }
    [[nodiscard]] std::size_t sizeOf(std::size_t n) const {
        auto* array = engine::as<engine::Array>(results.at(n));
        return array ? array->count() : 0;
    }
    std::vector<engine::Object*> results;
};

/// Counts the posts of one notification name while alive; releases the reference that an
/// event post hands each observer when `releasesEvents`.
class PostCounter : public engine::Object {
public:
    static PostCounter* create(const std::string& name, bool releasesEvents = false) {
        auto* counter = new PostCounter();
        counter->m_releasesEvents = releasesEvents;
        engine::NotificationCenter::getInstance()->addObserver(counter, engine::callfuncO(&PostCounter::onPost), name);
        return static_cast<PostCounter*>(counter->autorelease());
    }
    ~PostCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onPost(engine::Object* object) {
        ++posts;
        last = object;
        auto* event = engine::as<WQEvent>(object);
        lastData = event && event->getData() ? testing_support::valuesOf(event->getData()) : std::vector<int>{};
        if (m_releasesEvents && object) object->release();
    }
    int posts = 0;
    engine::Object* last = nullptr;  // identity only
    std::vector<int> lastData;       // the ints of an event's data array

private:
    bool m_releasesEvents = false;
};

/// Scene test with the dialog sheets and a backdrop at priority 0.
class DialogSceneTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadDialogSheets();
        scene = runScene();
        backdrop = Backdrop::create();
        scene->addChild(backdrop);
    }
    void TearDown() override {
        for (engine::Object* object : m_kept) object->release();
        m_kept.clear();
        SceneTest::TearDown();
    }
    /// Keeps a test object alive across frames (the pool drains every frame) until the end.
    template <class T>
    T* keep(T* object) {
        object->retain();
        m_kept.push_back(object);
        return object;
    }
    /// One frame of the main loop (timers, actions, the pool).
    static void step(int frames = 1) { engine::Director::getInstance()->stepFrames(frames); }
    static void tapAt(float x, float y) { engine::SceneDriver::tapTopLeft(x, y); }

    engine::Scene* scene = nullptr;
    Backdrop* backdrop = nullptr;

private:
    std::vector<engine::Object*> m_kept;
};

/// Loads the shipped text table (outside the leak count); unload with text_test::unloadTextTable.
inline void loadShippedTexts() {
    TextManager::getInstance()->initConfig(std::string(ENGINE_DEFAULT_ASSET_ROOT) + "/language/language.xml");
    engine::drainAutoreleasePool();
}

/// Dialog scene test with the dialog hub on stage, the echo text table ("tqd_N" reads
/// "[tqd_N]"), the shipped configuration tables and a player state root as `GlobalData::user`
/// (player 123 "Hero"), all outside the leak count but the player.
class HubTest : public DialogSceneTest {
protected:
    void SetUp() override {
        {
            testing_support::LogCapture quiet;
            SysDataConfig::resetTables();
            SysDataConfig::loadSysCardInfos();
            loadTexts();
        }
        DialogSceneTest::SetUp();
        user = new UserData();
        user->setUserId(123);
        user->getUserBaseData()->setName("Hero");
        GlobalData::user = user;
        hub = MainDialog::create();
        scene->addChild(hub);
    }
    void TearDown() override {
        GlobalData::user = nullptr;
        engine::safeRelease(user);
        DialogSceneTest::TearDown();
        testing_support::LogCapture quiet;
        SysDataConfig::resetTables();
        text_test::unloadTextTable();
    }
    /// The echo table; the pictures' tests load the shipped one.
    virtual void loadTexts() { text_test::loadEchoTextTable(); }
    /// The texts of the floating messages on the hub, oldest first.
    [[nodiscard]] std::vector<std::string> toastTexts() const {
        std::vector<std::string> texts;
        for (engine::Node* child : hub->getChildren())
            if (auto* toast = engine::as<FloatingDialog>(child)) texts.push_back(toast->getText());
        return texts;
    }

    UserData* user = nullptr;
    MainDialog* hub = nullptr;
};

/// Where the screenshots of the dialogs go: $CARDRPG_SCREENS_DIR, else screens/ beside the
/// build's asset root. Created when missing.
inline std::string screenshotPath(const std::string& name) {
    const char* dir = std::getenv("CARDRPG_SCREENS_DIR");
    std::filesystem::path folder = dir && *dir
                                       ? std::filesystem::path(dir)
                                       : std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return (folder / (name + ".png")).string();
}

}  // namespace dialog_testing
