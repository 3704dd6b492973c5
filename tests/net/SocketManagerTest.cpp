#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/Global.h"
#include "core/events/StreamEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/BaseRespHandler.h"
#include "net/CGameSocket.h"
#include "net/CSocketManager.h"
#include "net/ManagerFixture.h"
#include "standin/WireFormat.h"

using namespace engine;
using manager_testing::g_maskCalls;
using manager_testing::NoticeLog;
using testing_support::LogCapture;

namespace {

// Drops white space outside strings, so [7, "a b"] becomes [7,"a b"] and texts can be compared
// whatever the spacing. Each quote flips the state, an escaped one too, so the compared strings
// must not contain any.
std::string compact(const std::string& json) {
    std::string out;
    bool inString = false;
    for (char c : json) {
        if (c == '"') inString = !inString;
        if (inString || !std::isspace(static_cast<unsigned char>(c))) out += c;
    }
    return out;
}

// A null pointer reads as "null", which lets tests check for a callback that was given no data.
std::string jsonOf(const Object* value) { return value ? compact(CJSONUtil::ToJSONString(value)) : "null"; }

/// Records pushes as "command data".
class ProbeHandler : public BaseRespHandler {
public:
    RECORD_CREATE_FUNC(ProbeHandler)
    void handleResp(const std::string& command, Object* data) override {
        // Overriding handleResp takes the push before any lookup of actions. The data is turned
        // into text at once, so it need not outlive the call.
        pushes.push_back(command + " " + jsonOf(data));
    }
    std::vector<std::string> pushes;
};

/// A connection that registers two probe handlers and reads its socket once connected.
class TestManager : public CSocketManager {
public:
    TestManager() {
        ss = ProbeHandler::create();
        whole = ProbeHandler::create();
        // create() returns autoreleased objects and each pump drains the pool; without these
        // references the handlers would be gone after the first frame.
        ss->retain();
        whole->retain();
    }
    ~TestManager() override {
        ss->release();
        whole->release();
    }
    void initHandlers() override {
        registerHandler("SS", ss);
        // The key is what stands before the dot in a command. This one has two uses: a command
        // without a dot, and the same name used as a module, as in "NODOT.X".
        registerHandler("NODOT", whole);
        setHandlersRegistered(true);
    }
    ProbeHandler* ss;
    ProbeHandler* whole;

protected:
    void onSocketConnected(Object*) override {
        // From here on requests are accepted. The data observer is added before receiving starts,
        // so no data notice can arrive without one.
        setConnected(true);
        stopObserving(CGameSocket::SOCKET_CONNECTED);
        observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, callfuncO(&CSocketManager::checkSocketData));
        startReceiving();
    }
};

class Caller : public Object {
public:
    void onReply(Object* data) {
        replies.push_back(jsonOf(data));
        // Runs inside the callback, after the reply is recorded, so a test can act while the
        // manager is still handling the message.
        if (during) during();
    }
    std::vector<std::string> replies;
    std::function<void()> during;
};

class SocketManagerTest : public manager_testing::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        manager = new TestManager();
        manager->initHandlers();
        caller = new Caller();
    }
    void TearDown() override {
        // The order matters: close the connection, take the manager off the center, then flush the
        // queue, so that notices still waiting find no observer. Only then are the objects
        // released.
        manager->destroy();
        NotificationCenter::getInstance()->removeAllObservers(manager);
        MTNotificationQueue::sharedInstance()->postNotifications();
        safeRelease(caller);
        safeRelease(manager);
        ManagerTest::TearDown();
    }
    /// Connects and waits until the server has accepted the connection too.
    bool connect() {
        // Taken before connecting, since a test may connect twice and the second wait needs a new
        // accept, not the old one.
        const int before = server.acceptedCount();
        manager->connect("127.0.0.1", server.port());
        // Both conditions are needed: the client side can be connected before the server has
        // accepted, and tests then ask the server for its last client.
        return pumpUntil([&] { return manager->isServerConnected() && server.acceptedCount() > before; });
    }
    void send(const std::string& command, Array* params = nullptr) {
        manager->sendCmd(command, params, caller, callfuncO(&Caller::onReply), 20);
    }
    // Needs at least one request to have arrived, so callers wait for it first.
    standin::Request lastRequest() { return server.requests().back().second; }

    TestManager* manager = nullptr;
    Caller* caller = nullptr;
};

