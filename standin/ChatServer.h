#pragma once

#include "standin/ChatRoom.h"
#include "standin/CommandServer.h"
#include "standin/PushCommands.h"
#include "standin/World.h"

namespace standin {

/// The stand-in chat server: the chat login, answered "Y" for a player logged in on the game
/// server in this run and "N" for anyone else, and the chat of its room.
class ChatServer : public CommandServer {
public:
    ChatServer(World& world, LoopbackServer::Options options);
    ~ChatServer() override;

    /// Reads the room's sample chat from `worldDir`; before `start`.
    void loadRoom(const std::string& worldDir) { m_room.load(worldDir); }
    [[nodiscard]] ChatRoom& room() { return m_room; }
    /// The clients whose chat login was taken, for pushes.
    [[nodiscard]] PushClients& pushClients() { return m_pushClients; }

private:
    std::string chatLogin(const Call& call);

    World& m_world;
    ChatRoom m_room;
    PushClients m_pushClients;
};

}  // namespace standin
