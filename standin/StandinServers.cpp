/*
 * Runs three servers over one shared world and, when asked, a control port that pushes to their
 * clients. start() loads the world, starts game data and chat, passes their ports to the world and
 * only then starts the account server; when one of them fails to start, all are stopped. Pushes
 * from the control port go through pushToLoggedIn, which picks the server by name.
 */
#include "standin/StandinServers.h"

#include "engine/base/Log.h"

namespace standin {
namespace {
LoopbackServer::Options optionsFor(std::uint16_t port, std::chrono::milliseconds maxRunTime) {
    LoopbackServer::Options options;
    options.port = port;
    options.maxRunTime = maxRunTime;
    return options;
}
}  // namespace

// `m_options` is declared first, so it is filled before the servers' options are read from it;
// `m_world` is declared before the servers that use it and so is destroyed after them.
StandinServers::StandinServers(Options options)
    : m_options(std::move(options)),
      m_account(
          std::make_unique<AccountServer>(m_world, optionsFor(m_options.ports.accountPort, m_options.maxRunTime))),
      m_gameData(
          std::make_unique<GameDataServer>(m_world, optionsFor(m_options.ports.gameDataPort, m_options.maxRunTime))),
      m_chat(std::make_unique<ChatServer>(m_world, optionsFor(m_options.ports.chatPort, m_options.maxRunTime))) {}

StandinServers::~StandinServers() { stop(); }

bool StandinServers::start() {
    if (running()) return true;
    if (!m_world.load(m_options.worldDir, m_options.stateDir)) return false;
    m_chat->loadRoom(m_options.worldDir);
    m_gameData->pushes().loadNotices(m_options.worldDir);
    if (!m_gameData->start() || !m_chat->start()) {
        stop();
        return false;
    }
    m_world.setServicePorts(m_gameData->port(), m_chat->port());
    if (!m_account->start()) {
        stop();
        return false;
    }
    if (m_options.controlPort >= 0) {
        // The callback holds `this`, so the control port must not outlive this object.
        m_control = std::make_unique<ControlPort>(
            [this](const std::string& server, const std::string& command, const std::string& json) {
                return pushToLoggedIn(server, command, json);
            },
            m_options.maxRunTime);
        if (!m_control->start(static_cast<std::uint16_t>(m_options.controlPort))) {
            stop();
            return false;
        }
    }
    return true;
}

std::optional<int> StandinServers::pushToLoggedIn(const std::string& server, const std::string& command,
                                                  const std::string& json) {
    if (server == "game") return m_gameData->pushClients().pushToAll(m_gameData->loopback(), command, json);
    if (server == "chat") return m_chat->pushClients().pushToAll(m_chat->loopback(), command, json);
    // Nothing, unlike a count of 0, means that the name fits no server.
    return std::nullopt;
}

void StandinServers::stop() {
    // Pushes are cut off before the servers that carry them stop.
    if (m_control) m_control->stop();
    m_account->stop();
    m_gameData->stop();
    m_chat->stop();
}

bool StandinServers::running() const { return m_account->running() && m_gameData->running() && m_chat->running(); }

}  // namespace standin
