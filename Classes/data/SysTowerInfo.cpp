/*
 * Fills a tower row from one JSON object.
 */
#include "data/SysTowerInfo.h"

#include "data/RowFields.h"

void SysTowerInfo::loadFromJson(const JsonNode& node) {
    // Built on the first call; member pointers name no instance, so one table serves every row.
    static const RowFields<SysTowerInfo> fields{
        {"id", &SysTowerInfo::m_id},
        {"name", &SysTowerInfo::m_name},
        {"unlocklevel", &SysTowerInfo::m_unlocklevel},
        {"imageid", &SysTowerInfo::m_imageid},
        {"desc", &SysTowerInfo::m_desc},
        {"rewarddesc", &SysTowerInfo::m_rewarddesc},
        {"tabtype", &SysTowerInfo::m_tabtype},
    };
    fields.read(node, *this);
}
