#pragma once

#include <functional>

namespace engine {
class Array;
}

/// The arithmetic of the adventure's fights, kept apart from the screens so that it can be
/// checked on its own: where a win leaves the player, which units stand in a line-up, and
/// the texts of the server's refusals.
namespace pve_rules {

/// A place on the adventure map with the fights already won in its round.
struct Position {
    int chapter = 0;
    int location = 0;
    int scene = 0;
    int round = 0;
    int killProgress = 0;
    bool operator==(const Position&) const = default;
};

/// What the advance needs of the current round row, its scene and the scene's rounds.
struct RoundFacts {
    int type = 0;      ///< 0 a normal round, any other a special round
    int killNeed = 1;  ///< wins in a row that clear a normal round
    int roundCount = 0;
    int nextChapter = 0;
    int nextLocation = 0;
    int nextScene = 0;
};

/// The reward multiple of a round not being replayed.
constexpr float kNotFarming = 1.0f;

/// The position after `fights` won fights (1, or the number swept): a special round moves
/// the scene on; a normal round counts the wins, and its last win goes to the next round,
/// or after the scene's last round back to round 1 and, only when not replaying (multiple
/// exactly 1), to the next scene. A scene whose three next ids are 0 keeps the player in it.
/// Wins beyond the kill need are not carried over.
[[nodiscard]] Position advance(Position at, int fights, const RoundFacts& round, float multiple);

/// The units of one side under the count rule: at most three stand as they are; of more,
/// the two with the highest real value (sorted by "realvalue", type 18) and one merged
/// unit of id -1 whose real, lower and upper values are the sums of the others'. A new
/// autoreleased array of BattleUnitInfo; `units` is left as it was.
[[nodiscard]] engine::Array* countRule(engine::Array* units);

/// A number in [0, 1) for the real value of a unit made locally.
using RandomSource = std::function<double()>;
/// lrand48() x 2^-31.
[[nodiscard]] double defaultRandom();

/// The text id of a refused fight report ("PVE.ATK_ENEMY").
[[nodiscard]] const char* attackFailureTid(int code);

}  // namespace pve_rules
