#pragma once

#include "net/CSocketManager.h"

/// The account-server connection ("PLT" commands). Announces "platserverConnected" and every
/// failed attempt as "platserverConnectFail" through the cross-thread queue, and the loss of an
/// open connection as "platserverConnectFail" at once: a screen waiting for an account reply
/// must hear that none will come.
class CPlatformServerManager : public CSocketManager {
public:
    /// Registers the "PLT" handler once; marks the connection as reconnect-eligible.
    void initHandlers() override;

protected:
    void onSocketConnected(engine::Object* object) override;
    void onSocketConnectFailed(engine::Object* object) override;
    void onSocketDisconnected(engine::Object* object) override;
};