TEST_F(SocketManagerTest, ARequestReachesTheServerAndItsReplyTheCallback) {
    ASSERT_TRUE(connect());
    send("PO.SYNC_DATA", Array::createWith({Integer::create(7), String::create("a b")}));
    // The request arrives on the server's side some time after the send; reading it without this
    // wait would be a race.
    ASSERT_EQ(waitForRequests(1), 1u);
    const standin::Request request = lastRequest();
    EXPECT_EQ(request.version, kVersion);
    EXPECT_EQ(request.callId, 0);
    EXPECT_EQ(request.command, "PO.SYNC_DATA");
    EXPECT_EQ(compact(request.paramsJson), "[7,\"a b\"]");
    EXPECT_EQ(request.platformId, "appstore");

    server.reply(server.lastClient(), request, "[0, \"done\", [1, 2]]");
    ASSERT_TRUE(pumpUntil([&] { return !caller->replies.empty(); }));
    EXPECT_EQ(caller->replies, (std::vector<std::string>{"[0,\"done\",[1,2]]"}));
    // The mask goes up when the request is sent and comes down with its reply, once each.
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"add(call)", "remove(call)"}));
    EXPECT_EQ(manager->pendingCount(), 0);
}

TEST_F(SocketManagerTest, IdsCountUpAndAFireAndForgetRequestGoesWithMinusOneAndNoMask) {
    ASSERT_TRUE(connect());
    send("A.ONE");
    // No callback, so nothing waits for a reply: the request carries -1, raises no mask and leaves
    // id 1 to the next call.
    manager->sendCmd("CT.WC", Array::create());
    send("A.TWO");
    send("A.THREE");
    ASSERT_EQ(waitForRequests(4), 4u);
    std::vector<int> ids;
    for (const auto& [client, request] : server.requests()) ids.push_back(request.callId);
    EXPECT_EQ(ids, (std::vector<int>{0, -1, 1, 2}));
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>(3, "add(call)")));
    // Index 1 is the request without a callback; its empty parameters still go out as an array.
    EXPECT_EQ(compact(server.requests()[1].second.paramsJson), "[]");
}

TEST_F(SocketManagerTest, ParametersBuiltAsAJsonTreeGoOutTheSameWay) {
    ASSERT_TRUE(connect());
    std::unique_ptr<JsonDocument> params = CJSONUtil::CreateJSONArray();
    CJSONUtil::PushValue(params.get(), 3);
    CJSONUtil::PushValue(params.get(), std::string("x"));
    manager->sendCmd("FO.UPTOFORMATION", params.get(), caller, callfuncO(&Caller::onReply), 20);
    // The cast picks the overload for JSON nodes, as a plain nullptr would fit more than one. Null
    // parameters are sent as "[]".
    manager->sendCmd("FO.XIEXIA_ITEM", static_cast<const JsonNode*>(nullptr));
    ASSERT_EQ(waitForRequests(2), 2u);
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].second.callId, 0);
    EXPECT_EQ(compact(requests[0].second.paramsJson), "[3,\"x\"]");
    EXPECT_EQ(requests[0].second.version, kVersion);
    EXPECT_EQ(requests[0].second.platformId, "appstore");
    EXPECT_EQ(requests[1].second.callId, -1);
    EXPECT_EQ(compact(requests[1].second.paramsJson), "[]");
}

TEST_F(SocketManagerTest, ARequestBeforeTheConnectedNoticeIsDropped) {
    manager->connect("127.0.0.1", server.port());
    // connect() only begins the connection. Nothing has been pumped yet, so the connected notice
    // cannot have been handled, whatever the state of the link.
    send("SS.LOGIN_SERVER");
    EXPECT_EQ(manager->nextCallId(), 0) << "no id is taken";
    EXPECT_TRUE(g_maskCalls.empty());
    ASSERT_TRUE(pumpUntil([&] { return manager->isServerConnected(); }));
    send("SS.LOGIN_SERVER");
    ASSERT_EQ(waitForRequests(1), 1u);
    // Gives a request that was queued instead of dropped time to show up; the count must still be
    // 1.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(lastRequest().callId, 0);
}

