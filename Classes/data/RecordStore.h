#pragma once

#include <functional>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

/// The rules every store of records follows: put-new by id, and lists that a reader reloads
/// from the server ending with exactly the server's entries.
class RecordStore {
public:
    /// Put-new: when `store` holds a record of the same class under `key`, the new record is
    /// copied into it (`held->copy(record)`) and false is returned, so the held object stays in
    /// the store; otherwise `record` is stored (retained) under `key` and true is returned.
    template <class R>
    static bool putNew(engine::Dictionary* store, const engine::DictKey& key, R* record);

    /// Empties `list`, then appends one new record (R::create() filled by `fill(record, array)`)
    /// per element of `source` that is an array; other elements (the null marker) are skipped.
    /// A `source` that is not an array leaves the list empty.
    template <class R, class Fill>
    static void rebuild(engine::Array* list, const engine::Object* source, Fill fill);

    /// As rebuild, but the records already in `list` are refilled in place by position; new
    /// records are made only for extra positions and those beyond the new length are dropped.
    template <class R, class Fill>
    static void refill(engine::Array* list, const engine::Object* source, Fill fill);
};

template <class R>
bool RecordStore::putNew(engine::Dictionary* store, const engine::DictKey& key, R* record) {
    if (!store || !record) return false;
    if (R* held = engine::as<R>(store->get(key))) {
        if (held != record) held->copy(record);
        return false;
    }
    store->set(key, record);
    return true;
}

template <class R, class Fill>
void RecordStore::rebuild(engine::Array* list, const engine::Object* source, Fill fill) {
    if (!list) return;
    list->clear();
    refill<R>(list, source, fill);
}

template <class R, class Fill>
void RecordStore::refill(engine::Array* list, const engine::Object* source, Fill fill) {
    if (!list) return;
    const auto* elements = engine::as<engine::Array>(source);
    std::size_t filled = 0;
    if (elements) {
        for (engine::Object* element : *elements) {
            auto* array = engine::as<engine::Array>(element);
            if (!array) continue;
            R* record = engine::as<R>(list->objectAt(filled));
            if (record) {
                std::invoke(fill, record, array);
            } else {
                record = R::create();
                if (!record) continue;
                std::invoke(fill, record, array);
                if (filled < list->count())
                    list->replace(filled, record);
                else
                    list->add(record);
            }
            ++filled;
        }
    }
    while (list->count() > filled) list->removeLast();
}
