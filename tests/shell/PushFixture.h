#pragma once

#include <map>
#include <string>

#include "ShellFixture.h"
#include "core/CJSONUtil.h"
#include "core/Global.h"
#include "core/Render.h"
#include "core/WQEvent.h"
#include "engine/fx/ParticleSystem.h"
#include "net/BaseRespHandler.h"

namespace push_testing {

/// Counts the events posted under the names it watches and keeps the last payload of each
/// (releasing the event handed to it, as every observer does).
class EventCounter : public engine::Object {
public:
    ~EventCounter() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        for (auto& [name, payload] : last) engine::safeRelease(payload);
    }
    void watch(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&EventCounter::onEvent), name);
    }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        const std::string name = event ? event->getName() : "";
        ++counts[name];
        engine::Array* data = event ? event->getData() : nullptr;
        if (data) data->retain();
        engine::safeRelease(last[name]);
        last[name] = data;
        if (object) object->release();
    }
    std::map<std::string, int> counts;
    std::map<std::string, engine::Array*> last;
};

/// The sample player in the game against the stand-in servers, with the game's handlers
/// registered as the login left them.
class PushTest : public shell_testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        events = new EventCounter();
    }
    void TearDown() override {
        engine::safeRelease(events);
        ShellTest::TearDown();
    }

    /// Signs the sample player in and waits for the game layers and the welcome notice.
    void enterSampleGame() {
        startRoot();
        ASSERT_TRUE(enterGame("wanderer", "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil([] { return MainDialog::current() && MainDialog::current()->getNotifyBar(); }));
        // The chat opens after every login under its call's mask: wait for its answer, so a
        // tap lands on the screen rather than on the mask.
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
        ASSERT_TRUE(closeAnnouncement());
    }

    /// A JSON array as the dispatch hands it to a handler.
    static engine::Array* json(const std::string& text) { return CJSONUtil::ArrayFromJSONString(text); }

    /// Hands one push to the game-data connection's handler of its module, as the dispatch does.
    static void handle(const std::string& command, engine::Object* data) {
        BaseRespHandler* handler = network()->getDataManager()->getHandler(command.substr(0, command.find('.')));
        ASSERT_NE(handler, nullptr) << command;
        handler->handleResp(command, data);
    }

    /// Pushes over the wire to the newest game-data client and runs frames until `done`.
    bool pushOverWire(const std::string& command, const std::string& data, const std::function<bool()>& done) {
        standin::LoopbackServer& wire = servers->gameData().loopback();
        wire.push(wire.lastClient(), Global::g_version, command, data);
        return runUntil(done);
    }

    /// Petal emitters on the dialog hub.
    static int petals() {
        MainDialog* hub = MainDialog::current();
        if (!hub) return 0;
        int n = 0;
        for (engine::Node* child : hub->getChildren()) n += engine::as<engine::ParticleSystem>(child) ? 1 : 0;
        return n;
    }

    EventCounter* events = nullptr;
};

}  // namespace push_testing
