/*
 * Keeps one record per shop card draw, keyed by draw id, and counts seconds on each between server
 * messages. A server list rebuilds the map, a single draw is merged through putNew, and the
 * store's tick is passed on to each record. The map is created in init, which must succeed before
 * the other store methods run.
 */
#include "data/UserBuyShopCardInfo.h"

#include <climits>

#include "data/HashMapStore.h"
#include "data/RecordReader.h"
#include "engine/base/Array.h"

void UserBuyShopCardInfo::fromArray(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_id, &m_int1, &m_int2, &m_seconds, &m_int4});
}

void UserBuyShopCardInfo::copy(const UserBuyShopCardInfo* other) {
    if (!other) return;
    m_id = other->m_id;
    m_int1 = other->m_int1;
    m_int2 = other->m_int2;
    m_seconds = other->m_seconds;
    m_int4 = other->m_int4;
}

void UserBuyShopCardInfo::onlineTimerRun() {
    // Stops at INT_MAX, because one more step would overflow a signed int.
    if (m_seconds < INT_MAX) ++m_seconds;
}

bool UserBuyShopCardData::init() {
    m_draws.reset(HashMap::create());
    return static_cast<bool>(m_draws);
}

void UserBuyShopCardData::loadFromServerData(const engine::Object* list) {
    m_draws->clear();
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        UserBuyShopCardInfo* record = UserBuyShopCardInfo::create();
        if (!record) continue;
        // Filled before it is stored, because the id used as the map key is 0 until then.
        record->fromArray(element);
        m_draws->put(record->getId(), record);
    }
}

UserBuyShopCardInfo* UserBuyShopCardData::getBuyInfoByUserCardId(int id) const {
    return engine::as<UserBuyShopCardInfo>(m_draws->get(id));
}

bool UserBuyShopCardData::putNewBuyInfo(UserBuyShopCardInfo* record) {
    // The null test comes first, since the key is read from the record.
    return record && HashMapStore::putNew(m_draws.get(), record->getId(), record);
}

void UserBuyShopCardData::onlineTimerRun() {
    for (const auto& entry : *m_draws) {
        if (auto* record = engine::as<UserBuyShopCardInfo>(entry.value)) record->onlineTimerRun();
    }
}
