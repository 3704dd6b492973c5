/*
 * Answers six account commands, each in a handler that checks its parameters in turn and replies
 * with the code of the first check that fails. Login, registration and guest creation all end in
 * welcome, which opens the session and builds the long reply. The session map links a connection
 * to a user id; logoutPlat needs that entry, so one of those three has to succeed on the same
 * connection first. changePsd and bind find the account by name instead. Accounts and servers live
 * in World, which is handed passwords as MD5 digests.
 */
#include "standin/AccountServer.h"

#include "engine/platform/Md5.h"
#include "standin/ReplyArray.h"
#include "standin/TextRules.h"

namespace standin {
namespace {
using Code = PlatformRetCode;

constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxPasswordBytes = 64;
constexpr std::size_t kMaxPlatformBytes = 32;
// Size at which openSession starts dropping closed connections; it does not turn a login away.
constexpr std::size_t kMaxSessions = 256;

// An own account's name: the same rules the registration form checks, checked again here
// because nothing a client sends is trusted.
bool isOwnAccountName(const std::string& name) {
    // With the size test this allows 6 to 64 bytes: "hero1" is one byte short, "hero12" passes,
    // and "1234567" fails as all digits.
    return text_rules::isCleanText(name, kMaxNameBytes) && name.size() > 5 && !text_rules::isAllDigits(name);
}

// For changePsd and bind, where the password arrives as typed; login and registration send a
// digest, which readCredentials checks with isMd5Digest.
bool isTypedPassword(const std::string& password) { return text_rules::isCleanText(password, kMaxPasswordBytes); }

// Builds [code, message], for refusals that carry a text held by the world.
std::string refusal(int code, std::string_view message) { return ReplyArray().add(code).add(message).text(); }

/// The login request's four parameters [name, digest, platform id, channel login flag].
struct Credentials {
    std::string name;
    std::string passwordMd5;
    std::string platform;
    bool channel = false;
};

/// Reads the credentials; 0 when they are usable, else the code to answer.
int readCredentials(const CommandServer::Call& call, Credentials& out) {
    std::optional<std::string> name = call.params.text(0);
    std::optional<std::string> digest = call.params.text(1);
    std::optional<std::string> platform = call.params.text(2);
    // Tested before the dereferences below. `out` is filled after the last check, so a refused
    // request leaves it as it was.
    if (!name || !digest || !platform) return Code::BAD_REQUEST;
    if (!text_rules::isCleanText(*platform, kMaxPlatformBytes)) return Code::INVALID_PLATFORM;
    if (!text_rules::isMd5Digest(*digest)) return Code::INVALID_PASSWD;
    // The name is passed on unchecked, because the rules differ: regPlat applies isOwnAccountName,
    // while loginPlat checks it just before making a channel account.
    out.name = *name;
    out.passwordMd5 = *digest;
    out.platform = *platform;
    out.channel = call.params.flag(3).value_or(false);
    // Callers write `if (int code = readCredentials(...))`, so this value has to stay 0.
    return Code::SUCCESS;
}
}  // namespace

AccountServer::AccountServer(World& world, LoopbackServer::Options options)
    : CommandServer("account", options), m_world(world) {
    static constexpr Entry<AccountServer> kCommands[] = {
        {"PLT.LOGIN_PLAT", &AccountServer::loginPlat}, {"PLT.REG_PLAT", &AccountServer::regPlat},
        {"PLT.TIYAN", &AccountServer::tiyan},          {"PLT.LOGOUT_PLAT", &AccountServer::logoutPlat},
        {"PLT.CHANGEPSD", &AccountServer::changePsd},  {"PLT.BIND", &AccountServer::bind},
    };
    addCommands<AccountServer>(this, kCommands);
}

// Stops while m_sessions still exists; members of this class are destroyed before the base
// destructor runs, and the handlers use them.
AccountServer::~AccountServer() { stop(); }

int AccountServer::sessionOf(int client) const {
    // Held until the return, so it also covers reading the id through the iterator.
    std::unique_lock<std::mutex> lock = lockState();
    auto found = m_sessions.find(client);
    return found == m_sessions.end() ? 0 : found->second;
}

void AccountServer::openSession(int client, int userId) {
    // Clients are numbered afresh for every connection: sessions of closed ones are dead.
    if (m_sessions.size() >= kMaxSessions)
        std::erase_if(m_sessions, [this](const auto& entry) { return !loopback().isClientOpen(entry.first); });
    // Assignment, not insertion: a second login on the same connection replaces the first account.
    m_sessions[client] = userId;
}

std::string AccountServer::welcome(int client, const Account& account) {
    openSession(client, account.userId);
    ReplyArray record;
    // Elements are told apart by position. The empty fourth one keeps lastServer and the guest
    // flag in fifth and sixth place.
    record.add(account.userId)
        .add(account.name)
        .add(account.passwordMd5)
        .add("")
        .add(account.lastServer)
        .add(account.guest ? 1 : 0);
    ReplyArray rows;
    for (const ServerRow& server : m_world.servers()) {
        // Every row gets the same loopback address and the same two ports, so the id is what
        // distinguishes the servers when logoutPlat is called.
        rows.add(ReplyArray()
                     .add(server.id)
                     .add(server.name)
                     .add("127.0.0.1")
                     .add(m_world.gameDataPort())
                     .add(0)
                     .add(m_world.chatPort())
                     .add(0)
                     .add(server.offlineService)
                     .add(server.state)
                     .add(server.message));
    }
    ReplyArray recent;
    for (int id : account.recent) recent.add(id);
    ReplyArray links;
    for (const std::string& link : m_world.links()) links.add(link);
    return ReplyArray().add(Code::SUCCESS).add(record).add(rows).add(recent).add(links).text();
}

std::string AccountServer::loginPlat(const Call& call) {
    // A message set in the world closes login, registration and guest creation before any
    // parameter is read; the other three commands do not test it.
    if (!m_world.accountMessage().empty()) return refusal(Code::SERVER_STATE_ERROR, m_world.accountMessage());
    Credentials credentials;
    if (int code = readCredentials(call, credentials)) return codeOnly(code);
    std::optional<Account> account = m_world.accountByName(credentials.name);
    // The channel flag matters just for an unknown name; an existing account logs in the same way
    // with or without it. With platform "abc", the name "abc_1001" is accepted and "xyz_1001" is
    // answered INVALID_USERNAME.
    if (!account && credentials.channel) {
        // A channel account is made at its first login; its name is the platform id, "_" and
        // the channel's user id.
        if (!text_rules::isCleanText(credentials.name, kMaxNameBytes) ||
            credentials.name.rfind(credentials.platform + "_", 0) != 0)
            return codeOnly(Code::INVALID_USERNAME);
        Account made;
        made.name = credentials.name;
        made.passwordMd5 = credentials.passwordMd5;
        World::AddResult added = m_world.addAccount(made);
        if (added == World::AddResult::Full) return codeOnly(Code::CREATE_FAILED);
        // Read back so that new and existing accounts share the steps below. Results other than
        // Full also arrive here, and the digest comparison then decides.
        account = m_world.accountByName(credentials.name);
    }
    if (!account) return codeOnly(Code::LOGIN_UNAME_ERROR);
    if (account->passwordMd5 != credentials.passwordMd5) return codeOnly(Code::WRONG_PASSWD);
    return welcome(call.client, *account);
}

std::string AccountServer::regPlat(const Call& call) {
    if (!m_world.accountMessage().empty()) return refusal(Code::SERVER_STATE_ERROR, m_world.accountMessage());
    Credentials credentials;
    if (int code = readCredentials(call, credentials)) return codeOnly(code);
    if (!isOwnAccountName(credentials.name)) return codeOnly(Code::INVALID_USERNAME);
    Account made;
    made.name = credentials.name;
    made.passwordMd5 = credentials.passwordMd5;
    // addAccount reports a taken name itself, so no lookup comes first. The platform was checked
    // but is not stored with the account.
    switch (m_world.addAccount(made)) {
        case World::AddResult::NameTaken:
            return codeOnly(Code::REG_DUNPLICATE_USER);
        case World::AddResult::Full:
            return codeOnly(Code::CREATE_FAILED);
        case World::AddResult::Added:
            break;
    }
    return welcome(call.client, made);
}

std::string AccountServer::tiyan(const Call& call) {
    if (!m_world.accountMessage().empty()) return refusal(Code::SERVER_STATE_ERROR, m_world.accountMessage());
    std::optional<std::string> platform = call.params.text(0);
    if (!platform) return codeOnly(Code::BAD_REQUEST);
    if (!text_rules::isCleanText(*platform, kMaxPlatformBytes)) return codeOnly(Code::INVALID_PLATFORM);
    // Each call asks for a new guest. The client learns the guest's name from the account record
    // in welcome.
    std::optional<Account> guest = m_world.addGuest();
    if (!guest) return codeOnly(Code::CREATE_FAILED);
    return welcome(call.client, *guest);
}

// Enters the chosen game server and answers [0, player id]; the session entry stays in place, so
// the same connection can choose again.
std::string AccountServer::logoutPlat(const Call& call) {
    std::optional<int> serverId = call.params.integer(0);
    if (!serverId) return codeOnly(Code::BAD_REQUEST);
    auto session = m_sessions.find(call.client);
    if (session == m_sessions.end()) return codeOnly(Code::USER_NOTLOGINED);
    const ServerRow* server = m_world.server(*serverId);
    if (!server) return codeOnly(Code::BAD_REQUEST);
    // State 2 is the one state refused here, with that server's own message rather than the
    // account message.
    if (server->state == 2) return refusal(Code::SERVER_STATE_ERROR, server->message);
    int playerId = m_world.enterServer(session->second, *serverId);
    // enterServer signals failure with a negative id, which gets the same answer as a missing
    // session.
    if (playerId < 0) return codeOnly(Code::USER_NOTLOGINED);
    return ReplyArray().add(Code::SUCCESS).add(playerId).text();
}

std::string AccountServer::changePsd(const Call& call) {
    std::optional<std::string> name = call.params.text(0);
    std::optional<std::string> oldPassword = call.params.text(1);
    std::optional<std::string> newPassword = call.params.text(2);
    std::optional<std::string> platform = call.params.text(3);
    if (!name || !oldPassword || !newPassword || !platform) return codeOnly(Code::BAD_REQUEST);
    if (!text_rules::isCleanText(*platform, kMaxPlatformBytes)) return codeOnly(Code::INVALID_PLATFORM);
    std::optional<Account> account = m_world.accountByName(*name);
    if (!account) return codeOnly(Code::LOGIN_UNAME_ERROR);
    // Guests are turned away before the old password is compared; bind is the command that gives
    // them a typed password.
    if (account->guest) return codeOnly(Code::CHANGE_PSD_TIYAN);
    // The form sends typed passwords; the store holds what a login sends, their digest.
    if (engine::Md5::hexDigest(*oldPassword) != account->passwordMd5) return codeOnly(Code::CHANGE_PSD_OLDPSD);
    if (!isTypedPassword(*newPassword)) return codeOnly(Code::INVALID_PASSWD);
    // A false result means the password was not stored, and is answered like an unknown name.
    if (!m_world.setPassword(account->userId, engine::Md5::hexDigest(*newPassword)))
        return codeOnly(Code::LOGIN_UNAME_ERROR);
    return ReplyArray().add(Code::SUCCESS).add(*name).add(*newPassword).text();
}

std::string AccountServer::bind(const Call& call) {
    std::optional<std::string> guestName = call.params.text(0);
    std::optional<std::string> newName = call.params.text(1);
    std::optional<std::string> password = call.params.text(2);
    std::optional<std::string> platform = call.params.text(3);
    if (!guestName || !newName || !password || !platform) return codeOnly(Code::BAD_REQUEST);
    if (!text_rules::isCleanText(*platform, kMaxPlatformBytes)) return codeOnly(Code::INVALID_PLATFORM);
    std::optional<Account> guest = m_world.accountByName(*guestName);
    // An unknown name and an account that is no guest get the same answer.
    if (!guest || !guest->guest) return codeOnly(Code::BIND_NO_TIYAN);
    if (!isOwnAccountName(*newName)) return codeOnly(Code::INVALID_USERNAME);
    if (!isTypedPassword(*password)) return codeOnly(Code::INVALID_PASSWD);
    // bindGuest reports on the guest and the new name itself, so both outcomes are handled
    // although the guest was looked up above. A taken name gives DUPLICATE_USER here, but
    // REG_DUNPLICATE_USER in regPlat.
    switch (m_world.bindGuest(*guestName, *newName, engine::Md5::hexDigest(*password))) {
        case World::BindResult::NotGuest:
            return codeOnly(Code::BIND_NO_TIYAN);
        case World::BindResult::NameTaken:
            return codeOnly(Code::DUPLICATE_USER);
        case World::BindResult::Bound:
            break;
    }
    return ReplyArray().add(Code::SUCCESS).add(*newName).add(*password).add(0).text();
}

}  // namespace standin
