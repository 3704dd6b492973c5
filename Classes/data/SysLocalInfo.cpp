/*
 * Fills a map-location row, with its picture name and coordinates, from JSON through a key table
 * built once on first use.
 */
#include "data/SysLocalInfo.h"

#include "data/RowFields.h"

void SysLocalInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysLocalInfo> fields{
        {"id", &SysLocalInfo::m_id},
        {"name", &SysLocalInfo::m_name},
        {"localImg", &SysLocalInfo::m_localImg},
        {"localX", &SysLocalInfo::m_localX},
        {"localY", &SysLocalInfo::m_localY},
    };
    fields.read(node, *this);
}
