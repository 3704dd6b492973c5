/*
 * Fills a tower floor row from JSON by one read through a static table of keys and members.
 */
#include "data/SysTowerFloorInfo.h"

#include "data/RowFields.h"

void SysTowerFloorInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysTowerFloorInfo> fields{
        {"id", &SysTowerFloorInfo::m_id},
        {"name", &SysTowerFloorInfo::m_name},
        {"nextfloorid", &SysTowerFloorInfo::m_nextfloorid},
        {"nextlayerid", &SysTowerFloorInfo::m_nextlayerid},
    };
    fields.read(node, *this);
}
