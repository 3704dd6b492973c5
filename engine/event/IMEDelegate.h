#pragma once

#include <string>

namespace engine {

/// A receiver of typed text: the text-input widgets. At most one has the keyboard at a time.
///
/// The implementing class must also derive from `engine::Object` (it is retained while it
/// is being called). Its destructor detaches it.
class IMEDelegate {
public:
    IMEDelegate() = default;
    IMEDelegate(const IMEDelegate&) = delete;
    IMEDelegate& operator=(const IMEDelegate&) = delete;
    virtual ~IMEDelegate();

    /// Takes the keyboard (the previous holder is detached first); false when this delegate
    /// or the previous holder refuses.
    bool attachWithIME();
    /// Gives the keyboard back; false when this delegate does not hold it or refuses.
    bool detachWithIME();
    /// True while this delegate holds the keyboard.
    [[nodiscard]] bool isAttachedWithIME() const;

    // Called by the dispatcher.
    [[nodiscard]] virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    [[nodiscard]] virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}
    /// A piece of typed UTF-8 text.
    virtual void insertText(const std::string& text) = 0;
    /// The backspace key.
    virtual void deleteBackward() = 0;
    /// The return key; text fields take it as a typed "\n" by default.
    virtual void keyboardReturn() { insertText("\n"); }
    /// The Tab key (Shift+Tab: `backward`); moving between inputs is the receiver's business.
    virtual void keyboardTab(bool /*backward*/) {}
};

}  // namespace engine
