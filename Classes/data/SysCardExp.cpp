/*
 * Loads one level's experience figures from JSON; the key table is built once for all rows.
 */
#include "data/SysCardExp.h"

#include "data/RowFields.h"

void SysCardExp::loadFromJson(const JsonNode& node) {
    static const RowFields<SysCardExp> fields{
        {"level", &SysCardExp::m_level},
        {"nextneedexp", &SysCardExp::m_nextneedexp},
        {"baseexp", &SysCardExp::m_baseexp},
    };
    fields.read(node, *this);
}
