/*
 * Loads one card pack from JSON, with its texts and pictures, price, unlock level and free-draw
 * terms.
 */
#include "data/SysShopCardInfo.h"

#include "data/RowFields.h"

void SysShopCardInfo::loadFromJson(const JsonNode& node) {
    // "price" is an amount in the resource named by "pricetype", so neither means much alone.
    // "imageid" and "iconid" are kept as text, unlike the numeric "id".
    static const RowFields<SysShopCardInfo> fields{
        {"id", &SysShopCardInfo::m_id},
        {"name", &SysShopCardInfo::m_name},
        {"desc", &SysShopCardInfo::m_desc},
        {"imageid", &SysShopCardInfo::m_imageid},
        {"iconid", &SysShopCardInfo::m_iconid},
        {"price", &SysShopCardInfo::m_price},
        {"pricetype", &SysShopCardInfo::m_pricetype},
        {"discount", &SysShopCardInfo::m_discount},
        {"vipunlock", &SysShopCardInfo::m_vipunlock},
        {"firstfree", &SysShopCardInfo::m_firstfree},
        {"firstrarelv", &SysShopCardInfo::m_firstrarelv},
        {"freeperiod", &SysShopCardInfo::m_freeperiod},
        {"tabtype", &SysShopCardInfo::m_tabtype},
        {"reslocate", &SysShopCardInfo::m_reslocate},
    };
    fields.read(node, *this);
}
