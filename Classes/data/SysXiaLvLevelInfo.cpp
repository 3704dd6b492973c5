/*
 * Fills a partner level row from JSON through a static key-to-member table.
 */
#include "data/SysXiaLvLevelInfo.h"

#include "data/RowFields.h"

void SysXiaLvLevelInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysXiaLvLevelInfo> fields{
        {"level", &SysXiaLvLevelInfo::m_level},
        {"name", &SysXiaLvLevelInfo::m_name},
        {"luckValue", &SysXiaLvLevelInfo::m_luckValue},
        {"addition", &SysXiaLvLevelInfo::m_addition},
        {"digSuccessAddLuckValue", &SysXiaLvLevelInfo::m_digSuccessAddLuckValue},
        {"digFailReduceLuckValue", &SysXiaLvLevelInfo::m_digFailReduceLuckValue},
    };
    // Applies the table to this object; the table holds no row data, so later calls reuse it
    // unchanged.
    fields.read(node, *this);
}
