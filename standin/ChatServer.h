#pragma once

#include "standin/CommandServer.h"
#include "standin/PushCommands.h"
#include "standin/World.h"

namespace standin {

/// The stand-in chat server: the chat login, answered "Y" for a player logged in on the game
/// server in this run and "N" for anyone else.
class ChatServer : public CommandServer {
public:
    ChatServer(World& world, LoopbackServer::Options options);
    ~ChatServer() override;

    /// The clients whose chat login was taken, for pushes.
    [[nodiscard]] PushClients& pushClients() { return m_pushClients; }

private:
    std::string chatLogin(const Call& call);

    World& m_world;
    PushClients m_pushClients;
};

}  // namespace standin
