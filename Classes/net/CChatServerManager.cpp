/*
 * Takes the chat connection from an open socket to a logged-in session: the connect notice starts
 * receiving and sends the user id, and the login reply decides whether the connected event is
 * queued.
 */
#include "net/CChatServerManager.h"

#include "core/GlobalData.h"
#include "core/events/StreamEvent.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CGameSocket.h"
#include "net/ChatReq.h"
#include "net/MTNotificationQueue.h"
#include "net/ReplyReader.h"
#include "shell/ChatRespHandler.h"
#include "shell/ChatStringUtil.h"

void CChatServerManager::initHandlers() {
    // Replaced at every call: the chat bar registers again each time it connects.
    registerHandler(ChatRespHandler::MOD, ChatRespHandler::create());
    ChatStringUtil::installErrorTexts();
    setHandlersRegistered(true);
    setReconnectEligible(true);
}

void CChatServerManager::onSocketConnected(engine::Object* /*object*/) {
    setConnected(true);
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    // Observed before receiving starts, so that no data notice is posted while nothing listens for
    // it.
    observeSocket(CGameSocket::SOCKET_DATA_RECEIVED, engine::callfuncO(&CSocketManager::checkSocketData));
    startReceiving();
    engine::Array* params =
        engine::Array::createWith({engine::Integer::create(GlobalData::user ? GlobalData::user->getUserId() : 0)});
    sendCmd(ChatReq::CHAT_LOGIN, params, this, engine::callfuncO(&CChatServerManager::chatLogined), DEFAULT_TIMEOUT);
}

void CChatServerManager::chatLogined(engine::Object* reply) {
    // With any other first element the method does nothing: no event is queued and the login is
    // not sent again from here.
    if (ReplyReader(reply, ChatReq::CHAT_LOGIN).textAt(0) == "Y") {
        MTNotificationQueue::sharedInstance()->postNotification(StreamEvent::CHATSERVER_CONNECTED, nullptr);
    }
}
