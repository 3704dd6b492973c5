/*
 * Fills a ring-level row from JSON through one table that pairs each key with the member it sets.
 */
#include "data/SysHunJieLevelInfo.h"

#include "data/RowFields.h"

void SysHunJieLevelInfo::loadFromJson(const JsonNode& node) {
    // Built on the first call and shared by later ones, so another column needs only a member and
    // an entry here.
    static const RowFields<SysHunJieLevelInfo> fields{
        {"hunjielevel", &SysHunJieLevelInfo::m_hunjielevel},
        {"name", &SysHunJieLevelInfo::m_name},
        {"pinzhi", &SysHunJieLevelInfo::m_pinzhi},
        {"jieshu", &SysHunJieLevelInfo::m_jieshu},
        {"dec", &SysHunJieLevelInfo::m_dec},
        {"time", &SysHunJieLevelInfo::m_time},
        {"costXinshi", &SysHunJieLevelInfo::m_costXinshi},
        {"costYinliang", &SysHunJieLevelInfo::m_costYinliang},
        {"gongji", &SysHunJieLevelInfo::m_gongji},
        {"fangyu", &SysHunJieLevelInfo::m_fangyu},
        {"level", &SysHunJieLevelInfo::m_level},
    };
    fields.read(node, *this);
}
