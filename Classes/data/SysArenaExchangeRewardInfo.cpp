/*
 * Loads an exchange offer by pairing JSON keys with members and letting the shared row reader fill
 * them.
 */
#include "data/SysArenaExchangeRewardInfo.h"

#include "data/RowFields.h"

void SysArenaExchangeRewardInfo::loadFromJson(const JsonNode& node) {
    // Built on the first call and reused for later rows; a new column needs its pair here besides
    // its member.
    static const RowFields<SysArenaExchangeRewardInfo> fields{
        {"id", &SysArenaExchangeRewardInfo::m_id},         {"name", &SysArenaExchangeRewardInfo::m_name},
        {"dec", &SysArenaExchangeRewardInfo::m_dec},       {"cost", &SysArenaExchangeRewardInfo::m_cost},
        {"type", &SysArenaExchangeRewardInfo::m_type},     {"rewardId", &SysArenaExchangeRewardInfo::m_rewardId},
        {"iconId", &SysArenaExchangeRewardInfo::m_iconId}, {"specialType", &SysArenaExchangeRewardInfo::m_specialType},
        {"num", &SysArenaExchangeRewardInfo::m_num},
    };
    fields.read(node, *this);
}
