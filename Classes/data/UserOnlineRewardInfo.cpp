/*
 * Takes the two online reward values from the front of an array.
 */
#include "data/UserOnlineRewardInfo.h"

#include "data/RecordReader.h"

void UserOnlineRewardInfo::fromArray(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_seconds, &m_int1});
}
