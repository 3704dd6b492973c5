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
    if (!m_gameData->start() || !m_chat->start()) {
        stop();
        return false;
    }
    m_world.setServicePorts(m_gameData->port(), m_chat->port());
    if (!m_account->start()) {
        stop();
        return false;
    }
    return true;
}

void StandinServers::stop() {
    m_account->stop();
    m_gameData->stop();
    m_chat->stop();
}

bool StandinServers::running() const { return m_account->running() && m_gameData->running() && m_chat->running(); }

}  // namespace standin
