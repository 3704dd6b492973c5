#pragma once

#include <string>

/// The chat channels. Channel 1 ("all") is fed by the lines of every public channel; the world
/// list also takes its own lines. Private lines live in the private store.
class ChatChannelType {
public:
    ChatChannelType() = delete;

    static constexpr int WORLD = 0;
    static constexpr int ALL = 1;
    static constexpr int GUILD = 2;
    static constexpr int PRIVATE = 3;
    static constexpr int NOTICE = 4;
    static constexpr int SYSTEM = 5;

    /// 0xRRGGBB of a channel's lines; 0 for a channel that does not exist.
    [[nodiscard]] static int getChannelTextColor(int channel);
    /// The stem of the channel's tab label image (+ "0" or "1"); "" for a channel that does
    /// not exist.
    [[nodiscard]] static std::string getTabLabelStem(int channel);
};
