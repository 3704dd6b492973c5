/*
 * Keeps the typed text apart from what the label shows: a change to the text, placeholder or
 * colours is stored in a member, then refreshDisplay() picks what the Label base draws. Keyboard
 * input arrives through insertText() and deleteBackward(), which offer the change to the delegate
 * first. The delegate is a raw interface pointer paired with a weak reference to the same object,
 * and its users go through getDelegate(), which yields null once that object is gone.
 */
#include "engine/widget/TextFieldTTF.h"

#include "engine/base/Utf8.h"

namespace engine {

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, {0, 0}, TextHAlignment::Left, fontName, fontSize);
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                     TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    auto* field = new TextFieldTTF();
    if (!field->initWithString("", fontName, fontSize, dimensions, alignment, TextVAlignment::Top)) {
        delete field;
        return nullptr;
    }
    field->m_placeholder = placeholder;
    field->refreshDisplay();
    field->autorelease();
    return field;
}

TextFieldTTF::~TextFieldTTF() = default;

// The cast finds the Object inside the same delegate. One that does not derive from Object leaves
// the reference null, so getDelegate() reports none.
void TextFieldTTF::setDelegate(TextFieldDelegate* delegate) {
    m_delegate = delegate;
    m_delegateObject.reset(dynamic_cast<Object*>(delegate));
}

TextFieldDelegate* TextFieldTTF::getDelegate() const { return m_delegateObject.get() ? m_delegate : nullptr; }

void TextFieldTTF::setString(const std::string& text) {
    m_input = text;
    refreshDisplay();
}

std::size_t TextFieldTTF::getCharCount() const { return utf8::length(m_input); }

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refreshDisplay();
}

void TextFieldTTF::setColorSpaceHolder(const Color3B& color) {
    m_placeholderColor = color;
    refreshDisplay();
}

void TextFieldTTF::setColor(const Color3B& color) {
    m_textColor = color;
    refreshDisplay();
}

// The Label:: calls must stay qualified: this class's own setString() and setColor() end in
// refreshDisplay() and would recurse without end.
void TextFieldTTF::refreshDisplay() {
    const bool empty = m_input.empty();
    Label::setString(empty ? m_placeholder : m_input);
    Label::setColor(empty ? m_placeholderColor : m_textColor);
}

bool TextFieldTTF::canAttachWithIME() {
    TextFieldDelegate* delegate = getDelegate();
    if (!delegate) return true;
    RetainGuard guard(delegateObject());
    // The delegate answers true to refuse, so its reply is inverted; having no delegate counts as
    // consent.
    return !delegate->onTextFieldAttachWithIME(this);
}

bool TextFieldTTF::canDetachWithIME() {
    TextFieldDelegate* delegate = getDelegate();
    if (!delegate) return true;
    RetainGuard guard(delegateObject());
    return !delegate->onTextFieldDetachWithIME(this);
}

void TextFieldTTF::insertText(const std::string& text) {
    if (text.empty()) return;
    // Holds the field itself, since a delegate callback may release it.
    RetainGuard self(this);
    if (TextFieldDelegate* delegate = getDelegate()) {
        RetainGuard guard(delegateObject());
        if (delegate->onTextFieldInsertText(this, text)) return;
    }
    // Only the part before the first newline is kept: "ab\ncd" adds "ab", drops "cd" and asks to
    // detach, while "ab" finds npos and is added whole. A leading newline adds nothing.
    const std::size_t newline = text.find('\n');
    if (newline != 0) {
        m_input += text.substr(0, newline);
        refreshDisplay();
    }
    // Return ends the input.
    if (newline != std::string::npos) detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (m_input.empty()) return;
    RetainGuard self(this);
    const std::size_t bytes = utf8::lastCharBytes(m_input);
    const std::string deleted = m_input.substr(m_input.size() - bytes);
    if (TextFieldDelegate* delegate = getDelegate()) {
        RetainGuard guard(delegateObject());
        if (delegate->onTextFieldDeleteBackward(this, deleted)) return;
    }
    // The delegate may have edited the text meanwhile: remove from what is there now.
    if (!m_input.empty()) m_input.erase(m_input.size() - utf8::lastCharBytes(m_input));
    refreshDisplay();
}

void TextFieldTTF::onExit() {
    // Off stage nobody sees what is typed.
    if (isAttachedWithIME()) detachWithIME();
    Label::onExit();
}

}  // namespace engine
