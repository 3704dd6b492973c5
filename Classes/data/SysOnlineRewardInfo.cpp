/*
 * Loads an online-time reward row by pairing JSON keys with the members that receive them.
 */
#include "data/SysOnlineRewardInfo.h"

#include "data/RowFields.h"

void SysOnlineRewardInfo::loadFromJson(const JsonNode& node) {
    // Built once, on the first call, and shared by later rows, since it holds member pointers and
    // no row's values.
    static const RowFields<SysOnlineRewardInfo> fields{
        {"id", &SysOnlineRewardInfo::m_id},
        {"interval", &SysOnlineRewardInfo::m_interval},
        {"rewardName", &SysOnlineRewardInfo::m_rewardName},
        {"rewardType", &SysOnlineRewardInfo::m_rewardType},
        {"rewardRefId", &SysOnlineRewardInfo::m_rewardRefId},
        {"num", &SysOnlineRewardInfo::m_num},
    };
    fields.read(node, *this);
}
