/*
 * Brings the client back after a lost game-data connection by closing all three connections,
 * waiting a number of timer ticks and connecting again. startCheck arms the loss observer; a loss
 * adds the timer observer, onTimer counts, and startSocketMonitor ends the round. forceStopCheck
 * removes both observers and resets the count.
 */
#include "net/CNetWorkManager.h"

#include "core/Global.h"
#include "core/RootServices.h"
#include "core/events/StreamEvent.h"
#include "engine/event/NotificationCenter.h"

// Leaves no observer entry that points to a destroyed object.
CNetWorkManager::~CNetWorkManager() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void CNetWorkManager::destroy() {
    m_platform.destroy();
    m_data.destroy();
    m_chat.destroy();
}

void CNetWorkManager::onDataServerDisconnected(engine::Object* /*object*/) {
    if (m_reconnectTicks > 0) return;
    m_chat.disconnectServer();
    m_data.disconnectServer();
    m_platform.disconnectServer();
    RootServices::lockJianghuScene(false);
    m_reconnectTicks = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&CNetWorkManager::onTimer),
                                                           RootServices::GLOBAL_TIMER_EVENT);
}

void CNetWorkManager::startCheck() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&CNetWorkManager::onDataServerDisconnected), StreamEvent::DATASERVER_DISCONNECTED);
}

void CNetWorkManager::forceStopCheck() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, StreamEvent::DATASERVER_DISCONNECTED);
    center->removeObserver(this, RootServices::GLOBAL_TIMER_EVENT);
    m_reconnectTicks = 0;
}

void CNetWorkManager::onTimer(engine::Object* /*object*/) {
    // Ticks 1 to 20 only count. The 21st passes, and the timer observer is removed first so that
    // no further tick connects again.
    if (++m_reconnectTicks <= RECONNECT_WAIT_TICKS) return;
    engine::NotificationCenter::getInstance()->removeObserver(this, RootServices::GLOBAL_TIMER_EVENT);
    startSocketMonitor();
}

void CNetWorkManager::startSocketMonitor() {
    // Back to 0, or onDataServerDisconnected would take the next loss for part of a running
    // countdown and ignore it.
    m_reconnectTicks = 0;
    if (m_platform.isReconnectEligible())
        m_platform.connect(Global::PLATFORM_SERVER_HOST, Global::PLATFORM_SERVER_PORT);
    if (m_data.isReconnectEligible()) m_data.connect(Global::SERVER_HOST, Global::SERVER_PORT);
}
