#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One game server of the account server's list.
class SysServerInfo : public BasicInfo {
public:
    /// The state that refuses entry.
    static constexpr int STATE_REFUSED = 2;

    RECORD_CREATE_FUNC(SysServerInfo)

    /// Fills the row from [id, name, host, port, -, chat port, -, offline-service text, state,
    /// message]; no array leaves it unchanged, a missing or wrong-typed element keeps its field.
    void parseData(engine::Array* data) override;

    /// Server id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Server name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Game-server address (dotted IPv4); the chat server has the same host.
    [[nodiscard]] const std::string& getHost() const { return m_host; }
    /// Game-server port.
    [[nodiscard]] int getPort() const { return m_port; }
    /// Chat-server port.
    [[nodiscard]] int getChatPort() const { return m_chatPort; }
    /// Offline-service text, kept in the start-up configuration.
    [[nodiscard]] const std::string& getOfflineServiceText() const { return m_offlineServiceText; }
    /// 0, 2, 3 or other; 2 refuses entry.
    [[nodiscard]] int getState() const { return m_state; }
    /// Shown when entry is refused.
    [[nodiscard]] const std::string& getMessage() const { return m_message; }
    /// True unless the state refuses entry.
    [[nodiscard]] bool canEnter() const { return m_state != STATE_REFUSED; }
    /// The fixed state text shown in the list, whatever the state.
    [[nodiscard]] std::string getServerState() const;

private:
    int m_id = 0;
    std::string m_name;
    std::string m_host;
    int m_port = 0;
    int m_chatPort = 0;
    std::string m_offlineServiceText;
    int m_state = 0;
    std::string m_message;
};
