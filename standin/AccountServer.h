#pragma once

#include <map>

#include "standin/CommandServer.h"
#include "standin/World.h"

namespace standin {

/// The account server's result codes, as the client reads them.
struct PlatformRetCode {
    static constexpr int SUCCESS = 0;
    static constexpr int CREATE_FAILED = 1;
    static constexpr int SOCECT_ERROR = 2;
    static constexpr int BAD_REQUEST = 3;
    static constexpr int WRONG_PASSWD = 4;
    static constexpr int INVALID_PLATFORM = 5;
    static constexpr int DUPLICATE_USER = 6;
    static constexpr int INVALID_USERNAME = 7;
    static constexpr int INVALID_PASSWD = 8;
    static constexpr int USER_NOTLOGINED = 9;
    static constexpr int DUPLICATE_LOGIN = 10;
    static constexpr int CREATE_CHARFAILED = 11;
    static constexpr int NOT_OPENREGIST = 12;
    static constexpr int LOGIN_UNAME_ERROR = 13;
    static constexpr int REG_DUNPLICATE_USER = 14;
    static constexpr int CHANGE_PSD_TIYAN = 15;
    static constexpr int CHANGE_PSD_OLDPSD = 16;
    static constexpr int BIND_NO_TIYAN = 17;
    static constexpr int SERVER_STATE_ERROR = 18;
};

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
