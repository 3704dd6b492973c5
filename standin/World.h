#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

/// A character made on one game server.
struct Character {
    std::string name;
    int portrait = 0;
    int sex = 1;  ///< 1 male, 0 female
    /// Made through character creation: the login reply starts it at the beginning.
    bool newcomer = false;
    /// Tutorial progress saved by the client: the step and the pending ids as JSON text.
    std::optional<int> guideStep{};
    std::string guideIds{};
    /// Settings saved by the client: setting type -> value.
    std::map<int, int> settings{};
    /// Elements of the sample state this character starts with instead (state position ->
    /// JSON text), applied once, when its state is first made.
    std::map<int, std::string> start{};
};

/// An account's player on one game server; it has no character until one is created.
struct Player {
    int serverId = 0;
    int id = 0;
    std::optional<Character> character;
};

/// One account of the account server.
struct Account {
    int userId = 0;
    std::string name;
    std::string passwordMd5;  ///< the digest the client sends at login, never a typed password
    bool guest = false;
    int lastServer = 0;
    std::vector<int> recent;  ///< ids of the servers played on, most recent first
    std::vector<Player> players;
};

/// One row of the game-server list.
struct ServerRow {
    int id = 0;
    std::string name;
    int state = 1;  ///< 2 refuses entry with `message`
    std::string message;
    std::string offlineService;
};

/// The sample world the stand-in servers answer from: accounts with their players and
/// characters, the server list and the game server's login reply. Loaded from JSON files;
/// what changes at run time is kept in memory and, with a state folder, written back to the
/// copy there (never to the world folder). Safe to use from the three servers' threads.
class World {
public:
    enum class AddResult { Added, NameTaken, Full };
    enum class BindResult { Bound, NotGuest, NameTaken };
    enum class CreateResult { Created, NoPlayer, HasCharacter, NameTaken };

    /// Most accounts the world keeps (registrations and guests beyond it are refused).
    static constexpr std::size_t kMaxAccounts = 10000;

    /// Reads "accounts.json", "servers.json" and "login_reply.json" from `worldDir`. With a
    /// state folder the accounts come from its "accounts.json" when there is one, and every
    /// change is written there. False (logged) when a file is unreadable or the state folder
    /// is the world folder; a missing login reply is replaced by a minimal one (logged).
    bool load(const std::string& worldDir, const std::string& stateDir = "");
    /// The folder the world was loaded from, for the features' own sample files.
    [[nodiscard]] const std::string& worldDir() const { return m_worldDir; }

    // --- fixed once loaded ----------------------------------------------------------------
    [[nodiscard]] const std::vector<ServerRow>& servers() const { return m_servers; }
    /// The row with `id`, or null.
    [[nodiscard]] const ServerRow* server(int id) const;
    /// The link list of the account login reply.
    [[nodiscard]] const std::vector<std::string>& links() const { return m_links; }
    /// When not empty, account logins are refused with this text.
    [[nodiscard]] const std::string& accountMessage() const { return m_accountMessage; }
    /// False when the login reply is the minimal stand-in for a missing file.
    [[nodiscard]] bool hasSampleReply() const { return m_hasSampleReply; }

    /// The game-data and chat ports the server list hands out; set before the account server
    /// answers anyone.
    void setServicePorts(int gameDataPort, int chatPort);
    [[nodiscard]] int gameDataPort() const;
    [[nodiscard]] int chatPort() const;

    // --- accounts -------------------------------------------------------------------------
    [[nodiscard]] std::optional<Account> accountByName(std::string_view name) const;
    [[nodiscard]] std::optional<Account> accountById(int userId) const;
    /// Adds `account` under a new user id (written into it) unless its name is taken.
    AddResult addAccount(Account& account);
    /// A new guest account, named after its user id, whose password is its name.
    std::optional<Account> addGuest();
    /// Replaces the stored digest; false for an unknown account.
    bool setPassword(int userId, const std::string& passwordMd5);
    /// Turns the guest account `guestName` into the named account `newName`.
    BindResult bindGuest(const std::string& guestName, const std::string& newName, const std::string& passwordMd5);

