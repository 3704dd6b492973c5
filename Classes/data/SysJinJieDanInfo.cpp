/*
 * Fills a pill-count row from JSON through a key table built once and shared by later calls.
 */
#include "data/SysJinJieDanInfo.h"

#include "data/RowFields.h"

void SysJinJieDanInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysJinJieDanInfo> fields{
        {"id", &SysJinJieDanInfo::m_id},
        {"num", &SysJinJieDanInfo::m_num},
    };
    fields.read(node, *this);
}
