/*
 * Checks how notifications reach their observers, above all when the list of observers changes
 * during a post. Each listener writes its name to a shared list, so a test can compare both who
 * was called and in what order. A listener may also run an action from inside its call, which is
 * how the tests remove, add or release observers halfway through a post. The fixture owns the
 * listeners it makes and releases them at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Points at the running test's list. SetUp sets it before any listener can be called.
std::vector<std::string>* g_calls;

// Records its name first and runs its action after that, so the name is in the list even when the
// action removes or releases the listener.
class Listener : public Object {
public:
    explicit Listener(std::string name) : m_name(std::move(name)) {}
    void onNote(Object*) {
        g_calls->push_back(m_name);
        if (action) action(this);
    }
    std::function<void(Listener*)> action;

private:
    std::string m_name;
};

class NotificationCenterTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        g_calls = &calls;
    }
    // The fixture keeps the one reference from new until TearDown, so listeners made here must not
    // be released by the test.
    Listener* make(const std::string& name) {
        auto* l = new Listener(name);
        owned.push_back(l);
        return l;
    }
    void TearDown() override {
        for (Listener* l : owned) l->release();
        EngineTest::TearDown();
    }
    // A null sender means that posts from any sender are accepted.
    void observe(Listener* l, const std::string& name = "n", Object* sender = nullptr) {
        center->addObserver(l, callfuncO(&Listener::onNote), name, sender);
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    std::vector<Listener*> owned;
};

// Each case posts twice: the first post shows what the change does to the post under way, and the
// second shows the list it leaves behind.
TEST_F(NotificationCenterTest, MutationDuringAPost) {
    struct Case {
        const char* what;
        std::function<void(NotificationCenterTest&, Listener* a, Listener* b, Listener* c)> setup;
        std::vector<std::string> firstPost;
        std::vector<std::string> secondPost;
    };
    const std::vector<Case> cases = {
        {"an observer removes itself",
         [](auto& t, Listener* a, Listener*, Listener*) {
             a->action = [&t](Listener* self) { t.center->removeObserver(self, "n"); };
         },
         {"a", "b", "c"},
         {"b", "c"}},
        {"an observer removes a later one",
         [](auto& t, Listener* a, Listener*, Listener* c) {
             // The later observer is taken off before its turn, so it must be missed out in this
             // same post.
             a->action = [&t, c](Listener*) { t.center->removeObserver(c, "n"); };
         },
         {"a", "b"},
         {"a", "b"}},
        {"an observer adds another",
         [](auto& t, Listener* a, Listener*, Listener*) {
             // An observer added during a post is not called by that post. It first hears the next
             // one, after those already there.
             Listener* d = t.make("d");
             a->action = [&t, d](Listener* self) {
                 t.observe(d);
                 self->action = nullptr;
             };
         },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Listeners from the earlier cases stay alive until TearDown, so without the reset they
        // would be called here as well.
        center->reset();
        Listener* a = make("a");
        Listener* b = make("b");
        Listener* c = make("c");
        observe(a);
        observe(b);
        observe(c);
        test.setup(*this, a, b, c);
        calls.clear();
        center->postNotification("n");
        EXPECT_EQ(calls, test.firstPost);
        calls.clear();
        center->postNotification("n");
        EXPECT_EQ(calls, test.secondPost);
    }
}

TEST_F(NotificationCenterTest, DuplicateRegistrationIsIgnored) {
    Listener* a = make("a");
    observe(a);
    observe(a);
    center->postNotification("n");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    // The name is recorded once and a single entry is held, so the second registration added
    // nothing.
    EXPECT_EQ(center->observerCount("n"), 1);
}

TEST_F(NotificationCenterTest, SenderFilter) {
    Listener* any = make("any");
    Listener* filtered = make("filtered");
    auto* sender = make("sender");
    auto* other = make("other");
    observe(any);
    observe(filtered, "n", sender);
    // The second argument is the payload and the third the sender. A filtered observer hears only
    // posts from its own sender.
    center->postNotification("n", nullptr, other);
    EXPECT_EQ(calls, std::vector<std::string>{"any"});
    calls.clear();
    center->postNotification("n", nullptr, sender);
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "filtered"}));
}

TEST_F(NotificationCenterTest, DestroyedTargetIsNeverCalled) {
    // Made without the fixture, because the test drops the only reference itself. The center does
    // not keep its observers alive.
    auto* gone = new Listener("gone");
    observe(gone);
    gone->release();
    center->postNotification("n");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(center->observerCount("n"), 0);
}

TEST_F(NotificationCenterTest, ATargetReleasedInsideItsCallStaysAliveUntilItReturns) {
    auto* self = new Listener("self");
    observe(self);
    self->action = [](Listener* me) {
        // The center must hold a reference of its own during the call, as this release gives up
        // the one from new while the method is still running. This listener is not made by the
        // fixture, which would release it a second time.
        me->release();  // drops the last outside reference
        g_calls->push_back("still here");
    };
    center->postNotification("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "still here"}));
}

TEST_F(NotificationCenterTest, HandingReferencesRetainsOncePerReceiver) {
    Listener* a = make("a");
    Listener* b = make("b");
    observe(a);
    observe(b);
    Integer* payload = Integer::create(1);
    unsigned int before = payload->retainCount();
    // The result is the number of receivers, and the payload gains one reference for each. These
    // listeners ignore the payload, so the test gives both references back.
    EXPECT_EQ(center->postHandingReferences("n", payload), 2);
    EXPECT_EQ(payload->retainCount(), before + 2);
    payload->release();
    payload->release();
}

}  // namespace
