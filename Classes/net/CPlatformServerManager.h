#pragma once

#include "net/CSocketManager.h"

/// The account-server connection ("PLT" commands). Announces "platserverConnected" and every
/// failed attempt as "platserverConnectFail", both through the cross-thread queue; a lost
/// connection is not watched for.
class CPlatformServerManager : public CSocketManager {
public:
    /// Registers the "PLT" handler once; marks the connection as reconnect-eligible.
    void initHandlers() override;

protected:
    void onSocketConnected(engine::Object* object) override;
    void onSocketConnectFailed(engine::Object* object) override;
};
