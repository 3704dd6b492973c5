/*
 * Wraps one engine map so that it holds either number keys or text keys at a time. `admit` guards
 * each `put`, and the kind is forgotten once the map is empty, which lets it be reused with the
 * other kind.
 */
#include "core/HashMap.h"

#include "engine/base/Array.h"
#include "engine/base/Log.h"

// Autoreleased, so a caller that keeps the map must retain it.
HashMap* HashMap::create() { return static_cast<HashMap*>((new HashMap())->autorelease()); }

bool HashMap::admit(KeyKind kind) {
    // An empty map takes the kind of the incoming key; a filled one keeps its own.
    if (m_kind == KeyKind::None || m_map.empty()) m_kind = kind;
    if (m_kind == kind) return true;
    engine::log("HashMap: refused a %s key in a map keyed by %s", kind == KeyKind::Int ? "number" : "text",
                m_kind == KeyKind::Int ? "numbers" : "texts");
    return false;
}

void HashMap::forgetKindWhenEmpty() {
    if (m_map.empty()) m_kind = KeyKind::None;
}

void HashMap::put(int key, engine::Object* value) {
    if (!admit(KeyKind::Int)) return;
    m_map.set(key, value);
    // If the call above left the map empty, the kind claimed by `admit` is dropped again.
    forgetKindWhenEmpty();
}

void HashMap::put(const std::string& key, engine::Object* value) {
    if (!admit(KeyKind::Text)) return;
    m_map.set(key, value);
    forgetKindWhenEmpty();
}

engine::Object* HashMap::get(int key) const { return m_map.get(key); }
engine::Object* HashMap::get(const std::string& key) const { return m_map.get(key); }
bool HashMap::containsKey(int key) const { return m_map.contains(key); }
bool HashMap::containsKey(const std::string& key) const { return m_map.contains(key); }

// Compares pointers along the whole map, so an equal but separately boxed value is not found.
bool HashMap::containsValue(const engine::Object* value) const {
    if (!value) return false;
    for (const Entry& entry : m_map)
        if (entry.value == value) return true;
    return false;
}

void HashMap::remove(int key) {
    m_map.remove(key);
    forgetKindWhenEmpty();
}

void HashMap::remove(const std::string& key) {
    m_map.remove(key);
    forgetKindWhenEmpty();
}

void HashMap::clear() {
    m_map.clear();
    m_kind = KeyKind::None;
}

engine::Array* HashMap::keys() const { return m_map.allKeys(); }
engine::Array* HashMap::values() const { return m_map.allValues(); }
