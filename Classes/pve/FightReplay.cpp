/*
 * Turns a fight's numbers into what the replay shows: strikes, bar values, grades, digits and
 * reward text. The functions keep no state; a positive carried of one bossStep is the carriedIn of
 * the next.
 */
#include "pve/FightReplay.h"

#include <cmath>

namespace fight_replay {

BossStep bossStep(int carriedIn, int attackerValue, int defenderHp, bool defenderIsLast, bool attackerIsLast,
                  int result) {
    BossStep s;
    s.damage = carriedIn > 0 ? carriedIn : attackerValue;
    // 500 on 300 HP leaves 200 to carry; 500 on 700 HP gives -200, the HP the defender keeps.
    s.carried = s.damage - defenderHp;
    s.decided = defenderIsLast ? (attackerIsLast || s.carried > 0) : (attackerIsLast && s.carried <= 0);
    // The replay's sums may contradict the server: the strike that ends the fight shows its
    // outcome. An exact kill of the last enemy by an earlier attacker ends it too.
    const bool ends = s.decided || (defenderIsLast && s.carried >= 0);
    if (ends && result == 1 && s.carried < 0) {
        s.damage = defenderHp;
        s.carried = 0;
    } else if (ends && result == 0 && defenderIsLast && s.carried >= 0) {
        // A loss on 300 HP shows 299 damage, which makes carried -1 and the bar 1.
        s.damage = defenderHp > 1 ? defenderHp - 1 : 0;
        s.carried = -(defenderHp - s.damage);
        s.decided = true;
    }
    s.killed = s.carried >= 0;
    // Surplus damage stays out of the total: 500 on 300 HP adds 300.
    s.dealt = s.killed ? defenderHp : s.damage;
    if (s.decided) {
        s.stage = kDecided;
        s.bar = s.killed ? 0 : -s.carried;
    } else if (s.killed) {
        // An exact kill has nothing to carry, so the next attacker strikes.
        s.stage = s.carried == 0 ? kNextAttacker : kCarry;
        s.bar = 0;
    } else {
        s.stage = kNextAttacker;
        s.bar = -s.carried;
    }
    return s;
}

namespace {
int need(int killNeed) { return killNeed < 1 ? 1 : killNeed; }
}  // namespace

int normalBarValue(int killProgress, int killNeed) {
    if (killProgress == 0) return 0;
    const double share = 1.0 - static_cast<double>(killProgress) / need(killNeed);
    // The small subtraction keeps a rounding error just above a whole number from adding one.
    // Progress 1 of 3 gives 667 here but 666 in groupBarValue, which truncates.
    return static_cast<int>(std::ceil(share * 1000.0 - 1e-9));
}

int groupBarValue(int killProgress, int killNeed) {
    const int n = need(killNeed);
    return static_cast<int>(static_cast<double>(n - killProgress) / n * 1000.0);
}

int grade(int value, int maximum) {
    if (maximum <= 0) return 0;
    return static_cast<int>(static_cast<double>(value) / maximum * 10.0);
}

std::array<std::string, 6> digitsOnSix(int value) {
    std::array<std::string, 6> out;
    const std::string text = std::to_string(value < 0 ? 0 : value);
    // A value of more than six digits keeps its leading six: 1234567 shows 123456.
    for (std::size_t i = 0; i < text.size() && i < out.size(); ++i) out[i] = std::string(1, text[i]);
    return out;
}

std::array<std::string, 6> damageDigits(int lost) { return digitsOnSix(lost / 3); }

std::string rewardMessage(int kind, int coins, int exp, const std::string& coinsText, const std::string& expText) {
    // Halves round down: 7 coins with kind 1 read "3 +3".
    const std::string c =
        kind == 1 ? std::to_string(coins / 2) + " +" + std::to_string(coins / 2) : std::to_string(coins);
    const std::string e = kind == 2 ? std::to_string(exp / 2) + " +" + std::to_string(exp / 2) : std::to_string(exp);
    return coinsText + c + expText + e;
}

}  // namespace fight_replay
