/*
 * Tests a container that stores a target, a member function and an argument object, and calls them
 * back later. The target is only watched, while the argument is retained until the callback is
 * cleared, replaced or destroyed with the container. The tests use endFrame to drop the creation
 * references, so that what survives is held by the container alone. Counts and weak references
 * then show who owns what.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/WQCallbackContainer.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Opener : public Object {
public:
    void onDone(Object* argument) {
        received.push_back(argument);
        if (during) during(argument);
    }
    std::vector<Object*> received;
    // Runs inside the callback after the argument is recorded, so a test can act while useCallback
    // is still on the stack.
    std::function<void(Object*)> during;
};

class WQCallbackContainerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        opener = new Opener();
        container = new WQCallbackContainer();
    }
    void TearDown() override {
        // safeRelease also nulls the pointer, so an object that a test has already released is not
        // released a second time here.
        safeRelease(container);
        safeRelease(opener);
        EngineTest::TearDown();
    }
    Opener* opener = nullptr;
    WQCallbackContainer* container = nullptr;
};

TEST_F(WQCallbackContainerTest, CallsBackWithTheArgumentAndKeepsTheObject) {
    WeakRef<Object> object(String::create("payload"));
    container->setCallBackFunc(opener, callfuncO(&Opener::onDone), object.get());
    // Drains the creation reference; from here the container's own reference keeps the payload
    // alive.
    endFrame();
    ASSERT_FALSE(object.expired()) << "the object is retained while stored";
    EXPECT_TRUE(container->getisvalided());
    EXPECT_EQ(container->getCallbackTarget(), opener);
    EXPECT_EQ(container->getCallbackSelector(), callfuncO(&Opener::onDone));

    container->useCallback(container->callbackObject());
    EXPECT_EQ(opener->received, (std::vector<Object*>{object.get()}));

    container->clearCallback();
    EXPECT_TRUE(object.expired());
    container->useCallback(nullptr);
    EXPECT_EQ(opener->received.size(), 1u) << "nothing after clearCallback";
    EXPECT_EQ(container->getCallbackTarget(), nullptr);
    EXPECT_EQ(container->getCallbackSelector(), nullptr);
}

TEST_F(WQCallbackContainerTest, DestroyedTargetIsSkipped) {
    container->setCallBackFunc(opener, callfuncO(&Opener::onDone), nullptr);
    // This is the opener's only reference, so it is destroyed at once even though the container
    // still refers to it.
    safeRelease(opener);
    EXPECT_EQ(container->getCallbackTarget(), nullptr);
    container->useCallback(Integer::create(1));  // must not reach the freed opener
}

TEST_F(WQCallbackContainerTest, IncompletePairStoresNothing) {
    struct Case {
        bool withTarget;
        bool withSelector;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        WQCallbackContainer* fresh = WQCallbackContainer::create();
        Object* object = Integer::create(1);
        fresh->setCallBackFunc(c.withTarget ? opener : nullptr, c.withSelector ? callfuncO(&Opener::onDone) : nullptr,
                               object);
        EXPECT_FALSE(fresh->getisvalided());
        EXPECT_EQ(fresh->callbackObject(), nullptr);
        // Still just the creation reference: a refused pair must not retain the object.
        EXPECT_EQ(object->retainCount(), 1u);
        fresh->useCallback(object);
    }
    EXPECT_TRUE(opener->received.empty());
}

TEST_F(WQCallbackContainerTest, ReplacingKeepsAnObjectHandedOverAgain) {
    Object* object = String::create("same");
    container->setCallBackFunc(opener, callfuncO(&Opener::onDone), object);
    endFrame();  // the container now holds the only reference
    // Old and new argument are the same object here. Releasing the old one before retaining the
    // new one would take its count from 1 to 0 and destroy it.
    container->setCallBackFunc(opener, callfuncO(&Opener::onDone), object);
    container->useCallback(container->callbackObject());
    ASSERT_EQ(opener->received.size(), 1u);
    EXPECT_EQ(as<String>(opener->received[0])->getString(), "same");
}

TEST_F(WQCallbackContainerTest, CallbackMayDestroyItsContainer) {
    container->setCallBackFunc(opener, callfuncO(&Opener::onDone), String::create("last"));
    endFrame();
    opener->during = [this](Object* argument) {
        safeRelease(container);  // the panel closes itself from its callback
        EXPECT_EQ(as<String>(argument)->getString(), "last") << "the argument outlives the container";
    };
    // The container is destroyed in the middle of this call, so useCallback must not touch its
    // members once the callback returns, and must itself keep the argument alive until then.
    container->useCallback(container->callbackObject());
    EXPECT_EQ(container, nullptr);
    EXPECT_EQ(opener->received.size(), 1u);
}

}  // namespace
