/*
 * Implements an ordered list that owns one reference to each element. Adding retains the object
 * before storing it, except in adopt(), which takes over references the caller already holds.
 * Removal takes the pointer out of the list before releasing it, so a destructor that runs then
 * sees the list already updated. Null objects are not stored, and out-of-range indices are
 * ignored, clamped or answered with null.
 */
#include "engine/base/Array.h"

#include <algorithm>

namespace engine {

Array::~Array() { clear(); }

Array* Array::create() { return static_cast<Array*>((new Array())->autorelease()); }

Array* Array::createWith(std::initializer_list<Object*> objects) {
    Array* array = create();
    for (Object* object : objects) array->add(object);
    return array;
}

Array* Array::createCopy(const Array* other) {
    Array* array = create();
    array->addAll(other);
    return array;
}

Object* Array::objectAt(std::size_t index) const { return index < m_items.size() ? m_items[index] : nullptr; }

Object* Array::objectAtSigned(long index) const {
    return index < 0 ? nullptr : objectAt(static_cast<std::size_t>(index));
}

// Compares pointers, not contents, and takes linear time; with duplicates the lowest index wins.
long Array::indexOf(const Object* object) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i] == object) return static_cast<long>(i);
    return -1;
}

void Array::add(Object* object) {
    if (!object) return;
    object->retain();
    m_items.push_back(object);
}

void Array::insert(Object* object, std::size_t index) {
    if (!object) return;
    object->retain();
    // With three elements, index 10 is clamped to 3 and the object is appended.
    m_items.insert(m_items.begin() + static_cast<long>(std::min(index, m_items.size())), object);
}

void Array::addAll(const Array* other) {
    if (!other || other == this) {
        if (other == this) {
            // Appending to itself needs a copy, because add() may reallocate the list being
            // walked; [a, b] becomes [a, b, a, b].
            ItemList copy = m_items;
            for (Object* object : copy) add(object);
        }
        return;
    }
    m_items.reserve(m_items.size() + other->m_items.size());
    for (Object* object : other->m_items) add(object);
}

// No retain happens here, so the caller must not release these references afterwards. The search
// for a null decides between one bulk insert and filtering item by item.
void Array::adopt(Object* const* objects, std::size_t n) {
    if (std::find(objects, objects + n, nullptr) == objects + n) {
        m_items.insert(m_items.end(), objects, objects + n);  // the usual case: one copy
        return;
    }
    m_items.reserve(m_items.size() + n);
    for (std::size_t i = 0; i < n; ++i)
        if (objects[i]) m_items.push_back(objects[i]);
}

void Array::replace(std::size_t index, Object* object) {
    if (!object || index >= m_items.size()) return;
    // Retaining the new object before releasing the old one keeps it alive when both are the same
    // object.
    object->retain();
    Object* old = m_items[index];
    m_items[index] = object;
    old->release();
}

void Array::removeAt(std::size_t index) {
    if (index >= m_items.size()) return;
    Object* old = m_items[index];
    m_items.erase(m_items.begin() + static_cast<long>(index));
    old->release();
}

void Array::remove(const Object* object) {
    long index = indexOf(object);
    if (index >= 0) removeAt(static_cast<std::size_t>(index));
}

void Array::removeLast() {
    if (!m_items.empty()) removeAt(m_items.size() - 1);
}

void Array::clear() {
    // Releasing can run destructors that touch this array; detach the list first.
    ItemList old;
    old.swap(m_items);
    for (Object* object : old) object->release();
}

void Array::exchange(std::size_t a, std::size_t b) {
    if (a >= m_items.size() || b >= m_items.size()) return;
    std::swap(m_items[a], m_items[b]);
}

void Array::reverse() { std::reverse(m_items.begin(), m_items.end()); }

}  // namespace engine
