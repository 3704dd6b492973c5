#pragma once

#include <string>
#include <vector>

#include "data/BasicInfo.h"

namespace engine {
class Array;
}

/// The sort family of card-like records and rows: each yields a sort value per key name, and
/// lists of them are ordered key by key, ascending, or descending when the sort type has the
/// bit of value 2 (`SORT_DESCENDING`) set; the registry uses type 18.
class SortableRecord : public BasicInfo {
public:
    static constexpr int SORT_DESCENDING = 2;

    /// The record's sort value for a key name: a boxed int (or boxed text), autoreleased; null
    /// when it has none.
    [[nodiscard]] virtual engine::Object* getValue(const std::string& key) const = 0;

    /// True when `a` goes before `b` under the keys and type stored by the last sortOn: the
    /// first key whose values differ decides.
    [[nodiscard]] static bool less(const SortableRecord* a, const SortableRecord* b);

    /// Stores the keys and type, then sorts the array's elements in place. Elements that are
    /// not of the family have no values and go first when ascending.
    static void sortOn(engine::Array* array, const std::vector<std::string>& keys, int sortType);
    /// The same with one key.
    static void sortOn(engine::Array* array, const std::string& key, int sortType);
    /// The same with the key names given as an array of boxed strings.
    static void sortOn(engine::Array* array, const engine::Array* keys, int sortType);

    /// The keys and type of the last sortOn.
    [[nodiscard]] static const std::vector<std::string>& sortKeys() { return m_sortkeyarray; }
    [[nodiscard]] static int sortType() { return m_sorttype; }

private:
    static std::vector<std::string> m_sortkeyarray;
    static int m_sorttype;
};
