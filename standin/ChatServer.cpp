/*
 * Answers the chat login and joins the chat room's commands and timer to the server, so both run
 * under its state lock.
 */
#include "standin/ChatServer.h"

#include "standin/ReplyArray.h"

namespace standin {

ChatServer::ChatServer(World& world, LoopbackServer::Options options)
    : CommandServer("chat", options), m_world(world), m_room(world) {
    static constexpr Entry<ChatServer> kCommands[] = {
        {"CT.LOGIN", &ChatServer::chatLogin},
    };
    addCommands<ChatServer>(this, kCommands);
    m_room.addCommandsTo(*this);
    setTimer(ChatRoom::kTickInterval, [this] { m_room.onTimer(); });
}

// Stops the server before m_room and m_pushClients are destroyed, since commands and ticks use
// them; the base destructor runs too late for that.
ChatServer::~ChatServer() { stop(); }

std::string ChatServer::chatLogin(const Call& call) {
    std::optional<int> playerId = call.params.integer(0);
    bool known = playerId && m_world.isOnline(*playerId);
    if (known) {
        m_room.login(call.client, *playerId, call.request.version);
        m_pushClients.add(loopback(), call.client, *playerId, call.request.version);
    }
    return ReplyArray().add(known ? "Y" : "N").text();
}

}  // namespace standin
