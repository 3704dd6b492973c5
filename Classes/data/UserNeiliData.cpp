/*
 * Fills the recovering counter through the base class, then the pills from element 4.
 */
#include "data/UserNeiliData.h"

#include "data/RecordReader.h"

void UserNeiliData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    TimeRecoveryData::loadFromServerData(data);
    reader.read(4, m_pills);
}
