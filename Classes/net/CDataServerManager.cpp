/*
 * Installs the message handlers of the game-data connection and turns its socket notices into
 * events for the rest of the game. A successful connect swaps the connect observer for the data
 * and loss observers, then starts receiving; a failed attempt or a loss clears the connected flag.
 */
#include "net/CDataServerManager.h"

#include "core/events/StreamEvent.h"
#include "net/CGameSocket.h"
#include "net/MTNotificationQueue.h"
#include "shell/ChuangGuanHandler.h"
#include "shell/FormationServerOperaterHandler.h"
#include "shell/MsgOperaterHandler.h"
#include "shell/PlayerOperaterNotify.h"
#include "shell/SessionResp.h"

void CDataServerManager::initHandlers() {
    if (areHandlersRegistered()) return;
    registerHandler(SessionResp::MOD, SessionResp::create());
    registerHandler(MsgOperaterHandler::MOD, MsgOperaterHandler::create());
    registerHandler(FormationServerOperaterHandler::MOD, FormationServerOperaterHandler::create());
    registerHandler(ChuangGuanHandler::MOD, ChuangGuanHandler::create());
    // This flag makes later calls return at once. The eligibility set next is what
    // CNetWorkManager::startSocketMonitor asks for before it connects again.
    setHandlersRegistered(true);
    setReconnectEligible(true);
}

void CDataServerManager::initHandlersStep2() {
    // Every member of this handler updates a screen: it comes only once the screens exist.
    registerHandler(PlayerOperaterNotify::MOD, PlayerOperaterNotify::create());
}

void CDataServerManager::onSocketConnected(engine::Object* /*object*/) {
    setConnected(true);
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, engine::callfuncO(&CSocketManager::checkSocketData));
    observeSocket(CGameSocket::SOCKET_DISCONNECTED, engine::callfuncO(&CDataServerManager::onSocketDisconnected));
    // Receiving starts only after both observers are in place, so no data or loss notice can come
    // before there is a listener for it.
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
