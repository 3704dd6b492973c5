/*
 * Loads the coin cost, experience range and sale price of one card rarity.
 */
#include "data/SysRareInfo.h"

#include "data/RowFields.h"

void SysRareInfo::loadFromJson(const JsonNode& node) {
    // This row has no "id"; "rarelevel" identifies it.
    static const RowFields<SysRareInfo> fields{
        {"rarelevel", &SysRareInfo::m_rarelevel}, {"costYin", &SysRareInfo::m_costYin},
        {"minExp", &SysRareInfo::m_minExp},       {"maxExp", &SysRareInfo::m_maxExp},
        {"price", &SysRareInfo::m_price},
    };
    fields.read(node, *this);
}
