/*
 * Keeps one record per ground id. Both the full load and single updates go through setInfo, so a
 * repeated ground id ends with its last record.
 */
#include "data/UserLianwuchangData.h"

#include "data/UserLianwuchangInfo.h"
#include "engine/base/Array.h"

bool UserLianwuchangData::init() {
    m_infos.reset(HashMap::create());
    return m_infos.get() != nullptr;
}

void UserLianwuchangData::loadFromServerData(const engine::Object* list) {
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    // Cleared only after the list check, so a bad reply keeps the held slots.
    m_infos->clear();
    for (engine::Object* element : *elements) setInfo(element);
}

void UserLianwuchangData::setInfo(const engine::Object* data) {
    if (!engine::as<engine::Array>(data)) return;
    UserLianwuchangInfo* info = UserLianwuchangInfo::create();
    if (!info) return;
    info->loadFromServerData(data);
    m_infos->put(info->getGroundId(), info);
}

UserLianwuchangInfo* UserLianwuchangData::getLianwuchanginfo(int id) {
    if (auto* held = engine::as<UserLianwuchangInfo>(m_infos->get(id))) return held;
    UserLianwuchangInfo* info = UserLianwuchangInfo::create();
    if (!info) return nullptr;
    // Int 1 is what getGroundId returns, so the record agrees with its map key.
    info->setInt(1, id);
    m_infos->put(id, info);
    return info;
}
