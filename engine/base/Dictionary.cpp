#include "engine/base/Dictionary.h"

#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace engine {

Dictionary::~Dictionary() { clear(); }

Dictionary* Dictionary::create() { return static_cast<Dictionary*>((new Dictionary())->autorelease()); }

void Dictionary::set(const DictKey& key, Object* value) {
    if (!value) {
        remove(key);
        return;
    }
    value->retain();
    auto found = m_index.find(key);
    if (found != m_index.end()) {
        Object* old = found->second->value;
        m_entries.erase(found->second);
        m_index.erase(found);
        old->release();
    }
    m_entries.push_back({key, value});
    m_index.emplace(key, std::prev(m_entries.end()));
}

Object* Dictionary::get(const DictKey& key) const {
    auto found = m_index.find(key);
    return found == m_index.end() ? nullptr : found->second->value;
}

void Dictionary::remove(const DictKey& key) {
    auto found = m_index.find(key);
    if (found == m_index.end()) return;
    Object* old = found->second->value;
    m_entries.erase(found->second);
    m_index.erase(found);
    old->release();
}

void Dictionary::clear() {
    std::list<Entry> old;
    old.swap(m_entries);
    m_index.clear();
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
