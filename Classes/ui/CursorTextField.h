#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/widget/TextFieldTTF.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

/// A one-line text input with a blinking cursor. A tap on it opens the keyboard, a tap
/// anywhere else closes it. It holds at most `inputMaxLength` characters, whatever arrives
/// (typing, a paste, `setInpuntText`): a piece that does not fit is cut to what does. When
/// the text grows wider than `inputWidth` only its end is shown, cut at a character.
///
/// Characters are counted as written in UTF-8: each well-formed sequence of 1 to 4 bytes is
/// one character, and so is each byte that belongs to none.
///
/// Posts "TEXTFIELD_KEYBOARD_EVENT" with a boxed int (each observer releases its reference)
/// when the field gets the keyboard (1) and when it loses it (0), however that happens: a tap
/// elsewhere, another field taking the keyboard, the field leaving the stage.
///
/// The label shows the visible part of the text; getInputText() is the whole text.
class CursorTextField : public engine::TextFieldTTF, public engine::TextFieldDelegate {
public:
    static inline const std::string TEXTFIELD_KEYBOARD_EVENT = "TEXTFIELD_KEYBOARD_EVENT";
    static constexpr float kDefaultInputWidth = 400;
    static constexpr int kDefaultMaxLength = 38;
    static constexpr int kDefaultTouchPriority = -70;
    /// Largest movement on either axis between touch start and end that is still a tap.
    static constexpr int kTapSlop = 5;

    /// An empty field in `font` at `size` showing `placeholder` while empty, 400 wide, up to
    /// 38 characters, left-aligned, with its cursor hidden. Autoreleased; null when the label
    /// cannot be made.
    static CursorTextField* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& font,
                                                     float size);
    ~CursorTextField() override;

    /// The whole text.
    [[nodiscard]] const std::string& getInputText() const { return m_text; }
    /// Inserts `text` as if typed (same rules, limit included).
    void setInpuntText(const std::string& text);
    /// Empties the text; the field shows its placeholder again.
    void clearInputText();
    /// The visible width; the shown part is fitted again.
    void setInputWidth(float width);
    [[nodiscard]] float getInputWidth() const { return m_inputWidth; }
    /// The character limit (negative counts as 0); text already there stays.
    void setInputMaxLength(float length);
    [[nodiscard]] float getInputMaxLength() const { return m_inputMaxLength; }
    /// Stored; it takes effect the next time the field enters the stage.
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    [[nodiscard]] int getTouchPriority() const { return m_touchPriority; }

    /// Shows the cursor and takes the keyboard.
    void openIME();
    /// Gives the keyboard back and hides the cursor.
    void closeIME();
    [[nodiscard]] bool isKeyboardOpen() const { return m_keyboardOpen; }
    /// True when the touch lies in the box `inputWidth` wide and as high as the field (20 when
    /// it has no height), centred on the anchor.
    [[nodiscard]] bool isInTextField(const engine::Touch* touch) const;

    /// The visible part of the text.
    [[nodiscard]] const std::string& getShownText() const { return getString(); }
    /// Characters left of the visible part.
    [[nodiscard]] int getHiddenPieces() const { return m_hiddenPieces; }
    [[nodiscard]] engine::Sprite* getCursor() const { return m_cursor; }

    /// Converts UTF-8 `text` of `length` bytes into one 16-bit unit per character (a
    /// character beyond 16 bits, or a stray byte, becomes U+FFFD) and answers the number of
    /// characters; -1, writing nothing, when the text has more bytes than `capacity` units.
    /// Never writes more than `capacity` units, never reads past `length`.
    static int Utf82Unicode(std::uint16_t* out, int capacity, const char* text, int length);
    /// Number of characters of a UTF-8 text (the field's own count).
    [[nodiscard]] static int characterCount(const std::string& text);

    // Text-input delegate: the field edits its own text and refuses the label's edits.
    bool onTextFieldAttachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldDetachWithIME(engine::TextFieldTTF* sender) override;
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const std::string& text) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const std::string& deleted) override;
    void didAttachWithIME() override;
    void didDetachWithIME() override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    CursorTextField() = default;
    bool initField(const std::string& font, float size);
    void insertPiece(const std::string& piece);
    void deleteLastCharacter();
    void fitWindow();
    void showWindow();
    void moveCursorToEnd();
    void keyboardClosed();
    [[nodiscard]] float widthOf(const std::string& text) const;
    static void postKeyboardEvent(int open);

    engine::Point m_touchStart{-1, -1};
    engine::Sprite* m_cursor = nullptr;
    engine::Label* m_measure = nullptr;
    float m_fontSize = 0;
    float m_inputWidth = kDefaultInputWidth;
    float m_inputMaxLength = kDefaultMaxLength;
    std::size_t m_windowStart = 0;
    /// Byte length of every character of the text, in order: the window moves by them.
    std::vector<int> m_pieceSizes;
    int m_hiddenPieces = 0;
    std::string m_text;
    int m_touchPriority = kDefaultTouchPriority;
    bool m_keyboardOpen = false;
};
