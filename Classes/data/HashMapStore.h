#pragma once

#include "core/HashMap.h"
#include "engine/base/Object.h"

/// The put-new rule over the player's `HashMap` stores: a record whose key is held is copied
/// into the held one (which stays in the store) and false is returned; a new key stores the
/// record (retained) and returns true.
class HashMapStore {
public:
    HashMapStore() = delete;

    template <class R>
    static bool putNew(HashMap* store, int key, R* record) {
        if (!store || !record) return false;
        if (R* held = engine::as<R>(store->get(key))) {
            if (held != record) held->copy(record);
            return false;
        }
        store->put(key, record);
        return true;
    }
};
