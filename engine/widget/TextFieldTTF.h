#pragma once

#include <string>

#include "engine/event/IMEDelegate.h"
#include "engine/scene/Label.h"

namespace engine {

class TextFieldTTF;

/// Asked before a text field changes; answering true refuses the change. The implementing
/// class must also derive from `engine::Object`: the field holds it weakly.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    /// The field is about to take the keyboard.
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* /*sender*/) { return false; }
    /// The field is about to give the keyboard back.
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* /*sender*/) { return false; }
    /// A typed piece (its byte length is text.size()) is about to be appended.
    virtual bool onTextFieldInsertText(TextFieldTTF* /*sender*/, const std::string& /*text*/) { return false; }
    /// The last character (`deleted`, its bytes) is about to be removed.
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* /*sender*/, const std::string& /*deleted*/) { return false; }
};

/// A label that takes typed text from the keyboard.
///
/// attachWithIME() gives it the keyboard, detachWithIME() takes it away (the delegate may
/// refuse either). Each typed piece is offered to the delegate and appended unless refused;
/// a piece holding a newline appends what comes before it and then gives the keyboard back.
/// Backspace removes the last character (UTF-8 code point) unless the delegate refuses.
/// While the text is empty the label shows the placeholder in the placeholder colour.
///
/// getString() and setString() here are the typed text, not what the label shows.
class TextFieldTTF : public Label, public IMEDelegate {
public:
    /// A field of natural size; null when the label cannot be made.
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    /// A field laid out in a box (see Label).
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                  TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    ~TextFieldTTF() override;

    /// The delegate (held weakly); null removes it.
    void setDelegate(TextFieldDelegate* delegate);
    [[nodiscard]] TextFieldDelegate* getDelegate() const;

    /// The typed text.
    [[nodiscard]] const std::string& getString() const { return m_input; }
    /// Replaces the typed text (no delegate involved).
    void setString(const std::string& text);
    /// Number of characters (code points) typed.
    [[nodiscard]] std::size_t getCharCount() const;

    void setPlaceHolder(const std::string& text);
    [[nodiscard]] const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const Color3B& color);
    [[nodiscard]] const Color3B& getColorSpaceHolder() const { return m_placeholderColor; }
    /// Colour of typed text (getColor() is the colour shown, the placeholder's while empty).
    void setColor(const Color3B& color) override;
    [[nodiscard]] const Color3B& getTextColor() const { return m_textColor; }

    // IMEDelegate
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const std::string& text) override;
    void deleteBackward() override;

    void onExit() override;

protected:
    TextFieldTTF() = default;

private:
    void refreshDisplay();
    Object* delegateObject() const { return m_delegateObject.get(); }

    std::string m_input;
    std::string m_placeholder;
    Color3B m_textColor = colors::kWhite;
    Color3B m_placeholderColor{127, 127, 127};
    TextFieldDelegate* m_delegate = nullptr;
    WeakRef<Object> m_delegateObject;
};

}  // namespace engine
