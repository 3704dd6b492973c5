#pragma once

#include <functional>
#include <string>
#include <utility>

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
    /// Tab (`backward`: Shift+Tab). While nobody holds the keyboard it goes to the idle Tab
    /// handler, which may give the keyboard to an input of the screen.
    void dispatchTab(bool backward);
    /// The handler of Tab while nobody holds the keyboard (empty: such a Tab is dropped).
    void setIdleTabHandler(std::function<void(bool backward)> handler) { m_idleTab = std::move(handler); }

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
    std::function<void(bool)> m_idleTab;
};

}  // namespace engine
