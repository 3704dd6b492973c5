/*
 * Builds the entry that pairs one command with its callback holder and counts its ticks down to
 * zero, where isTimeOut turns true; the entry owns one reference to the holder and gives it back
 * in the destructor.
 */
#include "net/TimedNotificationObserver.h"

#include "core/WQCallbackContainer.h"

TimedNotificationObserver* TimedNotificationObserver::create(engine::Object* target, engine::SelCallFuncO selector,
                                                             const std::string& command, int timeout) {
    auto* entry = new TimedNotificationObserver();
    entry->m_caller = new WQCallbackContainer();
    entry->m_caller->setCallBackFunc(target, selector, nullptr);
    entry->m_command = command;
    entry->m_remaining = timeout;
    return static_cast<TimedNotificationObserver*>(entry->autorelease());
}

TimedNotificationObserver::~TimedNotificationObserver() { engine::safeRelease(m_caller); }

void TimedNotificationObserver::timer() {
    if (m_remaining > 0) --m_remaining;
}
