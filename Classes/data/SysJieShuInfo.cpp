/*
 * Fills a card-stage row from JSON through one shared key-to-member table.
 */
#include "data/SysJieShuInfo.h"

#include "data/RowFields.h"

void SysJieShuInfo::loadFromJson(const JsonNode& node) {
    // Every member listed is a float, the stage number and the counts included, so code that needs
    // whole numbers has to convert them. The table is built once, on the first call.
    static const RowFields<SysJieShuInfo> fields{
        {"jieShu", &SysJieShuInfo::m_jieShu},
        {"horseAtkDefRatio", &SysJieShuInfo::m_horseAtkDefRatio},
        {"bookAtkDefRatio", &SysJieShuInfo::m_bookAtkDefRatio},
        {"weaponAtkDefRatio", &SysJieShuInfo::m_weaponAtkDefRatio},
        {"armorAtkDefRatio", &SysJieShuInfo::m_armorAtkDefRatio},
        {"heroAtkDefRatio", &SysJieShuInfo::m_heroAtkDefRatio},
        {"cardLevelLimit", &SysJieShuInfo::m_cardLevelLimit},
        {"rebirthNeedPlayerLevel", &SysJieShuInfo::m_rebirthNeedPlayerLevel},
        {"rebirthNeedCardNum", &SysJieShuInfo::m_rebirthNeedCardNum},
        {"rebirthNeedItemNum", &SysJieShuInfo::m_rebirthNeedItemNum},
        {"costYinLiang", &SysJieShuInfo::m_costYinLiang},
    };
    fields.read(node, *this);
}
