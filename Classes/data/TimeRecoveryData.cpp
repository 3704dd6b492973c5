/*
 * Counts a resource back up to its cap: the server data sets the state, each autoRecovery call
 * below the cap takes one off the countdown, and a countdown reaching 0 adds a point and restarts.
 */
#include "data/TimeRecoveryData.h"

#include <climits>

#include "data/RecordReader.h"

void TimeRecoveryData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_current, &m_max, &m_interval, &m_secondsToNext});
}

void PillRecoveryData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    TimeRecoveryData::loadFromServerData(data);
    reader.read(4, m_pills);
}

void TimeRecoveryData::autoRecovery() {
    if (m_current >= m_max) return;
    if (m_secondsToNext == INT_MIN) return;  // a countdown that ran that far gives nothing more
    --m_secondsToNext;
    if (m_secondsToNext == 0) {
        ++m_current;
        m_secondsToNext = m_interval;
    }
}

int TimeRecoveryData::getAllRecTime() const {
    if (m_current >= m_max) return 0;
    // The next point takes the running countdown, the others a full interval: 7 of 10 with
    // interval 300 and 120 left gives 2 * 300 + 120 = 720.
    const long long total =
        (static_cast<long long>(m_max) - m_current - 1) * m_interval + static_cast<long long>(m_secondsToNext);
    if (total > INT_MAX) return INT_MAX;
    if (total < INT_MIN) return INT_MIN;
    return static_cast<int>(total);
}
