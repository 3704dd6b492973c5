/*
 * Fills the privilege row of one VIP level from JSON. A single static table maps the keys to int,
 * string and array members, and one read applies it to the row.
 */
#include "data/SysVipInfo.h"

#include "data/RowFields.h"

void SysVipInfo::loadFromJson(const JsonNode& node) {
    // Keys must match the data exactly, odd spellings included: changing "rewardDecription" here
    // alone would leave that text unread. A new privilege needs an entry here besides its member
    // and getter, or it keeps its default.
    static const RowFields<SysVipInfo> fields{
        {"level", &SysVipInfo::m_level},
        {"payGoldTotal", &SysVipInfo::m_payGoldTotal},
        {"description", &SysVipInfo::m_description},
        {"rewardDecription", &SysVipInfo::m_rewardDecription},
        {"buyTiLiItem", &SysVipInfo::m_buyTiLiItem},
        {"buyNeiLiItem", &SysVipInfo::m_buyNeiLiItem},
        {"buyYinLiangItem", &SysVipInfo::m_buyYinLiangItem},
        {"addFormationHeroNumber", &SysVipInfo::m_addFormationHeroNumber},
        {"addTiLiLimit", &SysVipInfo::m_addTiLiLimit},
        {"addNeiLiLimit", &SysVipInfo::m_addNeiLiLimit},
        {"rewardList", &SysVipInfo::m_rewardList},
        {"addResetSingleEmigrateCount", &SysVipInfo::m_addResetSingleEmigrateCount},
        {"addTeamEmigrateCount", &SysVipInfo::m_addTeamEmigrateCount},
        {"chatSpecialEnable", &SysVipInfo::m_chatSpecialEnable},
        {"addCoupleActionCount", &SysVipInfo::m_addCoupleActionCount},
        {"combineBookDecreaseMinutes", &SysVipInfo::m_combineBookDecreaseMinutes},
        {"addAttackCount", &SysVipInfo::m_addAttackCount},
        {"addArenaExecLimit", &SysVipInfo::m_addArenaExecLimit},
        {"decArenaCDMinutes", &SysVipInfo::m_decArenaCDMinutes},
        {"openSocietyEnable", &SysVipInfo::m_openSocietyEnable},
        {"yuanbaofanhuan", &SysVipInfo::m_yuanbaofanhuan},
    };
    fields.read(node, *this);
}
