/*
 * Fills a fight unit either from a server array or from a local attack roll.
 */
#include "data/BattleUnitInfo.h"

#include <algorithm>
#include <climits>

#include "data/RecordReader.h"
#include "engine/base/Value.h"

void BattleUnitInfo::loadFromServer(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_cardId, &m_int1, &m_realValue});
    reader.read(3, m_list);
    reader.readInts(4, {&m_attackLower, &m_attackUpper});
}

void BattleUnitInfo::fillFromRange(int cardId, int attackLower, int attackUpper, double r) {
    m_cardId = cardId;
    m_attackLower = attackLower;
    m_attackUpper = attackUpper;
    // Computed in double so that the subtraction cannot overflow int. Lower 100, upper 150 and r
    // 0.5 give 125.
    const double roll = attackLower + std::clamp(r, 0.0, 1.0) * (static_cast<double>(attackUpper) - attackLower);
    // The cast drops the fraction, so 125.9 becomes 125; clamping first keeps the value within
    // int.
    m_realValue = static_cast<int>(std::clamp(roll, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

engine::Object* BattleUnitInfo::getValue(const std::string& key) const {
    return engine::Integer::create(key == "realvalue" ? m_realValue : 0);
}
