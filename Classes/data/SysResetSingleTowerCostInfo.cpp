/*
 * Loads the cost of one single-tower reset from JSON.
 */
#include "data/SysResetSingleTowerCostInfo.h"

#include "data/RowFields.h"

void SysResetSingleTowerCostInfo::loadFromJson(const JsonNode& node) {
    // A row with count 2 and cost 50 prices the day's second reset at 50, whatever its id.
    static const RowFields<SysResetSingleTowerCostInfo> fields{
        {"id", &SysResetSingleTowerCostInfo::m_id},
        {"count", &SysResetSingleTowerCostInfo::m_count},
        {"cost", &SysResetSingleTowerCostInfo::m_cost},
    };
    fields.read(node, *this);
}
