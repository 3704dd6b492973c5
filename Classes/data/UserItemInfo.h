#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

/// One kind of shop item the player holds: [item id, count].
class UserItemInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserItemInfo)
    /// A new item with that id and count, autoreleased.
    static UserItemInfo* createWith(int itemId, int count);

    /// Fills both values from elements 0 and 1; no array changes nothing.
    void loadFromPack(const engine::Object* data);

    [[nodiscard]] int getItemId() const { return m_itemId; }
    [[nodiscard]] int getCount() const { return m_count; }
    void setCount(int count) { m_count = count; }

private:
    int m_itemId = 0;
    int m_count = 0;
};

/// The player's items by id.
class UserItemData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserItemData)
    /// Creates the empty map.
    bool init() override;

    /// The map ends with exactly the items of the list (non-array elements skipped).
    void loadFromServerPack(const engine::Object* list);
    /// Stores the item under its id, replacing any held one.
    void putNewItemBuyInfo(UserItemInfo* item);
    /// The held item, or a new unstored item with that id and count 0.
    [[nodiscard]] UserItemInfo* getItemInfoById(int itemId) const;
    /// The map itself: item id -> item.
    [[nodiscard]] HashMap* getItems() const { return m_items.get(); }

private:
    RetainPtr<HashMap> m_items;
};
