#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/CJSONUtil.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// Conversions of one JSON member with the row defaults: a number as a saturated, truncated
/// int (else -1), a number as a float (else 0), an array as a new engine array converted as
/// CJSONUtil converts (else null), owned by the caller (not autoreleased).
int rowIntOf(const JsonNode& value);
float rowFloatOf(const JsonNode& value);
engine::Array* newRowArrayOf(const JsonNode& value);
/// The array that a text holds as JSON ("[101, 102]"), owned by the caller; null when the text
/// is empty or not a JSON array.
engine::Array* newArrayFromText(const std::string& text);

namespace row_fields_detail {
// The row, and the table, whose next RowFields::read is to leave it as it is (markFilled).
struct Filled {
    const void* fields = nullptr;
    const void* row = nullptr;
};
inline thread_local Filled g_filled;
}  // namespace row_fields_detail

/// The keys of a configuration row and the fields they fill. Reading a row walks the JSON
/// object's members once (instead of one search per key), so the start-up tables load at
/// close to the speed of parsing them. Every field is first set to the default of a missing
/// key (int -1, text "", float 0, no array); the first member of a name counts.
///
/// A row can also be filled member by member as a reader meets them, with no tree of the row
/// (RowStream): that needs the one table its `loadFromJson` reads with, which registers itself
/// when it is made. `loadFromJson` then receives an object of only the members the table does
/// not name, so a row that reads members by hand besides its table must read only such keys.
template <class Row>
class RowFields {
public:
    using Member = std::variant<int Row::*, std::string Row::*, float Row::*, RetainPtr<engine::Array> Row::*>;

    struct Field {
        // Members of a base class convert implicitly, so one table covers a row and its base.
        Field(const char* key, int Row::*member) : key(key), member(member) {}
        Field(const char* key, std::string Row::*member) : key(key), member(member) {}
        Field(const char* key, float Row::*member) : key(key), member(member) {}
        Field(const char* key, RetainPtr<engine::Array> Row::*member) : key(key), member(member) {}
        std::string_view key;
        Member member;
    };

    RowFields(std::initializer_list<Field> fields) : RowFields(std::vector<Field>(fields)) {}
    explicit RowFields(std::vector<Field> fields) : m_fields(std::move(fields)) {
        for (std::size_t i = 0; i < m_fields.size(); ++i) m_index.emplace(m_fields[i].key, i);
        // A second table of the same row: which one the row reads with is unknown.
        s_registered = s_made++ == 0 ? this : nullptr;
    }
    ~RowFields() {
        if (s_registered == this) s_registered = nullptr;
    }
    RowFields(const RowFields&) = delete;
    RowFields& operator=(const RowFields&) = delete;

    /// Fills `row` from one JSON object (anything else leaves every field at its default).
    void read(const JsonNode& node, Row& row) const;

    // --- member by member ------------------------------------------------------------------
    /// The table `Row::loadFromJson` reads with, once made; null before, or when the row type
    /// has more than one.
    [[nodiscard]] static const RowFields* registered() { return s_registered; }
    [[nodiscard]] const std::vector<Field>& fields() const { return m_fields; }

