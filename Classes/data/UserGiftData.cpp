/*
 * Holds a gift list that stays null until the first valid load, which is why the other methods
 * test it first.
 */
#include "data/UserGiftData.h"

#include "data/RecordStore.h"
#include "data/UserGiftInfo.h"

void UserGiftData::loadFromServerPacket(const engine::Object* list) {
    if (!engine::as<engine::Array>(list)) return;
    if (!m_gifts) m_gifts.reset(engine::Array::create());
    // Gift objects are reused by position, so a pointer kept from before a load may describe
    // another gift afterwards.
    RecordStore::refill<UserGiftInfo>(m_gifts.get(), list,
                                      [](UserGiftInfo* gift, engine::Array* pack) { gift->fromArray(pack); });
}

void UserGiftData::removeGiftById(int id) {
    if (!m_gifts) return;
    for (std::size_t i = 0; i < m_gifts->count(); ++i) {
        auto* gift = engine::as<UserGiftInfo>(m_gifts->objectAt(i));
        if (gift && gift->getGiftId() == id) {
            m_gifts->removeAt(i);
            return;
        }
    }
}

int UserGiftData::getUngettedGiftNum() const { return m_gifts ? static_cast<int>(m_gifts->count()) : 0; }
