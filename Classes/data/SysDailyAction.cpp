/*
 * Loads a daily action's limits and points from JSON; the pairs below tie each key to its member.
 */
#include "data/SysDailyAction.h"

#include "data/RowFields.h"

void SysDailyAction::loadFromJson(const JsonNode& node) {
    // "id" and "type" are separate values, so neither may stand in for the other.
    static const RowFields<SysDailyAction> fields{
        {"id", &SysDailyAction::m_id},
        {"type", &SysDailyAction::m_type},
        {"des", &SysDailyAction::m_des},
        {"execCountLimit", &SysDailyAction::m_execCountLimit},
        {"levelLimit", &SysDailyAction::m_levelLimit},
        {"point", &SysDailyAction::m_point},
    };
    fields.read(node, *this);
}
