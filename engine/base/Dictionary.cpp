#include "engine/base/Dictionary.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace engine {

Dictionary::~Dictionary() { clear(); }

Dictionary* Dictionary::create() { return static_cast<Dictionary*>((new Dictionary())->autorelease()); }

std::size_t Dictionary::hashOf(const DictKey& key) {
    // Spread so that ids in steps of a power of two do not share slots; never 0.
    const std::size_t h = DictKeyHash()(key) * 0x9e3779b97f4a7c15ull;
    const std::size_t spread = h ^ (h >> 29);
    return spread ? spread : 1;
}

std::size_t Dictionary::find(const DictKey& key) const {
    if (m_slots.empty()) return kNone;
    const std::size_t hash = hashOf(key);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (slot.hash == 0) return kNone;
        if (slot.hash == hash && slot.at->key == key) return i;
    }
}

void Dictionary::rebuildIndex(std::size_t slots) {
    std::vector<Slot> old(slots);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.hash == 0) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].hash != 0) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

void Dictionary::reserve(std::size_t n) {
    std::size_t slots = std::max<std::size_t>(8, m_slots.size());
    while (n * 4 > slots * 3) slots *= 2;
    if (slots != m_slots.size()) rebuildIndex(slots);
}

void Dictionary::index(std::size_t hash, Position at) {
    if (m_entries.size() * 4 > m_slots.size() * 3)  // the new entry is in already
        rebuildIndex(std::max<std::size_t>(8, m_slots.size() * 2));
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
    value->retain();
    const std::size_t found = find(key);
    if (found != kNone) {
        // The entry moves to the end with its node, so its slot stays valid.
        const Position at = m_slots[found].at;
        Object* old = at->value;
        m_entries.splice(m_entries.end(), m_entries, at);
        at->value = value;
        old->release();
        return;
    }
    m_entries.push_back({key, value});
    index(hashOf(key), std::prev(m_entries.end()));
}

Object* Dictionary::get(const DictKey& key) const {
    const std::size_t found = find(key);
    return found == kNone ? nullptr : m_slots[found].at->value;
}

void Dictionary::remove(const DictKey& key) {
    const std::size_t found = find(key);
    if (found == kNone) return;
    const Position at = m_slots[found].at;
    Object* old = at->value;
    unindex(found);
    m_entries.erase(at);
    old->release();
}

void Dictionary::clear() {
    std::list<Entry> old;
    old.swap(m_entries);
    std::vector<Slot>().swap(m_slots);
    for (Entry& entry : old) entry.value->release();
}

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
