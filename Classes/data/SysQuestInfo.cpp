/*
 * Loads one quest from JSON, with its texts, its links to other quests, its condition and its
 * reward.
 */
#include "data/SysQuestInfo.h"

#include "data/RowFields.h"

void SysQuestInfo::loadFromJson(const JsonNode& node) {
    // "qiantiId" and "chufaId" fill array members that can end up null, so code walking the quest
    // links must check before use. "conNum1" goes to a string but "conNum2" to an int, so the two
    // condition values can't be handled alike.
    static const RowFields<SysQuestInfo> fields{
        {"id", &SysQuestInfo::m_id},
        {"name", &SysQuestInfo::m_name},
        {"dec", &SysQuestInfo::m_dec},
        {"intro", &SysQuestInfo::m_intro},
        {"category", &SysQuestInfo::m_category},
        {"type", &SysQuestInfo::m_type},
        {"qiantiId", &SysQuestInfo::m_qiantiId},
        {"chufaId", &SysQuestInfo::m_chufaId},
        {"condition", &SysQuestInfo::m_condition},
        {"rewardType", &SysQuestInfo::m_rewardType},
        {"refId", &SysQuestInfo::m_refId},
        {"rewardDesc", &SysQuestInfo::m_rewardDesc},
        {"rewardNum", &SysQuestInfo::m_rewardNum},
        {"conId", &SysQuestInfo::m_conId},
        {"conName", &SysQuestInfo::m_conName},
        {"conNum1", &SysQuestInfo::m_conNum1},
        {"conNum2", &SysQuestInfo::m_conNum2},
        {"imgRefId", &SysQuestInfo::m_imgRefId},
    };
    fields.read(node, *this);
}
