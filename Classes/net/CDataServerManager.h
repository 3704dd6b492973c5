#pragma once

#include "net/CSocketManager.h"

/// The game-data connection (every module but "PLT" and "CT"). Announces "dataserverConnected",
/// and a failed attempt or a lost connection as "dataserverConnectFail", through the
/// cross-thread queue.
class CDataServerManager : public CSocketManager {
public:
    /// Registers the session, mail, formation and tower handlers once; marks the connection as
    /// reconnect-eligible.
    void initHandlers() override;
    /// Registers the player-operation handler ("PO") at each call, once the game screens exist.
    void initHandlersStep2() override;

protected:
    void onSocketConnected(engine::Object* object) override;
    void onSocketConnectFailed(engine::Object* object) override;
    /// Drops the connection and announces it once; a second report of the same loss does nothing.
    void onSocketDisconnected(engine::Object* object) override;
};
