/*
 * Feeds typed text, taps and keys to edit boxes on a running scene and checks the stored text, the
 * displayed text, the delegate calls and the focus and caret. Typing does not address a box:
 * type() hands the text to the IMEDispatcher singleton, which passes it to the box holding the
 * keyboard. A test therefore opens the keyboard or taps the box before it types. Delegates are
 * held weakly, so each test that creates one releases it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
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
    // The entry carries the whole text after the change, not the piece typed. Deleting the last
    // character therefore logs "changed " with nothing behind it.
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
        // The dispatcher outlives the scene, so a box still attached here would carry over into
        // the next test.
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
        // Counted in characters; 0 means no limit.
        int max;
        std::vector<std::string> pieces;
        std::string expected;
    };
    // A piece that does not fit is cut, not refused whole. In the three-byte case "中文" takes two
    // of three places, "字符" is cut to "字", and "测" finds the box full. "héll" is four characters
    // in five bytes, so a limit on bytes would have stopped one letter earlier.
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
        // The cases share one box, so each starts by emptying it; otherwise the previous text
        // would use up part of the new limit.
        m_box->setText("");
        m_box->setMaxLength(c.max);
        ASSERT_TRUE(m_box->openKeyboard());
        for (const std::string& piece : c.pieces) type(piece);
        EXPECT_EQ(m_box->getText(), c.expected);
        m_box->closeKeyboard();
    }
    m_box->setMaxLength(3);
    // The limit applies to text set by code as well: four characters come back as three.
    m_box->setText("中文字符");
    EXPECT_EQ(m_box->getText(), "中文字");
}

TEST_F(EditBoxTest, InputModesDropWhatTheyDoNotTake) {
    // Filtering works character by character and keeps the rest of the piece. Numeric loses the
    // point of "2.3" where Decimal keeps it, the phone mode keeps plus, brackets and spaces but
    // drops the x, and even Any drops a line break, since the box has one line.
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
    // Two characters in four bytes: the mask below must be two asterisks long, not four. Only the
    // displayed text is masked, and getText still returns what was entered.
    m_box->setText("中a");
    EXPECT_EQ(m_box->getDisplayedText(), "中a");
    m_box->setInputFlag(engine::EditBoxInputFlag::Password);
    EXPECT_EQ(m_box->getDisplayedText(), "**");
    EXPECT_EQ(m_box->getText(), "中a");
}

TEST_F(EditBoxTest, DelegateHearsBeginChangesEndAndReturn) {
    auto* log = new Log();
    m_box->setDelegate(log);
    // Inside the box, which spans x 220..420, so the tap opens the keyboard and logs "began".
    SceneDriver::tap({300, 480});
    ASSERT_TRUE(m_box->isEditing());
    type("中");
    type("b");
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
    engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();  // empty: nothing
    engine::IMEDispatcher::getInstance()->dispatchReturn();
    EXPECT_FALSE(m_box->isEditing());
    // Three deletions leave two entries, since the third finds the text empty. Return closes the
    // editing first and is reported after it, so "ended" comes before "return".
    EXPECT_EQ(log->calls, (std::vector<std::string>{"began", "changed 中", "changed 中b", "changed 中", "changed ",
                                                    "ended", "return"}));
    log->release();
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingAndATapOnTheBoxStartsIt) {
    auto* log = new Log();
    m_box->setDelegate(log);
    // Outside the box while nothing is being edited: this tap must leave no entry in the log.
    SceneDriver::tap({100, 100});
    EXPECT_FALSE(m_box->isEditing());
    SceneDriver::tap({300, 480});
    EXPECT_TRUE(m_box->isEditing());
    SceneDriver::tap({100, 100});
    EXPECT_FALSE(m_box->isEditing());
    // Losing the keyboard to a touch elsewhere reports "return" as well as "ended", just as the
    // Return key does.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"began", "ended", "return"}));
    // A destroyed delegate is not called.
    log->release();
    // The box still has the delegate set, but its last reference is gone; starting to edit would
    // normally report "began" to it.
    SceneDriver::tap({300, 480});
    EXPECT_TRUE(m_box->isEditing());
}

TEST_F(EditBoxTest, OnlyOneBoxHasTheKeyboard) {
    EditBox* other = EditBox::create({200, 60}, nullptr);
    other->setPosition(320, 200);
    m_scene->addChild(other);
    m_box->openKeyboard();
    // Opening the second box takes the keyboard from the first without an explicit close.
    other->openKeyboard();
    EXPECT_FALSE(m_box->isEditing());
    EXPECT_TRUE(other->isEditing());
    type("x");
    EXPECT_EQ(m_box->getText(), "");
    EXPECT_EQ(other->getText(), "x");
    other->removeFromParent();  // leaving the stage gives the keyboard back
    EXPECT_EQ(engine::IMEDispatcher::getInstance()->getAttached(), nullptr);
}

TEST_F(EditBoxTest, OnlyTheBoxWithTheKeyboardShowsItsFocusAndABlinkingCaret) {
    EditBox* other = EditBox::create({200, 60}, nullptr);
    other->setPosition(320, 200);
    m_scene->addChild(other);
    // True if either sign of focus is visible, so a false result proves that both are hidden.
    auto shows = [](const EditBox* box) { return box->getFocusMark()->isVisible() || box->getCaret()->isVisible(); };
    EXPECT_FALSE(shows(m_box));
    EXPECT_FALSE(shows(other));
    SceneDriver::tap({300, 480});
    EXPECT_TRUE(m_box->getFocusMark()->isVisible());
    EXPECT_TRUE(m_box->getCaret()->isVisible());
    EXPECT_FALSE(shows(other));

    // It blinks: shown, then hidden, each half a second; a change shows it again at once.
    auto* director = engine::Director::getInstance();
    // The extra 0.1 s moves the checks away from the moments the caret flips. With half-second
    // phases they fall at 0.6, 1.1 and 1.6 s: hidden, shown, hidden.
    director->advance(EditBox::kCaretBlinkSeconds + 0.1);
    EXPECT_FALSE(m_box->getCaret()->isVisible());
    EXPECT_TRUE(m_box->getFocusMark()->isVisible()) << "the focus mark does not blink";
    director->advance(EditBox::kCaretBlinkSeconds);
    EXPECT_TRUE(m_box->getCaret()->isVisible());
    director->advance(EditBox::kCaretBlinkSeconds);
    // An assertion, because the check after typing proves nothing unless the caret was hidden
    // before it.
    ASSERT_FALSE(m_box->getCaret()->isVisible());
    type("a");
    EXPECT_TRUE(m_box->getCaret()->isVisible());

    // The focus follows the keyboard.
    SceneDriver::tap({300, 200});
    EXPECT_FALSE(shows(m_box));
    EXPECT_TRUE(other->getCaret()->isVisible());
    EXPECT_TRUE(other->getFocusMark()->isVisible());
    other->closeKeyboard();
    EXPECT_FALSE(shows(other));
}

TEST_F(EditBoxTest, AWideTextShowsTheTailOfWholeCharactersThatFitsWithTheCaretAfterIt) {
    struct Case {
        const char* name;
        std::string text;
        bool password;
    };
    const Case cases[] = {
        {"latin", "the quick brown fox jumps over the lazy dog", false},
        {"narrow and wide", "iiiiiiiiWWWWWWWWiiiiiiiiWWWWWWWWmm", false},
        {"three-byte script", "中文字符测试文字中文字符测试文字", false},
        {"mixed", "a中b文c字d符e测f试g文h字", false},
        {"password", "a-long-secret-of-many-characters", true},
    };
    // The width left for text once the padding on both sides, the caret and one further unit are
    // taken from the 200 wide box.
    const float room = 200 - 2 * EditBox::kPadding - EditBox::kCaretWidth - 1;
    // Measures strings at the box's own font size, so its widths can be compared with what the box
    // fits.
    engine::Label* ruler = engine::Label::create("", "", m_box->getFontSize());
    auto width = [&](const std::string& text) {
        ruler->setString(text);
        return ruler->getTextSize().width;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_box->setInputFlag(c.password ? engine::EditBoxInputFlag::Password : engine::EditBoxInputFlag::Sensitive);
        m_box->setText("");
        ASSERT_TRUE(m_box->openKeyboard());
        type(c.text);
        // A password is displayed as one asterisk per character, so the full string to compare
        // with has to be rebuilt from the character count.
        const std::string whole = c.password ? std::string(engine::utf8::length(c.text), '*') : c.text;
        const std::string& shown = m_box->getDisplayedText();
        ASSERT_LT(shown.size(), whole.size()) << "the case is wider than the box";
        ASSERT_EQ(whole.substr(whole.size() - shown.size()), shown) << "a tail of the text";
        // The part hidden to the left of the displayed tail.
        const std::string before = whole.substr(0, whole.size() - shown.size());
        // In UTF-8, bytes after the first of a character have the form 10xxxxxx, which masks to
        // 0x80. "中" is E4 B8 AD: E4 gives 0xC0 and passes, while a cut before B8 would give 0x80.
        EXPECT_NE(static_cast<unsigned char>(shown.front()) & 0xC0, 0x80) << "starts at a character";
        EXPECT_LE(width(shown), room);
        // One more character would not fit: the tail is the longest.
        const std::string oneMore = whole.substr(before.size() - engine::utf8::lastCharBytes(before));
        EXPECT_GT(width(oneMore), room);
        // Drawn from the box's left edge, the caret just after it, inside the box.
        engine::Label* label = SceneDriver::findLabel(m_box, shown, true);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getBoundingBox().getMinX(), 0);
        const engine::Rect caret = m_box->getCaret()->getBoundingBox();
        // The caret may touch the end of the text but not overlap it.
        EXPECT_GE(caret.getMinX(), label->getBoundingBox().getMaxX());
        EXPECT_LE(caret.getMaxX(), 200 - 2 * EditBox::kPadding);
        // Backspace brings the hidden beginning back, a character at a time.
        engine::IMEDispatcher::getInstance()->dispatchDeleteBackward();
        EXPECT_GE(m_box->getDisplayedText().size() + engine::utf8::lastCharBytes(whole), shown.size());
        m_box->closeKeyboard();
    }
    // A text that fits shows whole.
    m_box->setInputFlag(engine::EditBoxInputFlag::Sensitive);
    m_box->setText("short");
    EXPECT_EQ(m_box->getDisplayedText(), "short");
}

/// Records the keys a box offers, dealing with those it is told to.
class Keys : public engine::Object, public engine::EditBoxKeyDelegate {
public:
    std::vector<engine::EditBoxKey> heard;
    // The answer given for each key: true tells the box that the key is dealt with, and it then
    // skips its own handling.
    bool deal = true;
    bool editBoxKeyPressed(EditBox*, engine::EditBoxKey key) override {
        heard.push_back(key);
        return deal;
    }
};

TEST_F(EditBoxTest, TabAndReturnGoToTheKeyDelegateFirst) {
    using engine::EditBoxKey;
    auto* keys = new Keys();
    auto* ime = engine::IMEDispatcher::getInstance();
    // Alone, Return ends the editing and Tab does nothing.
    m_box->openKeyboard();
    // With no delegate, Tab must not end the editing.
    ime->dispatchTab(false);
    EXPECT_TRUE(m_box->isEditing());
    ime->dispatchReturn();
    EXPECT_FALSE(m_box->isEditing());

    m_box->setKeyDelegate(keys);
    m_box->openKeyboard();
    ime->dispatchTab(false);
    // The flag marks the backward direction, which the delegate hears as BackTab.
    ime->dispatchTab(true);
    ime->dispatchReturn();
    EXPECT_TRUE(m_box->isEditing()) << "the delegate dealt with Return";
    keys->deal = false;
    ime->dispatchReturn();
    EXPECT_FALSE(m_box->isEditing()) << "not dealt with: the box's own Return";
    // Return appears twice: the delegate is asked even when it then declines the key.
    EXPECT_EQ(keys->heard,
              (std::vector<EditBoxKey>{EditBoxKey::Tab, EditBoxKey::BackTab, EditBoxKey::Return, EditBoxKey::Return}));
    // Held weakly.
    keys->release();
    // The declined Return closed the keyboard, so it is opened again. With the delegate destroyed,
    // Return falls to the box and ends the editing.
    m_box->openKeyboard();
    ime->dispatchReturn();
    EXPECT_FALSE(m_box->isEditing());
}

}  // namespace
