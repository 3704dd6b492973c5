/*
 * Implements a map that keeps its entries in a linked list for order and, once there are more than
 * a few, finds them through a hash table of list iterators. Lookups go through find(), which also
 * reports the index slot so that remove() can clear it. List nodes keep their address when others
 * come or go, so slots stay valid until their own entry is erased. Each stored value holds one
 * reference, released only after the entry has been updated or detached.
 */
#include "engine/base/Dictionary.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace engine {

Dictionary::~Dictionary() { clear(); }

Dictionary* Dictionary::create() { return static_cast<Dictionary*>((new Dictionary())->autorelease()); }

// Multiplying carries bits upward only: a hash that is a multiple of 16 still has four zero low
// bits afterwards. The shift folds high bits down into those the slot mask reads. Zero is replaced
// by 1 because it marks an empty slot.
std::size_t Dictionary::hashOf(const DictKey& key) {
    // Spread so that ids in steps of a power of two do not share slots; never 0.
    const std::size_t h = DictKeyHash()(key) * 0x9e3779b97f4a7c15ull;
    const std::size_t spread = h ^ (h >> 29);
    return spread ? spread : 1;
}

Dictionary::EntryList::const_iterator Dictionary::find(const DictKey& key, std::size_t& slot) const {
    slot = kNone;
    if (!indexed()) {
        for (auto at = m_entries.begin(); at != m_entries.end(); ++at)
            if (at->key == key) return at;
        return m_entries.end();
    }
    const std::size_t hash = hashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    // Linear probing that wraps at the end of the table. It ends on a miss only because the table
    // always keeps empty slots.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = m_slots[i];
        if (s.hash == 0) return m_entries.end();
        // The stored hash is compared first, so keys are compared only when the full hashes agree.
        if (s.hash == hash && s.at->key == key) {
            slot = i;
            return s.at;
        }
    }
}

// `slots` must be a power of two, since `slots - 1` serves as the mask, and large enough to leave
// empty slots. When growing, the stored hashes are reused and no key is hashed again.
void Dictionary::rebuildIndex(std::size_t slots) {
    decltype(m_slots) old(slots);
    old.swap(m_slots);
    const std::size_t mask = slots - 1;
    auto place = [&](const Slot& slot) {
        std::size_t i = slot.hash & mask;
        while (m_slots[i].hash != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    };
    if (!old.empty()) {
        for (const Slot& slot : old)
            if (slot.hash != 0) place(slot);
        return;
    }
    // The first index: the keys are hashed once, here.
    for (auto at = m_entries.begin(); at != m_entries.end(); ++at) place({hashOf(at->key), at});
}

void Dictionary::reserve(std::size_t n) {
    if (n <= kUnindexed && !indexed()) return;
    // For 100 keys the size doubles from 16 to 256, since 128 slots take at most 96. Starting from
    // the current size means the table never shrinks here.
    std::size_t slots = std::max<std::size_t>(16, m_slots.size());
    while (n * 4 > slots * 3) slots *= 2;
    if (slots != m_slots.size()) rebuildIndex(slots);
}

void Dictionary::index(Position at) {
    if (!indexed()) {
        // The ninth key creates the index; it has been filed by the rebuild, hence the return.
        if (m_entries.size() > kUnindexed) rebuildIndex(16);  // from the entries, the new one included
        return;
    }
    // The count already includes the new entry: with 16 slots, the thirteenth key gives 52 > 48
    // and doubles the table to 32. The old slots lack that entry, so it is still placed below.
    if (m_entries.size() * 4 > m_slots.size() * 3) rebuildIndex(m_slots.size() * 2);  // from the old slots
    const std::size_t hash = hashOf(at->key);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = hash & mask;
    while (m_slots[i].hash != 0) i = (i + 1) & mask;
    m_slots[i] = {hash, at};
}

void Dictionary::unindex(std::size_t slot) {
    // Backward-shift deletion: later members of the run move up, so no search ever stops short.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t hole = slot;
    for (std::size_t i = (slot + 1) & mask; m_slots[i].hash != 0; i = (i + 1) & mask) {
        const std::size_t home = m_slots[i].hash & mask;
        // The slot may fill the hole when its home is not within (hole, i].
        if (((i - home) & mask) >= ((i - hole) & mask)) {
            m_slots[hole] = m_slots[i];
            hole = i;
        }
    }
    m_slots[hole] = Slot{};
}

void Dictionary::set(const DictKey& key, Object* value) {
    if (!value) {
        remove(key);
        return;
    }
    // Retained before the old value is released, so storing the same object again cannot destroy
    // it.
    value->retain();
    std::size_t slot = kNone;
    const auto found = find(key, slot);
    if (found != m_entries.end()) {
        // The entry moves to the end with its node, so its slot stays valid.
        const Position at = m_entries.erase(found, found);
        Object* old = at->value;
        m_entries.splice(m_entries.end(), m_entries, at);
        at->value = value;
        old->release();
        return;
    }
    m_entries.push_back({key, value});
    index(std::prev(m_entries.end()));
}

Object* Dictionary::get(const DictKey& key) const {
    std::size_t slot = kNone;
    const auto found = find(key, slot);
    return found == m_entries.end() ? nullptr : found->value;
}

void Dictionary::remove(const DictKey& key) {
    std::size_t slot = kNone;
    const auto found = find(key, slot);
    if (found == m_entries.end()) return;
    const Position at = m_entries.erase(found, found);
    Object* old = at->value;
    // The slot is cleared before the node goes, so the index does not keep an iterator to an
    // erased entry.
    if (slot != kNone) unindex(slot);
    m_entries.erase(at);
    old->release();
}

void Dictionary::clear() {
    EntryList old;
    old.swap(m_entries);
    // The slots point into the detached list, so they must go too; the dictionary then starts
    // again without an index.
    decltype(m_slots)().swap(m_slots);
    for (Entry& entry : old) entry.value->release();
}

// Follows the same order as allValues(), so equal positions in the two arrays belong together
// while the dictionary is unchanged.
Array* Dictionary::allKeys() const {
    Array* keys = Array::create();
    for (const Entry& entry : m_entries) {
        if (entry.key.isInt)
            keys->add(Integer::create(static_cast<int>(entry.key.intKey)));
        else
            keys->add(String::create(entry.key.strKey));
    }
    return keys;
}

Array* Dictionary::allValues() const {
    Array* values = Array::create();
    for (const Entry& entry : m_entries) values->add(entry.value);
    return values;
}

}  // namespace engine
