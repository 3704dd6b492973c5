/*
 * Keeps a single pointer to the delegate that holds the keyboard and sends typed input to it.
 * Attaching and detaching ask the delegates first, then change the pointer, then switch the
 * platform's text input, then notify. The pointer is not a counted reference, so a delegate's
 * destructor has to clear it through forget.
 */
#include "engine/event/IMEDispatcher.h"

#include <SDL.h>

#include "engine/base/Object.h"

namespace engine {

namespace {
/// Keeps the delegate's object alive while it is called.
Object* objectOf(IMEDelegate* delegate) { return dynamic_cast<Object*>(delegate); }
}  // namespace

// Uses forget rather than detach, because the derived part is already destroyed and its overrides
// can no longer be called.
IMEDelegate::~IMEDelegate() { IMEDispatcher::getInstance()->forget(this); }

bool IMEDelegate::attachWithIME() { return IMEDispatcher::getInstance()->attach(this); }

bool IMEDelegate::detachWithIME() { return IMEDispatcher::getInstance()->detach(this); }

bool IMEDelegate::isAttachedWithIME() const { return IMEDispatcher::getInstance()->getAttached() == this; }

IMEDispatcher* IMEDispatcher::getInstance() {
    static IMEDispatcher instance;
    return &instance;
}

bool IMEDispatcher::attach(IMEDelegate* delegate) {
    if (!delegate) return false;
    if (m_attached == delegate) return true;
    RetainGuard guard(objectOf(delegate));
    // The newcomer is asked before the holder is detached, so its refusal leaves the current
    // holder in place.
    if (!delegate->canAttachWithIME()) return false;
    if (m_attached && !detach(m_attached)) return false;
    m_attached = delegate;
    setPlatformTextInput(true);
    delegate->didAttachWithIME();
    return true;
}

bool IMEDispatcher::detach(IMEDelegate* delegate) {
    if (!delegate || m_attached != delegate) return false;
    RetainGuard guard(objectOf(delegate));
    if (!delegate->canDetachWithIME()) return false;
    // Cleared before the notification, so didDetachWithIME already sees the keyboard as free.
    m_attached = nullptr;
    setPlatformTextInput(false);
    delegate->didDetachWithIME();
    return true;
}

void IMEDispatcher::forget(IMEDelegate* delegate) {
    if (m_attached != delegate) return;
    m_attached = nullptr;
    setPlatformTextInput(false);
}

void IMEDispatcher::dispatchInsertText(const std::string& text) {
    if (!m_attached || text.empty()) return;
    // The call may drop the last outside reference to the delegate; the guard delays its
    // destruction until the method has returned.
    RetainGuard guard(objectOf(m_attached));
    m_attached->insertText(text);
}

void IMEDispatcher::dispatchDeleteBackward() {
    if (!m_attached) return;
    RetainGuard guard(objectOf(m_attached));
    m_attached->deleteBackward();
}

void IMEDispatcher::dispatchReturn() {
    if (!m_attached) return;
    RetainGuard guard(objectOf(m_attached));
    m_attached->keyboardReturn();
}

void IMEDispatcher::dispatchTab(bool backward) {
    if (!m_attached) {
        if (m_idleTab) m_idleTab(backward);
        return;
    }
    RetainGuard guard(objectOf(m_attached));
    m_attached->keyboardTab(backward);
}

void IMEDispatcher::reset() {
    // Skips canDetachWithIME and didDetachWithIME, so a delegate can neither refuse nor react.
    if (m_attached) forget(m_attached);
}

void IMEDispatcher::setPlatformTextInput(bool on) {
    // Headless runs and tests have no video subsystem and no keyboard to open.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine
