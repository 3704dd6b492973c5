/*
 * Checks the bookkeeping of calls that wait for a server reply. The container hands out an id for
 * each call with a callback, raises a screen mask, and counts the call down on the global timer
 * event. When a call reaches zero, all pending calls are dropped and one notice goes out with the
 * command's name. The fixture replaces the mask functions with recorders and drives time by
 * posting the timer event, so no test waits for a real clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CTimedRpcContainer.h"
#include "net/TimedNotificationObserver.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Shared by the tests of this file; installing the recorder empties it, which SetUp does before
// each test of the fixture.
std::vector<std::string> g_maskCalls;

/// Records the mask calls the container makes.
void installMaskRecorder() {
    g_maskCalls.clear();
    RootServices::install(
        {.addScreenMask =
             [](bool ring, bool forCall) {
                 g_maskCalls.push_back(std::string("add(") + (ring ? "ring" : "-") + "," +
                                       (forCall ? "call" : "screen") + ")");
             },
         .removeScreenMask = [](bool onlyCall) { g_maskCalls.push_back(onlyCall ? "remove(call)" : "remove(any)"); }});
}

class Caller : public Object {
public:
    void onReply(Object* data) { replies.push_back(data); }
    std::vector<Object*> replies;
};

/// Observes the time-out notice and releases its reference, as every observer must.
class TimeoutWatcher : public Object {
public:
    TimeoutWatcher() {
        NotificationCenter::getInstance()->addObserver(this, callfuncO(&TimeoutWatcher::onTimeout),
                                                       CTimedRpcContainer::TIMEOUT);
    }
    ~TimeoutWatcher() override { NotificationCenter::getInstance()->removeAllObservers(this); }
    void onTimeout(Object* object) {
        auto* command = as<String>(object);
        // The text is copied before the release below, which may free the string.
        commands.push_back(command ? command->getString() : "<no object>");
        if (object) object->release();
    }
    std::vector<std::string> commands;
};

class RpcContainerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installMaskRecorder();
        container = new CTimedRpcContainer();
        caller = new Caller();
        watcher = new TimeoutWatcher();
    }
    void TearDown() override {
        // Releasing the watcher runs its destructor, which takes it off the notification center
        // before the fixture's own teardown.
        safeRelease(watcher);
        safeRelease(caller);
        safeRelease(container);
        // Takes the recorders out again so that later tests do not write to the list.
        RootServices::install({});
        EngineTest::TearDown();
    }
    // One post is one tick; the container counts these posts, not seconds.
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            NotificationCenter::getInstance()->postNotification(RootServices::GLOBAL_TIMER_EVENT);
    }
    // Every call gets 20 ticks. Returns its id, counted from 0.
    int send(const std::string& command) {
        return container->setCallBackFunc(caller, callfuncO(&Caller::onReply), 20, command);
    }

    CTimedRpcContainer* container = nullptr;
    Caller* caller = nullptr;
    TimeoutWatcher* watcher = nullptr;
};

TEST_F(RpcContainerTest, CallsWithACallbackCountUpAndRaiseTheServerCallMask) {
    EXPECT_EQ(send("SS.LOGIN_SERVER"), 0);
    EXPECT_EQ(send("PO.SYNC_DATA"), 1);
    EXPECT_EQ(send("PO.SYNC_DATA"), 2);
    EXPECT_EQ(container->pendingCount(), 3);
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>(3, "add(ring,call)")));

    WQCallbackContainer* holder = container->getCallback(1);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getCallbackTarget(), caller);
    EXPECT_EQ(container->getEntry(1)->getCmd(), "PO.SYNC_DATA");
    EXPECT_EQ(container->getEntry(1)->getTimeOut(), 20);

    // Ending call 1 leaves a gap: the next id is 3, so a late reply to id 1 cannot reach a newer
    // call.
    container->removeCaller(1);
    EXPECT_EQ(container->getCallback(1), nullptr);
    EXPECT_EQ(send("RO.GETRANK"), 3) << "ids are never reused";
}

TEST_F(RpcContainerTest, CallsWithoutASelectorTakeNoIdNoMaskAndNoTimeOut) {
    struct Case {
        const char* what;
        Object* target;
    };
    // The selector decides: a target alone is not enough to be registered, and both rows answer
    // -1.
    for (const Case& c : {Case{"fire and forget", nullptr}, Case{"target without selector", caller}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(container->setCallBackFunc(c.target, nullptr, 20, "CT.WC"), -1);
    }
    EXPECT_EQ(container->pendingCount(), 0);
    EXPECT_TRUE(g_maskCalls.empty());
    EXPECT_EQ(send("CT.LOGIN"), 0) << "refused calls use up no id";
    // CT.LOGIN ends on tick 20; the 5 further ticks must not repeat its notice.
    tick(25);
    EXPECT_EQ(watcher->commands.size(), 1u);
}

TEST_F(RpcContainerTest, TheTwentiethTickEndsEveryPendingCallWithOneNoticeNamingTheFirst) {
    send("SS.LOGIN_SERVER");
    tick(5);
    send("PO.SYNC_DATA");
    g_maskCalls.clear();

    // Tick 19 in all: the first call has 1 tick left and the second, sent 5 ticks later, has 6.
    tick(14);
    EXPECT_TRUE(watcher->commands.empty()) << "19 ticks are not yet a time-out";
    EXPECT_EQ(container->pendingCount(), 2);

    tick(1);
    EXPECT_EQ(watcher->commands, (std::vector<std::string>{"SS.LOGIN_SERVER"}));
    EXPECT_EQ(container->pendingCount(), 0) << "the second call is dropped with the first";
    EXPECT_EQ(g_maskCalls, (std::vector<std::string>{"remove(call)"}));
    EXPECT_TRUE(caller->replies.empty()) << "no callback runs on a time-out";

    // The second call had 5 ticks left when it was dropped, so 10 more go well past its own end.
    tick(10);
    EXPECT_EQ(watcher->commands.size(), 1u) << "the dropped call does not time out later";
    EXPECT_EQ(send("PO.SYNC_DATA"), 2) << "ids go on after a time-out";
}

TEST_F(RpcContainerTest, EachObserverOfTheTimeOutGetsItsOwnReference) {
    // Both watchers release the string they are given. With one reference shared between them, the
    // second release would hit a freed object.
    auto* second = new TimeoutWatcher();
    send("HD.GET_HDDATA");
    tick(20);
    EXPECT_EQ(watcher->commands, (std::vector<std::string>{"HD.GET_HDDATA"}));
    EXPECT_EQ(second->commands, (std::vector<std::string>{"HD.GET_HDDATA"}));
    second->release();
    // The leak check of the fixture proves the notice's string is freed exactly once.
}

TEST_F(RpcContainerTest, AGoneTargetLeavesItsCallPendingButCallsNothing) {
    auto* shortLived = new Caller();
    const int id = container->setCallBackFunc(shortLived, callfuncO(&Caller::onReply), 20, "CO.SELL_CARDS");
    // The test holds the only reference, so this frees the caller; the container must not have
    // kept it alive.
    shortLived->release();
    // An ASSERT, because the next lines use the pointer.
    ASSERT_NE(container->getCallback(id), nullptr);
    EXPECT_EQ(container->getCallback(id)->getCallbackTarget(), nullptr);
    container->getCallback(id)->useCallback(nullptr);  // must not touch the freed target
    tick(20);
    EXPECT_EQ(watcher->commands, (std::vector<std::string>{"CO.SELL_CARDS"})) << "the time-out still counts";
}

TEST_F(RpcContainerTest, ATimeOutNoticeMayRegisterANewCall) {
    struct Resender : public Object {
        CTimedRpcContainer* container = nullptr;
        Caller* caller = nullptr;
        // Starts at -2, which is neither an id nor the -1 of a refused call, so an observer that
        // never ran shows up.
        int newId = -2;
        void onTimeout(Object* object) {
            // This observer gets its own reference too, beside the fixture's watcher, and has to
            // give it back.
            object->release();
            newId = container->setCallBackFunc(caller, callfuncO(&Caller::onReply), 20, "SS.LOGIN_SERVER");
        }
    };
    auto* resender = new Resender();
    resender->container = container;
    resender->caller = caller;
    NotificationCenter::getInstance()->addObserver(resender, callfuncO(&Resender::onTimeout),
                                                   CTimedRpcContainer::TIMEOUT);
    send("SS.LOGIN_SERVER");
    tick(20);
    EXPECT_EQ(resender->newId, 1);
    // The new call is registered while the time-out is being handled. Old calls have to go without
    // taking it along, and it starts with its own 20 ticks.
    EXPECT_EQ(container->pendingCount(), 1) << "the call made by the notice's observer survives the sweep";
    // Resender has no destructor that does this; without it the center would keep a pointer to a
    // freed object.
    NotificationCenter::getInstance()->removeAllObservers(resender);
    resender->release();
}

TEST(TimedNotificationObserverTest, CountsDownToZeroAndStaysThere) {
    TimedNotificationObserver* entry = TimedNotificationObserver::create(nullptr, nullptr, "X.Y", 2);
    // create() gives an autoreleased object. This reference is paired with the release below, and
    // the drain at the end takes the pool's own, since no fixture does it for this test.
    entry->retain();
    EXPECT_FALSE(entry->isTimeOut());
    entry->timer();
    entry->timer();
    EXPECT_TRUE(entry->isTimeOut());
    // One tick more than the entry had: the count stays at 0 and does not turn negative.
    entry->timer();
    EXPECT_EQ(entry->getTimeOut(), 0);
    // There is a callback holder even when target and selector are null.
    EXPECT_NE(entry->getCaller(), nullptr);
    entry->release();
    drainAutoreleasePool();
}

}  // namespace
