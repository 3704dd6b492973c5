/*
 * Loads a sharing reward from JSON through a static key table, built once and used for each row.
 */
#include "data/SysFengxiangInfo.h"

#include "data/RowFields.h"

void SysFengxiangInfo::loadFromJson(const JsonNode& node) {
    // "refId" identifies the entry and "rewardRefId" the reward; both are ints, so swapping them
    // would still compile.
    static const RowFields<SysFengxiangInfo> fields{
        {"refId", &SysFengxiangInfo::m_refId},
        {"days", &SysFengxiangInfo::m_days},
        {"name", &SysFengxiangInfo::m_name},
        {"rewardType", &SysFengxiangInfo::m_rewardType},
        {"rewardRefId", &SysFengxiangInfo::m_rewardRefId},
        {"num", &SysFengxiangInfo::m_num},
        {"imgRefId", &SysFengxiangInfo::m_imgRefId},
        {"dec", &SysFengxiangInfo::m_dec},
    };
    fields.read(node, *this);
}
