/*
 * Copies three leading ints into a fixed array and reads them back by index, bounds checked before
 * access.
 */
#include "data/UserHeChengInfo.h"

#include "data/RecordReader.h"

void UserHeChengInfo::loadFromPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_values[0], &m_values[1], &m_values[2]});
}

int UserHeChengInfo::getValue(int index) const { return index >= 0 && index < 3 ? m_values[index] : 0; }