TEST_F(SocketManagerTest, PushesGoToTheHandlerOfTheirModuleAndEveryWaitingFrameIsHandled) {
    ASSERT_TRUE(connect());
    std::string frames;
    for (const char* command : {"SS.LOG_S_R", "NODOT", "XX.UNKNOWN", "SS.KEEP_ALIVE_R", "NODOT.X"}) {
        // Id -1 marks the message as a push, so no pending call is looked up.
        frames += standin::encodeReplyFrame(standin::replyText(kVersion, -1, command, "[0]"));
    }
    server.sendRaw(server.lastClient(), frames);  // one burst: several frames per data notice
    ASSERT_TRUE(pumpUntil([&] { return manager->ss->pushes.size() == 2; }));
    // The condition above holds after the fourth frame; this lets the fifth be handled too.
    // XX.UNKNOWN has no handler and must not stop the frames behind it.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(manager->ss->pushes, (std::vector<std::string>{"SS.LOG_S_R [0]", "SS.KEEP_ALIVE_R [0]"}));
    EXPECT_EQ(manager->whole->pushes, (std::vector<std::string>{"NODOT [0]", "NODOT.X [0]"}));
    EXPECT_TRUE(g_maskCalls.empty()) << "pushes do not touch the mask";
}

TEST_F(SocketManagerTest, AReplyAfterItsTimeOutIsDroppedWithoutTouchingTheMask) {
    ASSERT_TRUE(connect());
    NoticeLog timeouts({CTimedRpcContainer::TIMEOUT});
    // The time-out notice gives each observer a reference of its own, and this tells the log to
    // expect one.
    timeouts.handsReferences = true;
    send("CO.SELL_CARDS");
    ASSERT_EQ(waitForRequests(1), 1u);
    tick(20);
    EXPECT_EQ(timeouts.seen, (std::vector<std::string>{"CO.SELL_CARDS"}));

    // Answers id 0, which the 20 ticks have already ended.
    server.reply(server.lastClient(), lastRequest(), "[0]");
    ASSERT_TRUE(server.waitForSent(server.lastClient(), std::chrono::seconds(5)));
    // Nothing is expected to happen, so there is no condition to wait for, only a span of time to
    // let the reply come in.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(caller->replies.empty());
    // One removal, made by the time-out. A second one for the late reply could take down the mask
    // of a newer call.
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"add(call)", "remove(call)"}));
}

TEST_F(SocketManagerTest, AReplyWhoseTargetIsGoneEndsTheCallWithoutCallingIt) {
    ASSERT_TRUE(connect());
    send("RO.GETRANK");
    safeRelease(caller);
    ASSERT_EQ(waitForRequests(1), 1u);
    server.reply(server.lastClient(), lastRequest(), "[0]");
    // With the target gone no reply is recorded anywhere, so the pending count is the sign that
    // the message was handled.
    ASSERT_TRUE(pumpUntil([&] { return manager->pendingCount() == 0; }));
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"add(call)", "remove(call)"}));
}

TEST_F(SocketManagerTest, ARequestSentFromACallbackKeepsItsOwnMask) {
    ASSERT_TRUE(connect());
    caller->during = [&] {
        caller->during = nullptr;
        send("SS.CREATE_C");
    };
    send("SS.LOGIN_SERVER");
    ASSERT_EQ(waitForRequests(1), 1u);
    server.reply(server.lastClient(), lastRequest(), "[6]");
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
    // The old call's removal comes before its callback runs. The other way round it would take
    // down the mask that the new request has just raised.
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"add(call)", "remove(call)", "add(call)"}));
    EXPECT_EQ(manager->pendingCount(), 1);
}

