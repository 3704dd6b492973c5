/*
 * Drives the name box of the character creation form through the input dispatcher: a tap starts
 * editing, Tab keeps the focus, and Return ends editing and presses create.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/Render.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/platform/SceneDriver.h"
#include "shell/BodySelectUI.h"

namespace {

using CreationFocusTest = shell_testing::ShellTest;

TEST_F(CreationFocusTest, ReturnInTheNameBoxPressesCreate) {
    startRoot();
    BodySelectUI* form = BodySelectUI::create();
    Global::render->addChild(form, Render::LOGIN_Z);
    ASSERT_NE(form->getCreateButton(), nullptr);
    engine::EditBox* box = form->getNameBox();
    engine::SceneDriver::tapNode(box);
    ASSERT_TRUE(box->isEditing());
    EXPECT_TRUE(box->getCaret()->isVisible());
    auto* keys = engine::IMEDispatcher::getInstance();
    keys->dispatchTab(false);
    EXPECT_TRUE(box->isEditing()) << "the only box keeps the keyboard";
    while (!box->getText().empty()) keys->dispatchDeleteBackward();
    // The box has been emptied first, so the pressed button betrays itself by the complaint about
    // an empty name.
    keys->dispatchReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_TRUE(floated(text("tqd_276"))) << "create was pressed with the empty name";
    form->removeFromParent();
}

}  // namespace
