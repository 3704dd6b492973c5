/*
 * Keeps a sample world in memory: the server list, the accounts with their players and characters,
 * and one JSON array of game state per character, built at first use. load() reads the world
 * folder, but takes the accounts from the state folder when a copy is there. One mutex guards what
 * changes while the servers run; the public calls take it, while the lookup, id and save helpers
 * expect it to be held. With a state folder, an account change rewrites the whole accounts file
 * and a state change rewrites that player's file; without one, changes last only as long as the
 * object.
 */
#include "standin/World.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/Md5.h"
#include "standin/TextRules.h"
#include "standin/WorldFiles.h"

namespace standin {
namespace {
namespace fs = std::filesystem;
using world_files::intOf;
using world_files::textOf;

// The ids handed out start here unless a higher one is already in use.
constexpr int kFirstUserId = 10001;
constexpr int kFirstPlayerId = 20001;
// 4 MiB; the limit handed to readFile for each JSON file read here.
constexpr std::size_t kMaxFileBytes = 4 << 20;
// A profile with fewer elements is filled up with empty strings to this size, so that the first
// four can be set by index.
constexpr std::size_t kProfileSize = 7;
constexpr std::size_t kLoginReplySize = 29;

// Logs the reason for a failure itself, so callers need only pass the false on or fall back to
// something else.
bool parseFile(const std::string& path, rapidjson::Document& doc) {
    std::string text;
    if (world_files::readFile(path, text, kMaxFileBytes) != world_files::FileRead::Read) {
        engine::log("standin world: cannot read %s", path.c_str());
        return false;
    }
    doc.Parse(text.data(), text.size());
    if (doc.HasParseError()) {
        engine::log("standin world: %s is not JSON (offset %zu)", path.c_str(), doc.GetErrorOffset());
        return false;
    }
    return true;
}

// A missing key and a value that is not a boolean both read as false. `object` must be a JSON
// object, as FindMember requires one.
bool flagOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsBool() && found->value.GetBool();
}

// The pointer leads into `object` and is good only while its document lives unchanged; null stands
// for a missing key as well as for another kind of value.
const rapidjson::Value* arrayOf(const rapidjson::Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsArray() ? &found->value : nullptr;
}

// The indented form is for the accounts file; states and replies use the compact one.
template <class Value>
std::string jsonText(const Value& value, bool pretty) {
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        value.Accept(writer);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
    }
    return {buffer.GetString(), buffer.GetSize()};
}

// Nothing is returned for an entry without positive ids or with a character whose name is not
// clean, and the caller then skips the whole player. A player without a character is valid: that
// is how enterServer creates one.
std::optional<Player> readPlayer(const rapidjson::Value& entry) {
    if (!entry.IsObject()) return std::nullopt;
    Player player;
    player.serverId = intOf(entry, "server", 0);
    player.id = intOf(entry, "id", 0);
    if (player.serverId <= 0 || player.id <= 0) return std::nullopt;
    auto character = entry.FindMember("character");
    if (character != entry.MemberEnd() && character->value.IsObject()) {
        Character made;
        made.name = textOf(character->value, "name");
        made.portrait = intOf(character->value, "portrait", 0);
        // Anything but 0, a missing value included, reads as 1.
        made.sex = intOf(character->value, "sex", 1) == 0 ? 0 : 1;
        made.newcomer = intOf(character->value, "newcomer", 0) == 1;
        auto step = character->value.FindMember("guideStep");
        if (step != character->value.MemberEnd() && step->value.IsInt() && step->value.GetInt() >= 0) {
            // The ids are read only together with a valid step, as save() writes the two together.
            made.guideStep = step->value.GetInt();
            made.guideIds = textOf(character->value, "guideIds");
        }
        // Pairs that are not two integers are skipped, and of two pairs with the same type the
        // later one wins.
        auto settings = character->value.FindMember("settings");
        if (settings != character->value.MemberEnd() && settings->value.IsArray())
            for (const auto& pair : settings->value.GetArray())
                if (pair.IsArray() && pair.Size() == 2 && pair[0].IsInt() && pair[1].IsInt())
                    made.settings[pair[0].GetInt()] = pair[1].GetInt();
        auto start = character->value.FindMember("start");
        if (start != character->value.MemberEnd() && start->value.IsObject())
            for (const auto& element : start->value.GetObject()) {
                // The keys are positions in the login reply, written as text: "16" replaces
                // element 16. A key that is not a number becomes 0 and is skipped, as is position
                // 0 itself, where stateOf puts the profile.
                const int index = std::atoi(element.name.GetString());
                // The value is kept as JSON text, so it does not depend on this file's document,
                // which is gone after loading.
                if (index > 0 && index < 64) made.start[index] = jsonText(element.value, false);
            }
        if (!text_rules::isCleanText(made.name, 64)) return std::nullopt;
        player.character = made;
    }
    return player;
}

