#include "net/CPlatformServerManager.h"

#include "core/events/StreamEvent.h"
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
    startReceiving();
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECTED, nullptr);
}

void CPlatformServerManager::onSocketConnectFailed(engine::Object* /*object*/) {
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::PLATSERVER_CONNECT_FAIL, nullptr);
    setConnected(false);
}
