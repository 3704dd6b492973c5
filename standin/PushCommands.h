#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class LoopbackServer;

/// The clients of one server that may be pushed to: logged in, each with its player and the
/// version its login carried (a push with another version would read as an update prompt).
/// Safe from any thread.
class PushClients {
public:
    /// Most clients kept; closed ones are dropped first when it is reached.
    static constexpr std::size_t kMaxClients = 256;

    /// `client` is logged in as `playerId`; closed clients are forgotten when the list is full.
    void add(const LoopbackServer& server, int client, int playerId, std::string version);
    /// Forgets `client`.
    void remove(int client);
    /// The other open clients logged in as `playerId`.
    [[nodiscard]] std::vector<int> othersOf(const LoopbackServer& server, int client, int playerId) const;
    /// Pushes [version, -1, command, data] to `client` when it is listed; false otherwise.
    bool push(LoopbackServer& server, int client, std::string_view command, std::string_view dataJson) const;
    /// Pushes to every open client listed; the number pushed to.
    int pushToAll(LoopbackServer& server, std::string_view command, std::string_view dataJson) const;

private:
    struct Entry {
        int playerId = 0;
        std::string version;
    };
    mutable std::mutex m_mutex;
    std::map<int, Entry> m_clients;
};

/// What the game server pushes of its own at a game login: "SS.LOG_S_R" [46] to the older
/// connections of the same player, and the welcome notices of "notices.json" after the reply.
class GamePushes {
public:
    static constexpr int kLoggedInElsewhere = 46;
    /// Most welcome notices read.
    static constexpr std::size_t kMaxNotices = 8;

    /// Reads "notices.json" (`welcome`: id, content, repeat, repeattime, active, type) from the
    /// world folder; without the file there is no welcome (logged). False for a file that is
    /// not sound.
    bool loadNotices(const std::string& worldDir);
    /// The push data of each welcome notice: [[id, content, repeat, repeattime, active, type]].
    [[nodiscard]] const std::vector<std::string>& welcome() const { return m_welcome; }

private:
    std::vector<std::string> m_welcome;
};

}  // namespace standin
