/*
 * Loads book cards in one pass over shared and book-only keys, and makes fragment rows directly
 * from two numbers.
 */
#include "data/SysBookInfo.h"

void SysBookInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysBookInfo> fields(cardFields<SysBookInfo>({
        {"partimageid", &SysBookInfo::m_partimageid},
        {"particonid", &SysBookInfo::m_particonid},
        {"partnumber", &SysBookInfo::m_partnumber},
    }));
    fields.read(node, *this);
    // Must follow the read, which also fills the kind from "cardtype".
    setCardtype(9);
}

SysBookPartInfo* SysBookPartInfo::create(int bookId, int part) {
    SysBookPartInfo* row = create();
    if (row) {
        row->m_bookId = bookId;
        row->m_part = part;
    }
    return row;
}
