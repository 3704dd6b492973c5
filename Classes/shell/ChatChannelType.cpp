/*
 * Looks up a channel's tab image stem and text colour in one fixed table, behind a shared bounds
 * check.
 */
#include "shell/ChatChannelType.h"

#include <array>

namespace {

struct ChannelLook {
    const char* tabStem;
    int textColor;
};

// The row index is the channel number, so the order must follow the constants in ChatChannelType:
// row 2 is GUILD, row 5 SYSTEM.
constexpr std::array<ChannelLook, 6> kChannels{{
    {"label_tab_shijie_", 0xFFFFFF},
    {"label_tab_suoyou_", 0xFFFFFF},
    {"label_tab_banghui_", 0xFFFFFF},
    {"label_tab_siliao_", 0xFFFFFF},
    {"label_tab_notice_", 0x00FF00},
    {"label_tab_xitong_", 0x00FF00},
}};

const ChannelLook* look(int channel) {
    if (channel < 0 || channel >= static_cast<int>(kChannels.size())) return nullptr;
    return &kChannels[static_cast<std::size_t>(channel)];
}

}  // namespace

int ChatChannelType::getChannelTextColor(int channel) {
    const ChannelLook* found = look(channel);
    return found ? found->textColor : 0;
}

std::string ChatChannelType::getTabLabelStem(int channel) {
    const ChannelLook* found = look(channel);
    return found ? found->tabStem : "";
}
