#pragma once

#include <string>

class SysHunJieLevelInfo;
class SysQinMiHuDongInfo;
class SysXiaLvLevelInfo;

/// The rules of the intimacy tab that need no widget: partner levels by luck, the gains of an
/// interaction, the ring rows and the forging refusals. Every lookup of a missing row gives
/// null (and a log line), never a row of another key.
namespace intimacy {

inline constexpr int kDailyInteractions = 3;
inline constexpr int kNoIngots = 18;
inline constexpr int kNoInteractionsLeft = 50001;
inline constexpr int kCoins = 1;

/// The six interactions by text id: the first three give experience, the last three coins.
inline constexpr const char* EXPERIENCE_TIDS[] = {"tqd_637", "tqd_638", "tqd_639"};
inline constexpr const char* COIN_TIDS[] = {"tqd_641", "tqd_642", "tqd_643"};

/// N, the number of partner levels (rows of the table).
[[nodiscard]] int levelCount();
/// The partner-level row of `level`, or null.
[[nodiscard]] SysXiaLvLevelInfo* levelRow(int level);
/// The level `luck` reaches: from level N down, the first row whose "luckValue" is at most
/// `luck`; null below the first level (or without a table).
[[nodiscard]] SysXiaLvLevelInfo* levelOf(int luck);
/// The row after `current`: `current` itself at level N (or when the next row is missing);
/// level 1 when there is no current row.
[[nodiscard]] SysXiaLvLevelInfo* nextLevelOf(SysXiaLvLevelInfo* current);
/// The bonus shown for an addition in hundredths of a percent, cut toward zero: 150 -> 1.
[[nodiscard]] int additionPercent(int addition);

/// The interaction row of a name, or null (logged).
[[nodiscard]] const SysQinMiHuDongInfo* interactionRow(const std::string& name);
enum class InteractionKind { Experience, Coins, Other };
/// Which kind an interaction name is, by the loaded text table.
[[nodiscard]] InteractionKind kindOf(const std::string& name);

/// What one interaction at partner `level` costs and gives, as the panel sends it.
struct Gains {
    int cost = 0;
    int luck = 0;
    int heartStones = 0;
    int experience = 0;
    int coins = 0;
};
[[nodiscard]] Gains gainsOf(const SysQinMiHuDongInfo& row, InteractionKind kind, int level);

/// The ring row of `ringLevel`, or null (logged).
[[nodiscard]] SysHunJieLevelInfo* ringRow(int ringLevel);
/// The highest "hunjielevel" of the ring table; 0 without rows.
[[nodiscard]] int highestRingLevel();
/// The text id refusing a forge, or null when it may go: level, heart stones, coins, then the
/// highest ring.
[[nodiscard]] const char* forgeRefusal(bool levelShort, bool stonesShort, bool coinsShort, int ringLevel,
                                       int highestRing);

}  // namespace intimacy
