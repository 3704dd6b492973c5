#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/SmallBlockAllocator.h"

namespace engine {

class Array;

/// Key of a dictionary: an int or a text.
struct DictKey {
    bool isInt = true;
    long long intKey = 0;
    std::string strKey;

    DictKey(int key) : intKey(key) {}                                   // NOLINT(google-explicit-constructor)
    DictKey(long long key) : intKey(key) {}                             // NOLINT(google-explicit-constructor)
    DictKey(std::string key) : isInt(false), strKey(std::move(key)) {}  // NOLINT
    DictKey(const char* key) : isInt(false), strKey(key ? key : "") {}  // NOLINT

    bool operator==(const DictKey& other) const {
        return isInt == other.isInt && (isInt ? intKey == other.intKey : strKey == other.strKey);
    }
};

struct DictKeyHash {
    std::size_t operator()(const DictKey& key) const {
        return key.isInt ? std::hash<long long>()(key.intKey) : std::hash<std::string>()(key.strKey) ^ 0x9e3779b9u;
    }
};

/// Map from int or text keys to objects, iterated in insertion order. Putting an existing key
/// replaces the value and moves the key to the end. Retains its values.
class Dictionary : public Object {
public:
    struct Entry {
        DictKey key;
        Object* value;
    };
    // Entries and index come from the small-block lists: a reply's objects and a table's
    // members are filed by the thousand.
    using EntryList = std::list<Entry, SmallBlockAllocator<Entry>>;

    Dictionary() = default;
    ~Dictionary() override;

    static Dictionary* create();

    /// Stores `value` under `key`; a null value removes the key.
    void set(const DictKey& key, Object* value);
    /// The value of `key`, or null.
    [[nodiscard]] Object* get(const DictKey& key) const;
    [[nodiscard]] bool contains(const DictKey& key) const {
        std::size_t slot = 0;
        return find(key, slot) != m_entries.end();
    }
    void remove(const DictKey& key);
    /// Makes room for `n` keys in all, so that filling a table does not rebuild its index.
    void reserve(std::size_t n);
    void clear();
    [[nodiscard]] std::size_t count() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }

    /// Keys in iteration order, boxed (Integer or String), in a new autoreleased array.
    [[nodiscard]] Array* allKeys() const;
    /// Values in iteration order, in a new autoreleased array.
    [[nodiscard]] Array* allValues() const;

    [[nodiscard]] const EntryList& entries() const { return m_entries; }
    [[nodiscard]] EntryList::const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] EntryList::const_iterator end() const { return m_entries.end(); }

private:
    using Position = EntryList::iterator;
    // The index is open-addressed over the entries themselves: a key is stored once, in its
    // entry, and a new key costs one node rather than a list node and a hash node.
    struct Slot {
        std::size_t hash = 0;  // 0: an empty slot
        Position at;
    };
    static constexpr std::size_t kNone = ~std::size_t{0};
    // Up to this many keys have no index: walking them costs less than hashing the key, and
    // most objects of a reply hold one or two.
    static constexpr std::size_t kUnindexed = 8;

    static std::size_t hashOf(const DictKey& key);
    /// The entry holding `key`, or the end; `slot` is its index slot (kNone without an index).
    [[nodiscard]] EntryList::const_iterator find(const DictKey& key, std::size_t& slot) const;
    [[nodiscard]] bool indexed() const { return !m_slots.empty(); }
    /// Files the entry just appended at `at`, building the index once the keys are many.
    void index(Position at);
    void rebuildIndex(std::size_t slots);
    void unindex(std::size_t slot);

    EntryList m_entries;
    // None while the keys are few; then a power of two in size, at most three quarters full.
    std::vector<Slot, SmallBlockAllocator<Slot>> m_slots;
};

}  // namespace engine