// Where the login reply keeps the PvE progress, the farm records and the quests.
constexpr rapidjson::SizeType kPveProgress = 8;
constexpr rapidjson::SizeType kPveFarms = 11;
constexpr rapidjson::SizeType kQuests = 16;
// Element 9 of the login reply holds the settings, with the value of type t at index t - 1.
constexpr rapidjson::SizeType kSettings = 9;
// Element 21 is a pair: the tutorial step and the ids as a string of JSON text.
constexpr rapidjson::SizeType kTutorial = 21;
// The step served to a newcomer who has not saved one yet.
constexpr int kFirstTutorialStep = 1001;

/// A character made in this world has not played: no PvE progress (chapter 0), nothing
/// replayed, no quest finished and the first main quest current.
void startAtTheBeginning(rapidjson::Document& doc) {
    // Each block below first checks the size, so a sample reply that is too short keeps its length
    // and only the elements it has are reset.
    auto& a = doc.GetAllocator();
    if (doc.Size() > kPveProgress) {
        rapidjson::Value progress(rapidjson::kArrayType);
        for (int i = 0; i < 6; ++i) progress.PushBack(0, a);
        // Assignment moves in rapidjson: `progress` is null afterwards and nothing is copied.
        doc[kPveProgress] = progress;
    }
    if (doc.Size() > kPveFarms) doc[kPveFarms].SetArray();
    if (doc.Size() > kQuests) {
        // The result is [0, [], [1], []], with the first quest's id in the third element.
        rapidjson::Value quests(rapidjson::kArrayType);
        rapidjson::Value current(rapidjson::kArrayType);
        current.PushBack(1, a);
        quests.PushBack(0, a);
        quests.PushBack(rapidjson::Value(rapidjson::kArrayType), a);
        quests.PushBack(current, a);
        quests.PushBack(rapidjson::Value(rapidjson::kArrayType), a);
        doc[kQuests] = quests;
    }
}

/// The login reply served when the world has none: every element of the right kind, empty.
rapidjson::Document minimalLoginReply() {
    rapidjson::Document doc(rapidjson::kArrayType);
    auto& a = doc.GetAllocator();
    auto zeros = [&](int n) {
        rapidjson::Value ints(rapidjson::kArrayType);
        for (int i = 0; i < n; ++i) ints.PushBack(0, a);
        return ints;
    };
    // rapidjson values cannot be copied implicitly, so both are taken by value and moved into the
    // pair.
    auto pair = [&](rapidjson::Value first, rapidjson::Value second) {
        rapidjson::Value both(rapidjson::kArrayType);
        both.PushBack(first, a).PushBack(second, a);
        return both;
    };
    // The index is the element's position in the reply, so the cases must agree with the position
    // constants above: element 21 becomes [0, "[]"], which fits the tutorial pair, while 8, 9, 11
    // and 16 fall to the default and become empty arrays.
    for (std::size_t i = 0; i < kLoginReplySize; ++i) {
        switch (i) {
            case 1:
                doc.PushBack(zeros(19), a);
                break;
            case 5:
            case 17:
                doc.PushBack(pair(rapidjson::Value(rapidjson::kArrayType), rapidjson::Value(rapidjson::kArrayType)), a);
                break;
            case 18:
            case 19:
            case 22:
                doc.PushBack(0, a);
                break;
            case 21:
                // The second part is a string that holds "[]", not an array, the same form in
                // which guideIds are served.
                doc.PushBack(pair(rapidjson::Value(0), rapidjson::Value("[]", a)), a);
                break;
            case 23:
                doc.PushBack(zeros(6), a);
                break;
            case 26:
                doc.PushBack(zeros(11), a);
                break;
            case 27:
                doc.PushBack(rapidjson::Value(), a);
                break;
            default:
                doc.PushBack(rapidjson::Value(rapidjson::kArrayType), a);
                break;
        }
    }
    return doc;
}
}  // namespace

