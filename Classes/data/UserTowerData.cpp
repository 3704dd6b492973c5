/*
 * Keeps one record per tower id in a map, beside a single limits record; init creates both, and
 * the other methods use them unchecked. A packet rebuilds the map and then refreshes the limits.
 */
#include "data/UserTowerData.h"

#include "data/HashMapStore.h"
#include "data/RecordReader.h"
#include "data/UserTowerInfo.h"
#include "data/UserTowerLimitInfo.h"

bool UserTowerData::init() {
    m_towers.reset(HashMap::create());
    m_limits.reset(UserTowerLimitInfo::create());
    return m_towers && m_limits;
}

void UserTowerData::loadFromServerPacket(const engine::Object* packet) {
    RecordReader reader(packet);
    if (!reader.valid()) return;
    // Cleared only once the packet is usable; a packet without a tower list still empties the map.
    m_towers->clear();
    if (const engine::Array* towers = reader.arrayAt(0)) {
        for (engine::Object* element : *towers) {
            // A non-array would leave the new record at its defaults, stored under tower 0.
            if (!engine::as<engine::Array>(element)) continue;
            UserTowerInfo* info = UserTowerInfo::create();
            if (!info) continue;
            info->loadFromPacket(element);
            putSingleInfoToMap(info);
        }
    }
    m_limits->loadFromPack(reader.at(1));
}

void UserTowerData::putSingleInfoToMap(UserTowerInfo* info) {
    if (info) m_towers->put(info->getTowerId(), info);
}

UserTowerInfo* UserTowerData::getUserTowerInfo(int id) const { return engine::as<UserTowerInfo>(m_towers->get(id)); }

bool UserTowerData::putNewTowerInfo(UserTowerInfo* info) {
    return info && HashMapStore::putNew(m_towers.get(), info->getTowerId(), info);
}
