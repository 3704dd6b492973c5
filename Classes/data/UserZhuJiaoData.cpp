/*
 * Copies the hero array into the fields by position: counting from 0, pointer n in the list takes
 * element n.
 */
#include "data/UserZhuJiaoData.h"

#include "data/RecordReader.h"

void UserZhuJiaoData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_int0, &m_level, &m_exp, &m_int3, &m_int4, &m_attackBonus, &m_defenceBonus, &m_expToNext,
                        &m_bagCapacity, &m_guildId});
}
