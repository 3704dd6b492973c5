#pragma once

#include <cstddef>
#include <string>

#include "data/RecordReader.h"

namespace engine {
class Array;
class Object;
}  // namespace engine

/// The one way a handler or screen reads what a server sent back: the result code, the data
/// and element i as an int, a text, a flag, an array or a nested record.
///
/// Every read is checked. A missing element gives the default quietly (short refusals are
/// normal); an element of another kind, the null marker included, gives the default and one
/// log line naming the reply and the element, so a server that changed its shape shows in
/// the log instead of as a wrong value on screen. The reader borrows the data: keep it only
/// while the reply is being handled.
class ReplyReader {
public:
    /// The code of a reply that has none (no array, empty, or element 0 not an int).
    static constexpr int kNoCode = -1;

    /// `data` as the callback received it; `what` names the reply in log lines.
    ReplyReader(engine::Object* data, std::string what);

    /// True when the reply is an array.
    [[nodiscard]] bool valid() const { return m_reader.valid(); }
    [[nodiscard]] std::size_t size() const { return m_reader.size(); }
    /// The reply array itself (null when it is not one).
    [[nodiscard]] engine::Array* array() const { return m_array; }

    /// Element 0 as the result code; kNoCode when there is none.
    [[nodiscard]] int code() const;
    /// True for a reply whose code is 0.
    [[nodiscard]] bool succeeded() const { return code() == 0; }

    [[nodiscard]] int intAt(std::size_t i, int fallback = 0) const;
    [[nodiscard]] std::string textAt(std::size_t i, const std::string& fallback = {}) const;
    /// A boxed bool, or an int read as its low byte.
    [[nodiscard]] bool flagAt(std::size_t i, bool fallback = false) const;
    /// Element i when it is an array, else null.
    [[nodiscard]] engine::Array* arrayAt(std::size_t i) const;
    /// Element i read as a reply of its own (invalid when it is not an array).
    [[nodiscard]] ReplyReader recordAt(std::size_t i) const;
    /// Element i as it came, of whatever kind (null past the end), for a value whose kind varies.
    [[nodiscard]] engine::Object* at(std::size_t i) const { return m_reader.at(i); }

    /// Whether element i is there with that kind; asks quietly, for checking a reply's shape.
    [[nodiscard]] bool hasInt(std::size_t i) const;
    [[nodiscard]] bool hasText(std::size_t i) const;
    [[nodiscard]] bool hasArray(std::size_t i) const;

    /// A new (autoreleased) array of the elements from `first` on; empty past the end.
    [[nodiscard]] engine::Array* elementsFrom(std::size_t first) const;

private:
    /// Logs an element that is there with another kind than `wanted`.
    void reportKind(std::size_t i, const char* wanted) const;

    engine::Array* m_array;
    RecordReader m_reader;
    std::string m_what;
};