// Fails when the servers or accounts cannot be read or the two folders are the same. A missing
// login reply is no failure, because a minimal one takes its place.
bool World::load(const std::string& worldDir, const std::string& stateDir) {
    m_worldDir = worldDir;
    std::string accountsPath = (fs::path(worldDir) / "accounts.json").string();
    if (!stateDir.empty()) {
        // The overloads with an error code report failures through it instead of throwing.
        std::error_code error;
        fs::create_directories(stateDir, error);
        // Compares the folders themselves, so another spelling of the same path is caught too.
        // With one folder for both, save() would write over the sample's accounts.json.
        if (fs::equivalent(stateDir, worldDir, error)) {
            engine::log("standin world: the state folder must not be the world folder %s", worldDir.c_str());
            return false;
        }
        // Setting these two paths is what turns on writing: save() and saveState() return at once
        // while theirs is empty.
        m_statePath = (fs::path(stateDir) / "accounts.json").string();
        m_playersDir = (fs::path(stateDir) / "players").string();
        // The copy replaces the sample accounts entirely and is not merged with them, so an
        // account added to the sample later does not appear while a copy exists.
        if (fs::exists(m_statePath, error)) accountsPath = m_statePath;
    }
    // The servers come first: loadAccounts drops players and recent entries whose server is not in
    // the list.
    if (!loadServers((fs::path(worldDir) / "servers.json").string()) || !loadAccounts(accountsPath)) return false;
    loadLoginReply((fs::path(worldDir) / "login_reply.json").string());
    engine::log("standin world: %zu accounts, %zu servers from %s", m_accounts.size(), m_servers.size(),
                accountsPath == m_statePath ? "the state folder" : worldDir.c_str());
    return true;
}

bool World::loadServers(const std::string& path) {
    rapidjson::Document doc;
    if (!parseFile(path, doc) || !doc.IsObject()) return false;
    m_servers.clear();
    if (const rapidjson::Value* rows = arrayOf(doc, "servers")) {
        for (const rapidjson::Value& entry : rows->GetArray()) {
            if (!entry.IsObject()) continue;
            ServerRow row;
            row.id = intOf(entry, "id", 0);
            row.name = textOf(entry, "name");
            row.state = intOf(entry, "state", 1);
            row.message = textOf(entry, "message");
            row.offlineService = textOf(entry, "offlineService");
            // server() searches the rows accepted so far, so the first of two rows with the same
            // id is kept.
            if (row.id <= 0 || server(row.id)) {
                engine::log("standin world: server row without a new positive id skipped");
                continue;
            }
            m_servers.push_back(row);
        }
    }
    // A link that is not a string becomes an empty one instead of being left out, so the links
    // after it keep their positions. A list of three is filled up to eight with empty strings.
    m_links.clear();
    if (const rapidjson::Value* links = arrayOf(doc, "links"))
        for (const rapidjson::Value& link : links->GetArray())
            m_links.emplace_back(link.IsString() ? link.GetString() : "");
    m_links.resize(std::max<std::size_t>(m_links.size(), 8));  // the client reads elements 3 to 7
    m_accountMessage = textOf(doc, "accountMessage");
    return true;
}

