/*
 * Keeps the pending calls in a table keyed by call id and counts them down on the global timer
 * event. Registering a call stores its entry and raises the mask; the entry leaves when its reply
 * comes, when the table is cleared or when a call times out. The id counter is not reset by
 * clearing, so a late reply finds no entry.
 */
#include "net/CTimedRpcContainer.h"

#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/TimedNotificationObserver.h"

CTimedRpcContainer::CTimedRpcContainer() : m_pending(new HashMap()) {
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&CTimedRpcContainer::onTimer),
                                                           RootServices::GLOBAL_TIMER_EVENT);
}

CTimedRpcContainer::~CTimedRpcContainer() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_pending);
}

int CTimedRpcContainer::setCallBackFunc(engine::Object* target, engine::SelCallFuncO selector, int timeout,
                                        const std::string& command) {
    // Stored even when the call gets no id, so it reflects the last request sent, not the last one
    // waiting.
    m_timeOut = timeout;
    // Without a selector there is nothing to call back: neither a fire-and-forget request
    // nor a target without one takes an id, a mask or a time-out.
    if (!selector) return -1;
    // Ids start at 0 and rise, so they stay apart from -1, which marks pushes and calls without a
    // callback.
    const int id = m_nextCallId++;
    m_pending->put(id, TimedNotificationObserver::create(target, selector, command, timeout));
    RootServices::addScreenMask(true, true);
    return id;
}

TimedNotificationObserver* CTimedRpcContainer::getEntry(int id) const {
    return engine::as<TimedNotificationObserver>(m_pending->get(id));
}

WQCallbackContainer* CTimedRpcContainer::getCallback(int id) const {
    TimedNotificationObserver* entry = getEntry(id);
    return entry ? entry->getCaller() : nullptr;
}

void CTimedRpcContainer::removeCaller(int id) { m_pending->remove(id); }

void CTimedRpcContainer::clearCallback() { m_pending->clear(); }

int CTimedRpcContainer::pendingCount() const { return m_pending->size(); }

void CTimedRpcContainer::onTimer(engine::Object* /*object*/) {
    std::string timedOut;
    bool anyTimedOut = false;
    for (const auto& entry : *m_pending) {
        auto* call = engine::as<TimedNotificationObserver>(entry.value);
        if (!call) continue;
        call->timer();
        if (call->isTimeOut()) {
            // Copied out before the table is cleared, since clearing releases the entry. Leaving
            // the loop here also keeps the table from being changed while it is walked.
            timedOut = call->getCmd();
            anyTimedOut = true;
            break;
        }
    }
    if (!anyTimedOut) return;
    // Cleared and unmasked before the notice goes out, so a request sent by an observer keeps its
    // own entry and mask.
    clearCallback();
    RootServices::removeScreenMask(true);
    engine::NotificationCenter::getInstance()->postHandingReferences(TIMEOUT, engine::String::create(timedOut));
}
