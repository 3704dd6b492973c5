#pragma once

#include <string>

#include "engine/event/IMEDelegate.h"

namespace engine {

/// Routes the keyboard's text input to the delegate that holds it.
///
/// The window's event loop feeds it: typed text, backspace, return and tab. Attaching the first
/// delegate starts the platform's text input (SDL_StartTextInput in a window), detaching the
/// last stops it. Input that arrives while nobody holds the keyboard is dropped.
class IMEDispatcher {
public:
    static IMEDispatcher* getInstance();

    /// The delegate holding the keyboard, or null.
    [[nodiscard]] IMEDelegate* getAttached() const { return m_attached; }

    void dispatchInsertText(const std::string& text);
    void dispatchDeleteBackward();
    void dispatchReturn();
    /// Tab (`backward`: Shift+Tab).
    void dispatchTab(bool backward);

    /// Detaches whoever holds the keyboard without asking (tests, shutdown).
    void reset();

private:
    friend class IMEDelegate;
    IMEDispatcher() = default;
    bool attach(IMEDelegate* delegate);
    bool detach(IMEDelegate* delegate);
    void forget(IMEDelegate* delegate);
    static void setPlatformTextInput(bool on);

    IMEDelegate* m_attached = nullptr;
};

}  // namespace engine
