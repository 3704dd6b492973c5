#pragma once

#include "net/CChatServerManager.h"
#include "net/CDataServerManager.h"
#include "net/CPlatformServerManager.h"

/// The client's three server connections, and the reconnect after a lost game-data
/// connection: everything is closed, and after 21 one-second ticks the account and game-data
/// connections that have their handlers registered connect again (chat does not).
class CNetWorkManager : public engine::Object {
public:
    static constexpr int RECONNECT_WAIT_TICKS = 20;

    CNetWorkManager() = default;
    ~CNetWorkManager() override;

    /// Nothing to set up: no socket is opened.
    bool init() { return true; }
    /// Closes the account, game-data and chat connections, in that order.
    void destroy();

    [[nodiscard]] CPlatformServerManager* getPlatformManager() { return &m_platform; }
    [[nodiscard]] CDataServerManager* getDataManager() { return &m_data; }
    [[nodiscard]] CChatServerManager* getChatManager() { return &m_chat; }

    /// Starts the reconnect: drops chat, data and account connections, unlocks the adventure
    /// screens and counts the ticks. Ignored while a countdown is under way.
    void onDataServerDisconnected(engine::Object* object);
    /// Arms "dataserverDisConnect" (after a game-server login).
    void startCheck();
    /// Disarms it and stops any countdown (when the server forces a logout).
    void forceStopCheck();
    /// The end of the countdown: connects the eligible account and game-data connections.
    void startSocketMonitor();
    /// One tick of the countdown.
    void onTimer(engine::Object* object);

    /// Ticks counted so far in the reconnect wait.
    [[nodiscard]] int reconnectTicks() const { return m_reconnectTicks; }

private:
    CPlatformServerManager m_platform;
    CDataServerManager m_data;
    CChatServerManager m_chat;
    int m_reconnectTicks = 0;
};
