/*
 * Loads a boss row, its texts, number ranges and two lists, in a single pass over a static key
 * table.
 */
#include "data/SysBossInfo.h"

#include "data/RowFields.h"

void SysBossInfo::loadFromJson(const JsonNode& node) {
    // The member's type selects how a key is read, so changing a member's type changes what its
    // JSON value must be.
    static const RowFields<SysBossInfo> fields{
        {"id", &SysBossInfo::m_id},
        {"name", &SysBossInfo::m_name},
        {"imageId", &SysBossInfo::m_imageId},
        {"desc", &SysBossInfo::m_desc},
        {"minDropCount", &SysBossInfo::m_minDropCount},
        {"maxDropCount", &SysBossInfo::m_maxDropCount},
        {"dropItemList", &SysBossInfo::m_dropItemList},
        {"npcHeroRefIdList", &SysBossInfo::m_npcHeroRefIdList},
        {"minDef", &SysBossInfo::m_minDef},
        {"maxDef", &SysBossInfo::m_maxDef},
        {"skillDesc", &SysBossInfo::m_skillDesc},
    };
    fields.read(node, *this);
}
