/*
 * Keeps one replay record per scene in a map whose key comes from the record's own chapter, local
 * and scene. A full load replaces the whole map, while updateFarmInfo swaps a single entry, and
 * both build their records through makeRecord.
 */
#include "data/UserPVEFarmData.h"

#include "data/UserPVEFarmInfo.h"
#include "engine/base/Array.h"

bool UserPVEFarmData::init() {
    m_farms.reset(HashMap::create());
    return m_farms.get() != nullptr;
}

UserPVEFarmInfo* UserPVEFarmData::makeRecord(const engine::Object* data) {
    UserPVEFarmInfo* record = UserPVEFarmInfo::create();
    if (record) record->loadFromServerData(data);
    return record;
}

void UserPVEFarmData::loadFromServerData(const engine::Object* list) {
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    m_farms->clear();
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        // The record must be filled before getKey is called, since the key is made from the loaded
        // fields; of two elements for one scene the later wins.
        if (UserPVEFarmInfo* record = makeRecord(element)) m_farms->put(record->getKey(), record);
    }
}

void UserPVEFarmData::updateFarmInfo(const engine::Object* data) {
    if (!engine::as<engine::Array>(data)) return;
    if (UserPVEFarmInfo* record = makeRecord(data)) m_farms->put(record->getKey(), record);
}

UserPVEFarmInfo* UserPVEFarmData::getUserPVEFarmInfo(int c, int l, int s) const {
    return engine::as<UserPVEFarmInfo>(m_farms->get(UserPVEFarmInfo::makeKey(c, l, s)));
}

UserPVEFarmInfo* UserPVEFarmData::getMaxFarmSceneInLocal(int /*c*/, int /*l*/) const { return nullptr; }
