#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// Positional access to one server array for the records' readers.
///
/// Server input is not trusted: every read is bounds- and kind-checked. A missing element, one
/// of another kind or the null marker never fails: the typed getters give their default and the
/// `read` forms leave the field as it was. A reader given no array, the null marker or any
/// other non-array object sees an invalid reader and keeps the record unchanged.
class RecordReader {
public:
    explicit RecordReader(const engine::Object* data);

    /// True when the reader was given a real array.
    [[nodiscard]] bool valid() const { return m_array != nullptr; }
    /// Number of elements (0 when invalid).
    [[nodiscard]] std::size_t size() const { return m_array ? m_array->count() : 0; }
    /// Element i, or null past the end.
    [[nodiscard]] engine::Object* at(std::size_t i) const { return m_array ? m_array->objectAt(i) : nullptr; }

    /// Element i as an int: a boxed int's value; `fallback` otherwise.
    [[nodiscard]] int intAt(std::size_t i, int fallback = -1) const;
    /// Element i as text: a boxed string's text; `fallback` otherwise.
    [[nodiscard]] std::string stringAt(std::size_t i, const std::string& fallback = {}) const;
    /// Element i as a bool: the low byte of a boxed int, or a boxed bool; `fallback` otherwise.
    [[nodiscard]] bool boolAt(std::size_t i, bool fallback = false) const;
    /// Element i when it is an array; null otherwise (the null marker included).
    [[nodiscard]] engine::Array* arrayAt(std::size_t i) const;

    /// Assigns element i when it has the field's kind; returns whether it did.
    bool read(std::size_t i, int& field) const;
    /// As above for a text field.
    bool read(std::size_t i, std::string& field) const;
    /// As above for a bool field (the low byte of a boxed int, or a boxed bool).
    bool read(std::size_t i, bool& field) const;
    /// An owned list takes the element array itself (retained; the previous one released).
    bool read(std::size_t i, RetainPtr<engine::Array>& field) const;
    /// A run of int fields from consecutive elements first, first + 1, ...
    void readInts(std::size_t first, std::initializer_list<int*> fields) const;

    /// An owned record filled from element i by `fill(record, array)`: created with R::create()
    /// on first use; nothing happens when element i is not an array.
    template <class R, class Fill>
    bool readRecord(std::size_t i, RetainPtr<R>& field, Fill fill) const;

private:
    const engine::Array* m_array;
};

template <class R, class Fill>
bool RecordReader::readRecord(std::size_t i, RetainPtr<R>& field, Fill fill) const {
    engine::Array* element = arrayAt(i);
    if (!element) return false;
    if (!field) field.reset(R::create());
    if (!field) return false;
    std::invoke(fill, field.get(), element);
    return true;
}