// Replaces all accounts. Single bad entries are skipped; only an unreadable file, or one that is
// not an object, fails the call.
bool World::loadAccounts(const std::string& path) {
    rapidjson::Document doc;
    if (!parseFile(path, doc) || !doc.IsObject()) return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_accounts.clear();
    const rapidjson::Value* entries = arrayOf(doc, "accounts");
    // A file without the list is accepted and gives a world with no accounts.
    if (!entries) return true;
    // Player ids must be unique across all accounts, because players are looked up by id alone.
    std::set<int> playerIds;
    for (const rapidjson::Value& entry : entries->GetArray()) {
        if (!entry.IsObject()) continue;
        Account account;
        account.userId = intOf(entry, "userId", 0);
        account.name = textOf(entry, "name");
        account.passwordMd5 = textOf(entry, "passwordMd5");
        account.guest = flagOf(entry, "guest");
        account.lastServer = intOf(entry, "lastServer", 0);
        // The two lookups see only entries already accepted, so the first of two accounts with the
        // same name or id stays. The name and digest rules match what a later login has to compare
        // with.
        if (account.userId <= 0 || !text_rules::isCleanText(account.name, 64) ||
            !text_rules::isMd5Digest(account.passwordMd5) || findByName(account.name) || findById(account.userId)) {
            engine::log("standin world: an account entry without a new id, a clean name and a digest skipped");
            continue;
        }
        if (const rapidjson::Value* recent = arrayOf(entry, "recent"))
            for (const rapidjson::Value& id : recent->GetArray())
                if (id.IsInt() && server(id.GetInt())) account.recent.push_back(id.GetInt());
        if (const rapidjson::Value* players = arrayOf(entry, "players")) {
            for (const rapidjson::Value& item : players->GetArray()) {
                std::optional<Player> player = readPlayer(item);
                // The id is inserted last, so a player refused for its server does not use up an
                // id that a later entry may carry.
                if (!player || !server(player->serverId) || !playerIds.insert(player->id).second) {
                    engine::log("standin world: a player entry of account %d skipped", account.userId);
                    continue;
                }
                account.players.push_back(*player);
            }
        }
        m_accounts.push_back(std::move(account));
    }
    return true;
}

// Keeps the reply as text, which stateOf parses again for each player who has no saved state of
// their own.
void World::loadLoginReply(const std::string& path) {
    rapidjson::Document doc;
    std::error_code error;
    // Looking for the file first avoids a read error in the log when the world simply has none; a
    // file that exists but is not a filled array also leads to the minimal reply.
    if (fs::exists(path, error) && parseFile(path, doc) && doc.IsArray() && doc.Size() > 0) {
        m_loginReply = jsonText(doc, false);
        m_hasSampleReply = true;
        return;
    }
    engine::log("standin world: no usable %s; serving a minimal login reply", path.c_str());
    m_loginReply = jsonText(minimalLoginReply(), false);
    m_hasSampleReply = false;
}

// Writes every account, whatever changed, so the caller must hold the mutex during the whole call.
// The keys must match those read by loadAccounts and readPlayer, or the values are lost at the
// next load.
void World::save() const {
    if (m_statePath.empty()) return;
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    rapidjson::Value accounts(rapidjson::kArrayType);
    for (const Account& account : m_accounts) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("userId", account.userId, a);
        // Strings are copied into the document's allocator, and AddMember then moves the value in.
        entry.AddMember("name", rapidjson::Value(account.name.c_str(), a), a);
        entry.AddMember("passwordMd5", rapidjson::Value(account.passwordMd5.c_str(), a), a);
        entry.AddMember("guest", account.guest, a);
        entry.AddMember("lastServer", account.lastServer, a);
        rapidjson::Value recent(rapidjson::kArrayType);
        for (int id : account.recent) recent.PushBack(id, a);
        entry.AddMember("recent", recent, a);
        rapidjson::Value players(rapidjson::kArrayType);
        for (const Player& player : account.players) {
            rapidjson::Value item(rapidjson::kObjectType);
            item.AddMember("server", player.serverId, a);
            item.AddMember("id", player.id, a);
            if (player.character) {
                rapidjson::Value character(rapidjson::kObjectType);
                character.AddMember("name", rapidjson::Value(player.character->name.c_str(), a), a);
                character.AddMember("portrait", player.character->portrait, a);
                character.AddMember("sex", player.character->sex, a);
                // Optional parts are written only when set; readPlayer takes a missing key as
                // unset.
                if (player.character->newcomer) character.AddMember("newcomer", 1, a);
                if (player.character->guideStep) {
                    character.AddMember("guideStep", *player.character->guideStep, a);
                    character.AddMember("guideIds", rapidjson::Value(player.character->guideIds.c_str(), a), a);
                }
                if (!player.character->settings.empty()) {
                    rapidjson::Value settings(rapidjson::kArrayType);
                    for (const auto& [type, value] : player.character->settings) {
                        rapidjson::Value pair(rapidjson::kArrayType);
                        pair.PushBack(type, a).PushBack(value, a);
                        settings.PushBack(pair, a);
                    }
                    character.AddMember("settings", settings, a);
                }
                if (!player.character->start.empty()) {
                    rapidjson::Value start(rapidjson::kObjectType);
                    for (const auto& [index, text] : player.character->start) {
                        // The stored text is parsed back into a value, so the file holds real JSON
                        // rather than a quoted string. It uses the outer document's allocator.
                        rapidjson::Document element(&a);
                        element.Parse(text.c_str());
                        start.AddMember(rapidjson::Value(std::to_string(index).c_str(), a),
                                        rapidjson::Value(element, a), a);
                    }
                    character.AddMember("start", start, a);
                }
                item.AddMember("character", character, a);
            }
            players.PushBack(item, a);
        }
        entry.AddMember("players", players, a);
        accounts.PushBack(entry, a);
    }
    doc.AddMember("accounts", accounts, a);
    // A temporary file and a rename: a crash never leaves half a file.
    std::string temporary = m_statePath + ".tmp";
    {
        // The block closes the stream, and so writes out its buffer, before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << jsonText(doc, true) << '\n';
        if (!out) {
            engine::log("standin world: cannot write the state copy");
            return;
        }
    }
    std::error_code error;
    // Takes the place of an existing file. When it fails, the old file stays and the change is
    // kept in memory only.
    fs::rename(temporary, m_statePath, error);
    if (error) engine::log("standin world: cannot replace the state copy: %s", error.message().c_str());
}

