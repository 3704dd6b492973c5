/*
 * Keeps the resource counters in the order the server sends them and maps type codes to that
 * order. Reads and writes by code both go through positionOf, so they agree on the slot.
 */
#include "data/UserResData.h"

#include "data/RecordReader.h"

void UserResData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    for (std::size_t i = 0; i < m_values.size(); ++i) reader.read(i, m_values[i]);
}

int UserResData::positionOf(int type) {
    if (type == 1) return 0;
    if (type == 2) return 1;
    if (type == 15) return 2;
    if (type == 13) return 3;
    if (type == 14) return 4;
    // The code ranges are not in position order: 17 maps to 6, 25 to 11 and 20 to 17.
    if (type >= 16 && type <= 18) return type - 11;  // 5 to 7
    if (type >= 22 && type <= 29) return type - 14;  // 8 to 15
    if (type >= 19 && type <= 21) return type - 3;   // 16 to 18
    return -1;
}

// A code without a position passes -1 on, which valueAt answers with 0.
int UserResData::getResValue(int type) const { return valueAt(positionOf(type)); }

void UserResData::setResValue(int type, int value) {
    const int position = positionOf(type);
    if (position >= 0) m_values[static_cast<std::size_t>(position)] = value;
}

int UserResData::valueAt(int position) const {
    if (position < 0 || position >= COUNT) return 0;
    return m_values[static_cast<std::size_t>(position)];
}
