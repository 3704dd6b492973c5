#pragma once

#include <array>
#include <string>

namespace engine {
class Array;
}

/// Rules that depend on the player's level: which home-town buildings are open and how many
/// formation and disciple slots the player has. The level is the hero record's (0 while no
/// player is logged in).
class GameConfigManager {
public:
    GameConfigManager() = delete;

    /// The level from which the defence formation is available.
    static constexpr int unlockDefFormationLv = 20;
    static constexpr int PER_LevelInterval_AddExp = 3;

    struct GridRow {
        int level;
        int slots;
    };
    /// [level, formation slots] from which each slot count applies.
    // clang-format off
    static constexpr std::array<GridRow, 19> formationGridsUnlockInfo{{
        {1, 2}, {5, 3}, {10, 4}, {15, 5}, {25, 6}, {40, 7}, {50, 8}, {70, 9}, {90, 10}, {110, 11},
        {130, 12}, {150, 13}, {170, 14}, {190, 15}, {250, 16}, {300, 17}, {350, 18}, {400, 19}, {450, 20},
    }};
    // clang-format on
    /// Levels at which disciple slots open.
    static constexpr std::array<int, 6> tudiGrids{69, 99, 199, 299, 399, 499};

    /// The unlock level of a building; 0 (always open) for a name outside the table.
    [[nodiscard]] static int buildingUnlockData(const std::string& name);
    /// True when the player's level reaches the building's unlock level; otherwise shows the
    /// unlock level followed by text "tqd_78" as a floating message for 1.5 s and gives false.
    static bool checkLevelUnlock(const std::string& name);
    /// [[level, slots] of the player's row, [level, slots] of the next row] (new,
    /// autoreleased). A level equal to a row's level matches the earlier row; above 450 both
    /// pairs are [450, 20]; below 1 the level counts as 1.
    [[nodiscard]] static engine::Array* getUserFormationGridMaxCount();
    /// How many disciple-slot levels the player has reached, 0 to 6.
    [[nodiscard]] static double getUserTudiMaxCount();
    /// The player's level, 0 while no player is logged in.
    [[nodiscard]] static int playerLevel();
};
