/*
 * Unpacks one tower's state by position and copies it between records. Each load or copy installs
 * new lists instead of editing the held ones, so a list handed out earlier keeps its contents.
 */
#include "data/UserTowerInfo.h"

#include "core/ArrayUtils.h"
#include "data/RecordReader.h"
#include "data/RecordStore.h"
#include "data/UserResourceData.h"

void UserTowerInfo::loadFromPacket(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_towerId, &m_int1, &m_layer});
    m_rewards.reset(engine::Array::create());
    RecordStore::rebuild<UserResourceData>(
        m_rewards.get(), reader.arrayAt(3),
        [](UserResourceData* line, engine::Array* pack) { line->loadFromPack(pack); });
    engine::Array* values = reader.arrayAt(4);
    m_values.reset(values ? ArrayUtils::copySimpleArray(values) : engine::Array::create());
    // Int 5 and int 6 follow the two lists, at elements 5 and 6.
    reader.readInts(5, {&m_int5, &m_int6});
}

void UserTowerInfo::copy(const UserTowerInfo* other) {
    if (!other || other == this) return;
    m_towerId = other->m_towerId;
    m_int1 = other->m_int1;
    m_layer = other->m_layer;
    // Only the list is new: a reward line changed through one record shows in the other.
    m_rewards.reset(other->m_rewards ? engine::Array::createCopy(other->m_rewards.get()) : engine::Array::create());
    m_values.reset(ArrayUtils::copySimpleArray(other->m_values.get()));
    m_int5 = other->m_int5;
    m_int6 = other->m_int6;
}
