/*
 * Unpacks a partner's name and int from the first two elements.
 */
#include "data/UserXiaLvInfo.h"

#include "data/RecordReader.h"

void UserXiaLvInfo::loadFromPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_name);
    reader.read(1, m_int1);
}
