/*
 * Feeds made-up touches into the shared dispatcher and compares the text its receivers write with
 * the exact call order expected. Receivers append to one log owned by the fixture, so the order
 * between different receivers is checked as well as what each one saw. Targeted receivers answer
 * each touch separately and claim it or not, while standard receivers get lists of touches. The
 * dispatcher is a single instance, so a test that registers several sets of receivers has to reset
 * it between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/event/Touch.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::SceneTest;

namespace {

// Records every touch call as "<name> <phase> <touch id>".
class Receiver : public Node {
public:
    // The receiver comes back autoreleased and nothing here retains it, so a test that needs it
    // after the end of the frame must retain it. It keeps only a pointer to the log, which has to
    // outlive it.
    static Receiver* create(std::vector<std::string>* log, const std::string& name, bool claims = true) {
        auto* r = new Receiver();
        r->m_log = log;
        r->setName(name);
        r->claims = claims;
        r->autorelease();
        return r;
    }
    bool onTouchBegan(Touch* t) override {
        record("began", t);
        // The hook may remove or even release this receiver, and the next line still reads its
        // members. The dispatcher therefore has to keep the receiver alive until this call
        // returns.
        if (onBegan) onBegan(this);
        // A claimOnly of 0 means no filter. With claimOnly 7, touch 7 is claimed and touch 8
        // refused, and a false claims refuses both.
        return claims && (!claimOnly || t->getId() == claimOnly);
    }
    void onTouchMoved(Touch* t) override { record("moved", t); }
    void onTouchEnded(Touch* t) override { record("ended", t); }
    void onTouchCancelled(Touch* t) override { record("cancelled", t); }
    void onTouchesBegan(const std::vector<Touch*>& ts) override { recordAll("all-began", ts); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { recordAll("all-moved", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { recordAll("all-ended", ts); }

    bool claims = true;
    int claimOnly = 0;
    std::function<void(Receiver*)> onBegan;

private:
    void record(const char* phase, const Touch* t) {
        m_log->push_back(getName() + " " + phase + " " + std::to_string(t->getId()));
    }
    void recordAll(const char* phase, const std::vector<Touch*>& ts) {
        std::string ids;
        // The space goes before each id, so touches 1 and 2 give "early all-ended 1 2" and an
        // empty list would add nothing after the phase.
        for (const Touch* t : ts) ids += " " + std::to_string(t->getId());
        m_log->push_back(getName() + " " + phase + ids);
    }
    std::vector<std::string>* m_log = nullptr;
};

class TouchDispatcherTest : public SceneTest {
public:
    // The receiver is created and registered in one step, so the order of these calls in a test is
    // the registration order that breaks ties between equal priorities.
    Receiver* targeted(const std::string& name, int priority, bool swallows, bool claims = true) {
        Receiver* r = Receiver::create(&log, name, claims);
        dispatcher->addTargetedReceiver(r, priority, swallows);
        return r;
    }
    Receiver* standard(const std::string& name, int priority) {
        Receiver* r = Receiver::create(&log, name);
        dispatcher->addStandardReceiver(r, priority);
        return r;
    }
    // Began and ended come in the same frame at the same point, with no move between them.
    void tap(int id = 1) {
        dispatcher->touchBegan(id, {10, 10});
        dispatcher->touchEnded(id, {10, 10});
    }
    using Log = std::vector<std::string>;
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();
    Log log;
};

TEST_F(TouchDispatcherTest, TargetedReceiversGoByPriorityThenRegistration) {
    targeted("a", 0, false);
    targeted("b", -10, false);
    targeted("c", 0, false);
    targeted("d", -128, false);
    targeted("e", -10, false);
    dispatcher->touchBegan(1, {0, 0});
    // Lower numbers go first: -128, then the two at -10, then the two at 0. Within a tie the
    // earlier registration wins, so b precedes e and a precedes c. All five claim the touch, but
    // none swallows it, so it reaches the last one.
    EXPECT_EQ(log, (Log{"d began 1", "b began 1", "e began 1", "a began 1", "c began 1"}));
}

TEST_F(TouchDispatcherTest, WhoSeesATouch) {
    struct Case {
        const char* what;
        std::function<void(TouchDispatcherTest&)> setup;
        Log expected;
    };
    const Case cases[] = {
        {"a swallowing claimer hides the touch from everyone after it",
         [](TouchDispatcherTest& t) {
             // The standard receiver has the lowest number of the three and is still hidden,
             // because its priority does not lift it above a targeted receiver.
             t.targeted("low", 0, false);
             t.targeted("top", -60, true);
             t.standard("std", -100);
         },
         {"top began 1", "top ended 1"}},
        {"a swallower that does not claim lets the touch through",
         [](TouchDispatcherTest& t) {
             // The last argument makes top refuse the touch. Swallowing takes effect only together
             // with a claim, so low still gets its turn, and top hears no end.
             t.targeted("top", -60, true, false);
             t.targeted("low", 0, false);
         },
         {"top began 1", "low began 1", "low ended 1"}},
        {"standard receivers get it after every targeted one, in their own order",
         [](TouchDispatcherTest& t) {
             // Priorities are compared within one kind only: t at 10 runs before s1 at -5. Among
             // the standard ones s1 beats s2, although s2 was registered first.
             t.standard("s2", 5);
             t.targeted("t", 10, false);
             t.standard("s1", -5);
         },
         {"t began 1", "s1 all-began 1", "s2 all-began 1", "t ended 1", "s1 all-ended 1", "s2 all-ended 1"}},
        {"only claimers get the end",
         [](TouchDispatcherTest& t) {
             t.targeted("no", -1, false, false);
             t.targeted("yes", 0, false);
         },
         {"no began 1", "yes began 1", "yes ended 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Receivers of the previous case would otherwise stay registered and write into this
        // case's log.
        dispatcher->reset();
        c.setup(*this);
        tap();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchDispatcherTest, ASwallowedTouchStaysHiddenForItsWholeLife) {
    Receiver* top = targeted("top", -1, true);
    standard("std", 0);
    dispatcher->touchBegan(1, {0, 0});
    dispatcher->removeReceiver(top);  // the claimer goes away mid-touch
    dispatcher->touchMoved(1, {5, 0});
    dispatcher->touchEnded(1, {5, 0});
    EXPECT_EQ(log, (Log{"top began 1"})) << "the standard receiver never saw its began, so it sees nothing";
    // The touch is forgotten at its end even though no receiver was left to be told about it.
    EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, AReceiverRemovedInsideItsOwnBegan) {
    Receiver* leaver = targeted("leaver", -1, true);
    // The removal happens before onTouchBegan returns true, so the dispatcher gets a claim from a
    // receiver that is no longer registered. That claim must still swallow touch 1.
    leaver->onBegan = [this](Receiver* self) { dispatcher->removeReceiver(self); };
    targeted("after", 0, false);
    dispatcher->touchBegan(1, {0, 0});
    EXPECT_TRUE(dispatcher->isTargetedReceiver(leaver) == false);
    dispatcher->touchMoved(1, {1, 1});
    dispatcher->touchEnded(1, {1, 1});
    // A fresh touch shows that the swallowing was tied to touch 1 and not to the receiver's old
    // place in the order.
    tap(2);
    EXPECT_EQ(log, (Log{"leaver began 1", "after began 2", "after ended 2"}))
        << "its claim still swallowed touch 1, then it got nothing more";
}

TEST_F(TouchDispatcherTest, AReceiverAddedDuringADispatchStartsWithTheNextTouch) {
    Receiver* adder = targeted("adder", 0, false, false);
    bool added = false;
    adder->onBegan = [&](Receiver*) {
        // Without this flag the second tap would register another "late" receiver.
        if (added) return;
        added = true;
        // At -10 it sorts ahead of the adder, yet it must not join the round already running. From
        // touch 2 on it goes first, and it alone gets the end because the adder never claims.
        targeted("late", -10, false);
    };
    tap(1);
    tap(2);
    EXPECT_EQ(log, (Log{"adder began 1", "late began 2", "adder began 2", "late ended 2"}));
}

TEST_F(TouchDispatcherTest, ReceiversAreHeldWeaklyAndKeptAliveDuringTheirCall) {
    Receiver* gone = Receiver::create(&log, "gone");
    gone->retain();
    dispatcher->addTargetedReceiver(gone, 0, false);
    // This gives back the reference taken above, leaving the one held by the autorelease pool,
    // which endFrame drops. Registration adds no reference that would keep the receiver alive.
    gone->release();
    endFrame();  // destroyed while registered
    tap(1);
    EXPECT_TRUE(log.empty());

    auto* self = Receiver::create(&log, "self");
    // After endFrame has dropped the pool's reference this is the only one left, so the release
    // inside onBegan is the last.
    self->retain();
    WeakRef<Receiver> weak(self);
    self->onBegan = [](Receiver* r) { r->release(); };  // drops the last outside reference
    dispatcher->addTargetedReceiver(self, 0, false);
    endFrame();
    dispatcher->touchBegan(3, {0, 0});
    EXPECT_TRUE(weak.expired()) << "freed once its call returned";
    // The receiver claimed touch 3 before it was freed, so the end has a claimer that no longer
    // exists and must be passed to nobody.
    dispatcher->touchEnded(3, {0, 0});
    EXPECT_EQ(log, (Log{"self began 3"}));
}

TEST_F(TouchDispatcherTest, MultiTouchSplitsBetweenPhases) {
    Receiver* button = targeted("button", -1, true);
    button->claimOnly = 7;
    standard("multi", 0);
    // Targeted receivers are asked touch by touch, so button logs 7 and 8 separately. It swallows
    // 7, which leaves multi a list holding only 8, and the later phases keep that split.
    dispatcher->touchesBegan({{7, {0, 0}}, {8, {50, 50}}});
    dispatcher->touchesMoved({{7, {1, 0}}, {8, {60, 60}}});
    dispatcher->touchesEnded({{7, {1, 0}}, {8, {60, 60}}});
    EXPECT_EQ(log, (Log{"button began 7", "button began 8", "multi all-began 8", "button moved 7", "multi all-moved 8",
                        "button ended 7", "multi all-ended 8"}));
}

TEST_F(TouchDispatcherTest, TouchLocationsAndStrayPhases) {
    targeted("r", 0, false);
    dispatcher->touchMoved(9, {1, 1});  // no began: ignored
    dispatcher->touchBegan(9, {10, 20});
    dispatcher->touchBegan(9, {99, 99});  // a second began of a live touch: ignored
    dispatcher->touchMoved(9, {15, 25});
    dispatcher->touchMoved(9, {18, 30});
    EXPECT_EQ(log, (Log{"r began 9", "r moved 9", "r moved 9"}));
    dispatcher->setDispatchEnabled(false);  // cancels what is in progress
    EXPECT_EQ(log.back(), "r cancelled 9");
    dispatcher->touchBegan(10, {0, 0});
    // The four entries are the began, the two moves and the cancel. Touch 10 began while dispatch
    // was off and adds nothing.
    EXPECT_EQ(log.size(), 4u);
    // The dispatcher is shared, so it is switched on again before the test ends.
    dispatcher->setDispatchEnabled(true);
}

// Copies the points out of the touch while the call runs, so the test can compare them afterwards
// without holding on to the touch itself.
class Tracker : public Node {
public:
    bool onTouchBegan(Touch* t) override {
        seen.push_back(t->getLocation());
        return true;
    }
    void onTouchMoved(Touch* t) override {
        seen.push_back(t->getLocation());
        delta = t->getDelta();
        start = t->getStartLocation();
    }
    std::vector<Point> seen;
    Point delta, start;
};

TEST_F(TouchDispatcherTest, ATouchKnowsWhereItStartedAndMoved) {
    auto* tracker = new Tracker();
    tracker->autorelease();
    dispatcher->addTargetedReceiver(tracker, 0, false);
    dispatcher->touchBegan(1, {10, 20});
    dispatcher->touchMoved(1, {15, 25});
    dispatcher->touchMoved(1, {18, 30});
    EXPECT_EQ(tracker->seen.back(), (Point{18, 30}));
    // The delta is measured from the previous point, not from the start: (18, 30) less (15, 25) is
    // (3, 5), while the distance from the start would be (8, 10).
    EXPECT_EQ(tracker->delta, (Point{3, 5}));
    EXPECT_EQ(tracker->start, (Point{10, 20}));
    dispatcher->touchEnded(1, {18, 30});
}

}  // namespace

TEST_F(TouchDispatcherTest, AStandardReceiverThatAppearsUnderAFingerTakesNothingOfThatTouch) {
    standard("early", 0);
    dispatcher->touchBegan(1, {10, 10});
    // Touch 1 is already down here. The newcomer shares the priority of "early" and would come
    // second in the order, but it may only take part in touches that begin from now on.
    standard("late", 0);
    dispatcher->touchBegan(2, {20, 20});
    dispatcher->touchMoved(1, {11, 10});
    // Both touches end in one call, yet each receiver gets its own list: early saw both begin and
    // gets 1 and 2, late gets only 2.
    dispatcher->touchesEnded({{1, {11, 10}}, {2, {20, 20}}});
    EXPECT_EQ(log, (Log{"early all-began 1", "early all-began 2", "late all-began 2", "early all-moved 1",
                        "early all-ended 1 2", "late all-ended 2"}));
    log.clear();
    tap(3);
    EXPECT_EQ(log, (Log{"early all-began 3", "late all-began 3", "early all-ended 3", "late all-ended 3"}));
}
