/*
 * Loads one shop item from JSON, with its texts, pricing, purchase limit and display mode.
 */
#include "data/SysShopItemInfo.h"

#include "data/RowFields.h"

void SysShopItemInfo::loadFromJson(const JsonNode& node) {
    // "pointres" is the resource the buyer receives and "pricetype" the one paid, so swapping them
    // would reverse the trade. "price" and "discount" are stored as read, with no discount applied
    // here.
    static const RowFields<SysShopItemInfo> fields{
        {"id", &SysShopItemInfo::m_id},
        {"name", &SysShopItemInfo::m_name},
        {"desc", &SysShopItemInfo::m_desc},
        {"imageid", &SysShopItemInfo::m_imageid},
        {"iconid", &SysShopItemInfo::m_iconid},
        {"pointres", &SysShopItemInfo::m_pointres},
        {"pricetype", &SysShopItemInfo::m_pricetype},
        {"price", &SysShopItemInfo::m_price},
        {"discount", &SysShopItemInfo::m_discount},
        {"vipunlock", &SysShopItemInfo::m_vipunlock},
        {"pricecalmode", &SysShopItemInfo::m_pricecalmode},
        {"buylimit", &SysShopItemInfo::m_buylimit},
        {"propshowmode", &SysShopItemInfo::m_propshowmode},
    };
    fields.read(node, *this);
}
