#pragma once

#include <utility>
#include <vector>

#include "core/CJSONUtil.h"
#include "data/RowFields.h"
#include "engine/base/Object.h"

/// A row filled from `node` as `Row::loadFromJson` fills it, owned by the caller (not
/// autoreleased: thousands load at start-up); null when the row cannot be made.
template <class Row>
Row* newRowFrom(const JsonNode& node) {
    auto* row = new Row();
    if (!row->init()) {
        row->release();
        return nullptr;
    }
    row->loadFromJson(node);
    return row;
}

/// Makes the rows of a top-level array of rows, each filled straight from the reader's events
/// through the row's RowFields: no tree of a row exists, only of the container values it reads
/// and of the members its table does not name (handed to `loadFromJson`, which reads them by
/// hand if it wants). Until the row's table exists (the first row made from a tree makes it),
/// and for elements that are not objects, rows are made from the element's tree. The result is
/// the same rows as `newRowFrom` of every element, in order; the rows go to `rows`, owned.
template <class Row>
class RowStream final : public JsonRowSink {
public:
    explicit RowStream(std::vector<engine::Object*>& rows) : m_rows(rows) {}
    ~RowStream() override {
        if (m_row) m_row->release();  // the text broke off inside it
    }
    RowStream(const RowStream&) = delete;
    RowStream& operator=(const RowStream&) = delete;

    bool beginRow() override {
        m_fields = RowFields<Row>::registered();
        if (!m_fields) return false;
        m_cursor = {};
        m_row = new Row();
        if (!m_row->init()) {
            m_row->release();
            m_row = nullptr;  // its members are skipped and nothing is made
            return true;
        }
        m_fields->clearAll(*m_row);
        return true;
    }
    Take key(std::string_view name) override {
        if (!m_row) return Take::Skip;
        switch (m_fields->match(name, m_cursor, m_index)) {
            case RowFields<Row>::Match::Field:
                return Take::Value;
            case RowFields<Row>::Match::Repeated:
                return Take::Skip;
            case RowFields<Row>::Match::Unknown:
                break;
        }
        return Take::Rest;
    }
    void value(const JsonNode& value) override { m_fields->assignAt(*m_row, m_index, value); }
    void endRow(const JsonNode& rest) override {
        Row* row = std::exchange(m_row, nullptr);
        if (!row) return;
        m_fields->markFilled(row);
        row->loadFromJson(rest);
        m_fields->markFilled(nullptr);  // in case it did not read with its table
        m_rows.push_back(row);
    }
    void element(const JsonNode& element) override {
        if (Row* row = newRowFrom<Row>(element)) m_rows.push_back(row);
    }

private:
    std::vector<engine::Object*>& m_rows;
    const RowFields<Row>* m_fields = nullptr;
    typename RowFields<Row>::Cursor m_cursor;
    std::size_t m_index = 0;
    Row* m_row = nullptr;
};
