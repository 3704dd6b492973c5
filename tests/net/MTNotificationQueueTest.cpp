/*
 * Exercises a process-wide queue that writer threads fill and the main thread empties into the
 * engine's notification centre. Each test drains with postNotifications() and compares what a
 * Listener recorded with what was posted. The queue outlives the tests, so the fixture empties it
 * before registering its listener. Listener::seen has no lock: it is written and read on the
 * draining thread, while the writers touch the queue alone.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/MTNotificationQueue.h"
#include "support/EngineFixture.h"

using engine::Object;

namespace {

/// Records every object it is posted, and can post again from inside a drain.
class Listener : public Object {
public:
    void onNotice(Object* object) {
        seen.push_back(object);
        // The flag is cleared before posting, so a single extra entry is made; otherwise the
        // delivery of that entry would post yet another.
        if (repostOnce) {
            repostOnce = false;
            MTNotificationQueue::sharedInstance()->postNotification("queue.test", nullptr);
        }
    }
    std::vector<Object*> seen;
    bool repostOnce = false;
};

class MTNotificationQueueTest : public testing_support::EngineTest {
protected:
    static void SetUpTestSuite() { MTNotificationQueue::sharedInstance(); }  // lives for the run

    void SetUp() override {
        EngineTest::SetUp();
        queue = MTNotificationQueue::sharedInstance();
        queue->postNotifications();  // nothing left over from other tests
        listener = new Listener();
        engine::NotificationCenter::getInstance()->addObserver(listener, engine::callfuncO(&Listener::onNotice),
                                                               "queue.test");
    }
    void TearDown() override {
        // The listener is unregistered before its release, so the centre is not left with an
        // observer whose owner has let it go. The markers go last, giving up the reference each
        // got from new.
        engine::NotificationCenter::getInstance()->removeAllObservers(listener);
        listener->release();
        for (Object* marker : markers) marker->release();
        EngineTest::TearDown();
    }
    /// Distinct objects to post (the queue only carries their addresses).
    std::vector<Object*> makeMarkers(int n) {
        std::vector<Object*> made;
        for (int i = 0; i < n; ++i) made.push_back(new engine::Integer(i));
        markers.insert(markers.end(), made.begin(), made.end());
        return made;
    }

    MTNotificationQueue* queue = nullptr;
    Listener* listener = nullptr;
    std::vector<Object*> markers;
};

TEST_F(MTNotificationQueueTest, EmptyQueuePostsNothing) {
    queue->postNotifications();
    EXPECT_TRUE(listener->seen.empty());
}

TEST_F(MTNotificationQueueTest, TwoWriterThreadsKeepTheirOwnOrderWhileTheMainThreadDrains) {
    constexpr int kPerThread = 5000;
    std::vector<Object*> first = makeMarkers(kPerThread);
    std::vector<Object*> second = makeMarkers(kPerThread);
    auto writer = [this](const std::vector<Object*>& objects) {
        for (Object* object : objects) queue->postNotification("queue.test", object);
    };
    std::thread a(writer, std::cref(first));
    std::thread b(writer, std::cref(second));
    // The loop is bounded at 5000 rounds, so a lost entry cannot hang the test. It may stop before
    // the writers do; the drain after both joins collects whatever is left.
    for (int i = 0; i < 5000 && listener->seen.size() < 2u * kPerThread; ++i) {
        queue->postNotifications();
        std::this_thread::yield();
    }
    a.join();
    b.join();
    queue->postNotifications();

    ASSERT_EQ(listener->seen.size(), 2u * kPerThread);
    // Walks one cursor through each input. Since all the pointers differ, an entry can match one
    // cursor at most: with inputs A0 A1 and B0 B1, the sequence A0 B0 B1 A1 passes, while A1
    // before A0 matches neither and fails.
    std::size_t nextFirst = 0, nextSecond = 0;
    for (Object* object : listener->seen) {
        if (nextFirst < first.size() && object == first[nextFirst])
            ++nextFirst;
        else if (nextSecond < second.size() && object == second[nextSecond])
            ++nextSecond;
        else
            FAIL() << "an entry came out of its thread's order";
    }
    EXPECT_EQ(nextFirst, first.size());
    EXPECT_EQ(nextSecond, second.size());
}

TEST_F(MTNotificationQueueTest, TensOfThousandsOfEntriesComeOutInOrderInOneDrain) {
    constexpr int kEntries = 50000;
    std::vector<Object*> objects = makeMarkers(kEntries);
    std::thread writer([&] {
        for (Object* object : objects) queue->postNotification("queue.test", object);
    });
    writer.join();
    EXPECT_EQ(queue->pendingCount(), static_cast<std::size_t>(kEntries));
    queue->postNotifications();
    EXPECT_EQ(listener->seen, objects);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST_F(MTNotificationQueueTest, PostFromInsideADrainWaitsForTheNextDrain) {
    // The first drain delivers one entry, whose handler posts another: one seen, one pending. The
    // flag is now false, so the second drain leaves two seen and none pending.
    listener->repostOnce = true;
    queue->postNotification("queue.test", nullptr);
    queue->postNotifications();
    EXPECT_EQ(listener->seen.size(), 1u);
    EXPECT_EQ(queue->pendingCount(), 1u);
    queue->postNotifications();
    EXPECT_EQ(listener->seen.size(), 2u);
    EXPECT_EQ(queue->pendingCount(), 0u);
}

TEST_F(MTNotificationQueueTest, ObjectIsAlsoTheSenderSoOwnersHearOnlyTheirOwnNotices) {
    std::vector<Object*> owners = makeMarkers(2);
    auto* own = new Listener();
    engine::NotificationCenter::getInstance()->addObserver(own, engine::callfuncO(&Listener::onNotice), "queue.test",
                                                           owners[0]);
    queue->postNotification("queue.test", owners[1]);
    queue->postNotification("queue.test", owners[0]);
    // Sampled while both entries are queued, so a reference taken on posting and dropped by the
    // drain would show up as a lower count.
    unsigned int countBefore = owners[0]->retainCount();
    queue->postNotifications();
    EXPECT_EQ(own->seen, std::vector<Object*>{owners[0]});
    EXPECT_EQ(listener->seen, (std::vector<Object*>{owners[1], owners[0]}));
    EXPECT_EQ(owners[0]->retainCount(), countBefore);  // carried, never retained
    engine::NotificationCenter::getInstance()->removeAllObservers(own);
    own->release();
}

}  // namespace
