#include "net/CPlatformServerManager.h"

#include "core/events/StreamEvent.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"

void CPlatformServerManager::initHandlers() {
    if (areHandlersRegistered()) return;
    // Push handlers of this connection, added as their classes land:
    //   "PLT" -> PlatformRespHandler
    setHandlersRegistered(true);
    setReconnectEligible(true);
}

void CPlatformServerManager::onSocketConnected(engine::Object* /*object*/) {
    setConnected(true);
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, engine::callfuncO(&CSocketManager::checkSocketData));
    startReceiving();
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECTED, nullptr);
}

void CPlatformServerManager::onSocketConnectFailed(engine::Object* /*object*/) {
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECT_FAIL, nullptr);
    setConnected(false);
}
