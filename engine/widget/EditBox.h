#pragma once

#include <string>

#include "engine/event/IMEDelegate.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode;
class EditBox;
class Label;
class Scale9Sprite;

/// Told about an edit box's editing. The implementing class must also derive from
/// `engine::Object`: the box holds it weakly.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// The box took the keyboard.
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    /// The box gave the keyboard back (return key, a tap elsewhere, closeKeyboard, leaving
    /// the stage); editBoxReturn follows.
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    /// The typed text changed (typing or backspace; not setText).
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    /// Editing finished.
    virtual void editBoxReturn(EditBox* box) = 0;
};

/// The keys that lead out of a box: Tab, Shift+Tab and Return.
enum class EditBoxKey { Tab, BackTab, Return };

/// Hears those keys before the box acts on them, to move between the boxes of a form. The
/// implementing class must also derive from `engine::Object`: the box holds it weakly.
class EditBoxKeyDelegate {
public:
    virtual ~EditBoxKeyDelegate() = default;
    /// True when the key was dealt with; otherwise the box acts alone (Return ends the
    /// editing, Tab does nothing).
    virtual bool editBoxKeyPressed(EditBox* box, EditBoxKey key) = 0;
};

/// What the keyboard is for; typed characters outside the mode are dropped.
enum class EditBoxInputMode {
    Any,  // anything on one line
    EmailAddress,
    Numeric,      // digits
    PhoneNumber,  // digits, + - ( ) * # and spaces
    Url,
    Decimal,  // digits and "."
    SingleLine,
};

/// How the text is treated; Password shows one "*" per character.
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };

/// The label of the keyboard's return key (a desktop keyboard has one key: it is kept).
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

/// A one-line text input box: a nine-slice background of the box's size with the text (or,
/// while empty, the placeholder) inside it, left-aligned and vertically centred, clipped
/// to the box; when the text is wider than the box the longest tail of whole characters
/// that fits is shown, so the end where typing happens stays in view and no glyph is cut.
///
/// While it has the keyboard the box shows that it does: a border in the focus colour
/// around it and a blinking caret after the text (solid again after every change).
///
/// A tap on the box gives it the keyboard (editing begins); the return key, a touch beginning
/// elsewhere, closeKeyboard() or leaving the stage end it. While on stage the box is a
/// swallowing targeted touch receiver at its touch priority for touches that begin on it.
///
/// The text never holds more than the maximum length in characters (UTF-8 code points):
/// typed pieces are cut to fit, and setText keeps the first characters. Anchored at its
/// centre.
class EditBox : public Node, public TouchPrioritized, public IMEDelegate {
public:
    /// Inner margin between the background's edge and the text, in points.
    static constexpr float kPadding = 8.0f;
    static constexpr float kCaretWidth = 2.0f;
    /// The caret is shown, then hidden, this long each.
    static constexpr float kCaretBlinkSeconds = 0.5f;
    static constexpr float kFocusMarkWidth = 3.0f;
    static constexpr Color3B kDefaultFocusColor{232, 150, 28};

    /// A box of `size` on `background` (a nine-slice, retained and stretched; may be null).
    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;

    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return m_text; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    [[nodiscard]] float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color);
    [[nodiscard]] const Color3B& getFontColor() const { return m_fontColor; }
    void setPlaceHolder(const std::string& text);
    [[nodiscard]] const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontColor(const Color3B& color);
    /// Largest number of characters; 0 or less means no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    [[nodiscard]] int getMaxLength() const { return m_maxLength; }
    void setInputMode(EditBoxInputMode mode) { m_inputMode = mode; }
    [[nodiscard]] EditBoxInputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(EditBoxInputFlag flag);
    [[nodiscard]] EditBoxInputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    [[nodiscard]] KeyboardReturnType getReturnType() const { return m_returnType; }

    /// The delegate (held weakly); null removes it.
    void setDelegate(EditBoxDelegate* delegate);
    [[nodiscard]] EditBoxDelegate* getDelegate() const;
    /// Who hears Tab, Shift+Tab and Return (held weakly); null removes it.
    void setKeyDelegate(EditBoxKeyDelegate* delegate);
    [[nodiscard]] EditBoxKeyDelegate* getKeyDelegate() const;

    /// Colour of the focus border (the caret takes the text colour).
    void setFocusColor(const Color3B& color);
    /// The caret (visible only while editing, blinking) and the focus border.
    [[nodiscard]] Node* getCaret() const { return m_caret; }
    [[nodiscard]] Node* getFocusMark() const { return m_focusMark; }

    /// What the box shows: the text, its mask, or the placeholder (of a long text, the tail
    /// that fits).
    [[nodiscard]] const std::string& getDisplayedText() const;
    [[nodiscard]] Scale9Sprite* getBackground() const { return m_background; }
    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }

    /// Starts editing (as a tap does); false when the keyboard cannot be taken.
    bool openKeyboard();
    /// Ends editing.
    void closeKeyboard();
    [[nodiscard]] bool isEditing() const { return isAttachedWithIME(); }

    void setTouchPriority(int priority) override;
    [[nodiscard]] int getTouchPriority() const override { return m_touchPriority; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

    // IMEDelegate
    void didAttachWithIME() override;
    void didDetachWithIME() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void keyboardReturn() override;
    void keyboardTab(bool backward) override;

private:
    EditBox() = default;
    bool initWithSize(const Size& size, Scale9Sprite* background);
    [[nodiscard]] bool containsTouch(const Touch* touch) const;
    [[nodiscard]] std::string filter(const std::string& text) const;
    [[nodiscard]] std::string fit(const std::string& text, std::size_t existing) const;
    void refresh();
    void notifyChanged();
    /// Byte offset of the longest tail of `text` made of whole characters that fits `room`.
    [[nodiscard]] std::size_t fittingTail(const std::string& text, float room) const;
    void layoutFocusMark();
    void showEditing(bool editing);
    void restartBlink();
    bool offerKey(EditBoxKey key);

    Scale9Sprite* m_background = nullptr;
    ClippingNode* m_clip = nullptr;
    Label* m_label = nullptr;
    Label* m_measure = nullptr;
    Node* m_caret = nullptr;
    Node* m_focusMark = nullptr;
    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName;
    float m_fontSize = 20;
    std::string m_placeholderFontName;
    float m_placeholderFontSize = 20;
    Color3B m_fontColor = colors::kWhite;
    Color3B m_placeholderColor = colors::kGray;
    int m_maxLength = 0;
    EditBoxInputMode m_inputMode = EditBoxInputMode::Any;
    EditBoxInputFlag m_inputFlag = EditBoxInputFlag::InitialCapsAllCharacters;
    KeyboardReturnType m_returnType = KeyboardReturnType::Default;
    EditBoxDelegate* m_delegate = nullptr;
    WeakRef<Object> m_delegateObject;
    EditBoxKeyDelegate* m_keyDelegate = nullptr;
    WeakRef<Object> m_keyDelegateObject;
    int m_touchPriority = 0;
    bool m_touchInside = false;
};

}  // namespace engine
