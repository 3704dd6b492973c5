/*
 * Holds the per-round replay counts and second values of one scene as two parallel lists and works
 * out which round a replay goes on with. Rounds are numbered from 1, and every read goes through
 * roundEntry, which turns them into list positions.
 */
#include "data/UserPVEFarmInfo.h"

#include "core/ArrayFactory.h"
#include "data/RecordReader.h"
#include "engine/base/Value.h"

namespace {

/// Element n - 1 of a list of boxed ints; 0 outside the list or for another kind.
int roundEntry(const engine::Array* list, int n) {
    // n must be at least 1 before the subtraction, as 0 would wrap to the largest std::size_t.
    if (!list || n < 1) return 0;
    auto* number = engine::as<engine::Integer>(list->objectAt(static_cast<std::size_t>(n) - 1));
    return number ? number->getValue() : 0;
}

int roundCount(const engine::Array* list) { return list ? static_cast<int>(list->count()) : 0; }

}  // namespace

void UserPVEFarmInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_chapter, &m_local, &m_scene});
    m_roundCounts.reset(reader.arrayAt(3));
    m_roundValues.reset(reader.arrayAt(4));
}

std::string UserPVEFarmInfo::makeKey(int c, int l, int s) {
    return std::to_string(c) + "_" + std::to_string(l) + "_" + std::to_string(s);
}

std::string UserPVEFarmInfo::getKey() const { return makeKey(m_chapter, m_local, m_scene); }

int UserPVEFarmInfo::getRoundCount(int n) const { return roundEntry(m_roundCounts.get(), n); }

int UserPVEFarmInfo::getRoundValue(int n) const {
    // The counts decide how many rounds exist: with two counts and three values, round 3 gives 0.
    if (n < 1 || n > roundCount(m_roundCounts.get())) return 0;
    return roundEntry(m_roundValues.get(), n);
}

engine::Array* UserPVEFarmInfo::get_RoundInfo(int n) const {
    return engine::Array::createWith(
        {ArrayFactory::objectMake(getRoundCount(n)), ArrayFactory::objectMake(getRoundValue(n))});
}

int UserPVEFarmInfo::getCurrentRound() const {
    const int rounds = roundCount(m_roundCounts.get());
    // With no rounds at all, get_CurrentRoundInfo therefore gives [1, 0, 0].
    if (rounds == 0) return 1;
    auto firstRoundWithCount = [&](int count) {
        for (int n = 1; n <= rounds; ++n)
            if (getRoundCount(n) == count) return n;
        return 0;
    };
    // The first round's count tells which pass is under way. Counts [1, 1, 0] give round 3, [2, 1,
    // 1] give round 2, and a finished second pass [2, 2, 2] stays on round 3.
    switch (getRoundCount(1)) {
        case 0:
            return 1;
        case 1: {
            const int round = firstRoundWithCount(0);
            return round > 0 ? round : 1;
        }
        case 2: {
            const int round = firstRoundWithCount(1);
            return round > 0 ? round : rounds;
        }
        default:
            // Round 0 reads as count 0 and value 0 in roundEntry, so get_CurrentRoundInfo gives
            // [0, 0, 0].
            return 0;
    }
}

engine::Array* UserPVEFarmInfo::get_CurrentRoundInfo() const {
    const int round = getCurrentRound();
    return engine::Array::createWith({ArrayFactory::objectMake(round), ArrayFactory::objectMake(getRoundCount(round)),
                                      ArrayFactory::objectMake(getRoundValue(round))});
}