// Takes no lock, as the list is filled during load() and only read by the calls made under the
// mutex. The pointer is good until the servers are loaded again.
const ServerRow* World::server(int id) const {
    for (const ServerRow& row : m_servers)
        if (row.id == id) return &row;
    return nullptr;
}

void World::setServicePorts(int gameDataPort, int chatPort) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameDataPort = gameDataPort;
    m_chatPort = chatPort;
}

int World::gameDataPort() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gameDataPort;
}

int World::chatPort() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chatPort;
}

// Compares exact bytes, so case matters. The caller holds the mutex and must not use the pointer
// after an account is added, since the vector may then move.
const Account* World::findByName(std::string_view name) const {
    for (const Account& account : m_accounts)
        if (account.name == name) return &account;
    return nullptr;
}

// The lookup for calls that change an account; the rules for lock and pointer are those of
// findByName.
Account* World::findById(int userId) {
    for (Account& account : m_accounts)
        if (account.userId == userId) return &account;
    return nullptr;
}

// One above the highest id in use, and never below the first: ids 10001 and 10005 give 10006, and
// a world whose only account has id 7 gives 10001. Gaps are not filled.
int World::nextUserId() const {
    int next = kFirstUserId;
    for (const Account& account : m_accounts) next = std::max(next, account.userId + 1);
    return next;
}

// Looks through the players of all accounts, since player ids are shared by all servers.
int World::nextPlayerId() const {
    int next = kFirstPlayerId;
    for (const Account& account : m_accounts)
        for (const Player& player : account.players) next = std::max(next, player.id + 1);
    return next;
}

// Returns a copy, so the caller can go on using it without the lock while others change the
// account. Later changes do not show in it.
std::optional<Account> World::accountByName(std::string_view name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* found = findByName(name);
    return found ? std::optional<Account>(*found) : std::nullopt;
}

std::optional<Account> World::accountById(int userId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Account& account : m_accounts)
        if (account.userId == userId) return account;
    return std::nullopt;
}

// The caller must have checked the name and digest, because loadAccounts skips an entry that
// breaks those rules. `account` gets its new id only when it is added.
World::AddResult World::addAccount(Account& account) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked under the same lock as the insertion, so two clients asking for one name at once
    // cannot both get it.
    if (findByName(account.name)) return AddResult::NameTaken;
    if (m_accounts.size() >= kMaxAccounts) return AddResult::Full;
    account.userId = nextUserId();
    m_accounts.push_back(account);
    save();
    return AddResult::Added;
}

std::optional<Account> World::addGuest() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_accounts.size() >= kMaxAccounts) return std::nullopt;
    Account guest;
    guest.userId = nextUserId();
    guest.guest = true;
    guest.name = "guest" + std::to_string(guest.userId);
    // A registered account may already have the name: when guest10001 is taken, guest10001_1 is
    // tried, then guest10001_2.
    for (int suffix = 1; findByName(guest.name); ++suffix)
        guest.name = "guest" + std::to_string(guest.userId) + "_" + std::to_string(suffix);
    // The client keeps a guest's name as its password and sends its digest at the next login.
    guest.passwordMd5 = engine::Md5::hexDigest(guest.name);
    m_accounts.push_back(guest);
    save();
    return guest;
}

