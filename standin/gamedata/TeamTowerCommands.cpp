// The game server's side of the team tower: the halls of the team layers with their teams, who
// is in which hall, creating, joining, kicking, leaving and disbanding with pushes to the others
// in the hall, the team fight and the six-cell reward pick. The halls live in memory per
// server; the daily entries are the player's, in the tower element of the state. The sample
// ("team_towers.json") gives the halls' sample teams, the stand-in players (the last ones join
// a new team a few seconds after it is made, so that one person can start), each layer's
// strength and the reward pool. Only the leader kicks, disbands and starts.
#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "standin/GameState.h"
#include "standin/ReplyArray.h"
#include "standin/WorldFiles.h"
#include "standin/gamedata/Tables.h"

namespace standin::gamedata {
namespace {
using Call = CommandServer::Call;
using Code = GameRetCode;
using Clock = std::chrono::steady_clock;
using rapidjson::SizeType;
using rapidjson::Value;
using world_files::jsonOf;
namespace gs = game_state;
using gs::intIn;

// Passed to the sample loader as its size limit, 1,048,576 bytes.
constexpr std::size_t kMaxSampleBytes = 1 << 20;
constexpr SizeType kTowerState = 45;  // [[tower records], [resets used, team entries used], ...]
// Index inside one tower record; the value there is compared with 1 to decide whether the tower
// counts as passed.
constexpr SizeType kPassedOnce = 6;
// This and the next three are indexes into a formation slot, the array that is also stored whole
// as a member's unit.
constexpr SizeType kSlotPosition = 1;
constexpr SizeType kSlotFormation = 2;
constexpr SizeType kSlotHero = 3;
constexpr SizeType kSlotAttackUpper = 10;
constexpr int kMaxMembers = 3;
constexpr int kCells = 6;
// Sample teams must have ids from 1 to 100 and teams made by players count up from 101, so an id
// names one team across all halls. The joins and fights maps rely on that, as they are keyed by
// team id alone.
constexpr int kFirstOwnTeamId = 101;
// Checked in create only. The sample teams already in the hall count towards it.
constexpr int kMaxTeamsPerHall = 200;
constexpr int kWin = 1;
// Joins and pick deadlines are only looked at on a tick, so they take effect at the first tick
// after their time, not at the exact moment.
constexpr auto kTick = std::chrono::milliseconds(250);
// The client's "zuduiTeamnumChangeNotify" kinds are made from these pushes.
constexpr const char* kCreated = "CGO.ZD_TEAMCHUANGJIAN_N";
constexpr const char* kGone = "CGO.ZD_TEAMJIANSHAO_N";
constexpr const char* kMemberChange = "CGO.ZD_MEMCHANGE_N";
constexpr const char* kKicked = "CGO.ZD_TIREN_N";
constexpr const char* kDisbanded = "CGO.ZD_JIESAN_N";
constexpr const char* kStarted = "CGO.ZD_KAISHI_N";
constexpr const char* kEntriesUsed = "CGO.ZD_COSTNUM_N";
constexpr const char* kRewards = "CGO.ZD_GIVEREWARD_N";

// One seat of a team, copied from the player's state or the sample when the seat is taken. Later
// changes to the player's formation do not reach it, so the fight uses the attack the hero had on
// joining.
struct Member {
    int playerId = 0;
    std::string name;
    std::string unit;  // the formation slot of the hero the member brings, as JSON
    int attack = 0;    // its upper attack
    // True for sample players. They have no state to read or change, so start and settle pass over
    // them when spending entries and paying rewards.
    bool standIn = false;
};

// Built with braces as id, layer, members, so the order of the fields matters.
struct Team {
    int id = 0;
    int layer = 0;
    std::vector<Member> members;  // the leader first
    // Leadership is nothing but the first place in members, so new members must be appended and
    // the first one must not be erased while the team lives on. An empty team gives 0, the value
    // the handlers treat as no player.
    [[nodiscard]] int leader() const { return members.empty() ? 0 : members.front().playerId; }
    [[nodiscard]] bool holds(int playerId) const {
        return std::any_of(members.begin(), members.end(), [&](const Member& m) { return m.playerId == playerId; });
    }
};

// What a layer asks for: the tower that must be passed before its hall opens to a player, and the
// summed attack that wins its fight.
struct LayerRule {
    int unlockTower = 0;
    int power = 0;
};

struct Sample {
    bool open = false;
    int entries = 3;
    // Extra entries by VIP level: the position in the list is the level.
    std::vector<int> vipEntries;
    int joinSeconds = 3;
    int pickSeconds = 20;
    std::map<int, LayerRule> layers;
    // Layer to the teams a new hub starts with. They are copied into the hub, so play never alters
    // the sample.
    std::map<int, std::vector<Team>> startTeams;
    std::map<int, Member> players;
    // Player ids in order of preference; tick takes the first one that is not in a team yet.
    std::vector<int> joiners;
    std::vector<std::string> rewards;  // reward records as JSON
    // Type and amount of the reward at the same index in rewards. Both lists must grow together,
    // because a fight keeps one index for the two.
    std::vector<std::array<int, 2>> rewardValues;
};

/// A team fight won, its picks being gathered.
struct Fight {
    // Filled with braces in start, in the order of these fields.
    int layer = 0;
    std::vector<Member> members;
    // A member without an entry here has not picked. The fight is settled once there are as many
    // picks as members, or at the deadline.
    std::map<int, int> picks;   // player id -> cell
    // Always kCells long when start creates it, so a cell from 0 to 5 can index it directly.
    std::vector<int> rewardOf;  // cell -> index in the pool
    Clock::time_point deadline;
};

// All the changing data of one server's team tower. Nothing here is written to disk by this code,
// so teams and open picks end with the process, while spent entries and rewards go into the
// players' states.
struct Hub {
    std::uint16_t port = 0;
    bool ticking = false;
    std::map<int, std::vector<Team>> halls;  // layer -> teams in the order they came
    struct Seat {
        int layer = 0;
        int playerId = 0;
    };
    // A client has one seat at most, and looking at another hall replaces it. The seat decides who
    // gets hall pushes and is what create and join demand.
    std::map<int, Seat> inHall;              // client -> the hall it looks at
    std::map<int, Clock::time_point> joins;  // team id -> when a stand-in player joins it
    // Entries outlive their team: start erases the team and files the fight under the same id.
    std::map<int, Fight> fights;             // team id -> fight
    int nextTeamId = kFirstOwnTeamId;
};

std::mutex g_hubsMutex;
// A map keeps its elements in place when others are added, which is why hubOf and tick can go on
// using a hub by reference after the lookup.
std::map<const GameDataServer*, Hub> g_hubs;

// Gives a number from 0 to n - 1. The early return keeps an n of 0 from making the range 0 to -1,
// which the distribution does not allow. It then returns 0 as well, so a caller using the result
// as an index must make sure the list is not empty.
int randomBelow(int n) {
    static std::mutex mutex;
    static std::mt19937 engine{std::random_device{}()};
    if (n <= 1) return 0;
    std::lock_guard lock(mutex);
    return std::uniform_int_distribution<int>(0, n - 1)(engine);
}

// Reads one sample player. Without a unit array, unit stays empty and attack 0, and loadSample
// drops such a row.
Member memberOf(const Value& row) {
    Member m;
    m.playerId = world_files::intOf(row, "id", 0);
    if (auto it = row.FindMember("name"); it != row.MemberEnd() && it->value.IsString()) m.name = it->value.GetString();
    if (auto it = row.FindMember("unit"); it != row.MemberEnd() && it->value.IsArray()) {
        m.unit = jsonOf(it->value);
        m.attack = intIn(it->value, kSlotAttackUpper);
    }
    m.standIn = true;
    return m;
}

// Turns the sample file into a Sample, skipping entries that do not fit instead of failing. If the
// file does not give an object, the defaults stay: the tower is closed and there are no layers, so
// getTeamList refuses everyone.
Sample loadSample(const std::string& worldDir) {
    Sample s;
    const rapidjson::Document& doc = world_files::sampleObject(worldDir, "team_towers.json", kMaxSampleBytes);
    if (!doc.IsObject()) {
        engine::log("standin team towers: no sound team_towers.json in the world folder");
        return s;
    }
    s.open = world_files::intOf(doc, "open", 0) == 1;
    s.entries = world_files::intOf(doc, "entries", 3);
    s.joinSeconds = std::clamp(world_files::intOf(doc, "joinSeconds", 3), 0, 60);
    s.pickSeconds = std::clamp(world_files::intOf(doc, "pickSeconds", 20), 1, 120);
    // Reads a list of integers; a missing key gives an empty list. Values of other kinds are
    // dropped and the rest close up, so in vipEntries one of them would move the later levels down
    // by one.
    auto ints = [&doc](const char* key) {
        std::vector<int> out;
        if (auto it = doc.FindMember(key); it != doc.MemberEnd() && it->value.IsArray())
            for (const Value& v : it->value.GetArray())
                if (v.IsInt()) out.push_back(v.GetInt());
        return out;
    };
    s.vipEntries = ints("vipEntries");
    s.joiners = ints("joiners");
    // Players must be read before layers, since the teams below copy their members out of
    // s.players.
    if (auto it = doc.FindMember("players"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& row : it->value.GetArray())
            if (row.IsObject()) {
                Member m = memberOf(row);
                // Id 0 means no player elsewhere, and an empty unit could not be put into the
                // team's JSON. Of two rows with the same id the later one stays.
                if (m.playerId > 0 && !m.unit.empty()) s.players[m.playerId] = m;
            }
    if (auto it = doc.FindMember("layers"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& row : it->value.GetArray()) {
            if (!row.IsObject()) continue;
            const int id = world_files::intOf(row, "id", 0);
            s.layers[id] = {world_files::intOf(row, "unlocktowerid", 0), world_files::intOf(row, "power", 0)};
            auto teams = row.FindMember("teams");
            if (teams == row.MemberEnd() || !teams->value.IsArray()) continue;
            for (const Value& t : teams->value.GetArray()) {
                Team team{world_files::intOf(t, "id", 0), id, {}};
                if (auto ms = t.FindMember("members"); ms != t.MemberEnd() && ms->value.IsArray())
                    for (const Value& pid : ms->value.GetArray())
                        if (pid.IsInt() && s.players.contains(pid.GetInt()) && team.members.size() < kMaxMembers)
                            team.members.push_back(s.players[pid.GetInt()]);
                // Checked after unknown players have been left out, so a team whose members are
                // all unknown disappears. The id range keeps clear of the ids create hands out.
                if (team.id > 0 && team.id < kFirstOwnTeamId && !team.members.empty()) s.startTeams[id].push_back(team);
            }
        }
    if (auto it = doc.FindMember("rewards"); it != doc.MemberEnd() && it->value.IsArray())
        for (const Value& r : it->value.GetArray())
            if (r.IsArray() && r.Size() == 4 && gs::resourcePosition(intIn(r, 0))) {
                // The record is kept as text for the client and its first two values, type and
                // amount, for paying it out. The test above admits only types that have a resource
                // position in the state.
                s.rewards.push_back(jsonOf(r));
                s.rewardValues.push_back({intIn(r, 0), intIn(r, 1)});
            }
    if (s.rewards.empty()) engine::log("standin team towers: no reward the state can hold; the pick gives nothing");
    return s;
}

// Loads the sample once per world folder and keeps it as long as the process runs, so edits to the
// file show only after a restart. The returned reference stays valid because entries are never
// removed.
const Sample& sample(GameDataServer& server) {
    static std::mutex mutex;
    static std::map<std::string, Sample> samples;
    std::lock_guard lock(mutex);
    auto it = samples.find(server.world().worldDir());
    if (it == samples.end())
        it = samples.emplace(server.world().worldDir(), loadSample(server.world().worldDir())).first;
    return it->second;
}

// Declared early because the timer that hubOf sets calls it, while tick itself needs the helpers
// further down.
void tick(GameDataServer& server);

/// The server's halls (made from the sample when the server is new), its timer started.
Hub& hubOf(GameDataServer& server) {
    // The lock is held while sample takes its own, so the order is hubs first, then samples.
    // Loading a sample must therefore not call hubOf.
    std::lock_guard lock(g_hubsMutex);
    Hub& hub = g_hubs[&server];
    // A hub just made by the map has port 0, so this same test also fills a brand-new hub with the
    // sample teams.
    if (hub.port != server.port()) {  // another server at the same address: start afresh
        hub = Hub{};
        hub.port = server.port();
        hub.halls = sample(server).startTeams;
    }
    // Set before the timer is made, so repeated calls for the same hub do not start a second one.
    if (!hub.ticking) {
        hub.ticking = true;
        server.setTimer(kTick, [&server] { tick(server); });
    }
    return hub;
}

// Gives id, layer, leader id, two zeros and the member list, each member being id, name and unit.
// The unit is already JSON and goes in as it is; adding it as a string would quote it.
std::string teamJson(const Team& team) {
    ReplyArray members;
    for (const Member& m : team.members) members.add(ReplyArray().add(m.playerId).add(m.name).addJson(m.unit));
    return ReplyArray().add(team.id).add(team.layer).add(team.leader()).add(0).add(0).add(members).text();
}

// Replies and hall pushes share this form, the success code followed by the team, so the caller
// and the onlookers get the same data.
std::string withCode(const std::string& json) { return ReplyArray().add(Code::SUCCESS).addJson(json).text(); }

// Sends to each client that othersOf finds for the player; if it finds none, the push is simply
// not sent and nothing is kept for later.
void pushToPlayer(GameDataServer& server, int playerId, const char* command, const std::string& data) {
    for (int client : server.pushClients().othersOf(server.loopback(), -1, playerId))
        server.pushClients().push(server.loopback(), client, command, data);
}

/// Every client in the hall of `layer` but `except` and those of the players in `skip`.
void pushToHall(GameDataServer& server, Hub& hub, int layer, int except, const char* command, const std::string& data,
                const Team* skip = nullptr) {
    // The caller is normally left out because its reply carries the same news, and the skipped
    // team because its members get pushes of their own.
    for (const auto& [client, seat] : hub.inHall) {
        if (seat.layer != layer || client == except) continue;
        if (skip && skip->holds(seat.playerId)) continue;
        server.pushClients().push(server.loopback(), client, command, data);
    }
}

// The pointer leads into the hall's vector, so it must not be used after a team has been added to
// or erased from that hall.
Team* findTeam(Hub& hub, int layer, int teamId) {
    auto hall = hub.halls.find(layer);
    if (hall == hub.halls.end()) return nullptr;
    for (Team& t : hall->second)
        if (t.id == teamId) return &t;
    return nullptr;
}

// Looks through every layer, which is what limits a player to one team in the whole tower. Tick
// uses it for the joiners too, so a sample player seated in a starting team is not available.
Team* teamOfPlayer(Hub& hub, int playerId) {
    for (auto& [layer, teams] : hub.halls)
        for (Team& t : teams)
            if (t.holds(playerId)) return &t;
    return nullptr;
}

// Takes the planned join along with the team, so that tick has no entry left for a team that no
// longer exists.
void eraseTeam(Hub& hub, int layer, int teamId) {
    std::erase_if(hub.halls[layer], [teamId](const Team& t) { return t.id == teamId; });
    hub.joins.erase(teamId);
}

/// [used, allowed] of the team entries today; nullopt without the tower element (the tower
/// screen loads it first).
std::optional<std::array<int, 2>> entries(const rapidjson::Document& state, const Sample& data) {
    const Value* all = gs::arrayAt(state, kTowerState);
    if (!all || !all->IsArray() || all->Size() < 2 || !(*all)[1].IsArray()) return std::nullopt;
    const Value* vip = gs::arrayAt(state, gs::kVip);
    // Without a VIP record the level is 0, and a level outside the list adds nothing. With 3
    // entries and vipEntries of 0, 1, 2, level 2 allows 3 + 2 = 5, so a player with 4 used has one
    // left.
    const int level = vip ? intIn(*vip, 2) : 0;
    const int extra = level >= 0 && level < static_cast<int>(data.vipEntries.size())
                          ? data.vipEntries[static_cast<std::size_t>(level)]
                          : 0;
    return std::array<int, 2>{intIn((*all)[1], 1), data.entries + extra};
}

bool passedOnce(const rapidjson::Document& state, int tower) {
    const Value* all = gs::arrayAt(state, kTowerState);
    if (!all || !all->IsArray() || all->Size() < 1 || !(*all)[0].IsArray()) return false;
    // The first record with this tower's id decides; no record means not passed.
    for (const Value& r : (*all)[0].GetArray())
        if (r.IsArray() && intIn(r, 0) == tower) return intIn(r, kPassedOnce) == 1;
    return false;
}

/// The caller as a member bringing the hero at `position` of formation 1.
std::optional<Member> callerWithHero(GameDataServer& server, int playerId, int position) {
    std::optional<Member> out;
    // Stays empty if the state has no profile or formations, or if no slot of formation 1 at this
    // position holds a hero. Create and join refuse on that, so a member always brings a unit.
    server.world().readState(playerId, [&](const rapidjson::Document& state) {
        const Value* profile = gs::arrayAt(state, gs::kProfile);
        const Value* formations = gs::arrayAt(state, gs::kFormations);
        if (!profile || !formations || !formations->IsArray()) return;
        for (const Value& slot : formations->GetArray())
            if (slot.IsArray() && intIn(slot, kSlotFormation) == 1 && intIn(slot, kSlotPosition) == position &&
                intIn(slot, kSlotHero) > 0) {
                Member m;
                m.playerId = playerId;
                m.name = profile->Size() > 1 && (*profile)[1].IsString() ? (*profile)[1].GetString() : "";
                m.unit = jsonOf(slot);
                m.attack = intIn(slot, kSlotAttackUpper);
                out = m;
            }
    });
    // The character's own name, which the login reply puts into the profile it sends.
    if (auto found = server.world().playerById(playerId); out && found && found->second.character)
        out->name = found->second.character->name;
    return out;
}

// --- commands ----------------------------------------------------------------------------------

std::string getInfo(GameDataServer& server, const Call& call) {
    if (server.playerOf(call) == 0) return CommandServer::codeOnly(Code::FAILED);
    const Sample& data = sample(server);
    Hub& hub = hubOf(server);
    ReplyArray reply;
    reply.add(data.open ? 1 : 0);
    for (const auto& [layer, rule] : data.layers)
        reply.add(ReplyArray().add(layer).add(static_cast<int>(hub.halls[layer].size())));
    return reply.text();
}

// Looking at a hall is also how a client enters it. The caller needs an entry left and the layer's
// unlocking tower passed; create and join do not repeat these checks but ask for the seat recorded
// here.
std::string getTeamList(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const Sample& data = sample(server);
    if (playerId == 0 || !layer || !data.layers.contains(*layer) || !data.open)
        return CommandServer::codeOnly(Code::FAILED);
    bool allowed = false;
    server.world().readState(playerId, [&](const rapidjson::Document& state) {
        const auto used = entries(state, data);
        // The optional is tested first, as a state without the tower element has no counts to
        // compare.
        allowed = used && (*used)[0] < (*used)[1] && passedOnce(state, data.layers.at(*layer).unlockTower);
    });
    if (!allowed) return CommandServer::codeOnly(Code::FAILED);
    Hub& hub = hubOf(server);
    // Recorded before the reply is built, so the client gets the pushes for changes that follow
    // the list it receives.
    hub.inHall[call.client] = {*layer, playerId};
    ReplyArray teams;
    for (const Team& t : hub.halls[*layer]) teams.addJson(teamJson(t));
    return ReplyArray().add(Code::SUCCESS).add(*layer).add(teams).text();
}

std::string create(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> position = call.params.integer(1);
    Hub& hub = hubOf(server);
    auto here = hub.inHall.find(call.client);
    // The seat must be in the very layer named, so a client that has moved on to another hall
    // cannot create a team in the old one.
    if (playerId == 0 || !layer || !position || here == hub.inHall.end() || here->second.layer != *layer ||
        teamOfPlayer(hub, playerId) || hub.halls[*layer].size() >= kMaxTeamsPerHall)
        return CommandServer::codeOnly(Code::FAILED);
    // Comes before the id is taken, so a refused request uses up no team id.
    std::optional<Member> me = callerWithHero(server, playerId, *position);
    if (!me) return CommandServer::codeOnly(Code::FAILED);
    Team team{hub.nextTeamId++, *layer, {*me}};
    hub.halls[*layer].push_back(team);
    // One join is planned per team. With joinSeconds at 3 a lone leader has a second member after
    // about three seconds, which is the least that start accepts.
    hub.joins[team.id] = Clock::now() + std::chrono::seconds(sample(server).joinSeconds);
    const std::string json = teamJson(team);
    pushToHall(server, hub, *layer, call.client, kCreated, withCode(json));
    return withCode(json);
}

std::string join(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> teamId = call.params.integer(1);
    const std::optional<int> position = call.params.integer(2);
    Hub& hub = hubOf(server);
    auto here = hub.inHall.find(call.client);
    if (playerId == 0 || !layer || !teamId || !position || here == hub.inHall.end() || here->second.layer != *layer ||
        teamOfPlayer(hub, playerId))
        return CommandServer::codeOnly(Code::FAILED);
    Team* team = findTeam(hub, *layer, *teamId);
    // The team may have filled up or gone since the client got its list, so it is looked up
    // afresh.
    if (!team || team->members.size() >= kMaxMembers) return CommandServer::codeOnly(Code::FAILED);
    std::optional<Member> me = callerWithHero(server, playerId, *position);
    if (!me) return CommandServer::codeOnly(Code::FAILED);
    // Appending keeps the first member, and with it the leader, unchanged.
    team->members.push_back(*me);
    const std::string json = teamJson(*team);
    pushToHall(server, hub, *layer, call.client, kMemberChange, withCode(json));
    return withCode(json);
}

std::string kick(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> teamId = call.params.integer(1);
    const std::optional<int> member = call.params.integer(2);
    Hub& hub = hubOf(server);
    Team* team = layer && teamId ? findTeam(hub, *layer, *teamId) : nullptr;
    // The leader cannot kick itself: erasing the first member would silently pass the lead to the
    // next one.
    if (playerId == 0 || !team || !member || team->leader() != playerId || *member == playerId || !team->holds(*member))
        return CommandServer::codeOnly(Code::FAILED);
    std::erase_if(team->members, [&](const Member& m) { return m.playerId == *member; });
    const std::string json = teamJson(*team);
    // The kicked player is told by player id, since it may not be looking at the hall. The team
    // sent no longer contains it.
    pushToPlayer(server, *member, kKicked, withCode(json));
    pushToHall(server, hub, *layer, call.client, kMemberChange, withCode(json));
    return withCode(json);
}

std::string leave(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> teamId = call.params.integer(1);
    Hub& hub = hubOf(server);
    Team* team = layer && teamId ? findTeam(hub, *layer, *teamId) : nullptr;
    // The leader disbands; a leave must name the caller's own team.
    if (playerId == 0 || !team || !team->holds(playerId) || team->leader() == playerId)
        return CommandServer::codeOnly(Code::FAILED);
    // The leader has been refused above, so at least one member remains and the lead does not
    // move.
    std::erase_if(team->members, [&](const Member& m) { return m.playerId == playerId; });
    const std::string json = teamJson(*team);
    pushToHall(server, hub, *layer, call.client, kMemberChange, withCode(json));
    return withCode(json);
}

std::string disband(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> teamId = call.params.integer(1);
    Hub& hub = hubOf(server);
    Team* team = layer && teamId ? findTeam(hub, *layer, *teamId) : nullptr;
    if (playerId == 0 || !team || team->leader() != playerId) return CommandServer::codeOnly(Code::FAILED);
    // The copy is needed because eraseTeam destroys what team points to, and the members are still
    // to be notified.
    const Team gone = *team;
    eraseTeam(hub, *layer, *teamId);
    const std::string data = ReplyArray().add(Code::SUCCESS).add(*teamId).text();
    for (const Member& m : gone.members)
        if (!m.standIn && m.playerId != playerId) pushToPlayer(server, m.playerId, kDisbanded, data);
    // The team's own players are skipped here, as they have just been sent the disband push.
    pushToHall(server, hub, *layer, call.client, kGone, data, &gone);
    return data;
}

// Works in a fixed order: check everyone's entries, work out the result, remove the team, spend
// the entries and push, then open the reward pick if the fight was won. The checks all come before
// the first change, so a refusal leaves the team and every player's entries as they were.
std::string start(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> layer = call.params.integer(0);
    const std::optional<int> teamId = call.params.integer(1);
    const Sample& data = sample(server);
    Hub& hub = hubOf(server);
    Team* team = layer && teamId ? findTeam(hub, *layer, *teamId) : nullptr;
    if (playerId == 0 || !team || team->leader() != playerId || team->members.size() < 2)
        return CommandServer::codeOnly(Code::FAILED);
    // Every player of the team spends an entry; one without an entry left stops the start.
    for (const Member& m : team->members) {
        if (m.standIn) continue;
        bool left = false;
        server.world().readState(m.playerId, [&](const rapidjson::Document& state) {
            const auto used = entries(state, data);
            left = used && (*used)[0] < (*used)[1];
        });
        if (!left) return CommandServer::codeOnly(Code::FAILED);
    }
    // The fight is a plain comparison of sums and equality wins: attacks of 4000 and 2500 make
    // 6500, which beats a power of 6000 and would also win against exactly 6500.
    int strength = 0;
    for (const Member& m : team->members) strength += m.attack;
    const int result = strength >= data.layers.at(*layer).power ? kWin : 0;
    // Copied before the erase, which leaves team pointing at nothing usable. Both the pushes and
    // the fight record need the members.
    const Team fought = *team;
    eraseTeam(hub, *layer, *teamId);
    const std::string reply = ReplyArray().add(Code::SUCCESS).add(result).add(*teamId).text();
    // Entries are spent whether the fight was won or lost.
    for (const Member& m : fought.members) {
        if (m.standIn) continue;
        int used = 0;
        server.world().changeState(m.playerId, [&](rapidjson::Document& state) {
            Value& all = gs::arrayAt(state, kTowerState);
            if (all.Size() < 2 || !all[1].IsArray() || all[1].Size() < 2 || !all[1][1].IsInt()) return false;
            used = all[1][1].GetInt() + 1;
            all[1][1].SetInt(used);
            return true;
        });
        pushToPlayer(server, m.playerId, kEntriesUsed, ReplyArray().add(used).text());
        // The starter gets the same text as its reply, so only the other players need the push.
        if (m.playerId != playerId) pushToPlayer(server, m.playerId, kStarted, reply);
    }
    pushToHall(server, hub, *layer, call.client, kGone, ReplyArray().add(Code::SUCCESS).add(*teamId).text(), &fought);
    // After a loss, or with an empty reward pool, no fight is recorded and a later pick for this
    // team is refused.
    if (result == kWin && !data.rewards.empty()) {
        Fight fight{*layer, fought.members, {}, {}, Clock::now() + std::chrono::seconds(data.pickSeconds)};
        // Each cell is drawn on its own, so the same reward can lie in several cells.
        for (int i = 0; i < kCells; ++i) fight.rewardOf.push_back(randomBelow(static_cast<int>(data.rewards.size())));
        for (const Member& m : fought.members)
            if (m.standIn) fight.picks[m.playerId] = randomBelow(kCells);
        hub.fights[*teamId] = fight;
    }
    return reply;
}

/// Hands every member of a fight the reward of its cell (a random one for who did not pick).
void settle(GameDataServer& server, Fight& fight) {
    const Sample& data = sample(server);
    // Must come before the lists below are built, since they read a cell for every member.
    for (const Member& m : fight.members)
        if (!fight.picks.contains(m.playerId)) fight.picks[m.playerId] = randomBelow(kCells);
    ReplyArray rewards;
    for (int pool : fight.rewardOf) rewards.addJson(data.rewards[static_cast<std::size_t>(pool)]);
    ReplyArray takers;
    // Two members may have the same cell; each is then paid its reward in full.
    for (const Member& m : fight.members) takers.add(ReplyArray().add(fight.picks[m.playerId]).add(m.name));
    for (const Member& m : fight.members) {
        if (m.standIn) continue;
        // Goes from member to cell to pool index to value. With cell 2 picked and rewardOf[2]
        // being 7, the player gets rewardValues[7].
        const std::array<int, 2>& value = data.rewardValues[static_cast<std::size_t>(
            fight.rewardOf[static_cast<std::size_t>(fight.picks[m.playerId])])];
        const int type = value[0];
        const int amount = value[1];
        std::string change;
        server.world().changeState(m.playerId, [&](rapidjson::Document& state) {
            const int value = gs::resource(state, type) + amount;
            // Returning false marks the change as not made. The text then stays empty, and the
            // push below reports an amount of 0 for this type, still with all cells and takers.
            if (!gs::setResource(state, type, value)) return false;
            change = ReplyArray().add(type).add(amount).add(value).add(0).text();
            return true;
        });
        if (change.empty()) change = ReplyArray().add(type).add(0).add(0).add(0).text();
        pushToPlayer(server, m.playerId, kRewards, ReplyArray().addJson(change).add(rewards).add(takers).text());
    }
}

// The team id is parameter 1 and the cell parameter 2, from 0 to 5. Only members of the fight may
// pick, and only once; a second try fails and the first cell stands.
std::string pick(GameDataServer& server, const Call& call) {
    const int playerId = server.playerOf(call);
    const std::optional<int> teamId = call.params.integer(1);
    const std::optional<int> cell = call.params.integer(2);
    Hub& hub = hubOf(server);
    auto fight = teamId ? hub.fights.find(*teamId) : hub.fights.end();
    if (playerId == 0 || fight == hub.fights.end() || !cell || *cell < 0 || *cell >= kCells ||
        std::none_of(fight->second.members.begin(), fight->second.members.end(),
                     [&](const Member& m) { return m.playerId == playerId; }) ||
        fight->second.picks.contains(playerId))
        return CommandServer::codeOnly(Code::FAILED);
    fight->second.picks[playerId] = *cell;
    // The reply carries only a code. What the cells held comes in the reward push from settle,
    // once all have picked or time is up.
    if (fight->second.picks.size() == fight->second.members.size()) {
        settle(server, fight->second);
        hub.fights.erase(fight);
    }
    return CommandServer::codeOnly(Code::SUCCESS);
}

// Gives up the seat only; a team the player is in stays. Succeeds for a client without a seat too.
std::string leaveHall(GameDataServer& server, const Call& call) {
    hubOf(server).inHall.erase(call.client);
    return CommandServer::codeOnly(Code::SUCCESS);
}

void tick(GameDataServer& server) {
    Hub* hub = nullptr;
    {
        std::lock_guard lock(g_hubsMutex);
        auto it = g_hubs.find(&server);
        if (it == g_hubs.end()) return;
        hub = &it->second;
    }
    const Sample& data = sample(server);
    const auto now = Clock::now();
    // Done first, so the pushes below do not go to clients that have closed.
    std::erase_if(hub->inHall, [&](const auto& entry) { return !server.loopback().isClientOpen(entry.first); });
    for (auto it = hub->joins.begin(); it != hub->joins.end();) {
        if (it->second > now) {
            ++it;
            continue;
        }
        // The id is saved because erasing the entry ends the use of the iterator. The entry goes
        // even if the team is full or no joiner is free, so a join is tried just once.
        const int teamId = it->first;
        it = hub->joins.erase(it);
        for (auto& [layer, teams] : hub->halls)
            for (Team& team : teams) {
                // The plan holds only the team id, so all halls are searched. The size is tested
                // again because players may have filled the team during the wait.
                if (team.id != teamId || team.members.size() >= kMaxMembers) continue;
                for (int joiner : data.joiners)
                    if (!teamOfPlayer(*hub, joiner) && data.players.contains(joiner)) {
                        team.members.push_back(data.players.at(joiner));
                        const std::string json = withCode(teamJson(team));
                        for (const auto& [client, seat] : hub->inHall)
                            if (seat.layer == layer)
                                server.pushClients().push(server.loopback(), client, kMemberChange, json);
                        break;
                    }
            }
    }
    for (auto it = hub->fights.begin(); it != hub->fights.end();) {
        if (it->second.deadline > now) {
            ++it;
            continue;
        }
        // Members who have not picked are given a random cell there, so an idle player cannot hold
        // up the others beyond the deadline.
        settle(server, it->second);
        it = hub->fights.erase(it);
    }
}

// Links each request name to its handler. The handlers share one signature, and the array lasts as
// long as the program, so the span returned below stays valid.
constexpr GameDataCommand kCommands[] = {
    {"CGO.ZD_GETINFO", &getInfo},   {"CGO.ZD_GETTEAMLIST", &getTeamList},
    {"CGO.ZD_CHUANGJIAN", &create}, {"CGO.ZD_JIARU", &join},
    {"CGO.ZD_TIREN", &kick},        {"CGO.ZD_LIKAI", &leave},
    {"CGO.ZD_JIESAN", &disband},    {"CGO.ZD_KAISHI", &start},
    {"CGO.ZD_XUANZE", &pick},       {"CGO.ZD_LEAVEHALL", &leaveHall},
};
}  // namespace

std::span<const GameDataCommand> teamTowerCommands() { return kCommands; }

}  // namespace standin::gamedata
