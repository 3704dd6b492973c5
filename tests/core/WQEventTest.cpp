/*
 * Tests how events travel from dispatchEvent through the notification center to observers, and who
 * owns them on the way. Each observer is handed a reference of its own and has to release it, so a
 * missing or extra release shows up in the event's retain count or in the number of live objects.
 * Watchers record the name and first data element they see, and the fixture keeps them until the
 * test ends. The later tests cover a null event, the event classes and name comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WQEvent.h"
#include "core/events/ChuangGuanEvent.h"
#include "core/events/StreamEvent.h"
#include "core/events/UiEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// Read during static initialisation: the name constants must already be usable then.
const std::string g_earlyName = StreamEvent::DATASERVER_DISCONNECTED;

/// An observer that follows the ownership rule: it reads the event, keeps its data when asked,
/// and releases the reference it was handed.
class Watcher : public Object {
public:
    // The data belongs to the event, so it is read before the release at the end, which may drop
    // the last reference. A failed assertion on the type returns early and leaves the handed
    // reference unreleased.
    void onEvent(Object* object) {
        auto* event = as<WQEvent>(object);
        ASSERT_NE(event, nullptr);
        names.push_back(event->getName());
        Array* data = event->getData();
        // An event without data is recorded as an empty text, which keeps names and firstElements
        // the same length.
        firstElements.push_back(data ? as<String>(data->objectAt(0))->getString() : "");
        // Retaining the array lets it outlive the event; the watcher then owes a release, made by
        // its destructor or by the test.
        if (keepData && data) assignRetained(kept, data);
        object->release();
    }
    ~Watcher() override { safeRelease(kept); }
    bool keepData = false;
    Array* kept = nullptr;
    std::vector<std::string> names;
    std::vector<std::string> firstElements;
};

class WQEventTest : public EngineTest {
protected:
    void TearDown() override {
        for (Watcher* w : watchers) w->release();
        EngineTest::TearDown();
    }
    // The returned pointer is borrowed: the creation reference stays in watchers and is given up
    // in TearDown.
    Watcher* watch(const std::string& name) {
        auto* w = new Watcher();
        watchers.push_back(w);
        NotificationCenter::getInstance()->addObserver(w, callfuncO(&Watcher::onEvent), name);
        return w;
    }
    std::vector<Watcher*> watchers;
};

TEST_F(WQEventTest, EveryObserverGetsItsOwnReference) {
    for (int observers = 0; observers <= 2; ++observers) {
        SCOPED_TRACE(std::to_string(observers) + " observers");
        // Taken before the watchers exist, so that the later counts show exactly what this round
        // added.
        const long before = liveDelta();
        for (int i = 0; i < observers; ++i) watch("resChanged");
        WeakRef<WQEvent> event(WQEvent::create("resChanged", Array::createWith({String::create("gold")})));
        WQEvent::dispatchEvent(event.get());
        for (int i = 0; i < observers; ++i) {
            EXPECT_EQ(watchers[static_cast<std::size_t>(i)]->names, (std::vector<std::string>{"resChanged"}));
            EXPECT_EQ(watchers[static_cast<std::size_t>(i)]->firstElements, (std::vector<std::string>{"gold"}));
        }
        ASSERT_FALSE(event.expired()) << "alive until the frame ends";
        // The one reference left is the creation reference, which endFrame drops. With two
        // observers, a single forgotten release would make this 2.
        EXPECT_EQ(event.get()->retainCount(), 1u) << "each observer released what it was handed";
        endFrame();
        EXPECT_TRUE(event.expired());
        // Event, array and string are gone by now, so two observers leave exactly two more live
        // objects than before.
        EXPECT_EQ(liveDelta(), before + observers);
        for (Watcher* w : watchers) {
            NotificationCenter::getInstance()->removeAllObservers(w);
            w->release();
        }
        // The watchers were released just above; without this, TearDown would release them again.
        watchers.clear();
        EXPECT_EQ(liveDelta(), before);
    }
}

TEST_F(WQEventTest, ObserverKeepingTheDataOutlivesTheEvent) {
    Watcher* first = watch("QuestChanged");
    // The keeper sits between two plain watchers, so the test also shows that retaining the data
    // does not disturb an observer called after it.
    Watcher* keeper = watch("QuestChanged");
    keeper->keepData = true;
    Watcher* last = watch("QuestChanged");
    WeakRef<WQEvent> event(WQEvent::create("QuestChanged", Array::createWith({String::create("q1")})));
    WQEvent::dispatchEvent(event.get());
    endFrame();
    EXPECT_TRUE(event.expired());
    ASSERT_NE(keeper->kept, nullptr);
    EXPECT_EQ(as<String>(keeper->kept->objectAt(0))->getString(), "q1");
    EXPECT_EQ(first->firstElements, last->firstElements);
    // Frees the array and its string before the count below, and nulls kept so that the destructor
    // does not release it again.
    safeRelease(keeper->kept);
    EXPECT_EQ(liveDelta(), 3) << "only the three watchers remain";
}

TEST_F(WQEventTest, EventHeldOnlyByItsPoster) {
    watch("sysdataloadend");
    watch("sysdataloadend");
    UiEvent* event = UiEvent::create(UiEvent::SYSDATA_LOAD_END);
    event->retain();
    endFrame();  // the poster's reference is now the only one
    WeakRef<WQEvent> weak(event);
    WQEvent::dispatchEvent(event);
    // Two observers each consumed their own reference, leaving the poster's untouched. Had they
    // used up the poster's, the event would already be gone here.
    EXPECT_EQ(event->retainCount(), 1u);
    event->release();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(watchers[0]->names, watchers[1]->names);
    EXPECT_EQ(watchers[1]->names, (std::vector<std::string>{"sysdataloadend"}));
}

TEST_F(WQEventTest, NullEventIsRefused) {
    LogCapture logs;
    WQEvent::dispatchEvent(nullptr);
    EXPECT_TRUE(logs.contains("Empty event dispatch"));
}

TEST_F(WQEventTest, EventClassesCarryTheirNameAndType) {
    ChuangGuanEvent* event = ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_JIESAN);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getName(), "zuduiJiesan");
    EXPECT_EQ(event->getData(), nullptr);
    // The event is first reduced to a plain Object pointer, so the cast has to recover its class
    // at run time.
    EXPECT_NE(as<ChuangGuanEvent>(static_cast<Object*>(event)), nullptr);
    EXPECT_EQ(g_earlyName, "dataserverDisConnect");

    Watcher* w = watch(StreamEvent::VERSION_NOT_SAME);
    // The watcher registered with the constant and the event is named by a separate literal, so
    // delivery depends on equal characters, not on the same string object.
    WQEvent::dispatchEvent(StreamEvent::create("versionError"));
    EXPECT_EQ(w->names.size(), 1u) << "names are compared as whole texts";
}

}  // namespace
