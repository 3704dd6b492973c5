#pragma once

#include <array>
#include <string>

/// The arithmetic of a fight's replay, kept apart from the animations so that it can be
/// checked on its own. The server has decided the outcome; these only say how to show it.
namespace fight_replay {

/// Balance stages of a boss strike: the rest goes on to the next enemy, the next attacker
/// strikes, the fight is decided.
enum Stage { kNone = -1, kCarry = 0, kNextAttacker = 1, kDecided = 2 };

/// One strike of the boss replay on one defender.
struct BossStep {
    int damage = 0;   // what reaches this defender
    int carried = 0;  // > 0: left over for the next enemy; < 0: minus the HP the defender keeps
    bool decided = false;
    bool killed = false;
    int dealt = 0;  // what the damage total grows by
    int stage = kNone;
    int bar = 0;  // the defender's HP bar after the strike
};

/// The strike of an attacker worth `attackerValue` (or the `carriedIn` rest of a killing hit
/// when above 0) on a defender with `defenderHp`. `defenderIsLast`: no living enemy after it;
/// `attackerIsLast`: no own figure strikes after this one. `result` is the server's (1 won,
/// 0 lost, anything else unknown): when the strike ends the fight, it is made to agree: a win
/// fells the defender, a loss leaves it (the last one standing) 1 HP.
[[nodiscard]] BossStep bossStep(int carriedIn, int attackerValue, int defenderHp, bool defenderIsLast,
                                bool attackerIsLast, int result);

/// The enemy group's bar (of 1000) after a won normal fight: ceil((1 - progress / need) x
/// 1000) while the round goes on, 0 when the progress is back to 0 (the round is cleared).
/// A need below 1 counts as 1.
[[nodiscard]] int normalBarValue(int killProgress, int killNeed);

/// The group's bar before the fight: (need - progress) / need x 1000 (a need below 1 is 1).
[[nodiscard]] int groupBarValue(int killProgress, int killNeed);

/// The grade shown with a total: (int)(value / maximum x 10); 0 for a maximum of 0 or less.
[[nodiscard]] int grade(int value, int maximum);

/// The decimal digits of `value` (negative reads 0), left to right, on `slots` places; the
/// places left over are empty.
[[nodiscard]] std::array<std::string, 6> digitsOnSix(int value);

/// The damage digits of a hit that cost `lost` HP: the digits of lost / 3.
[[nodiscard]] std::array<std::string, 6> damageDigits(int lost);

/// The floating reward message: `coinsText` + coins + `expText` + exp, with kind 1 halving the
/// coins ("a +b") and kind 2 the experience (integer halves).
[[nodiscard]] std::string rewardMessage(int kind, int coins, int exp, const std::string& coinsText,
                                        const std::string& expText);

}  // namespace fight_replay
