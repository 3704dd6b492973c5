#pragma once

#include <array>

/// Limits and layout figures of the chat.
class ChatDefine {
public:
    ChatDefine() = delete;

    /// Records kept per channel list.
    static constexpr int max_num = 50;
    /// Bytes of one message.
    static constexpr int max_strlen = 60;
    /// Player level needed for public chat.
    static constexpr int worldchat_level = 1;
    /// Rows the chat screen builds.
    static constexpr int MAX_SHOWRECORDNUM = 30;
    static constexpr int NORMAL_CHATLIST_HEIGHT = 730;
    static constexpr int PRIVATE_CHATLIST_HEIGHT = 735;
    static constexpr float MIN_TEXTPIXWIDTH = 300.0f;
    static constexpr float MAX_TEXTPIXWIDTH = 490.0f;
    static constexpr int max_singlerow_textsize = 42;
    /// 0xRRGGBB of player names by the player's style flag; GM and system names use the second.
    static constexpr std::array<int, 2> NAME_COLOR{0xCF4515, 0x2D93A2};
    static constexpr int System_UserVIP = 1;
    static constexpr int System_PvpVictory = 0;
    /// The channels of the chat screen's tabs, in order (the guild channel has none).
    static constexpr std::array<int, 5> CHAT_TABBTNS{0, 1, 3, 4, 5};
};
