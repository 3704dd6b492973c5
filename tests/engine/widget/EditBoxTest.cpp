#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/IMEDispatcher.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/widget/EditBox.h"
#include "support/SceneFixture.h"

using engine::EditBox;
using engine::EditBoxInputMode;
using engine::SceneDriver;

namespace {

/// Records the delegate calls in order.
class Log : public engine::Object, public engine::EditBoxDelegate {
public:
    std::vector<std::string> calls;
    void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
    void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(EditBox*) override { calls.push_back("return"); }
};

class EditBoxTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_scene = runScene();
        m_box = EditBox::create({200, 60}, nullptr);
        m_box->setPosition(320, 480);  // spans x 220..420, y 450..510
        m_scene->addChild(m_box);
    }
    void TearDown() override {
        engine::IMEDispatcher::getInstance()->reset();
        SceneTest::TearDown();
    }
    static void type(const std::string& text) { engine::IMEDispatcher::getInstance()->dispatchInsertText(text); }

    engine::Scene* m_scene = nullptr;
    EditBox* m_box = nullptr;
};

TEST_F(EditBoxTest, MaxLengthCountsCharactersNotBytes) {
    struct Case {
        const char* name;
        int max;
        std::vector<std::string> pieces;
        std::string expected;
    };
    const Case cases[] = {
        {"latin", 5, {"hello world"}, "hello"},
        {"two-byte letters", 4, {"héllö"}, "héll"},
        {"three-byte script", 3, {"中文", "字符", "测"}, "中文字"},
        {"four-byte symbols", 2, {"😀😀😀"}, "😀😀"},
        {"full box refuses more", 2, {"ab", "c", "d"}, "ab"},
        {"no limit", 0, {"中文字符测试文字"}, "中文字符测试文字"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_box->setText("");
        m_box->setMaxLength(c.max);
        ASSERT_TRUE(m_box->openKeyboard());
        for (const std::string& piece : c.pieces) type(piece);
        EXPECT_EQ(m_box->getText(), c.expected);
        m_box->closeKeyboard();
    }
    m_box->setMaxLength(3);
    m_box->setText("中文字符");
    EXPECT_EQ(m_box->getText(), "中文字");
}

TEST_F(EditBoxTest, InputModesDropWhatTheyDoNotTake) {
    const std::tuple<EditBoxInputMode, const char*, const char*> cases[] = {
        {EditBoxInputMode::Numeric, "a1b2.3中", "123"},
        {EditBoxInputMode::Decimal, "a1b2.3中", "12.3"},
        {EditBoxInputMode::PhoneNumber, "+86 (10) x5", "+86 (10) 5"},
        {EditBoxInputMode::Any, "line\none", "lineone"},
    };
    for (const auto& [mode, typed, expected] : cases) {
        m_box->setText("");
        m_box->setInputMode(mode);
        m_box->openKeyboard();
        type(typed);
        EXPECT_EQ(m_box->getText(), expected);
        m_box->closeKeyboard();
    }
}

TEST_F(EditBoxTest, PasswordShowsOneMaskPerCharacterAndPlaceholderWhileEmpty) {
    m_box->setPlaceHolder("name");
    EXPECT_EQ(m_box->getDisplayedText(), "name");
    m_box->setText("中a");
    EXPECT_EQ(m_box->getDisplayedText(), "中a");
    m_box->setInputFlag(engine::EditBoxInputFlag::Password);
    EXPECT_EQ(m_box->getDisplayedText(), "**");
    EXPECT_EQ(m_box->getText(), "中a");
}

TEST_F(EditBoxTest, DelegateHearsBeginChangesEndAndReturn) {
    auto* log = new Log();
    m_box->setDelegate(log);
    SceneDriver::tap({300, 480});
    ASSERT_TRUE(m_box->isEditing());
    type("中");
    type("b");
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();  // empty: nothing
    engine::IMEDispatcher::getInstance()->dispatchReturn();
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"began", "changed 中", "changed 中b", "changed 中", "changed ",
                                                    "ended", "return"}));
    log->release();
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingAndATapOnTheBoxStartsIt) {
    auto* log = new Log();
    m_box->setDelegate(log);
    SceneDriver::tap({100, 100});
    EXPECT_FALSE(m_box->isEditing());
    SceneDriver::tap({300, 480});
    EXPECT_TRUE(m_box->isEditing());
    SceneDriver::tap({100, 100});
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_EQ(log->calls, (std::vector<std::string>{"began", "ended", "return"}));
    // A destroyed delegate is not called.
    log->release();
    SceneDriver::tap({300, 480});
    EXPECT_TRUE(m_box->isEditing());
}

TEST_F(EditBoxTest, OnlyOneBoxHasTheKeyboard) {
    EditBox* other = EditBox::create({200, 60}, nullptr);
    other->setPosition(320, 200);
    m_scene->addChild(other);
    m_box->openKeyboard();
    other->openKeyboard();
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_TRUE(other->isEditing());
    type("x");
    EXPECT_EQ(m_box->getText(), "");
    EXPECT_EQ(other->getText(), "x");
    other->removeFromParent();  // leaving the stage gives the keyboard back
    EXPECT_EQ(engine::IMEDispatcher::getInstance()->getAttached(), nullptr);
}

}  // namespace
