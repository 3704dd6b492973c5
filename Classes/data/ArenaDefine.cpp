/*
 * Looks up a rank's step: rank 150 gives 15.
 */
#include "data/ArenaDefine.h"

int ArenaDefine::getPrevRange(int rank) {
    for (const RankGroup& group : RANK_GROUP)
        if (group.from <= rank && rank <= group.to) return group.step;
    return MAX_CHALLENGE_POS;
}
