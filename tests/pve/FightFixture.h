/*
 * Prepares a running scene with a player for the fight tests and records what the fight code
 * reports. FightTest loads the tables, text and art, installs a hook that writes the fight lock
 * into Record, and then creates the player and an EventLog. The lock is static state and is
 * cleared for each test, while the log belongs to one test and listens from the end of SetUp until
 * TearDown. Fixtures derived from FightTest call its SetUp first and its TearDown last, because
 * their own steps use the player and the hooks made here. The helpers step the clock and build
 * rounds, units and line-ups from the data forms the game loads.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/BattleUnitInfo.h"
#include "data/SysRoundInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "pve/FightArt.h"
#include "support/SceneFixture.h"
#include "support/TestData.h"
#include "support/TextTableFixture.h"

namespace fight_test {

using testing_support::ints;

/// What the fight reported: the fight lock, posted events, the panels it asked for.
struct Record {
    // Static, because the lock hook is a plain lambda without access to the fixture.
    static inline bool locked = false;
    static inline std::vector<std::string> events;
    static void clear() {
        locked = false;
        events.clear();
    }
};

/// Keeps the names of the fight's events (releasing each one as observers must).
class EventLog : public engine::Object {
public:
    EventLog() {
        for (const char* name : {"jianghudatainitOKEvent", "fightMoviePlayEnd", "fightEvent"})
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&EventLog::onEvent), name);
    }
    ~EventLog() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        engine::safeRelease(lastData);
    }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        // An object of another type is logged under an empty name, so it still leaves an entry in
        // the list.
        names.push_back(event ? event->getName() : "");
        engine::safeRelease(lastData);
        lastData = event ? event->getData() : nullptr;
        // Retained before the event is released below, since that release may free the event
        // together with its data. The log thus owns the array of the latest event until the next
        // one comes or the log is destroyed.
        if (lastData) lastData->retain();
        if (object) object->release();
    }
    [[nodiscard]] int count(const std::string& name) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching names.
        for (const std::string& s : names) n += s == name;
        return n;
    }
    std::vector<std::string> names;
    engine::Array* lastData = nullptr;
};

/// A running scene with the shipped text table, the card tables, the sheets and the fight
/// exports, a player "Lin Feng" (portrait 10004, hero attack 300) and the fight lock recorded.
class FightTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        {
            // The inner block ends the log capture once the tables and text are loaded, before the
            // base fixture starts.
            testing_support::LogCapture quiet;
            SysDataConfig::resetTables();
            SysDataConfig::loadSysCardInfos();
            TextManager::getInstance()->initConfig("language/language.xml");
        }
        SceneTest::SetUp();
        for (const char* sheet : {"main", "card", "popui"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + sheet +
                                                                             ".plist");
        // A failure here leaves SetUp at once and skips the test body, but TearDown still runs,
        // with user and events null.
        ASSERT_TRUE(FightArt::registerExports());
        RootServices::Hooks hooks;
        hooks.lockJianghuScene = [](bool on) { Record::locked = on; };
        RootServices::install(hooks);
        Record::clear();
        scene = runScene();
        // The fixture owns this object; GlobalData gets the bare pointer and is set back to null
        // before the release in TearDown.
        user = new UserData();
        GlobalData::user = user;
        user->getUserBaseData()->loadPacket(engine::Array::createWith(
            {engine::Integer::create(20001), engine::String::create("Lin Feng"), engine::Integer::create(10004)}));
        user->getUserZhuJiaoData()->loadFromServerData(ints({0, 22, 0, 0, 0, 300, 250}));
        // Created last, so events posted during the set-up above are not counted.
        events = new EventLog();
    }
    void TearDown() override {
        // The order matters: the log goes first so it hears nothing of the cleanup, then the
        // scenes and the autoreleased objects go while GlobalData still points to a live player,
        // and the player goes after them.
        engine::safeRelease(events);
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
        GlobalData::user = nullptr;
        engine::safeRelease(user);
        RootServices::install({});
        engine::ArmatureDataManager::destroyInstance();
        SceneTest::TearDown();
        testing_support::LogCapture quiet;
        SysDataConfig::resetTables();
        text_test::unloadTextTable();
    }

    /// Runs the clock in frames of 1/30 s until `done` or `seconds` have passed.
    static bool runUntil(const std::function<bool()>& done, double seconds = 20) {
        // The condition is tested before each frame and once more after the last, so a result
        // reached in the final frame counts. The default of 20 s gives at most 600 frames; a false
        // return means the time ran out.
        for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
            if (done()) return true;
            engine::Director::getInstance()->stepFrames(1);
        }
        return done();
    }
    static void advance(double seconds) { engine::Director::getInstance()->advance(seconds); }

    // The name is put into the JSON text unescaped, so it must not contain quotes or backslashes.
    // The row id is 2 for each round made here.
    static SysRoundInfo* round(int type, int killneed, const std::string& name = "Ferry Landing") {
        SysRoundInfo* row = SysRoundInfo::create();
        const std::string text = R"({"id": 2, "type": )" + std::to_string(type) + R"(, "name": ")" + name +
                                 R"(", "speech": "Who goes there?", "killneed": )" + std::to_string(killneed) +
                                 R"(, "bgPic": "fight_bg_1", "heroPic": "hero_10001"})";
        row->loadFromJson(*CJSONUtil::FromJSONString(text.c_str()));
        return row;
    }
    // The record order is card id, 1, real value, 0, lower and upper attack; the bounds stay 0
    // unless a test needs them.
    static BattleUnitInfo* unit(int cardId, int real, int lower = 0, int upper = 0) {
        BattleUnitInfo* u = BattleUnitInfo::create();
        u->loadFromServer(ints({cardId, 1, real, 0, lower, upper}));
        return u;
    }
    /// [player's hero record, units...]
    engine::Array* ownSide(std::initializer_list<engine::Object*> units) const {
        // The hero record takes index 0, so the units start at index 1.
        engine::Array* side = engine::Array::createWith({user->getUserZhuJiaoData()});
        for (engine::Object* u : units) side->add(u);
        return side;
    }

    engine::Scene* scene = nullptr;
    UserData* user = nullptr;
    EventLog* events = nullptr;
};

}  // namespace fight_test