TEST_F(SocketManagerTest, AVersionMismatchStoresTheAddressEndsEveryCallAndPostsVersionError) {
    ASSERT_TRUE(connect());
    send("A.ONE");
    send("A.TWO");
    // Forgets the two masks raised by the sends, so that only removals are counted below.
    g_maskCalls.clear();
    NoticeLog errors({StreamEvent::VERSION_NOT_SAME});
    struct Case {
        const char* reply;
        const char* address;
    };
    const Case cases[] = {
        {"[\"9.9\", \"http://dl.example.test/game.apk\", \"PO.X\", [0]]", "http://dl.example.test/game.apk"},
        {"[\"9.9\", 0, \"PO.X\", [0]]", ""},
        {"[\"\", -1, \"SS.LOG_S_R\"]", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // A leftover value shows that a message without an address writes an empty one instead of
        // keeping the old.
        Global::DownloadURL = "stale";
        // With a different version, element 1 is read as an address, not as a call id. A number
        // there gives "", and an empty version text counts as different. The command and data are
        // not acted on.
        EXPECT_EQ(manager->checkCmd(CJSONUtil::ArrayFromJSONString(c.reply)), -1);
        EXPECT_EQ(Global::DownloadURL, c.address);
    }
    EXPECT_EQ(errors.seen.size(), 3u);
    EXPECT_EQ(manager->pendingCount(), 0);
    // One removal for each message, even for the last two, when no call is pending any more.
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>(3, "remove(call)")));
    EXPECT_TRUE(caller->replies.empty());
    EXPECT_TRUE(manager->ss->pushes.empty());
}

TEST_F(SocketManagerTest, MalformedMessagesAreRefusedAndChangeNothing) {
    send("A.ONE");  // not connected: dropped
    // Registers a call without a connection. It gets id 0, because the dropped send above took
    // none, and shows whether a refused message ends it.
    manager->setCallBackFunc(caller, callfuncO(&Caller::onReply), 20, "A.ONE");
    LogCapture log;
    NoticeLog errors({StreamEvent::VERSION_NOT_SAME});
    // The faults in order: no elements, a version that is not a text, no call id, an id sent as
    // text, and a null id. A version of the wrong kind is malformed, not a mismatch, so no version
    // error is posted.
    const char* cases[] = {"[]", "[1, 0, \"A.ONE\", []]", "[\"1.2.0\"]", "[\"1.2.0\", \"0\", \"A.ONE\", []]",
                           "[\"1.2.0\", null, \"SS.X\"]"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Array* reply = CJSONUtil::ArrayFromJSONString(text);
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(manager->checkCmd(reply), -1);
    }
    EXPECT_EQ(manager->checkCmd(nullptr), -1);
    // The five messages in the table; the null pointer also gives -1 but writes no such line.
    EXPECT_EQ(log.count("refused"), 5);
    EXPECT_TRUE(errors.seen.empty());
    EXPECT_EQ(manager->pendingCount(), 1);
    EXPECT_TRUE(manager->ss->pushes.empty());

    // A well-formed reply with no data still reaches its callback, with null.
    EXPECT_EQ(manager->checkCmd(CJSONUtil::ArrayFromJSONString("[\"1.2.0\", 0, \"A.ONE\"]")), 0);
    EXPECT_EQ(caller->replies, (std::vector<std::string>{"null"}));
}

TEST_F(SocketManagerTest, LogoutKeepsPendingCallsAndDisconnectEndsThem) {
    ASSERT_TRUE(connect());
    send("A.ONE");
    send("A.TWO");
    // Closes the socket only. The two calls stay in the container until their reply, a time-out or
    // a disconnect ends them.
    manager->doLogout();
    EXPECT_FALSE(manager->isServerConnected());
    EXPECT_EQ(manager->getSocket(), nullptr);
    EXPECT_EQ(manager->pendingCount(), 2);
    send("A.THREE");
    // Still 2, after ids 0 and 1: the refused send has not used one up.
    EXPECT_EQ(manager->nextCallId(), 2) << "nothing goes out after a logout";

    g_maskCalls.clear();
    manager->disconnectServer();
    EXPECT_EQ(manager->pendingCount(), 0);
    // One removal covers both calls that were waiting.
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"remove(call)"}));

    ASSERT_TRUE(connect()) << "the connection opens again";
    send("A.FOUR");
    // The server counts over both connections: A.ONE, A.TWO and A.FOUR. A.THREE was never sent, so
    // A.FOUR gets id 2, as the numbering goes on after a reconnect.
    ASSERT_TRUE(server.waitForRequests(3, std::chrono::seconds(5)));
    EXPECT_EQ(lastRequest().callId, 2);
}

}  // namespace
