#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "standin/CommandServer.h"
#include "standin/World.h"

namespace standin {

/// The chat of the stand-in chat server: sample players, the conversations between them and
/// the GM history ("chat.json" of the world), and the lines sent at run time. Its commands run
/// in the chat server's table with its state lock held; everything sent without a call id is
/// answered by pushes, as the real chat server does.
class ChatRoom {
public:
    struct ChatPlayer {
        int id = 0;
        std::string name;
        int style = 0;
        int level = 1;
        int portrait = 0;
        int vip = 0;
        std::string custom;  // an uploaded portrait's address, or ""
    };
    struct Message {
        int from = 0;
        int to = 0;
        std::string text;
        int time = 0;
    };
    struct GmRecord {
        std::string text;
        int number = 0;
    };
    /// A world line or an invitation ("kind" 0 an apprentice request, 2 a team-tower one with
    /// "extra" "layer-team") the chat shows to every player at chat login.
    struct RecentLine {
        int from = 0;
        std::string text;
        int kind = -1;  // -1: a plain line
        std::string extra;
    };

    /// Most messages kept per conversation, and most conversations.
    static constexpr std::size_t kMaxMessages = 200;
    static constexpr std::size_t kMaxConversations = 1000;
    /// Bytes of one message (as the client limits it).
    static constexpr std::size_t kMaxTextBytes = 60;
    /// How long after a chat login its notice and recent lines follow (the client listens for
    /// lines once it has taken the login's answer).
    static constexpr std::chrono::milliseconds kGreetDelay{300};
    /// Most lines the sample players say by themselves in one run.
    static constexpr int kMaxChatter = 40;
    /// How often the server's timer looks for work.
    static constexpr std::chrono::milliseconds kTickInterval{100};

    explicit ChatRoom(World& world) : m_world(world) {}

    /// Reads "chat.json" from `worldDir`; a missing file leaves the room empty (logged). Call
    /// before the server starts.
    void load(const std::string& worldDir);
    /// Puts the chat commands into `server`'s table.
    void addCommandsTo(CommandServer& server);
    /// The chat login of `client` as `playerId` was accepted (pushes go with `version`); its
    /// notice and the recent lines follow shortly.
    void login(int client, int playerId, const std::string& version);
    /// The server's timer: greets new chat logins and lets a sample player speak now and then.
    void onTimer();
    /// Seconds between the sample players' own lines (0: they keep quiet).
    [[nodiscard]] int chatterSeconds() const { return m_chatterSeconds; }
    void setChatterSeconds(int seconds) { m_chatterSeconds = seconds; }

    [[nodiscard]] const std::vector<GmRecord>& gmHistory() const { return m_gm; }

private:
    using Call = CommandServer::Call;

    std::string latestChatList(const Call& call);
    std::string targetChatList(const Call& call);
    std::string worldChat(const Call& call);
    std::string guildChat(const Call& call);
    std::string privateChat(const Call& call);
    std::string gmChat(const Call& call);
    std::string readGmChat(const Call& call);
    std::string sendInvite(const Call& call);
    std::string deleteChatList(const Call& call);
    std::string searchRecords(const Call& call);

    /// The logged-in player of `client`, or 0.
    [[nodiscard]] int playerOf(int client) const;
    /// [id, name, style, level, portrait, custom portrait, VIP] of a sample player or a
    /// character of the world; "" for nobody.
    [[nodiscard]] std::string playerJson(int id) const;
    [[nodiscard]] std::string messageJson(const Message& message) const;
    [[nodiscard]] const ChatPlayer* samplePlayer(int id) const;
    /// The conversation between two players (made when `make`), or null.
    std::vector<Message>* conversation(int a, int b, bool make);
    void push(int client, const char* command, const std::string& data);
    /// Pushes to every client logged in to the chat.
    void pushToAll(const char* command, const std::string& data);
    void greet(int client);
    [[nodiscard]] std::string recentLineJson(const RecentLine& line, int time) const;

    World& m_world;
    CommandServer* m_server = nullptr;
    std::vector<ChatPlayer> m_players;
    std::map<std::pair<int, int>, std::vector<Message>> m_conversations;  // keyed (smaller, larger)
    std::vector<GmRecord> m_gm;
    struct Login {
        int player = 0;
        std::string version;
        std::chrono::steady_clock::time_point greetAt;
        bool greeted = false;
    };
    std::map<int, Login> m_logins;  // client -> login
    GmRecord m_notice;              // the notice at chat login ("" text: none)
    std::vector<RecentLine> m_recent;
    std::vector<RecentLine> m_chatter;
    std::vector<std::string> m_answers;
    std::size_t m_nextChatter = 0;
    std::size_t m_nextAnswer = 0;
    int m_chatterSaid = 0;
    int m_chatterSeconds = 0;
    std::chrono::steady_clock::time_point m_nextChatterAt{};
};

}  // namespace standin
