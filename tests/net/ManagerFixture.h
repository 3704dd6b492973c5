#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/Global.h"
#include "core/RootServices.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/MTNotificationQueue.h"
#include "standin/LoopbackServer.h"
#include "support/EngineFixture.h"
#include "support/Wait.h"

namespace manager_testing {

inline std::vector<std::string> g_maskCalls;

/// Records every notice of the given names, in order (releasing any object it is handed).
class NoticeLog : public engine::Object {
public:
    explicit NoticeLog(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&NoticeLog::on), name);
        }
    }
    ~NoticeLog() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    // The centre does not say which name it called for: one log per name keeps them apart.
    void on(engine::Object* object) {
        auto* text = engine::as<engine::String>(object);
        seen.push_back(text ? text->getString() : "");
        if (object && handsReferences) object->release();
    }
    std::vector<std::string> seen;
    bool handsReferences = false;
};

/// Loopback server, the client's version and channel, the mask recorder and a bounded pump of
/// the main thread's queue.
class ManagerTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kVersion = "1.2.0";

    void SetUp() override {
        MTNotificationQueue::sharedInstance();  // the process-wide queue, outside the leak count
        EngineTest::SetUp();
        MTNotificationQueue::sharedInstance()->postNotifications();  // leftovers of earlier tests
        Global::g_version = kVersion;
        Global::PLATFORM_ID = "appstore";
        g_maskCalls.clear();
        RootServices::install(
            {.addScreenMask = [](bool,
                                 bool forCall) { g_maskCalls.emplace_back(forCall ? "add(call)" : "add(screen)"); },
             .removeScreenMask =
                 [](bool onlyCall) { g_maskCalls.emplace_back(onlyCall ? "remove(call)" : "remove(any)"); }});
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        server.stop();
        RootServices::install({});
        EngineTest::TearDown();
    }

    /// Runs frames (queue drain, pool drain) until `done` holds or 5 s pass.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return testing_support::waitUntil(
            done,
            [] {
                MTNotificationQueue::sharedInstance()->postNotifications();
                engine::drainAutoreleasePool();
            },
            timeout, std::chrono::milliseconds(5));
    }
    /// Runs frames for `duration`, to show that nothing more happens.
    void pumpFor(std::chrono::milliseconds duration) {
        pumpUntil([] { return false; }, duration);
    }
    /// The number of requests the server has received, once `count` have come (or 5 s passed).
    std::size_t waitForRequests(std::size_t count) {
        server.waitForRequests(count, std::chrono::seconds(5));
        return server.requests().size();
    }
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::NotificationCenter::getInstance()->postNotification(RootServices::GLOBAL_TIMER_EVENT);
    }
    /// A port on which nobody listens.
    static int closedPort() {
        standin::LoopbackServer gone;
        if (!gone.start()) return 1;
        const int port = gone.port();
        gone.stop();
        return port;
    }

    standin::LoopbackServer server;
};

}  // namespace manager_testing