// Stores the digest as given; false means that no account has this id.
bool World::setPassword(int userId, const std::string& passwordMd5) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Account* account = findById(userId);
    if (!account) return false;
    account->passwordMd5 = passwordMd5;
    save();
    return true;
}

// Turns a guest into a normal account in place: the user id, the players and their characters
// stay, and only the name, the digest and the guest mark change.
World::BindResult World::bindGuest(const std::string& guestName, const std::string& newName,
                                   const std::string& passwordMd5) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account* found = findByName(guestName);
    if (!found || !found->guest) return BindResult::NotGuest;
    // Keeping the guest name is allowed, although the lookup would find the guest itself. The test
    // comes before any change, so a refusal leaves the account as it was.
    if (newName != guestName && findByName(newName)) return BindResult::NameTaken;
    // findByName returns a const pointer, so the account is looked up again by id to change it.
    Account* guest = findById(found->userId);
    guest->name = newName;
    guest->passwordMd5 = passwordMd5;
    guest->guest = false;
    save();
    return BindResult::Bound;
}

// Gives the account's player on this server, creating one without a character at the first visit;
// -1 means that the account or the server is unknown.
int World::enterServer(int userId, int serverId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Account* account = findById(userId);
    if (!account || !server(serverId)) return -1;
    auto player = std::find_if(account->players.begin(), account->players.end(),
                               [&](const Player& p) { return p.serverId == serverId; });
    int id = 0;
    if (player != account->players.end()) {
        id = player->id;
    } else {
        id = nextPlayerId();
        account->players.push_back(Player{serverId, id, std::nullopt});
    }
    account->lastServer = serverId;
    // Removing the server before putting it in front keeps each one once, latest first: entering 3
    // with [2, 3] gives [3, 2].
    std::erase(account->recent, serverId);
    account->recent.insert(account->recent.begin(), serverId);
    // Not part of what save() writes, so after a restart a player must enter the server again to
    // count as admitted.
    m_admitted.insert(id);
    save();
    return id;
}

// Copies the account and the player together under one lock, so the two belong together. It takes
// the mutex itself and must not be called by code that already holds it.
std::optional<std::pair<Account, Player>> World::playerById(int playerId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Account& account : m_accounts)
        for (const Player& player : account.players)
            if (player.id == playerId) return std::make_pair(account, player);
    return std::nullopt;
}

bool World::isAdmitted(int playerId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_admitted.count(playerId) > 0;
}

// Names are unique per server only; the same name may exist on another one. The caller holds the
// mutex.
bool World::characterNameTaken(int serverId, std::string_view name) const {
    for (const Account& account : m_accounts)
        for (const Player& player : account.players)
            if (player.serverId == serverId && player.character && player.character->name == name) return true;
    return false;
}

World::CreateResult World::createCharacter(int playerId, const Character& character) {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Account& account : m_accounts) {
        for (Player& player : account.players) {
            if (player.id != playerId) continue;
            // An existing character is never replaced, so asking twice cannot wipe one out.
            if (player.character) return CreateResult::HasCharacter;
            if (characterNameTaken(player.serverId, character.name)) return CreateResult::NameTaken;
            player.character = character;
            // Set here whatever the caller passed: the mark makes stateOf clear the sample's
            // progress and loginReply serve the first tutorial step.
            player.character->newcomer = true;
            save();
            return CreateResult::Created;
        }
    }
    return CreateResult::NoPlayer;
}

// Held in memory only; save() does not write it.
void World::setOnline(int playerId) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_online.insert(playerId);
}

// True only the first time this pair asks. The order counts: 5 asking 9 and 9 asking 5 are two
// requests.
bool World::askMaster(int apprentice, int master) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_masterRequests.insert({apprentice, master}).second;
}

void World::setBlocked(int playerId, int other, bool blocked) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unblock is stored as false rather than erased, so blockedInRun can tell it from a pair
    // that was not touched in this run, for which it returns nothing.
    m_blocks[{playerId, other}] = blocked;
}

std::optional<bool> World::blockedInRun(int playerId, int other) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_blocks.find({playerId, other});
    if (found == m_blocks.end()) return std::nullopt;
    return found->second;
}

bool World::isOnline(int playerId) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_online.count(playerId) > 0;
}

