#pragma once

#include <cstdint>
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

/// The keys of a configuration row and the fields they fill. Reading a row walks the JSON
/// object's members once (instead of one search per key), so the start-up tables load at
/// close to the speed of parsing them. Every field is first set to the default of a missing
/// key (int -1, text "", float 0, no array); the first member of a name counts.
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
    }

    /// Fills `row` from one JSON object (anything else leaves every field at its default).
    void read(const JsonNode& node, Row& row) const;

private:
    /// Keys are a few bytes long: compared in line rather than through a library call.
    static bool sameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    static void clear(Row& row, const Member& member);
    static void assign(Row& row, const Member& member, const JsonNode& value);

    std::vector<Field> m_fields;
    std::unordered_map<std::string_view, std::size_t> m_index;
};

template <class Row>
void RowFields<Row>::read(const JsonNode& node, Row& row) const {
    for (const Field& field : m_fields) clear(row, field.member);
    if (!node.IsObject()) return;
    std::uint64_t seen = 0;    // rows have far fewer than 64 keys; later ones are not tracked
    std::size_t expected = 0;  // tables are usually written in field order
    for (const auto& entry : node.GetObject()) {
        const std::string_view name(entry.name.GetString(), entry.name.GetStringLength());
        std::size_t index = expected;
        if (index >= m_fields.size() || !sameKey(m_fields[index].key, name)) {
            auto found = m_index.find(name);
            if (found == m_index.end()) continue;
            index = found->second;
        }
        expected = index + 1;
        if (index < 64) {
            const std::uint64_t bit = std::uint64_t{1} << index;
            if (seen & bit) continue;
            seen |= bit;
        }
        assign(row, m_fields[index].member, entry.value);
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
