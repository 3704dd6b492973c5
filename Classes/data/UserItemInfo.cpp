/*
 * Holds item counts in a map keyed by item id. Loading builds an item from each array element and
 * stores it through putNewItemBuyInfo, so when an id repeats in the list the last one wins.
 */
#include "data/UserItemInfo.h"

#include "data/RecordReader.h"
#include "engine/base/Array.h"

UserItemInfo* UserItemInfo::createWith(int itemId, int count) {
    UserItemInfo* item = create();
    if (!item) return nullptr;
    item->m_itemId = itemId;
    item->m_count = count;
    return item;
}

void UserItemInfo::loadFromPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_itemId, &m_count});
}

bool UserItemData::init() {
    m_items.reset(HashMap::create());
    return static_cast<bool>(m_items);
}

void UserItemData::loadFromServerPack(const engine::Object* list) {
    // Clearing comes before the list check, so a call without a list empties the map.
    m_items->clear();
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        UserItemInfo* item = UserItemInfo::create();
        if (!item) continue;
        item->loadFromPack(element);
        putNewItemBuyInfo(item);
    }
}

void UserItemData::putNewItemBuyInfo(UserItemInfo* item) {
    if (item) m_items->put(item->getItemId(), item);
}

UserItemInfo* UserItemData::getItemInfoById(int itemId) const {
    if (auto* held = engine::as<UserItemInfo>(m_items->get(itemId))) return held;
    // Changing the count of this item does not affect later lookups unless the caller stores it
    // with putNewItemBuyInfo.
    return UserItemInfo::createWith(itemId, 0);
}