// Serves the player's state with the values kept in the character laid over it. An empty string
// means that there is no such player or no character yet.
std::string World::loginReply(int playerId) const {
    // playerById takes the mutex and lets it go again, so the lock further down must come after
    // this call, not around it.
    std::optional<std::pair<Account, Player>> found = playerById(playerId);
    if (!found || !found->second.character) return {};
    const Character& character = *found->second.character;
    rapidjson::Document doc;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copied under the lock, so the rest can work on the copy without holding up other calls
        // or changing the kept state.
        if (const rapidjson::Document* state = stateOf(playerId)) doc.CopyFrom(*state, doc.GetAllocator());
    }
    auto& a = doc.GetAllocator();
    if (!doc.IsArray() || doc.Empty()) doc = minimalLoginReply();
    rapidjson::Value& profile = doc[0];
    if (!profile.IsArray()) profile.SetArray();
    while (profile.Size() < kProfileSize) profile.PushBack(rapidjson::Value("", a), a);
    // The state has a profile too, but it dates from when the state was built; a portrait saved
    // since then is only in the character.
    profile[0].SetInt(playerId);
    profile[1].SetString(character.name.c_str(), static_cast<rapidjson::SizeType>(character.name.size()), a);
    profile[2].SetInt(character.portrait);
    profile[3].SetInt(character.sex);
    // A saved step takes precedence over the newcomer's first one. A newcomer without a saved step
    // gets [1001, "[]"]; anyone else without one keeps what the state holds.
    if (character.newcomer || character.guideStep) {
        rapidjson::Value tutorial(rapidjson::kArrayType);
        const std::string ids = character.guideStep ? character.guideIds : "[]";
        tutorial.PushBack(character.guideStep.value_or(kFirstTutorialStep), a);
        tutorial.PushBack(rapidjson::Value(ids.c_str(), static_cast<rapidjson::SizeType>(ids.size()), a), a);
        if (doc.Size() > kTutorial) doc[kTutorial] = tutorial;
    }
    if (!character.settings.empty() && doc.Size() > kSettings) {
        rapidjson::Value& settings = doc[kSettings];
        if (!settings.IsArray()) settings.SetArray();
        for (const auto& [type, value] : character.settings) {
            // Types count from 1: type 3 goes to index 2, and an array that is too short is first
            // filled up with zeros.
            const auto index = static_cast<rapidjson::SizeType>(type - 1);
            while (settings.Size() <= index) settings.PushBack(0, a);
            settings[index].SetInt(value);
        }
    }
    return jsonText(doc, false);
}

// Takes element 0 from the full login reply, so the profile agrees with what a login would show;
// empty in the same cases.
std::string World::profile(int playerId) const {
    const std::string reply = loginReply(playerId);
    if (reply.empty()) return {};
    rapidjson::Document doc;
    doc.Parse(reply.data(), reply.size());
    if (!doc.IsArray() || doc.Empty()) return {};
    return jsonText(doc[0], false);
}

// Null for an unknown player as well as for one without a character, so the save calls below
// refuse both. The caller holds the mutex for as long as it uses the pointer.
Character* World::characterOf(int playerId) {
    for (Account& account : m_accounts)
        for (Player& player : account.players)
            if (player.id == playerId && player.character) return &*player.character;
    return nullptr;
}

// The ids stay JSON text and are not parsed here; loginReply passes them on as a string.
bool World::saveTutorial(int playerId, int step, const std::string& idsJson) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Character* character = characterOf(playerId);
    if (!character) return false;
    character->guideStep = step;
    character->guideIds = idsJson;
    save();
    return true;
}

bool World::saveSetting(int playerId, int type, int value) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Character* character = characterOf(playerId);
    if (!character) return false;
    character->settings[type] = value;
    save();
    return true;
}

// Changes only the character; loginReply puts the new value over the one in the state.
bool World::savePortrait(int playerId, int portrait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Character* character = characterOf(playerId);
    if (!character) return false;
    character->portrait = portrait;
    save();
    return true;
}

