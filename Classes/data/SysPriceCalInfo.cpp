/*
 * Loads one step of a price ladder from JSON.
 */
#include "data/SysPriceCalInfo.h"

#include "data/RowFields.h"

void SysPriceCalInfo::loadFromJson(const JsonNode& node) {
    // With start 3, end 5 and price 20, purchases 3, 4 and 5 cost 20 each.
    static const RowFields<SysPriceCalInfo> fields{
        {"id", &SysPriceCalInfo::m_id},
        {"start", &SysPriceCalInfo::m_start},
        {"end", &SysPriceCalInfo::m_end},
        {"price", &SysPriceCalInfo::m_price},
    };
    fields.read(node, *this);
}
