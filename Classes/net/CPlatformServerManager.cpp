#include "net/CPlatformServerManager.h"

#include "core/events/StreamEvent.h"
#include "engine/event/NotificationCenter.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"
#include "shell/PlatformRespHandler.h"

void CPlatformServerManager::initHandlers() {
    if (areHandlersRegistered()) return;
    registerHandler(PlatformRespHandler::MOD, PlatformRespHandler::create());
    setHandlersRegistered(true);
    setReconnectEligible(true);
}

void CPlatformServerManager::onSocketConnected(engine::Object* /*object*/) {
    setConnected(true);
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, engine::callfuncO(&CSocketManager::checkSocketData));
    observeSocket(CGameSocket::SOCKET_DISCONNECTED, engine::callfuncO(&CPlatformServerManager::onSocketDisconnected));
    startReceiving();
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECTED, nullptr);
}

void CPlatformServerManager::onSocketConnectFailed(engine::Object* /*object*/) {
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECT_FAIL, nullptr);
    setConnected(false);
}

void CPlatformServerManager::onSocketDisconnected(engine::Object* /*object*/) {
    // Our own close reports nothing; a second report of one loss finds the flag clear.
    if (!connectedFlag()) return;
    disconnectServer();
    // Posted at once, not queued: a connect started before the next drain would take a queued
    // notice of this loss for its own failure.
    engine::NotificationCenter::getInstance()->postNotification(StreamEvent::PLATSERVER_CONNECT_FAIL);
}
