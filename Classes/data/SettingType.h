#pragma once

#include <array>

namespace engine {
class Array;
}

/// Codes of the player's settings and their display names.
class SettingType {
public:
    static constexpr int YINYUE = 1;             // music
    static constexpr int YINXIAO = 2;            // sound effects
    static constexpr int ZIDINGYI_TOUXIANG = 3;  // custom portrait
    static constexpr int DONGHUA_BOFANG = 4;     // animation playback

    /// Rebuilds SETTING_NAME from the text table (call once the table is loaded).
    static void init();
    /// The four display names (boxed strings) in code order; null before init().
    [[nodiscard]] static engine::Array* SETTING_NAME();

private:
    static engine::Array* s_settingNames;
};

/// Which settings and tabs the panels show.
class UiSetting {
public:
    /// The settings shown in the settings panel.
    static constexpr std::array<int, 2> SETTING_LIST{SettingType::YINYUE, SettingType::YINXIAO};
    static constexpr std::array<int, 2> QUEST_TABBTNS{0, 1};
    static constexpr std::array<int, 2> CHUANGGUAN_TABBTNS{1, 2};
    static constexpr std::array<int, 4> SHOP_TABBTNS{0, 1, 2, 3};
    /// Card kinds: hero, weapon, armour, horse, book.
    static constexpr std::array<int, 5> INVENTORY_TABBTNS{5, 6, 7, 8, 9};
};
