#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Object.h"
#include "engine/base/SmallBlockAllocator.h"

namespace engine {

/// Ordered list of objects; retains what it holds.
class Array : public Object {
public:
    using ItemList = std::vector<Object*, SmallBlockAllocator<Object*>>;

    Array() = default;
    /// Holds `n` objects whose references the caller hands over, none of them null: the
    /// storage is made to size in one go (a reply's arrays are built this way by the thousand).
    Array(Object* const* objects, std::size_t n) : m_items(objects, objects + n) {}
    ~Array() override;

    /// An empty array, autoreleased.
    static Array* create();
    /// An autoreleased array holding `objects` (nulls are skipped).
    static Array* createWith(std::initializer_list<Object*> objects);
    /// A new autoreleased array with the same elements (shallow).
    static Array* createCopy(const Array* other);

    [[nodiscard]] std::size_t count() const { return m_items.size(); }
    [[nodiscard]] bool empty() const { return m_items.empty(); }
    /// The element at `index`, or null when out of range.
    [[nodiscard]] Object* objectAt(std::size_t index) const;
    /// The element at a signed index, or null when out of range (negative included).
    [[nodiscard]] Object* objectAtSigned(long index) const;
    [[nodiscard]] Object* lastObject() const { return m_items.empty() ? nullptr : m_items.back(); }
    /// Index of `object` (identity), or -1.
    [[nodiscard]] long indexOf(const Object* object) const;
    [[nodiscard]] bool contains(const Object* object) const { return indexOf(object) >= 0; }

    /// Appends; a null object is ignored.
    void add(Object* object);
    /// Inserts before `index` (clamped to the end); a null object is ignored.
    void insert(Object* object, std::size_t index);
    void addAll(const Array* other);
    /// Reserves room for `n` elements in all.
    void reserve(std::size_t n) { m_items.reserve(n); }
    /// Appends `n` objects whose references the caller hands over (no extra retain); nulls
    /// are skipped and their slots simply not used.
    void adopt(Object* const* objects, std::size_t n);
    /// Replaces the element at `index`; ignored when out of range or null.
    void replace(std::size_t index, Object* object);
    void removeAt(std::size_t index);
    /// Removes the first occurrence of `object`.
    void remove(const Object* object);
    void removeLast();
    void clear();
    /// Swaps two elements; ignored when either index is out of range.
    void exchange(std::size_t a, std::size_t b);
    void reverse();

    [[nodiscard]] const ItemList& items() const { return m_items; }
    [[nodiscard]] ItemList::const_iterator begin() const { return m_items.begin(); }
    [[nodiscard]] ItemList::const_iterator end() const { return m_items.end(); }

    /// Reorders with a strict-weak-ordering comparator (stable).
    template <class Less>
    void sortStable(Less less);

private:
    ItemList m_items;
};

}  // namespace engine

#include <algorithm>

template <class Less>
void engine::Array::sortStable(Less less) {
    std::stable_sort(m_items.begin(), m_items.end(), less);
}
