#pragma once

#include <map>

#include "shell/PlatformRetCode.h"
#include "standin/CommandServer.h"
#include "standin/World.h"

namespace standin {

/// The account server's result codes: one definition shared with the client.
using PlatformRetCode = ::PlatformRetCode;

/// The stand-in account server: own, guest and channel logins, registration, password change,
/// guest binding, the server list, and the player id on a chosen game server. A connection
/// that logged in is remembered as that account's session until the server stops.
class AccountServer : public CommandServer {
public:
    AccountServer(World& world, LoopbackServer::Options options);
    ~AccountServer() override;

    /// User id of the account logged in on `client`; 0 when none.
    [[nodiscard]] int sessionOf(int client) const;

private:
    std::string loginPlat(const Call& call);
    std::string regPlat(const Call& call);
    std::string tiyan(const Call& call);
    std::string logoutPlat(const Call& call);
    std::string changePsd(const Call& call);
    std::string bind(const Call& call);

    /// [0, account record, server rows, recent server ids, links], and the session opened.
    std::string welcome(int client, const Account& account);
    void openSession(int client, int userId);

    World& m_world;
    std::map<int, int> m_sessions;  // client -> user id
};

}  // namespace standin
