#pragma once

#include <memory>
#include <string>

#include "core/CJSONUtil.h"
#include "net/CTimedRpcContainer.h"

class BaseRespHandler;
class CGameSocket;
class HashMap;

namespace engine {
class Array;
}

/// One server connection: owns its socket, sends commands as [version, call id, command,
/// parameters, platform id] and dispatches what comes back on the main thread: a reply goes to
/// the callback waiting for its call id, a push (call id -1) to the handler registered for the
/// command's module. A message whose version differs from the client's ends every pending call
/// and posts "versionError". The account, game-data and chat connections derive from it.
class CSocketManager : public CTimedRpcContainer {
public:
    CSocketManager();
    ~CSocketManager() override;

    /// Creates the socket object (with this manager as the owner of its notices).
    virtual bool init();

    /// Stores the target and starts connecting (a socket object that exists is closed and
    /// reused); the connection counts as closed until the outcome comes, as
    /// `onSocketConnected` or `onSocketConnectFailed`.
    void connect(const std::string& host, int port);

    /// Sends `command` with `params` (null for none). With a callback (`selector`, on a weakly
    /// held `target`) the call waits under a new id for `timeout` ticks and raises the mask;
    /// without one it goes with id -1. Dropped without a trace while not connected.
    void sendCmd(const std::string& command, engine::Array* params, engine::Object* target = nullptr,
                 engine::SelCallFuncO selector = nullptr, int timeout = DEFAULT_TIMEOUT);
    /// As above with the parameters already built as a JSON tree (null for none).
    void sendCmd(const std::string& command, const JsonNode* params, engine::Object* target = nullptr,
                 engine::SelCallFuncO selector = nullptr, int timeout = DEFAULT_TIMEOUT);

    /// Observer of this socket's data notice: dispatches every complete message it holds, in
    /// arrival order.
    void checkSocketData(engine::Object* object);
    /// Decodes one whole frame as cut from the ring and dispatches it.
    void handleServerData(const char* bytes, int n);
    /// Dispatches one message. 0 handled (or dropped as stale), -1 for a null or malformed
    /// message or a version mismatch.
    int checkCmd(engine::Array* reply);

    /// Drops the connection and every pending call, and removes the server-call mask.
    void disconnectServer();
    /// Closes the socket when connected; pending calls wait for their reply or time-out.
    void doLogout();
    /// Stops observing the socket and closes it.
    void destroy();

    /// Connected and the socket still open: a loss the socket has seen but whose notice is
    /// still queued already counts as closed.
    [[nodiscard]] bool isServerConnected() const;
    [[nodiscard]] bool isReconnectEligible() const { return m_reconnectEligible; }
    [[nodiscard]] bool areHandlersRegistered() const { return m_handlersRegistered; }
    [[nodiscard]] const std::string& getHost() const { return m_host; }
    [[nodiscard]] int getPort() const { return m_port; }
    /// The push handler of `module`, or null.
    [[nodiscard]] BaseRespHandler* getHandler(const std::string& module) const;
    /// The socket, or null before the first connect and after a close.
    [[nodiscard]] CGameSocket* getSocket() const { return m_socket.get(); }

    /// Registers this connection's push handlers (nothing in the base).
    virtual void initHandlers() {}
    /// The second registration step, once the game screens exist (nothing in the base).
    virtual void initHandlersStep2() {}

protected:
    virtual void onSocketConnected(engine::Object* object);
    virtual void onSocketConnectFailed(engine::Object* object);
    /// Drops the connection (`disconnectServer`).
    virtual void onSocketDisconnected(engine::Object* object);

    /// Stores `handler` under `module`, replacing the one stored there.
    void registerHandler(const std::string& module, BaseRespHandler* handler);
    void setReconnectEligible(bool eligible) { m_reconnectEligible = eligible; }
    void setHandlersRegistered(bool registered) { m_handlersRegistered = registered; }
    void setConnected(bool connected) { m_connected = connected; }
    /// The connected flag alone, as the notices left it.
    [[nodiscard]] bool connectedFlag() const { return m_connected; }

    /// Observes `name` from this manager's own socket only.
    void observeSocket(const char* name, engine::SelCallFuncO selector);
    void stopObserving(const char* name);
    /// The open socket's receive thread; after the connected notice.
    void startReceiving();

private:
    /// Whether a request may go out now.
    [[nodiscard]] bool canSend() const;
    /// Closes and frees the socket, if any.
    void closeSocket();

    bool m_reconnectEligible = false;
    std::unique_ptr<CGameSocket> m_socket;
    bool m_connected = false;
    std::string m_host;
    int m_port = 0;
    HashMap* m_handlers = nullptr;
    bool m_handlersRegistered = false;
    // Changes whenever the connection opens or closes: a batch of messages read before the
    // change is not dispatched after it.
    unsigned int m_generation = 0;
};