    // --- players --------------------------------------------------------------------------
    /// The account's player id on `serverId`, made when it has none; the server becomes the
    /// account's last and most recent, and the player may log in on the game server. -1 for
    /// an unknown account or server.
    int enterServer(int userId, int serverId);
    /// The account that owns player `playerId` and that player.
    [[nodiscard]] std::optional<std::pair<Account, Player>> playerById(int playerId) const;
    /// True once the account server has handed this player id out in this run.
    [[nodiscard]] bool isAdmitted(int playerId) const;
    CreateResult createCharacter(int playerId, const Character& character);
    /// Marks a player as logged in on the game server (chat accepts only those).
    void setOnline(int playerId);
    [[nodiscard]] bool isOnline(int playerId) const;
    /// Records that `apprentice` asked `master` to take them on; false when they had asked
    /// already (held for the run).
    bool askMaster(int apprentice, int master);
    /// Records that `playerId` blocked (true) or unblocked `other` (held for the run).
    void setBlocked(int playerId, int other, bool blocked);
    /// What `playerId` last decided about `other` in this run; nullopt while the sample's
    /// relation holds.
    [[nodiscard]] std::optional<bool> blockedInRun(int playerId, int other) const;
    /// The game server's login reply for a player with a character: the sample reply with the
    /// profile's id, name, portrait and sex of that character, its saved tutorial progress and
    /// settings (a character just made starts the tutorial at [1001, "[]"]). "" for any other.
    [[nodiscard]] std::string loginReply(int playerId) const;
    /// The profile record (element 0 of `loginReply`) as JSON text; "" without a character.
    [[nodiscard]] std::string profile(int playerId) const;
    /// Keeps the tutorial progress of the player's character; false without one.
    bool saveTutorial(int playerId, int step, const std::string& idsJson);
    /// Keeps one setting of the player's character; false without one.
    bool saveSetting(int playerId, int type, int value);
    /// Keeps the portrait id of the player's character; false without one.
    bool savePortrait(int playerId, int portrait);

    // --- game state -----------------------------------------------------------------------
    /// A player's game state is the body of their login reply (cards, resources, formations,
    /// fragments, counters; layout in standin/GameState.h), made from the sample reply when
    /// the character is first asked for and, with a state folder, kept there as
    /// "players/<id>.json". The profile, tutorial and settings stay with the character.
    ///
    /// Runs `change` on a copy of the player's state under the world's lock; the copy replaces
    /// the state (and is saved) only when `change` returns true, so a refusal leaves the state
    /// as it was. False without a character or when `change` refused.
    bool changeState(int playerId, const std::function<bool(rapidjson::Document& state)>& change);
    /// Runs `read` on the player's state under the world's lock; false without a character.
    bool readState(int playerId, const std::function<void(const rapidjson::Document& state)>& read) const;

private:
    bool loadAccounts(const std::string& path);
    bool loadServers(const std::string& path);
    void loadLoginReply(const std::string& path);
    /// Writes the accounts to the state folder, when there is one. Called with the lock held.
    void save() const;
    [[nodiscard]] const Account* findByName(std::string_view name) const;
    [[nodiscard]] Account* findById(int userId);
    [[nodiscard]] Character* characterOf(int playerId);
    [[nodiscard]] bool characterNameTaken(int serverId, std::string_view name) const;
    [[nodiscard]] int nextUserId() const;
    [[nodiscard]] int nextPlayerId() const;
    /// The player's state, made (or read from the state folder) on first use; null without a
    /// character. Called with the lock held.
    rapidjson::Document* stateOf(int playerId) const;
    void saveState(int playerId, const rapidjson::Document& state) const;

    std::vector<ServerRow> m_servers;
    std::vector<std::string> m_links;
    std::string m_accountMessage;
    std::string m_loginReply;  // JSON text of the sample reply
    bool m_hasSampleReply = false;
    std::string m_worldDir;
    std::string m_statePath;
    std::string m_playersDir;  // the state folder's "players", or "" without a state folder

    mutable std::mutex m_mutex;
    std::vector<Account> m_accounts;
    std::set<int> m_admitted;
    std::set<int> m_online;
    std::set<std::pair<int, int>> m_masterRequests;                        // (apprentice, master)
    std::map<std::pair<int, int>, bool> m_blocks;                          // (player, other) -> blocked
    mutable std::map<int, std::unique_ptr<rapidjson::Document>> m_states;  // player id -> state
    int m_gameDataPort = 0;
    int m_chatPort = 0;
};

}  // namespace standin
