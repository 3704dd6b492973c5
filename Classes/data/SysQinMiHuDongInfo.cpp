/*
 * Loads one partner interaction from JSON: what it costs, the VIP level it needs, and its gains in
 * luck, experience, coins and tokens.
 */
#include "data/SysQinMiHuDongInfo.h"

#include "data/RowFields.h"

void SysQinMiHuDongInfo::loadFromJson(const JsonNode& node) {
    // Experience, coins and tokens each have a ratio key and a fixed "Guding" key, loaded side by
    // side and not combined here. The member's type sets how a value is read, so "description"
    // arrives as an integer while "name" arrives as text.
    static const RowFields<SysQinMiHuDongInfo> fields{
        {"id", &SysQinMiHuDongInfo::m_id},
        {"type", &SysQinMiHuDongInfo::m_type},
        {"name", &SysQinMiHuDongInfo::m_name},
        {"moneyType", &SysQinMiHuDongInfo::m_moneyType},
        {"cost", &SysQinMiHuDongInfo::m_cost},
        {"addLuckValue", &SysQinMiHuDongInfo::m_addLuckValue},
        {"getExpRatio", &SysQinMiHuDongInfo::m_getExpRatio},
        {"getYinRatio", &SysQinMiHuDongInfo::m_getYinRatio},
        {"getXinshiRatio", &SysQinMiHuDongInfo::m_getXinshiRatio},
        {"description", &SysQinMiHuDongInfo::m_description},
        {"vipLevel", &SysQinMiHuDongInfo::m_vipLevel},
        {"expGuding", &SysQinMiHuDongInfo::m_expGuding},
        {"yinGuding", &SysQinMiHuDongInfo::m_yinGuding},
        {"shiGuding", &SysQinMiHuDongInfo::m_shiGuding},
    };
    fields.read(node, *this);
}
