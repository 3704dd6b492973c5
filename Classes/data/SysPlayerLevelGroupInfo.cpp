/*
 * Turns one JSON object into a named range of player levels.
 */
#include "data/SysPlayerLevelGroupInfo.h"

#include "data/RowFields.h"

void SysPlayerLevelGroupInfo::loadFromJson(const JsonNode& node) {
    // The table sits inside the method because the members are private, and pointers to them can
    // be formed here.
    static const RowFields<SysPlayerLevelGroupInfo> fields{
        {"id", &SysPlayerLevelGroupInfo::m_id},
        {"name", &SysPlayerLevelGroupInfo::m_name},
        {"description", &SysPlayerLevelGroupInfo::m_description},
        {"start", &SysPlayerLevelGroupInfo::m_start},
        {"end", &SysPlayerLevelGroupInfo::m_end},
    };
    fields.read(node, *this);
}
