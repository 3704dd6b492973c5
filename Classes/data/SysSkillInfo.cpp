/*
 * Loads one card skill from JSON: its trigger cards, targets, effect, value and rate.
 */
#include "data/SysSkillInfo.h"

#include "data/RowFields.h"

void SysSkillInfo::loadFromJson(const JsonNode& node) {
    // "triggercard" and "targetids" fill array members that may be null, whereas "target" is a
    // plain integer code kept apart from the id list.
    static const RowFields<SysSkillInfo> fields{
        {"skillid", &SysSkillInfo::m_skillid},
        {"skillname", &SysSkillInfo::m_skillname},
        {"desc", &SysSkillInfo::m_desc},
        {"triggercard", &SysSkillInfo::m_triggercard},
        {"persistent", &SysSkillInfo::m_persistent},
        {"target", &SysSkillInfo::m_target},
        {"targetids", &SysSkillInfo::m_targetids},
        {"effect", &SysSkillInfo::m_effect},
        {"targetnum", &SysSkillInfo::m_targetnum},
        {"value", &SysSkillInfo::m_value},
        {"rate", &SysSkillInfo::m_rate},
    };
    fields.read(node, *this);
}
