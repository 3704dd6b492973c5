/*
 * Carries one connection from connect to close and sorts what arrives. A connect bumps the
 * generation, starts the socket and waits for a notice; a derived class then sets the connected
 * flag and starts the receive thread, and until it does canSend refuses every request. Data
 * notices lead through checkSocketData to checkCmd, which serves waiting calls by id and pushes by
 * module. Closing bumps the generation again, so messages already read from the old connection are
 * not dispatched after it.
 */
#include "net/CSocketManager.h"

#include "core/Global.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "core/events/StreamEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/BaseRespHandler.h"
#include "net/CGameSocket.h"
#include "net/MessageFrame.h"
#include "net/TimedNotificationObserver.h"

CSocketManager::CSocketManager() : m_handlers(new HashMap()) {}

// Observers go first, so that closing the socket cannot call back into a manager that is being
// torn down.
CSocketManager::~CSocketManager() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    closeSocket();
    engine::safeRelease(m_handlers);
}

// An existing socket is kept. connect uses m_socket right after calling this, so an override must
// still call this version, as the pointer is private here.
bool CSocketManager::init() {
    if (!m_socket) m_socket = std::make_unique<CGameSocket>(this);
    return true;
}

// Pending calls are left alone: they keep their ids and still run to their time-out. Ids are not
// reused, so a late answer cannot reach a newer call.
void CSocketManager::connect(const std::string& host, int port) {
    m_host = host;
    m_port = port;
    m_connected = false;
    ++m_generation;
    if (m_socket) {
        m_socket->Destroy();
    } else {
        init();
    }
    m_socket->setTarget(m_host, m_port);
    observeSocket(CGameSocket::SOCKET_CONNECTED, engine::callfuncO(&CSocketManager::onSocketConnected));
    observeSocket(CGameSocket::SOCKET_CONNECTFAIL, engine::callfuncO(&CSocketManager::onSocketConnectFailed));
    m_socket->startConnect();
}

// The flag alone is not enough: it changes only when a notice is handled, while the socket may
// already know of a loss.
bool CSocketManager::canSend() const { return m_socket && m_socket->isConnected() && m_connected; }

bool CSocketManager::isServerConnected() const { return canSend(); }

void CSocketManager::sendCmd(const std::string& command, engine::Array* params, engine::Object* target,
                             engine::SelCallFuncO selector, int timeout) {
    // Checked before registering, so a dropped request leaves no pending entry and no raised mask.
    if (!canSend()) return;
    const int callId = setCallBackFunc(target, selector, timeout, command);
    engine::Array* body = engine::Array::create();
    body->add(engine::String::create(Global::g_version));
    body->add(engine::Integer::create(callId));
    body->add(engine::String::create(command));
    // Null parameters become an empty array, which keeps the platform id in fifth place: [version,
    // 0, "PLT.BIND", [], platform id].
    body->add(params ? static_cast<engine::Object*>(params) : engine::Array::create());
    body->add(engine::String::create(Global::PLATFORM_ID));
    MessageFrame::sendRequest(*m_socket, body);
}

void CSocketManager::sendCmd(const std::string& command, const JsonNode* params, engine::Object* target,
                             engine::SelCallFuncO selector, int timeout) {
    if (!canSend()) return;
    const int callId = setCallBackFunc(target, selector, timeout, command);
    std::unique_ptr<JsonDocument> body = CJSONUtil::CreateJSONArray();
    CJSONUtil::PushValue(body.get(), Global::g_version);
    CJSONUtil::PushValue(body.get(), callId);
    CJSONUtil::PushValue(body.get(), command);
    std::unique_ptr<JsonDocument> copy = CJSONUtil::CreateJSONArray();
    // The copy lives in its own document, so the caller's tree stays untouched; with null
    // parameters the empty array goes out.
    if (params) copy->CopyFrom(*params, copy->GetAllocator());
    CJSONUtil::PushValue(body.get(), std::move(copy));
    CJSONUtil::PushValue(body.get(), Global::PLATFORM_ID);
    MessageFrame::sendRequest(*m_socket, *body);
}

void CSocketManager::checkSocketData(engine::Object* /*object*/) {
    if (!m_socket) return;
    const unsigned int generation = m_generation;
    // The socket is not touched after this read, because a callback in the loop may free it. If
    // the first of three replies closes the connection, the check at i = 1 drops the other 3 - 1 =
    // 2.
    engine::Array* replies = MessageFrame::receiveReplies(*m_socket);
    engine::RetainGuard keepReplies(replies);
    for (std::size_t i = 0; i < replies->count(); ++i) {
        // A callback closed or reopened the connection: the rest belonged to the old one.
        if (generation != m_generation) {
            engine::log("CSocketManager: %zu messages dropped with their connection", replies->count() - i);
            return;
        }
        checkCmd(engine::as<engine::Array>(replies->objectAt(i)));
    }
}

