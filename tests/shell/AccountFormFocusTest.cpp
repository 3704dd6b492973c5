#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountLoginFixture.h"
#include "shell/PlatformBindWnd.h"
#include "shell/PlatformChangePwdWnd.h"
#include "shell/PlatformLoginWnd.h"
#include "shell/PlatformRegWnd.h"
#include "support/SceneFixture.h"
#include "ui/TextFieldManager.h"

namespace {

using login_testing::AccountLoginTest;

std::string text(const std::string& id) { return TextManager::getInstance()->getTextByTid(id); }

/// Which box of the form holds the keyboard: 1, 2, or 0 for none.
int editing(const AccountFormWnd* form) {
    if (form->getFirstBox()->isEditing()) return 1;
    if (form->getSecondBox()->isEditing()) return 2;
    return 0;
}

/// The box shows it has the keyboard exactly when it has it.
void expectFocusShown(const AccountFormWnd* form) {
    for (const engine::EditBox* box : {form->getFirstBox(), form->getSecondBox()}) {
        EXPECT_EQ(box->getFocusMark()->isVisible(), box->isEditing());
        EXPECT_EQ(box->getCaret()->isVisible(), box->isEditing());
    }
}

TEST_F(AccountLoginTest, TabWalksTheBoxesOfEveryAccountFormAndReturnInTheLastPressesItsButton) {
    struct Case {
        const char* name;
        std::function<AccountFormWnd*(ServerLoginWnd*)> open;
        const char* emptyRefusal;  // what the form's button says to empty boxes
    };
    const Case cases[] = {
        {"login",
         [](ServerLoginWnd* s) -> AccountFormWnd* {
             s->showOwnLoginWnd();
             return s->getLoginForm();
         },
         "tqd_286"},
        {"register",
         [](ServerLoginWnd* s) -> AccountFormWnd* {
             s->showOwnRegWnd();
             return s->getRegForm();
         },
         "tqd_286"},
        {"change password",
         [](ServerLoginWnd* s) -> AccountFormWnd* {
             s->showChangePsdRegWnd();
             return s->getChangePwdForm();
         },
         "tqd_290"},
        {"bind",
         [](ServerLoginWnd* s) -> AccountFormWnd* {
             s->showBindWnd();
             return ServerLoginWnd::getBindForm();
         },
         "tqd_286"},
    };
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    auto* keys = engine::IMEDispatcher::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccountFormWnd* form = c.open(screen);
        ASSERT_NE(form, nullptr);
        form->getFirstBox()->setText("");
        form->getSecondBox()->setText("");
        clearFloated();
        EXPECT_EQ(editing(form), 0);
        expectFocusShown(form);

        keys->dispatchTab(false);
        ASSERT_EQ(editing(form), 1) << "Tab with no box editing starts at the first";
        // Tab and Shift+Tab go round the two boxes; the focus shows where the keys go.
        const std::pair<bool, int> walk[] = {{false, 2}, {false, 1}, {true, 2}, {true, 1}};
        for (const auto& [backward, expected] : walk) {
            keys->dispatchTab(backward);
            EXPECT_EQ(editing(form), expected) << (backward ? "Shift+Tab" : "Tab");
            expectFocusShown(form);
        }
        keys->dispatchInsertText("x");
        keys->dispatchTab(false);
        keys->dispatchInsertText("y");
        EXPECT_EQ(form->getFirstBox()->getText(), "x");
        EXPECT_EQ(form->getSecondBox()->getText(), "y");

        // Return in the first box goes on to the second and sends nothing.
        form->getFirstBox()->setText("");
        form->getSecondBox()->setText("");
        tap(form->getFirstBox());
        keys->dispatchReturn();
        EXPECT_EQ(editing(form), 2);
        EXPECT_TRUE(floated().empty());
        // Return in the last box ends the editing and presses the button, as a tap does.
        keys->dispatchReturn();
        EXPECT_EQ(editing(form), 0);
        expectFocusShown(form);
        EXPECT_EQ(floated(), std::vector<std::string>{text(c.emptyRefusal)});
    }
}

TEST_F(AccountLoginTest, ReturnInThePasswordBoxSignsIn) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    PlatformLoginWnd* form = screen->getLoginForm();
    auto* keys = engine::IMEDispatcher::getInstance();
    tap(form->getFirstBox());
    keys->dispatchInsertText("wanderer");
    keys->dispatchTab(false);
    keys->dispatchInsertText("jianghu");
    screenshot("login_form_focus");
    keys->dispatchReturn();
    EXPECT_TRUE(pumpUntil([&] { return screen->getServerListButton() != nullptr; })) << "signed in";
}

TEST_F(AccountLoginTest, OnlyTheFocusedBoxShowsACaretInThePicture) {
    ServerLoginWnd* screen = openScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen->getLoginForm() != nullptr; }));
    PlatformLoginWnd* form = screen->getLoginForm();
    // A name wider than its box shows its end from a whole character on.
    form->getFirstBox()->setText("wanderer-of-the-west");
    const std::string shown = form->getFirstBox()->getDisplayedText();
    EXPECT_LT(shown.size(), 20u);
    EXPECT_EQ(std::string("wanderer-of-the-west").substr(20 - shown.size()), shown);
    form->getSecondBox()->setText("jianghu");
    tap(form->getSecondBox());
    ASSERT_EQ(editing(form), 2);
    screenshot("login_form_caret");
    // Scene coordinates of each caret's place: the focused box draws it in the text colour,
    // the other draws its background there.
    for (engine::EditBox* box : {form->getFirstBox(), form->getSecondBox()}) {
        engine::Node* caret = box->getCaret();
        const engine::Point at =
            caret->convertToWorldSpace({caret->getContentSize().width / 2, caret->getContentSize().height / 2});
        const engine::Color4B drawn = pixelAtDesign(at);
        const engine::Color3B ink = TextFieldManager::COMMON_TEXT_COLOR;
        EXPECT_EQ(testing_support::near(drawn, {ink.r, ink.g, ink.b, 255}), box->isEditing())
            << "box at y " << box->getPositionY() << ": " << drawn;
    }
}

}  // namespace
