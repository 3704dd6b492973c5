/*
 * Puts three edit boxes and a button into one chain, sends Tab, Shift+Tab and Return through the
 * shared IME dispatcher, then reads back which box is editing and how often the button fired. The
 * dispatcher is a singleton that outlives a test, so it is reset between cases and in TearDown; a
 * box left editing would otherwise change where the next keys go.
 */
#include "ui/FocusChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/IMEDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/widget/ControlButton.h"
#include "engine/widget/EditBox.h"
#include "support/SceneFixture.h"

namespace {

using engine::EditBox;

/// Counts the presses of the form's button.
class Presses : public engine::Object {
public:
    int count = 0;
    void onTap(engine::Object*, engine::ControlEvents) { ++count; }
};

class FocusChainTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_scene = runScene();
        m_chain = FocusChain::create();
        // The fixture's own reference. TearDown gives it back, and so does the test that ends the
        // chain early, which relies on safeRelease clearing the pointer it is given.
        m_chain->retain();
        for (int i = 0; i < 3; ++i) {
            EditBox* box = EditBox::create({200, 60}, nullptr);
            box->setPosition(320, 700 - 100 * i);
            m_scene->addChild(box);
            m_chain->addBox(box);
            // Boxes join the chain and this list in the same order, so an index here is also a
            // place in the chain, from 0 at y 700 down to 2 at y 500.
            m_boxes.push_back(box);
        }
        m_button = engine::ControlButton::create("Go", "", 20);
        m_button->setPosition(320, 200);
        m_scene->addChild(m_button);
        m_presses = new Presses();
        m_button->addTargetWithActionForControlEvents(m_presses, engine::controlSelector(&Presses::onTap),
                                                      engine::ControlEvent::kTouchUpInside);
        m_chain->setSubmitButton(m_button);
    }
    void TearDown() override {
        engine::IMEDispatcher::getInstance()->reset();
        engine::safeRelease(m_chain);
        engine::safeRelease(m_presses);
        SceneTest::TearDown();
    }
    /// Index of the box holding the keyboard, -1 for none.
    int focused() const {
        // Looks at m_boxes only: a box made inside a test, such as that of the newer form below,
        // gives -1 even while it is editing.
        for (std::size_t i = 0; i < m_boxes.size(); ++i)
            if (m_boxes[i]->isEditing()) return static_cast<int>(i);
        return -1;
    }

    engine::Scene* m_scene = nullptr;
    FocusChain* m_chain = nullptr;
    std::vector<EditBox*> m_boxes;
    engine::ControlButton* m_button = nullptr;
    Presses* m_presses = nullptr;
};

enum Key { Tab, BackTab, Return };

void press(Key key) {
    auto* ime = engine::IMEDispatcher::getInstance();
    if (key == Return)
        ime->dispatchReturn();
    else
        ime->dispatchTab(key == BackTab);
}

TEST_F(FocusChainTest, KeysMoveTheKeyboardInTheChainsOrder) {
    struct Case {
        const char* name;
        int start;
        int hidden;  // a box not shown, -1 for none
        std::vector<Key> keys;
        int focusedAfter;
        int presses;
    };
    // In the last case box 2 is hidden, so box 1 counts as the last: Return ends its editing,
    // leaving -1, and presses the button once. Three Returns from box 0 go to box 1, to box 2 and
    // then to the button.
    const Case cases[] = {
        {"tab goes on", 0, -1, {Tab}, 1, 0},
        {"tab goes round the end", 2, -1, {Tab}, 0, 0},
        {"shift+tab goes back round the start", 0, -1, {BackTab}, 2, 0},
        {"there and back", 1, -1, {Tab, BackTab, BackTab}, 0, 0},
        {"return goes on in an earlier box", 0, -1, {Return}, 1, 0},
        {"return in the last box presses the button", 2, -1, {Return}, -1, 1},
        {"the whole form by return", 0, -1, {Return, Return, Return}, -1, 1},
        {"a hidden box is skipped", 0, 1, {Tab}, 2, 0},
        {"a hidden last box makes the one before it last", 1, 2, {Return}, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_presses->count = 0;
        // Sets every box anew, which also undoes the hiding of the case before; with -1 no index
        // matches and all are shown.
        for (std::size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i]->setVisible(static_cast<int>(i) != c.hidden);
        ASSERT_TRUE(m_boxes[static_cast<std::size_t>(c.start)]->openKeyboard());
        for (Key key : c.keys) press(key);
        EXPECT_EQ(focused(), c.focusedAfter);
        EXPECT_EQ(m_presses->count, c.presses);
        engine::IMEDispatcher::getInstance()->reset();
    }
}

TEST_F(FocusChainTest, ReturnDoesNotPressADisabledHiddenOrMissingButton) {
    m_button->setEnabled(false);
    m_boxes[2]->openKeyboard();
    press(Return);
    EXPECT_EQ(m_presses->count, 0) << "disabled, as while its request is out";
    EXPECT_EQ(focused(), -1) << "the editing still ends";

    m_button->setEnabled(true);
    m_button->setVisible(false);
    m_boxes[2]->openKeyboard();
    press(Return);
    EXPECT_EQ(m_presses->count, 0);

    m_button->removeFromParent();
    m_boxes[2]->openKeyboard();
    press(Return);
    EXPECT_EQ(m_presses->count, 0);
    // Boxes that are gone are left out of the order.
    m_boxes[1]->removeFromParent();
    // The old third box moves down to index 1, so the 1 expected below is that box, reached by Tab
    // past the removed one.
    m_boxes.erase(m_boxes.begin() + 1);
    m_boxes[0]->openKeyboard();
    press(Tab);
    EXPECT_EQ(focused(), 1);
}

TEST_F(FocusChainTest, TheChainGoneLeavesTheBoxesToThemselves) {
    engine::safeRelease(m_chain);
    // The pool can still hold a reference from create, so the chain is gone only once the pool is
    // drained.
    engine::drainAutoreleasePool();
    m_boxes[0]->openKeyboard();
    press(Tab);
    EXPECT_EQ(focused(), 0);
    press(Return);
    EXPECT_EQ(focused(), -1);
    EXPECT_EQ(m_presses->count, 0);
}

TEST_F(FocusChainTest, TabWithNoBoxEditingGoesToTheNewestFormOnScreen) {
    press(Tab);
    EXPECT_EQ(focused(), 0) << "the first box";
    engine::IMEDispatcher::getInstance()->reset();
    press(BackTab);
    EXPECT_EQ(focused(), 2) << "Shift+Tab: the last box";
    engine::IMEDispatcher::getInstance()->reset();

    // A newer form over this one takes it; once it leaves the screen this one does again.
    EditBox* over = EditBox::create({200, 60}, nullptr);
    over->setPosition(320, 100);
    m_scene->addChild(over);
    FocusChain* newer = FocusChain::create();
    newer->retain();
    newer->addBox(over);
    press(Tab);
    EXPECT_TRUE(over->isEditing());
    // The newer chain is still retained here, so it is passed over because its box left the scene,
    // not because it was destroyed.
    over->removeFromParent();
    press(Tab);
    EXPECT_EQ(focused(), 0);
    engine::safeRelease(newer);
}

}  // namespace
