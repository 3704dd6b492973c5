/*
 * Fills the arena record from a positional server array, counts its cooldown down locally and
 * prices the next clear.
 */
#include "data/UserArenaRankInfo.h"

#include <algorithm>
#include <climits>

#include "data/RecordReader.h"

void UserArenaRankInfo::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_rank, &m_int1, &m_cooldown, &m_challengesLeft, &m_arenaPoints, &m_clears, &m_rankReward});
}

void UserArenaRankInfo::autoRecovery() {
    if (m_cooldown > 0) --m_cooldown;
}

int UserArenaRankInfo::getClearCDCost() const {
    // With 2 clears so far the cost is (2 + 1) x 2 = 6; long long keeps the product from
    // overflowing before the clamp.
    const long long cost = (static_cast<long long>(m_clears) + 1) * CLEAR_CD_COST;
    return static_cast<int>(std::clamp<long long>(cost, INT_MIN, INT_MAX));
}
