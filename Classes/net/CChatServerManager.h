#pragma once

#include "net/CSocketManager.h"

/// The chat connection ("CT" commands). Once its socket connects it logs in with the player's
/// user id (0 before a player exists) and announces "chatserverConnected" when the server answers "Y". A failed attempt
/// or a lost connection is not announced.
class CChatServerManager : public CSocketManager {
public:
    /// Registers the "CT" handler at each call (a new one replaces the old); marks the
    /// connection as reconnect-eligible.
    void initHandlers() override;

    /// Callback of the chat login: queues "chatserverConnected" when element 0 is the text "Y".
    void chatLogined(engine::Object* reply);

protected:
    void onSocketConnected(engine::Object* object) override;
};
