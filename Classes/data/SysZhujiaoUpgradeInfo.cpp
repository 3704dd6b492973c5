/*
 * Fills the row of one player level, its caps, base stats and rewards, from a JSON object through
 * a static key table.
 */
#include "data/SysZhujiaoUpgradeInfo.h"

#include "data/RowFields.h"

void SysZhujiaoUpgradeInfo::loadFromJson(const JsonNode& node) {
    // Every member here is an int, so swapping two of them compiles without complaint and only
    // shows as wrong values.
    static const RowFields<SysZhujiaoUpgradeInfo> fields{
        {"level", &SysZhujiaoUpgradeInfo::m_level},
        {"needExperience", &SysZhujiaoUpgradeInfo::m_needExperience},
        {"tiLiLimit", &SysZhujiaoUpgradeInfo::m_tiLiLimit},
        {"neiLiLimit", &SysZhujiaoUpgradeInfo::m_neiLiLimit},
        {"baseAttack", &SysZhujiaoUpgradeInfo::m_baseAttack},
        {"baseDefense", &SysZhujiaoUpgradeInfo::m_baseDefense},
        {"fightHeroNumberLimit", &SysZhujiaoUpgradeInfo::m_fightHeroNumberLimit},
        {"friendLimit", &SysZhujiaoUpgradeInfo::m_friendLimit},
        {"rewardYuanBao", &SysZhujiaoUpgradeInfo::m_rewardYuanBao},
        {"rewardYinLiang", &SysZhujiaoUpgradeInfo::m_rewardYinLiang},
    };
    fields.read(node, *this);
}
