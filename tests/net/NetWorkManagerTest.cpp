/*
 * Runs the network manager's account, data and chat connections against a loopback server and
 * checks which notices they raise, and when a lost data connection is reopened. Connection
 * outcomes are awaited by pumping the main thread's queue until a NoticeLog has an entry. The
 * reconnect wait runs on the global timer event instead: tick() posts it directly, which makes the
 * count exact and independent of real time. Tests that expect silence pump for a while longer and
 * then check that nothing was added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/events/StreamEvent.h"
#include "data/UserData.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/ManagerFixture.h"

using namespace engine;
using manager_testing::NoticeLog;
using std::chrono::milliseconds;

namespace {

std::vector<std::string> g_locks;

class NetWorkManagerTest : public manager_testing::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        g_locks.clear();
        RootServices::install({.lockJianghuScene = [](bool lock) { g_locks.emplace_back(lock ? "lock" : "unlock"); }});
        user = new UserData();
        user->setUserId(42);
        GlobalData::user = user;
        Global::SERVER_HOST = "127.0.0.1";
        Global::SERVER_PORT = server.port();
        Global::PLATFORM_SERVER_HOST = "127.0.0.1";
        Global::PLATFORM_SERVER_PORT = server.port();
        network = new CNetWorkManager();
        network->init();
    }
    void TearDown() override {
        // The manager is shut down and the queue drained while it still exists, because the queue
        // holds bare addresses. GlobalData::user is cleared before the user is released, so the
        // global does not outlive its object.
        network->destroy();
        network->forceStopCheck();
        MTNotificationQueue::sharedInstance()->postNotifications();
        safeRelease(network);
        GlobalData::user = nullptr;
        safeRelease(user);
        ManagerTest::TearDown();
    }
    /// Connects and waits until the server has accepted the connection too (the client can
    /// see it connected before the server's accept has run).
    bool connect(CSocketManager* manager) {
        // Read before connecting, or a fast accept would already be counted and the wait would
        // time out.
        const int before = server.acceptedCount();
        manager->connect("127.0.0.1", server.port());
        return pumpUntil([&] { return manager->isServerConnected() && server.acceptedCount() > before; });
    }

    CNetWorkManager* network = nullptr;
    UserData* user = nullptr;
};

TEST_F(NetWorkManagerTest, AccountAndDataConnectionsAnnounceEachOutcomeOnce) {
    struct Case {
        const char* what;
        bool data;  // else the account connection
        bool reachable;
        const char* notice;
    };
    const Case cases[] = {
        {"data connects", true, true, StreamEvent::DATASERVER_CONNECTED},
        {"data fails", true, false, StreamEvent::DATASERVER_CONNECT_FAIL},
        {"account connects", false, true, StreamEvent::PLATSERVER_CONNECTED},
        {"account fails", false, false, StreamEvent::PLATSERVER_CONNECT_FAIL},
    };
    const int closed = closedPort();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoticeLog notice({c.notice});
        CSocketManager* manager =
            c.data ? static_cast<CSocketManager*>(network->getDataManager()) : network->getPlatformManager();
        manager->connect("127.0.0.1", c.reachable ? server.port() : closed);
        ASSERT_TRUE(pumpUntil([&] { return !notice.seen.empty(); }));
        // The notice has arrived; this extra time would bring out a duplicate.
        pumpFor(milliseconds(50));
        EXPECT_EQ(notice.seen.size(), 1u);
        EXPECT_EQ(manager->isServerConnected(), c.reachable);
        manager->disconnectServer();
    }
}

TEST_F(NetWorkManagerTest, ALostDataConnectionIsAnnouncedOnceAndEndsItsCalls) {
    CDataServerManager* data = network->getDataManager();
    ASSERT_TRUE(connect(data));
    NoticeLog failed({StreamEvent::DATASERVER_CONNECT_FAIL});
    // Leaves a call waiting for an answer that will not come, so that the lost connection has
    // something to end: pendingCount() must fall back to 0.
    data->setCallBackFunc(network, callfuncO(&CNetWorkManager::onTimer), 20, "SS.LOGIN_SERVER");
    server.closeClient(server.lastClient());
    ASSERT_TRUE(pumpUntil([&] { return !failed.seen.empty(); }));
    pumpFor(milliseconds(50));
    EXPECT_EQ(failed.seen.size(), 1u);
    EXPECT_FALSE(data->isServerConnected());
    EXPECT_EQ(data->pendingCount(), 0);
    EXPECT_EQ(network->reconnectTicks(), 0) << "the reconnect is the login layer's call";
}

TEST_F(NetWorkManagerTest, TheChatConnectionLogsInAndOnlyYIsAnnounced) {
    struct Case {
        const char* answer;
        bool announced;
    };
    // The answer has to be an array whose first element is the string "Y", in upper case; a
    // further element does no harm. A bare "Y", the number 1, an empty array and null all fail.
    const Case cases[] = {{"[\"Y\"]", true}, {"[\"Y\", 1]", true}, {"[\"N\"]", false}, {"[\"y\"]", false},
                          {"[]", false},     {"[1]", false},       {"\"Y\"", false},   {"null", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The server keeps requests from earlier cases, so the login is found by growth of the
        // count.
        const std::size_t before = server.requests().size();
        server.setHandler([&c](standin::LoopbackServer& s, int client, const standin::Request& request) {
            if (request.command == "CT.LOGIN") s.reply(client, request, c.answer);
        });
        NoticeLog connected({StreamEvent::CHATSERVER_CONNECTED});
        CChatServerManager* chat = network->getChatManager();
        ASSERT_TRUE(connect(chat));
        ASSERT_EQ(waitForRequests(before + 1), before + 1);
        const standin::Request login = server.requests().back().second;
        EXPECT_EQ(login.command, "CT.LOGIN");
        EXPECT_EQ(login.paramsJson.find("42") != std::string::npos, true) << login.paramsJson;
        // An answered login leaves no pending call. Without this wait, a missing notice could mean
        // that the answer had not come yet.
        ASSERT_TRUE(pumpUntil([&] { return chat->pendingCount() == 0; })) << "the login is answered";
        pumpFor(milliseconds(20));
        EXPECT_EQ(connected.seen.size(), c.announced ? 1u : 0u);
        chat->disconnectServer();
    }
}

TEST_F(NetWorkManagerTest, AFailedChatConnectionIsNotAnnounced) {
    // One log for four names is enough here, since any entry at all is a failure.
    NoticeLog any({StreamEvent::CHATSERVER_CONNECTED, StreamEvent::CHATSERVER_CONNECTED_FAIL,
                   StreamEvent::DATASERVER_CONNECT_FAIL, StreamEvent::PLATSERVER_CONNECT_FAIL});
    network->getChatManager()->connect("127.0.0.1", closedPort());
    pumpFor(milliseconds(200));
    EXPECT_TRUE(any.seen.empty());
}

TEST_F(NetWorkManagerTest, TheReconnectWaitsTwentyOneTicksAndReopensOnlyEligibleConnections) {
    network->getDataManager()->initHandlers();  // the account connection has no handlers yet
    ASSERT_TRUE(connect(network->getDataManager()));
    ASSERT_TRUE(connect(network->getChatManager()));
    const int accepted = server.acceptedCount();
    NoticeLog connected({StreamEvent::DATASERVER_CONNECTED});

    // Called directly, so the wait begins without startCheck(). Both connections are closed at
    // once; the reopening comes later.
    network->onDataServerDisconnected(nullptr);
    EXPECT_FALSE(network->getDataManager()->isServerConnected());
    EXPECT_FALSE(network->getChatManager()->isServerConnected());
    EXPECT_EQ(g_locks, (std::vector<std::string>{"unlock"}));

    // 5 + 15 makes 20 ticks, one short. The second call must not restart the count, or the tick
    // that follows these would be the 16th and nothing would reopen.
    tick(5);
    network->onDataServerDisconnected(nullptr);
    EXPECT_EQ(network->reconnectTicks(), 5) << "a second call while counting is ignored";
    tick(15);
    pumpFor(milliseconds(100));
    EXPECT_EQ(server.acceptedCount(), accepted) << "nothing before the 21st tick";

    tick(1);
    ASSERT_TRUE(pumpUntil([&] { return !connected.seen.empty(); }));
    EXPECT_TRUE(network->getDataManager()->isServerConnected());
    pumpFor(milliseconds(100));
    EXPECT_EQ(server.acceptedCount(), accepted + 1) << "neither chat nor the account connection reopen";
    EXPECT_FALSE(network->getChatManager()->isServerConnected());
    EXPECT_EQ(network->reconnectTicks(), 0);
    // 30 ticks exceed the 21 of a full wait, so a count still running would open another
    // connection.
    tick(30);
    pumpFor(milliseconds(50));
    EXPECT_EQ(server.acceptedCount(), accepted + 1) << "the wait ends with its reconnect";
}

TEST_F(NetWorkManagerTest, TheArmedCheckStartsTheWaitAndAForcedStopEndsIt) {
    network->getDataManager()->initHandlers();
    NotificationCenter* center = NotificationCenter::getInstance();
    // Posted through the centre, the notice is ignored until startCheck() has armed the check; the
    // same notice and three ticks then give a count of 3.
    center->postNotification(StreamEvent::DATASERVER_DISCONNECTED);
    tick(3);
    EXPECT_EQ(network->reconnectTicks(), 0) << "not armed yet";

    network->startCheck();
    center->postNotification(StreamEvent::DATASERVER_DISCONNECTED);
    tick(3);
    EXPECT_EQ(network->reconnectTicks(), 3);

    network->forceStopCheck();
    EXPECT_EQ(network->reconnectTicks(), 0);
    // Again more than a full wait: had it survived the stop, the server would have accepted a
    // connection.
    tick(30);
    center->postNotification(StreamEvent::DATASERVER_DISCONNECTED);
    pumpFor(milliseconds(100));
    EXPECT_EQ(server.acceptedCount(), 0);
}

}  // namespace
