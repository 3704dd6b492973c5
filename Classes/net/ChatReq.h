#pragma once

#include <ctime>
#include <string>

using CommandName = const char*;

/// The chat requests ("CT") and the chat-send operations, which share one throttle: lines in
/// the world, all and system channels and invitations go out at most once per 3 seconds (two
/// sends need at least 4 whole seconds between them). Everything goes out on the chat
/// connection without a callback: no call id, no mask.
class ChatReq {
public:
    ChatReq() = delete;

    static constexpr CommandName MOD = "CT";
    static constexpr CommandName WORLD_CHAT = "CT.WC";
    static constexpr CommandName GUILD_CHAT = "CT.GC";
    static constexpr CommandName PRIVATE_CHAT = "CT.PC";
    /// Declared only: the client sends no keep-alive of its own.
    static constexpr CommandName CHAT_KEEPALIVE = "CT.CHAT_KEEPALIVE";
    static constexpr CommandName CHAT_LOGIN = "CT.LOGIN";
    static constexpr CommandName PRIRECORDS_SOUSUO = "CT.PRSS";
    static constexpr CommandName GET_LATESTCHATLIST = "CT.GLCL";
    static constexpr CommandName GET_TARGETCHATLIST = "CT.GTCL";
    static constexpr CommandName DEL_PRICHATLIST = "CT.DPCL";
    static constexpr CommandName SEND_INVITE = "CT.SI";
    static constexpr CommandName GM_CHAT = "CT.GMC";
    static constexpr CommandName READ_GMCHAT = "CT.RGMC";

    /// Seconds that must pass after a throttled send (strictly more than this).
    static constexpr int CHAT_INTERVAL = 3;
    /// The level below which world lines are refused.
    static constexpr int WORLD_CHAT_LEVEL = 1;
    /// Chat error codes shown when a send is refused.
    static constexpr int ERROR_TOO_FAST = 1;
    static constexpr int ERROR_LEVEL_TOO_LOW = 10;

    /// True when a line in `channel` may go out now; a throttled channel (0, 1, 5) that may
    /// go also records now as its last send. Other channels are always allowed.
    static bool checkChatTime(int channel);
    /// As above with the current time given, in whole seconds since the epoch.
    static bool checkChatTime(int channel, std::time_t now);

    /// A line in a public channel: nothing for an empty text; a floating refusal when the
    /// player's level is too low or the throttle refuses; otherwise "CT.WC" [channel, text].
    static void worldChat(int channel, const std::string& text);
    /// A message to the game masters ("CT.GMC" [5, text]), throttled like channel 5.
    static void gmChat(const std::string& text);
    /// An invitation line in channel 0 ("CT.SI" [0, kind, value]), then the floating notice
    /// "tqd_65"; a throttled one sends nothing and shows only the refusal.
    static void sendInviteMsg(int kind, const std::string& text);
    static void sendInviteMsg(int kind, int number);

    /// The time of the last throttled send (0 at start).
    [[nodiscard]] static std::time_t lastChatTime() { return _lastWorldChatTime; }
    static void setLastChatTime(std::time_t when) { _lastWorldChatTime = when; }

private:
    static inline std::time_t _lastWorldChatTime = 0;
};
