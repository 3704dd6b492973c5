#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Array.h"
#include "engine/event/NotificationCenter.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"
#include "net/MessageFrame.h"
#include "standin/LoopbackServer.h"
#include "support/EngineFixture.h"
#include "support/Wait.h"

namespace net_testing {

/// Stands where the connection manager will: owns nothing, records its socket's notices in
/// order and, when asked, cuts and decodes the replies on every data notice.
class SocketOwner : public engine::Object {
public:
    ~SocketOwner() override;
    /// Observes the four socket notices sent with this owner as their object.
    void observe();
    void forget();

    void onConnected(engine::Object*);
    void onConnectFail(engine::Object*);
    void onData(engine::Object*);
    void onDisconnected(engine::Object*);

    [[nodiscard]] int count(const std::string& name) const;

    CGameSocket* socket = nullptr;
    bool startReceiveOnConnect = true;
    bool receiveOnData = true;
    std::vector<std::string> events;
    std::vector<engine::Array*> replies;  // retained
    std::vector<std::size_t> passes;      // replies cut per data notice (non-empty passes)
};

/// A socket owned by a recording owner, a stand-in server, and a bounded pump of the main
/// thread's queue.
class SocketTest : public testing_support::EngineTest {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Runs frames (queue drain, then pool drain) until `done` holds or 5 s pass.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Runs frames for `duration` (to show that nothing more happens).
    void pumpFor(std::chrono::milliseconds duration);
    /// Starts the server (when not running) and connects the socket to it; true once connected
    /// and accepted.
    bool connectToServer();

    standin::LoopbackServer server;
    SocketOwner* owner = nullptr;
    std::unique_ptr<CGameSocket> socket;
};

// --- definitions -------------------------------------------------------------------------

inline SocketOwner::~SocketOwner() {
    for (engine::Array* reply : replies) reply->release();
}

inline void SocketOwner::observe() {
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, engine::callfuncO(&SocketOwner::onConnected), CGameSocket::SOCKET_CONNECTED, this);
    center->addObserver(this, engine::callfuncO(&SocketOwner::onConnectFail), CGameSocket::SOCKET_CONNECTFAIL, this);
    center->addObserver(this, engine::callfuncO(&SocketOwner::onData), CGameSocket::SOCKET_DATA_RECEIVED, this);
    center->addObserver(this, engine::callfuncO(&SocketOwner::onDisconnected), CGameSocket::SOCKET_DISCONNECTED, this);
}

inline void SocketOwner::forget() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

inline void SocketOwner::onConnected(engine::Object*) {
    events.emplace_back(CGameSocket::SOCKET_CONNECTED);
    if (socket && startReceiveOnConnect) socket->StartRecvThread();
}

inline void SocketOwner::onConnectFail(engine::Object*) { events.emplace_back(CGameSocket::SOCKET_CONNECTFAIL); }

inline void SocketOwner::onData(engine::Object*) {
    events.emplace_back(CGameSocket::SOCKET_DATA_RECEIVED);
    if (!socket || !receiveOnData) return;
    engine::Array* got = MessageFrame::receiveReplies(*socket);
    if (!got->empty()) passes.push_back(got->count());
    for (engine::Object* reply : *got) {
        reply->retain();
        replies.push_back(static_cast<engine::Array*>(reply));
    }
}

inline void SocketOwner::onDisconnected(engine::Object*) { events.emplace_back(CGameSocket::SOCKET_DISCONNECTED); }

inline int SocketOwner::count(const std::string& name) const {
    int n = 0;
    for (const std::string& event : events) n += event == name;
    return n;
}

inline void SocketTest::SetUpTestSuite() { MTNotificationQueue::sharedInstance(); }

inline void SocketTest::SetUp() {
    EngineTest::SetUp();
    MTNotificationQueue::sharedInstance()->postNotifications();  // leftovers of earlier tests
    owner = new SocketOwner();
    owner->observe();
    socket = std::make_unique<CGameSocket>(owner);
    owner->socket = socket.get();
}

inline void SocketTest::TearDown() {
    owner->socket = nullptr;
    socket.reset();  // joins the socket's threads: nothing posts after this
    server.stop();
    MTNotificationQueue::sharedInstance()->postNotifications();
    owner->forget();
    owner->release();
    EngineTest::TearDown();
}

inline bool SocketTest::pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    return testing_support::waitUntil(
        done,
        [] {
            MTNotificationQueue::sharedInstance()->postNotifications();
            engine::drainAutoreleasePool();
        },
        timeout, std::chrono::milliseconds(10));
}

inline void SocketTest::pumpFor(std::chrono::milliseconds duration) {
    pumpUntil([] { return false; }, duration);
}

inline bool SocketTest::connectToServer() {
    if (!server.running() && !server.start()) return false;
    int before = owner->count(CGameSocket::SOCKET_CONNECTED);
    int accepted = server.acceptedCount();
    socket->setTarget("127.0.0.1", server.port());
    socket->startConnect();
    // The server must hold the client too before a test scripts it: a connect completes before
    // the server's accept.
    return pumpUntil([&] { return owner->count(CGameSocket::SOCKET_CONNECTED) > before; }) && socket->isConnected() &&
           server.waitForClients(accepted + 1, std::chrono::seconds(5));
}

}  // namespace net_testing
