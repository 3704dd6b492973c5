#pragma once

#include <list>
#include <string>

#include "engine/base/Dictionary.h"

namespace engine {
class Array;
}

/// Dictionary of engine objects keyed by int or by text: the first key put decides which, and
/// a key of the other kind is refused (logged) while the map holds anything. Values are
/// retained; iteration follows insertion order, and putting an existing key replaces its value
/// and moves the key to the end.
class HashMap : public engine::Object {
public:
    using Entry = engine::Dictionary::Entry;

    /// A new empty map, autoreleased.
    static HashMap* create();

    /// Stores `value` under `key`; a null value removes the key.
    void put(int key, engine::Object* value);
    void put(const std::string& key, engine::Object* value);
    /// The value under `key`, or null.
    [[nodiscard]] engine::Object* get(int key) const;
    [[nodiscard]] engine::Object* get(const std::string& key) const;
    [[nodiscard]] bool containsKey(int key) const;
    [[nodiscard]] bool containsKey(const std::string& key) const;
    /// True when `value` (the same object) is held under some key.
    [[nodiscard]] bool containsValue(const engine::Object* value) const;
    void remove(int key);
    void remove(const std::string& key);
    void clear();

    [[nodiscard]] int size() const { return static_cast<int>(m_map.count()); }
    [[nodiscard]] bool isEmpty() const { return m_map.empty(); }
    /// The keys in iteration order, boxed (Integer or String), in a new autoreleased array.
    [[nodiscard]] engine::Array* keys() const;
    /// The values in iteration order, in a new autoreleased array.
    [[nodiscard]] engine::Array* values() const;

    /// Iteration in insertion order without building arrays; do not change the map meanwhile.
    [[nodiscard]] engine::Dictionary::EntryList::const_iterator begin() const { return m_map.begin(); }
    [[nodiscard]] engine::Dictionary::EntryList::const_iterator end() const { return m_map.end(); }

private:
    enum class KeyKind { None, Int, Text };

    /// Whether a key of `kind` may be put; fixes the kind on the first key.
    bool admit(KeyKind kind);
    void forgetKindWhenEmpty();

    engine::Dictionary m_map;
    KeyKind m_kind = KeyKind::None;
};