void CSocketManager::handleServerData(const char* bytes, int n) {
    if (engine::Array* reply = MessageFrame::decodeReply(bytes, n)) checkCmd(reply);
}

int CSocketManager::checkCmd(engine::Array* reply) {
    if (!reply) return -1;
    engine::RetainGuard keepReply(reply);
    auto* version = engine::as<engine::String>(reply->objectAt(0));
    if (!version) {
        engine::log("CSocketManager: refused a message without a version");
        return -1;
    }
    // Tested before the call id, because a mismatch message has another layout: its second element
    // is the download address, not an id.
    if (version->getString() != Global::g_version) {
        auto* address = engine::as<engine::String>(reply->objectAt(1));
        Global::DownloadURL = address ? address->getString() : "";
        RootServices::removeScreenMask(true);
        clearCallback();
        engine::NotificationCenter::getInstance()->postNotification(StreamEvent::VERSION_NOT_SAME);
        return -1;
    }
    auto* callId = engine::as<engine::Integer>(reply->objectAt(1));
    if (!callId) {
        engine::log("CSocketManager: refused a message without a call id");
        return -1;
    }
    auto* commandText = engine::as<engine::String>(reply->objectAt(2));
    const std::string command = commandText ? commandText->getString() : "";
    engine::Object* data = reply->objectAt(3);

    if (callId->getValue() == -1) {
        // "PLT.BIND_R" has its point at index 3 and gives "PLT". Without a point, find returns
        // npos and the whole command is the module.
        const std::string module = command.substr(0, command.find('.'));
        if (BaseRespHandler* handler = getHandler(module)) {
            engine::RetainGuard keepHandler(handler);
            handler->handleResp(command, data);
        }
    } else if (TimedNotificationObserver* entry = getEntry(callId->getValue())) {
        // The call is over before its callback runs, so that a request the callback sends (or
        // a mask it raises) is not taken down with this one.
        WQCallbackContainer* caller = entry->getCaller();
        // Removing the entry drops the table's hold on it, so the callback holder is retained
        // first and the entry is not used afterwards.
        engine::RetainGuard keepCaller(caller);
        removeCaller(callId->getValue());
        RootServices::removeScreenMask(true);
        caller->useCallback(data);
    }
    engine::log("CSocketManager::checkCmd End");
    return 0;
}

// Pending callbacks are forgotten without being run, so a derived class that has waiting screens
// must tell them itself.
void CSocketManager::disconnectServer() {
    m_connected = false;
    clearCallback();
    RootServices::removeScreenMask(true);
    closeSocket();
}

// An attempt still in progress has the flag clear and is not closed here.
void CSocketManager::doLogout() {
    if (!m_connected) return;
    closeSocket();
    m_connected = false;
}

void CSocketManager::destroy() {
    stopObserving(CGameSocket::SOCKET_CONNECTED);
    stopObserving(CGameSocket::SOCKET_DATA_RECEIVED);
    closeSocket();
    m_connected = false;
}

BaseRespHandler* CSocketManager::getHandler(const std::string& module) const {
    return engine::as<BaseRespHandler>(m_handlers->get(module));
}

void CSocketManager::registerHandler(const std::string& module, BaseRespHandler* handler) {
    m_handlers->put(module, handler);
}

// Empty in the base: an override has to set the flag, observe the data notice and start receiving.
void CSocketManager::onSocketConnected(engine::Object* /*object*/) {}

void CSocketManager::onSocketConnectFailed(engine::Object* /*object*/) {}

void CSocketManager::onSocketDisconnected(engine::Object* /*object*/) { disconnectServer(); }

void CSocketManager::observeSocket(const char* name, engine::SelCallFuncO selector) {
    // The last argument filters by sender, which is the manager and not the socket, so the filter
    // still fits after the socket object is replaced.
    engine::NotificationCenter::getInstance()->addObserver(this, selector, name, this);
}

void CSocketManager::stopObserving(const char* name) {
    engine::NotificationCenter::getInstance()->removeObserver(this, name);
}

void CSocketManager::startReceiving() {
    if (m_socket) m_socket->StartRecvThread();
}

void CSocketManager::closeSocket() {
    // Bumped even without a socket. Only equality is ever tested, so wrapping round does no harm.
    ++m_generation;
    if (!m_socket) return;
    m_socket->Destroy();
    m_socket.reset();
}
