#pragma once

#include <string>

namespace engine {
class Array;
class Object;
}  // namespace engine
class SysBiWuJieGuo;
class UserRankInfo;

/// The rules the duel and snatching screens share: the outcome estimate, the server's fixed
/// answer that allows a fight, and the popups' events, which carry their sender.
namespace duel_rules {

inline constexpr const char* MODE_BIWU = "biwu";
inline constexpr const char* MODE_DUOJING = "duojing";
inline constexpr int kFightType = 3;
inline constexpr int kLevelIntervalExp = 3;  // GameConfigManager::PER_LevelInterval_AddExp
inline constexpr int kMaxCoinsLost = 2000;
inline constexpr int kCoins = 1;
inline constexpr int kInnerEnergyKind = 4;
/// The text "BIWU.SHIFOU_NENG_BIWU" answers when the fight may go ahead. The server sends
/// this exact text (the shipped table's "tqd_433"); comparing with the table the player has
/// loaded would let a translation refuse every fight.
inline constexpr const char* FIGHT_ALLOWED_TEXT = "The challenge is accepted.";
inline constexpr const char* FIGHT_ALLOWED_TID = "tqd_433";

/// Experience won on victory: 3 x ceil(level / 10).
[[nodiscard]] int winExp(int playerLevel);
/// Coins lost on defeat as a positive amount: a tenth of the coins held, at most 2000.
[[nodiscard]] int coinsAtStake(int coinsHeld);
/// Experience won on defeat: 1 against a lower level band, else 2.
[[nodiscard]] int loseExp(int playerLevel, int opponentLevel);
/// The estimate of a fight against `opponent` in `mode` for the player's level and coins; the
/// victory coins are the opponent's worth (element 14) in a duel and 0 in a snatch. Reads
/// the record, never writes it. New, autoreleased.
[[nodiscard]] SysBiWuJieGuo* estimate(const UserRankInfo* opponent, const std::string& mode, int playerLevel,
                                      int coinsHeld);
/// The same from the player's own state.
[[nodiscard]] SysBiWuJieGuo* estimateForPlayer(const UserRankInfo* opponent, const std::string& mode);

/// Posts `name` as a `WQEvent` with `data` from `sender`: only the observers that watch that
/// sender (or any sender) hear it, each given its own reference.
void post(const std::string& name, engine::Array* data, engine::Object* sender);

/// The player's current inner energy; 0 without a player.
[[nodiscard]] int innerEnergy();

}  // namespace duel_rules
