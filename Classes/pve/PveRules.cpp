/*
 * Works out where won fights leave the player, shrinks a line-up to three units at most, and maps
 * refusal codes to text ids. The functions keep no state of their own: advance() changes and
 * returns its own copy of the position, and countRule() builds a new array from the one it is
 * given.
 */
#include "pve/PveRules.h"

#include <climits>
#include <cstdlib>

#include "data/BattleUnitInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace pve_rules {

Position advance(Position at, int fights, const RoundFacts& round, float multiple) {
    bool sceneOn = false;
    if (round.type != 0) {
        at.killProgress = 0;
        at.round = 1;
        sceneOn = true;
    } else if (at.killProgress + fights < round.killNeed) {
        // With a need of 3, progress 1 and one win give 2 and stay in the round; progress 2 and
        // one win reach 3 and clear it.
        at.killProgress += fights;
    } else {
        at.killProgress = 0;
        if (at.round < round.roundCount) {
            ++at.round;
        } else {
            at.round = 1;
            sceneOn = multiple == kNotFarming;
        }
    }
    // Round and progress were reset above, so the new scene starts at round 1 with no wins.
    if (sceneOn && (round.nextChapter != 0 || round.nextLocation != 0 || round.nextScene != 0)) {
        at.chapter = round.nextChapter;
        at.location = round.nextLocation;
        at.scene = round.nextScene;
    }
    return at;
}

engine::Array* countRule(engine::Array* units) {
    engine::Array* sorted = engine::Array::create();
    // Entries of another type are dropped here, which the static_cast below relies on.
    for (std::size_t i = 0; units && i < units->count(); ++i)
        if (engine::as<BattleUnitInfo>(units->objectAt(i))) sorted->add(units->objectAt(i));
    if (sorted->count() <= 3) return sorted;
    SortableRecord::sortOn(sorted, "realvalue", 18);
    long long real = 0, lower = 0, upper = 0;
    // Of five units, indices 2 to 4 are merged. The sums are long long so that they cannot wrap
    // before clampInt.
    for (std::size_t i = 2; i < sorted->count(); ++i) {
        const auto* unit = static_cast<BattleUnitInfo*>(sorted->objectAt(i));
        real += unit->getRealValue();
        lower += unit->getAttackLower();
        upper += unit->getAttackUpper();
    }
    const auto clampInt = [](long long v) {
        return static_cast<int>(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v));
    };
    BattleUnitInfo* merged = BattleUnitInfo::create();
    merged->loadFromServer(engine::Array::createWith(
        {engine::Integer::create(-1), engine::Integer::create(1), engine::Integer::create(clampInt(real)),
         engine::Array::create(), engine::Integer::create(clampInt(lower)), engine::Integer::create(clampInt(upper))}));
    engine::Array* listed = engine::Array::createWith({sorted->objectAt(0), sorted->objectAt(1), merged});
    return listed;
}

double defaultRandom() { return static_cast<double>(lrand48()) / 2147483648.0; }

const char* attackFailureTid(int code) {
    switch (code) {
        case 9:
        case 10002:
            return "tqd_201";
        case 10001:
            return "tqd_323";
        case 20001:
            return "tqd_324";
        case 20002:
            return "tqd_322";
        default:
            return "tqd_325";
    }
}

}  // namespace pve_rules
