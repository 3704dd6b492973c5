#include "net/CDataServerManager.h"

#include "core/events/StreamEvent.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"

void CDataServerManager::initHandlers() {
    if (areHandlersRegistered()) return;
    // Push handlers of this connection, added as their classes land:
    //   "SS"                  -> SessionResp
    //   "MSG_SERVER_OP"       -> MsgOperaterHandler
    //   "FORMATION_SERVER_OP" -> FormationServerOperaterHandler
    //   "CGO"                 -> ChuangGuanHandler
    setHandlersRegistered(true);
    setReconnectEligible(true);
}

void CDataServerManager::initHandlersStep2() {
    // Push handlers registered once the game screens exist, added as their classes land:
    //   "PO" -> PlayerOperaterNotify
}

void CDataServerManager::onSocketConnected(engine::Object* /*object*/) {
    setConnected(true);
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, engine::callfuncO(&CSocketManager::checkSocketData));
    observeSocket(CGameSocket::SOCKET_DISCONNECTED, engine::callfuncO(&CDataServerManager::onSocketDisconnected));
    startReceiving();
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::DATASERVER_CONNECTED, nullptr);
}

void CDataServerManager::onSocketConnectFailed(engine::Object* /*object*/) {
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::DATASERVER_CONNECT_FAIL, nullptr);
    setConnected(false);
}

void CDataServerManager::onSocketDisconnected(engine::Object* /*object*/) {
    if (!connectedFlag()) return;
    disconnectServer();
    MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::DATASERVER_CONNECT_FAIL, nullptr);
    setConnected(false);
}
