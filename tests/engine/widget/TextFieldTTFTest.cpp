/*
 * Types into a text field through the IMEDispatcher and checks what its delegate allows, what the
 * field stores and what it displays. Gate is that delegate: the field asks it before attaching,
 * detaching, inserting or deleting, and an answer of true refuses the step. Its flags set the
 * answers, and its log shows what was asked. The dispatcher is shared by the whole process, so
 * TearDown resets it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/IMEDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/widget/TextFieldTTF.h"
#include "support/SceneFixture.h"

using engine::TextFieldTTF;

namespace {

/// Refuses what it is told to refuse and records what it was asked.
class Gate : public engine::Object, public engine::TextFieldDelegate {
public:
    bool refuseAttach = false;
    bool refuseDetach = false;
    bool refuseNewlinePieces = true;
    std::size_t maxChars = 1000;
    std::vector<std::string> asked;

    bool onTextFieldAttachWithIME(TextFieldTTF*) override { return refuseAttach; }
    bool onTextFieldDetachWithIME(TextFieldTTF*) override { return refuseDetach; }
    bool onTextFieldInsertText(TextFieldTTF* field, const std::string& text) override {
        // Logged before the decision, so refused pieces appear too.
        asked.push_back("insert " + text);
        if (refuseNewlinePieces && text[0] == '\n') return true;
        // Compares the count before the piece is added, so a long piece can carry the field past
        // maxChars.
        return field->getCharCount() >= maxChars;
    }
    bool onTextFieldDeleteBackward(TextFieldTTF*, const std::string& deleted) override {
        asked.push_back("delete " + deleted);
        return false;
    }
};

class TextFieldTTFTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_field = TextFieldTTF::textFieldWithPlaceHolder("type here", "", 20);
        ASSERT_NE(m_field, nullptr);
        runScene()->addChild(m_field);
        m_gate = new Gate();
        m_field->setDelegate(m_gate);
    }
    void TearDown() override {
        engine::IMEDispatcher::getInstance()->reset();
        m_gate->release();
        SceneTest::TearDown();
    }
    static engine::IMEDispatcher* ime() { return engine::IMEDispatcher::getInstance(); }

    TextFieldTTF* m_field = nullptr;
    Gate* m_gate = nullptr;
};

TEST_F(TextFieldTTFTest, InsertsWhatTheDelegateAllowsAndShowsThePlaceholderWhileEmpty) {
    // The qualified call reads what the label draws, which is the placeholder while the field is
    // empty. The field's own getString returns only typed text.
    EXPECT_EQ(m_field->Label::getString(), "type here");
    ASSERT_TRUE(m_field->attachWithIME());
    m_gate->maxChars = 3;
    ime()->dispatchInsertText("中文");
    ime()->dispatchInsertText("ab");  // checked before adding: 2 < 3, taken whole
    // Four characters are in the field by now, so the limit of 3 refuses this one.
    ime()->dispatchInsertText("c");
    EXPECT_EQ(m_field->getString(), "中文ab");
    EXPECT_EQ(m_field->Label::getString(), "中文ab");
    EXPECT_EQ(m_field->getCharCount(), 4u);
}

TEST_F(TextFieldTTFTest, DeleteBackwardRemovesOneWholeCharacter) {
    m_field->attachWithIME();
    ime()->dispatchInsertText("a中");
    ime()->dispatchDeleteBackward();
    EXPECT_EQ(m_field->getString(), "a");
    ime()->dispatchDeleteBackward();
    ime()->dispatchDeleteBackward();  // nothing left: the delegate is not asked
    EXPECT_EQ(m_field->getString(), "");
    // Two deletions for three key presses, and "中" is reported as a whole character, not as three
    // separate bytes.
    EXPECT_EQ(m_gate->asked, (std::vector<std::string>{"insert a中", "delete 中", "delete a"}));
    EXPECT_EQ(m_field->Label::getString(), "type here");
}

TEST_F(TextFieldTTFTest, ReturnEndsInputUnlessTheDelegateRefusesIt) {
    m_field->attachWithIME();
    ime()->dispatchReturn();  // a refused newline keeps the keyboard
    EXPECT_TRUE(m_field->isAttachedWithIME());
    m_gate->refuseNewlinePieces = false;
    // The line break ends the input: the text before it is kept, the rest is dropped and the
    // keyboard is let go.
    ime()->dispatchInsertText("ok\nlost");
    EXPECT_EQ(m_field->getString(), "ok");
    EXPECT_FALSE(m_field->isAttachedWithIME());
    ime()->dispatchInsertText("x");  // nobody holds the keyboard
    EXPECT_EQ(m_field->getString(), "ok");
}

TEST_F(TextFieldTTFTest, TheDelegateMayRefuseTheKeyboard) {
    m_gate->refuseAttach = true;
    EXPECT_FALSE(m_field->attachWithIME());
    EXPECT_EQ(ime()->getAttached(), nullptr);
    m_gate->refuseAttach = false;
    m_gate->refuseDetach = true;
    ASSERT_TRUE(m_field->attachWithIME());
    // The return value reports whether the keyboard was really given up, so a refusal leaves the
    // field attached.
    EXPECT_FALSE(m_field->detachWithIME());
    EXPECT_TRUE(m_field->isAttachedWithIME());
    m_gate->refuseDetach = false;
    EXPECT_TRUE(m_field->detachWithIME());
}

TEST_F(TextFieldTTFTest, AFieldLeavingTheStageOrDestroyedLetsGoOfTheKeyboard) {
    m_field->attachWithIME();
    m_field->removeFromParent();
    EXPECT_EQ(ime()->getAttached(), nullptr);

    // Not added to a scene, so nothing keeps it alive past the end of the frame.
    TextFieldTTF* loose = TextFieldTTF::textFieldWithPlaceHolder("", "", 20);
    ASSERT_TRUE(loose->attachWithIME());
    endFrame();  // destroyed
    EXPECT_EQ(ime()->getAttached(), nullptr);
    // The destroyed field must not be reached by text typed afterwards.
    ime()->dispatchInsertText("x");
}

}  // namespace