    /// What has been read of one object so far.
    struct Cursor {
        std::uint64_t seen = 0;    // rows have far fewer than 64 keys; later ones are not tracked
        std::size_t expected = 0;  // tables are usually written in field order
    };
    enum class Match : std::uint8_t { Field, Repeated, Unknown };
    /// The field a member's name fills (`index`), a field already filled by an earlier member
    /// of that name, or no field.
    Match match(std::string_view name, Cursor& cursor, std::size_t& index) const;
    /// Every field at its default.
    void clearAll(Row& row) const {
        for (const Field& field : m_fields) clear(row, field.member);
    }
    /// Field `index` from a member's value.
    void assignAt(Row& row, std::size_t index, const JsonNode& value) const {
        assign(row, m_fields[index].member, value);
    }
    /// Has this table's next read() of `row` leave its fields as they are: they have been
    /// filled member by member already, and the node it is given holds only the other members
    /// (which another table, a base class's, still reads from it). Null: no row.
    void markFilled(const Row* row) const { row_fields_detail::g_filled = {this, row}; }

private:
    /// Keys are a few bytes long: compared in line, a word at a time (two words that may
    /// overlap cover 4 to 16 bytes), rather than byte by byte or through a library call.
    static bool sameKey(std::string_view a, std::string_view b) {
        const std::size_t n = a.size();
        if (n != b.size()) return false;
        if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
        if (n >= 8)
            return word<std::uint64_t>(a, 0) == word<std::uint64_t>(b, 0) &&
                   word<std::uint64_t>(a, n - 8) == word<std::uint64_t>(b, n - 8);
        if (n >= 4)
            return word<std::uint32_t>(a, 0) == word<std::uint32_t>(b, 0) &&
                   word<std::uint32_t>(a, n - 4) == word<std::uint32_t>(b, n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    template <class Word>
    static Word word(std::string_view text, std::size_t at) {
        Word w;
        std::memcpy(&w, text.data() + at, sizeof w);
        return w;
    }
    static void clear(Row& row, const Member& member);
    static void assign(Row& row, const Member& member, const JsonNode& value);

    std::vector<Field> m_fields;
    std::unordered_map<std::string_view, std::size_t> m_index;
    static inline const RowFields* s_registered = nullptr;
    static inline int s_made = 0;
};

template <class Row>
typename RowFields<Row>::Match RowFields<Row>::match(std::string_view name, Cursor& cursor, std::size_t& index) const {
    index = cursor.expected;
    if (index >= m_fields.size() || !sameKey(m_fields[index].key, name)) {
        auto found = m_index.find(name);
        if (found == m_index.end()) return Match::Unknown;
        index = found->second;
    }
    cursor.expected = index + 1;
    if (index < 64) {
        const std::uint64_t bit = std::uint64_t{1} << index;
        if (cursor.seen & bit) return Match::Repeated;
        cursor.seen |= bit;
    }
    return Match::Field;
}

template <class Row>
void RowFields<Row>::read(const JsonNode& node, Row& row) const {
    if (row_fields_detail::g_filled.row == &row && row_fields_detail::g_filled.fields == this) {
        row_fields_detail::g_filled = {};
        return;
    }
    clearAll(row);
    if (!node.IsObject()) return;
    Cursor cursor;
    for (const auto& entry : node.GetObject()) {
        std::size_t index = 0;
        const std::string_view name(entry.name.GetString(), entry.name.GetStringLength());
        if (match(name, cursor, index) == Match::Field) assign(row, m_fields[index].member, entry.value);
    }
}

template <class Row>
void RowFields<Row>::clear(Row& row, const Member& member) {
    if (auto* i = std::get_if<int Row::*>(&member))
        row.*(*i) = -1;
    else if (auto* s = std::get_if<std::string Row::*>(&member))
        (row.*(*s)).clear();
    else if (auto* f = std::get_if<float Row::*>(&member))
        row.*(*f) = 0.0f;
    else if (auto* a = std::get_if<RetainPtr<engine::Array> Row::*>(&member))
        (row.*(*a)).reset();
}

template <class Row>
void RowFields<Row>::assign(Row& row, const Member& member, const JsonNode& value) {
    if (auto* i = std::get_if<int Row::*>(&member)) {
        row.*(*i) = rowIntOf(value);
    } else if (auto* s = std::get_if<std::string Row::*>(&member)) {
        if (value.IsString()) (row.*(*s)).assign(value.GetString(), value.GetStringLength());
    } else if (auto* f = std::get_if<float Row::*>(&member)) {
        row.*(*f) = rowFloatOf(value);
    } else if (auto* a = std::get_if<RetainPtr<engine::Array> Row::*>(&member)) {
        (row.*(*a)).adopt(newRowArrayOf(value));
    }
}
