/*
 * Loads one rank range and its reward from JSON through a static table of key and member pairs.
 */
#include "data/SysArenaRankAward.h"

#include "data/RowFields.h"

void SysArenaRankAward::loadFromJson(const JsonNode& node) {
    // Both rank bounds are stored as read, without being compared here.
    static const RowFields<SysArenaRankAward> fields{
        {"id", &SysArenaRankAward::m_id},
        {"rankStart", &SysArenaRankAward::m_rankStart},
        {"rankEnd", &SysArenaRankAward::m_rankEnd},
        {"dec", &SysArenaRankAward::m_dec},
        {"rewardList", &SysArenaRankAward::m_rewardList},
        {"hasCardReward", &SysArenaRankAward::m_hasCardReward},
    };
    fields.read(node, *this);
}