// Finds or builds the state: first the one kept in memory, then the player's file, then the sample
// reply. The caller holds the mutex, since a new state is added to the map even though the method
// is const. Null means that the player has no character.
rapidjson::Document* World::stateOf(int playerId) const {
    auto kept = m_states.find(playerId);
    if (kept != m_states.end()) return kept->second.get();
    const Character* character = nullptr;
    for (const Account& account : m_accounts)
        for (const Player& player : account.players)
            if (player.id == playerId && player.character) character = &*player.character;
    if (!character) return nullptr;
    auto state = std::make_unique<rapidjson::Document>();
    // An empty path stands for a run without a state folder, and the file is then not looked for.
    const std::string path =
        m_playersDir.empty() ? "" : (fs::path(m_playersDir) / (std::to_string(playerId) + ".json")).string();
    std::error_code error;
    if (!path.empty() && fs::exists(path, error)) {
        if (!parseFile(path, *state) || !state->IsArray() || state->Empty()) {
            // A broken copy is set aside, never overwritten: the sample state serves this run.
            engine::log("standin world: the state of player %d is unusable; starting from the sample", playerId);
            fs::rename(path, path + ".broken", error);
            // Null is no array, so the block below builds the state from the sample.
            state->SetNull();
        }
    }
    // Runs only for a state not read from a file. Applied to a saved one, the reset and the start
    // elements would undo the player's progress at each restart.
    if (!state->IsArray()) {
        state->Parse(m_loginReply.data(), m_loginReply.size());
        if (state->HasParseError() || !state->IsArray() || state->Empty()) *state = minimalLoginReply();
        if (character->newcomer) startAtTheBeginning(*state);
        // Comes after the newcomer's reset, so a start element wins over it: one for position 16
        // replaces the fresh quest list.
        for (const auto& [index, text] : character->start) {
            rapidjson::Document element(&state->GetAllocator());
            element.Parse(text.c_str());
            const auto at = static_cast<rapidjson::SizeType>(index);
            // Start elements only replace what the reply has; a position past its end is skipped
            // and does not make it longer.
            if (element.HasParseError() || at >= state->Size()) continue;
            (*state)[at].CopyFrom(element, state->GetAllocator());
        }
    }
    // The sample's profile names its own hero: every feature reads the character's.
    auto& a = state->GetAllocator();
    rapidjson::Value& profile = (*state)[0];
    if (!profile.IsArray()) profile.SetArray();
    while (profile.Size() < kProfileSize) profile.PushBack(rapidjson::Value("", a), a);
    profile[0].SetInt(playerId);
    profile[1].SetString(character->name.c_str(), static_cast<rapidjson::SizeType>(character->name.size()), a);
    profile[2].SetInt(character->portrait);
    profile[3].SetInt(character->sex);
    // Taken before the move empties `state`. The map holds a pointer to the document, so its
    // address stays the same when other players are added.
    rapidjson::Document* made = state.get();
    m_states[playerId] = std::move(state);
    return made;
}

// Writes one file per player in the same way as save(): first a temporary file, then a rename over
// the old one. The caller holds the mutex, so two writes cannot share the temporary file.
void World::saveState(int playerId, const rapidjson::Document& state) const {
    if (m_playersDir.empty()) return;
    std::error_code error;
    fs::create_directories(m_playersDir, error);
    const std::string path = (fs::path(m_playersDir) / (std::to_string(playerId) + ".json")).string();
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << jsonText(state, false) << '\n';
        if (!out) {
            engine::log("standin world: cannot write the state of player %d", playerId);
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error)
        engine::log("standin world: cannot replace the state of player %d: %s", playerId, error.message().c_str());
}

// Runs `change` with the mutex held, so the callback must not call a method of this class that
// locks. True means that the change is in memory; a failed write is only logged.
bool World::changeState(int playerId, const std::function<bool(rapidjson::Document& state)>& change) {
    std::lock_guard<std::mutex> lock(m_mutex);
    rapidjson::Document* state = stateOf(playerId);
    if (!state) return false;
    // The callback works on a copy, so when it returns false after changing some parts, the kept
    // state is untouched.
    rapidjson::Document copy;
    copy.CopyFrom(*state, copy.GetAllocator());
    if (!change(copy)) return false;
    // Swaps the contents and leaves the document at its address in the map; the old contents go
    // away with `copy`.
    state->Swap(copy);
    saveState(playerId, *state);
    return true;
}

// Passes the kept state itself, not a copy, while the mutex is held: `read` must not keep the
// reference or call a locking method. False means that `read` was not called.
bool World::readState(int playerId, const std::function<void(const rapidjson::Document& state)>& read) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const rapidjson::Document* state = stateOf(playerId);
    if (!state) return false;
    read(*state);
    return true;
}

}  // namespace standin
