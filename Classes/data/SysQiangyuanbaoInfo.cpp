/*
 * Unpacks a drop-table row from an array, where position alone decides the field.
 */
#include "data/SysQiangyuanbaoInfo.h"

#include "data/RecordReader.h"

void SysQiangyuanbaoInfo::loadFromPacket(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_id, &m_type, &m_amount, &m_countPerGame});
    // The text at index 4 splits the integers into two runs, 0 to 3 and 5 to 7.
    reader.read(4, m_picture);
    reader.readInts(5, {&m_fallTime, &m_fallTimeDecrease, &m_scoreChange});
}
