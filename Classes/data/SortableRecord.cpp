/*
 * Orders arrays of records by named keys. sortOn stores the keys and type in static members,
 * unboxes the sort values once per distinct element, then sorts on them. less compares two single
 * records under whatever was stored last, so its answer can change after another sortOn. Both go
 * through valuesOf and goesFirst and therefore rank records by the same rule.
 */
#include "data/SortableRecord.h"

#include <unordered_map>

#include "engine/base/Array.h"
#include "engine/base/Value.h"

std::vector<std::string> SortableRecord::m_sortkeyarray;
int SortableRecord::m_sorttype = 0;

namespace {

/// One sort value taken out of its box: none < int < text, then by value.
struct SortValue {
    int kind = 0;  // 0 none, 1 int, 2 text
    int number = 0;
    std::string text;

    static SortValue of(const engine::Object* boxed) {
        SortValue value;
        if (auto* i = engine::as<engine::Integer>(boxed)) {
            value.kind = 1;
            value.number = i->getValue();
        } else if (auto* s = engine::as<engine::String>(boxed)) {
            value.kind = 2;
            value.text = s->getString();
        }
        return value;
    }

    /// -1, 0 or 1.
    [[nodiscard]] int compare(const SortValue& other) const {
        // Differing kinds settle the order before any value is looked at: ascending, text "1" goes
        // after int 99.
        if (kind != other.kind) return kind < other.kind ? -1 : 1;
        // Compared rather than subtracted, so ints that lie far apart cannot overflow.
        if (kind == 1) return number == other.number ? 0 : (number < other.number ? -1 : 1);
        if (kind == 2) return text.compare(other.text) < 0 ? -1 : (text == other.text ? 0 : 1);
        return 0;
    }
};

std::vector<SortValue> valuesOf(const engine::Object* element, const std::vector<std::string>& keys) {
    // One entry per key even for an element outside the family, because goesFirst indexes both
    // vectors by the size of the first.
    std::vector<SortValue> values(keys.size());
    auto* record = engine::as<SortableRecord>(element);
    if (!record) return values;
    for (std::size_t k = 0; k < keys.size(); ++k) values[k] = SortValue::of(record->getValue(keys[k]));
    return values;
}

// Values (5, 2) and (5, 1) tie on the first key; descending, 2 > 1 on the second puts the first
// record in front.
bool goesFirst(const std::vector<SortValue>& a, const std::vector<SortValue>& b, bool descending) {
    for (std::size_t k = 0; k < a.size(); ++k) {
        int order = a[k].compare(b[k]);
        if (order != 0) return descending ? order > 0 : order < 0;
    }
    // A full tie is false in both directions, as a sort comparison requires.
    return false;
}

}  // namespace

bool SortableRecord::less(const SortableRecord* a, const SortableRecord* b) {
    const bool descending = (m_sorttype & SORT_DESCENDING) != 0;
    return goesFirst(valuesOf(a, m_sortkeyarray), valuesOf(b, m_sortkeyarray), descending);
}

void SortableRecord::sortOn(engine::Array* array, const std::vector<std::string>& keys, int sortType) {
    // Stored before the early return, so even a null or one-element array changes what less uses.
    m_sortkeyarray = keys;
    m_sorttype = sortType;
    if (!array || array->count() < 2) return;
    // Each element's values are taken once, not at every comparison; the same object twice
    // has the same values.
    std::unordered_map<const engine::Object*, std::vector<SortValue>> values;
    values.reserve(array->count());
    for (const engine::Object* element : *array)
        if (!values.count(element)) values.emplace(element, valuesOf(element, keys));
    const bool descending = (sortType & SORT_DESCENDING) != 0;
    array->sortStable([&](const engine::Object* a, const engine::Object* b) {
        return goesFirst(values.at(a), values.at(b), descending);
    });
}

void SortableRecord::sortOn(engine::Array* array, const std::string& key, int sortType) {
    sortOn(array, std::vector<std::string>{key}, sortType);
}

void SortableRecord::sortOn(engine::Array* array, const engine::Array* keys, int sortType) {
    // Null keys, or keys without strings, leave this list empty; all elements then tie and the
    // stable sort keeps their order.
    std::vector<std::string> names;
    if (keys)
        for (const engine::Object* key : *keys)
            if (auto* name = engine::as<engine::String>(key)) names.push_back(name->getString());
    sortOn(array, names, sortType);
}
